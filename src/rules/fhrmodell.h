#pragma once

#include "domain/abitypes.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orvik {

using TFHREinbringungSet = EnumSet<TFHREinbringung>;

// One half-year mark of one course of the qualification phase, with its use
// for the Fachhochschulreife.
class TFHRKurs
{
public:
    PKennungen Kennung = pkOhne;
    KursTypen Typ = ktGNiv2; // ktENiv and ktGNiv3: four hours, ktGNiv2: two
    int Sem = 0;             // 1 .. 4
    int Id = 0;              // `ID` of the row in `sld`
    int Leistung = 0;        // points 0 .. 15
    FachKategorien Kategorie = fkDeutsch;
    QString Aufgabenfeld;
    TFHREinbringung Einbringung = ebKeine;
    bool WithAblage = false; // the mark came from the archive copy

    std::unique_ptr<TFHRKurs> Clone() const { return std::make_unique<TFHRKurs>(*this); }
};

// The courses of a pupil, owned, with the counting queries of the conditions.
// A course counts in a query only when its Einbringung is in the set given.
class TFHRKursListe
{
public:
    TFHRKursListe() = default;
    TFHRKursListe(const TFHRKursListe&) = delete;
    TFHRKursListe& operator=(const TFHRKursListe&) = delete;

    TFHRKurs* Add(std::unique_ptr<TFHRKurs> kurs);
    TFHRKurs* Insert(int index, std::unique_ptr<TFHRKurs> kurs);
    void Remove(const TFHRKurs* kurs);
    int IndexOf(const TFHRKurs* kurs) const;
    int Count() const { return int(FKurse.size()); }
    TFHRKurs* operator[](int i) const { return FKurse[std::size_t(i)].get(); }
    void Clear() { FKurse.clear(); }

    auto begin() const { return FKurse.begin(); }
    auto end() const { return FKurse.end(); }

    TFHRKurs* Find(FachKategorien AKategorie, int ASem) const;
    TFHRKurs* Find(int AId, int ASem) const;
    int Anzahl(KursTypenSet ATypen, PKennungenSet AKennungen, TFHREinbringungSet AEinbringungen, int AMindLeistung,
               int AMaxLeistung) const;
    int SummeLeistung(KursTypenSet ATypen, PKennungenSet AKennungen, TFHREinbringungSet AEinbringungen) const;
    int AnzahlFach(FachKategorienSet AKategorien, TFHREinbringungSet AEinbringungen) const;
    // The largest number of selected courses of one single category of
    // AKategorien (0 when none). MaxKategorie is left as it is.
    int AnzahlVerschiedeneFaecher(FachKategorienSet AKategorien, FachKategorien& MaxKategorie,
                                  TFHREinbringungSet AEinbringungen) const;
    void EinbringungenLoeschen();
    // clones of the source's courses; no source: empty
    void Assign(const TFHRKursListe* ASource);

private:
    std::vector<std::unique_ptr<TFHRKurs>> FKurse;
};

// The grade of a total of P points in tenths (40 = 4.0); 0 outside 95 .. 285.
int FHRNoteZehntel(int P);

// One evaluation of a selection: its courses, points, status and the texts
// of the conditions it does not meet.
class TFHRErgebnis
{
public:
    TFHRErgebnis() { Reset(); }
    TFHRErgebnis(const TFHRErgebnis&) = delete;
    TFHRErgebnis& operator=(const TFHRErgebnis&) = delete;

    TFHRKursListe Kurse;
    int LeistungEinfach = 0;  // block I
    int LeistungZweifach = 0; // block II: exam subjects 1 and 2, weighted
    TFHRStatus Status = fhrUnbekannt;
    QStringList Fehler;

    int GesamtLeistung() const { return LeistungEinfach + LeistungZweifach; }
    int DurchschnittsnoteZehntel() const { return FHRNoteZehntel(GesamtLeistung()); }
    double Durchschnittsnote() const { return DurchschnittsnoteZehntel() / 10.0; }

    // nothing counted, no points, status unknown, no texts; the courses stay
    void Reset();
    // the courses go too
    void Clear();
    void Assign(const TFHRErgebnis& ASource);
    // Same status and strictly more points, or passed against failed or
    // unknown, or failed against unknown.
    bool IstBesserAls(const TFHRErgebnis& AErgebnis) const;
};

} // namespace orvik
