#pragma once

#include "planner/kwbasics.h"
#include "planner/kwlisten.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace orvik {

// One sport kind of the sport table: how often it is wished and in how many
// half-years the pupil's courses provide it.
struct TKWBelSAEintrag {
    QString art;
    int gewuenscht = 0;
    int gebucht = 0;
};
// Ten entries, filled from the front; an empty kind ends the used part.
using TKWBelSA = std::array<TKWBelSAEintrag, 10>;
using TKWSAWuensche = std::array<QString, 4>;

// A pupil with its choices, exam subjects and sport wishes.
class TKWSchueler {
public:
    explicit TKWSchueler(TKW* nkw);
    ~TKWSchueler();
    TKWSchueler(const TKWSchueler&) = delete;
    TKWSchueler& operator=(const TKWSchueler&) = delete;

    QString schuelernr;
    QString nachname;
    QString vorname;
    QString klasse11;
    QDate geburtsdatum;
    TKWKurswahlenListe kurswahlen{true};
    TKWGrid<TKWKurs*> gesKurse;
    std::array<QString, PKennungenCount> pks;
    TKWBelSA belSA;
    int gesSportGKSem = 0;
    int anzSportGKSem = 0;
    std::vector<TKWKursWahl*> optwahlen;
    TKW* kw;

    // Working fields of the optimisers.
    // 64 bits: ten choices of a thousand pupils pass 2^31 combinations.
    qint64 anzMoegl = 0;
    qint64 alleMoeglWertung = 0;
    int anzMoeglEintraege = 0;
    int SOLeistenStart = 0;
    std::vector<TKWKurs*> SOGesKurse;
    bool soGefunden = false;
    int soSchuelerWertung = 0;
    int soSchrittw = 0;
    std::vector<TKWSchueler*> soRueckFenster;
    std::vector<int> sounbedNeu;
    std::vector<int> sozusatzKurse;
    int verteilIndex = -1;  // the pupil's entry in the greedy assignment's store

    GeltendeVOGO VOGO() const { return FVOGO; }
    void SetVOGO(GeltendeVOGO v) { FVOGO = v; }
    TSchwerpunkt Schwerpunkt() const { return FSchwerpunkt; }
    void SetSchwerpunkt(TSchwerpunkt s) { FSchwerpunkt = s; }
    const QString& getSA(int i) const;

    void AddKurswahl(TKWKursWahl* w);
    void RemoveKurswahl(TKWKursWahl* w, bool provisorisch);
    void AddOptWahl(TKWKursWahl* w);
    void RemoveOptWahl(TKWKursWahl* w);

    void SetSA(const TKWSAWuensche& wuensche);
    void UpdateSA() { SetSA(FSA); }
    bool SAOK(const TKWSAWuensche& wuensche) const;
    bool AktSAOK() const { return SAOK(FSA); }

    void TakeAsAnf();
    void PutOnAnf();
    void DeleteAnfKurs(const TKWKurs* k);
    void OptWahlenFreisetzen();
    TKWKursWahl* WahlZumKurs(const TKWKurs* k, int h) const;
    void EindeutigeZuordnung();
    void AutomSetPKs(const std::vector<quint8>& zuordnung, int high);

    // Sport table.
    static TKWBelSA SATabelle(const TKWSAWuensche& wuensche);
    static bool SABuchen(TKWBelSA& tabelle, int& zaehler, const TKWKursWahl* w, const TKWKurs* k);
    void SAAbbuchen(int von, int bis, const TKWKursWahl* w);
    bool SARestOK(const TKWBelSA& tabelle, int gebuchteSem) const;

    TKWSAWuensche FSA;

private:
    GeltendeVOGO FVOGO = VOGO2002;
    TSchwerpunkt FSchwerpunkt = swpOhne;
};

} // namespace orvik
