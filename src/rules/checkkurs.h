#pragma once

#include "domain/abitypes.h"
#include "platform/util/freelist.h"
#include "rules/objektvorrat.h"
#include "rules/valenz.h"

#include <QString>

namespace orvik {

class TCheckSchueler;

// One course of one half-year of the pupil under check.
class TCheckKurs
{
public:
    TCheckKurs(TCheckSchueler* nschueler, int nid, const QString& nkuerzel, const QString& nfach);
    TCheckKurs(const TCheckKurs&) = delete;
    TCheckKurs& operator=(const TCheckKurs&) = delete;
    static void* operator new(std::size_t n) { return TObjektVorrat<TCheckKurs>::nimm(n); }
    static void operator delete(void* p, std::size_t n) noexcept { TObjektVorrat<TCheckKurs>::gib(p, n); }

    // Appends a valence (owned); the first one becomes the one in use.
    void addValenz(TValenz* valenz);
    // some valence of the course has a category in the set
    bool IsFachKategorie(FachKategorienSet AFachKategorien) const;

    AbiBloeckeSet eingebracht() const { return FEingebracht; }
    // Books the counters of the pupil: undoes the old set, books the new one.
    void setEingebracht(AbiBloeckeSet value);
    // Changes the valence in use; a counted course leaves its blocks first,
    // so the counters never see a valence change of a counted course.
    void setValenz(TValenz* valenz);

    bool EpochalEPh() const { return FEpochalEPh; }
    void setEpochalEPh(bool value) { FEpochalEPh = value; }
    KursTypenSet TypFilter() const { return FTypFilter; }
    void setTypFilter(KursTypenSet value) { FTypFilter = value; }
    int note() const { return vnote; }
    void setNote(int value) { vnote = value; }
    bool KursEingetragen() const { return FKursEingetragen; }
    void setKursEingetragen(bool value) { FKursEingetragen = value; }
    int Stunden() const { return FStunden; }
    void setStunden(int value) { FStunden = value; }

    int ID;
    AbiBloeckeSet FEingebracht;
    AbiBloeckeSet bestEingebracht;
    TValenz* bestv = nullptr;
    TFreeList<TValenz> valenzen;
    bool Benutzt = false;
    bool ohnehinBelegt = false;
    bool FEpochalEPh = false;
    KursTypenSet FTypFilter;
    bool FKursEingetragen = false;
    int FStunden = 0;
    TCheckSchueler* schueler;
    QString kuerzel;
    QString fach;
    bool VorKurs = false;
    bool Abschluss = false;
    bool Wiederholung = false;
    int sem = 0;
    KursArten art = kaNormal;
    WahlFunktionen funktion = wfNormal;
    TValenz* v = nullptr;
    int vnote = 0;
    bool Null = false;
    bool lk = false;
    KursTypen typ = ktGK;
    AbiBloeckeSet blockvorgabe;
    QString wahlfach;

    // position in the pupil's course list; keeps lists in one stable order
    int ordnung = 0;
};

} // namespace orvik
