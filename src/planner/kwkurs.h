/*
 * Declares the course as the planner moves it between bars, with its teacher, duration, valences
 * and participants. Most fields are public and changed directly, but the bars are private, because
 * setting one must also update the occupancy grids of teacher and pupils. Checks report through a
 * message that is empty on success or, in the Passt variants, through a bool. The Opt methods wrap
 * both kinds of call for the optimisers, which then need not know which bars the current mode
 * concerns.
 */
#pragma once

#include "planner/kwbasics.h"
#include "planner/kwlisten.h"

#include <QString>
#include <array>
#include <vector>

namespace orvik {

// Per half-year 1..4 seven counters in the order of anzSchueler, anzP3, anzP4,
// anzP5, anzENiv, anzGNiv4, anzGNiv2.
using TKWWahlAnzInfo = std::array<int, 28>;

// A course with its bars, valences and participants.
class TKWKurs {
public:
    explicit TKWKurs(TKW* nkw);
    // Pupils' grids store the address of the course, so a copy would hold bars without being
    // entered there.
    TKWKurs(const TKWKurs&) = delete;
    TKWKurs& operator=(const TKWKurs&) = delete;

    QString kuerzel;
    QString fach;
    QString kennz;
    KursArten art = kaNormal;
    // First and last half-year, both inclusive within 1..4. They decide which bars the course
    // needs and which grid cells SetLeiste writes.
    int anfang = 1;
    int ende = 4;
    bool elfer = false;
    bool sport = false;
    TKWLeisten AnfLeisten;
    bool arretiert = false;
    // May be null, in which case the teacher checks and grid entries are skipped. Take the course
    // off its bars before changing it.
    TKWLehrer* Lehrer = nullptr;
    // Weekly hours that bar 1 must offer, for elfer courses too; stunden13 is the same for bar 2.
    int stunden12 = 0;
    int stunden13 = 0;
    int maxSchueler12 = 0;
    int maxschueler13 = 0;
    TKWSemArray<int> gew;
    QString SortKey;
    TKWValenzenListe valenzen;
    // Change it through AddTeilnehmer and RemoveTeilnehmer, which keep the counters below in step.
    std::vector<TKWKursWahl*> teilnehmer;
    TKWSemArray<int> anzSchueler, anzP3, anzP4, anzP5, anzENiv, anzGNiv4, anzGNiv2;
    TKW* kw;

    // Working fields of the optimisers.
    TKWLeisten bestLeisten;
    bool fest = false;
    int start = 0;
    TKWLeiste* startleiste = nullptr;
    TKWLeiste* probierleiste = nullptr;
    bool MostImportantFreiLassen = false;
    double merkanzMoegl = 0;
    bool markiertAlsOK = false;
    int AnzSchuelerGewaehlt = 0;
    double affin = 0;
    double plusaffin = 0;
    std::array<double, 101> affinList{};
    double H_Gewaehlt = 0;

    KursTypenSet TypFilter() const { return FTypFilter; }
    void SetTypFilter(KursTypenSet s) { FTypFilter = s; }

    // Bars (no checks; callers check first).
    TKWLeiste* GetLeiste(int i) const { return FLeisten[i]; }
    void SetLeiste(int i, TKWLeiste* neu);
    void SetOnLeisten(const TKWLeisten& paar);
    void SetFree();
    TKWLeisten GetLeistenArray() const { return FLeisten; }
    // Not range-checked: values below 3 give the first bar, others the second.
    TKWLeiste* GetLeisteInSem(int h) const { return h < 3 ? FLeisten[1] : FLeisten[2]; }

    void AddTeilnehmer(TKWKursWahl* w);
    void RemoveTeilnehmer(TKWKursWahl* w);

    // Checks: msg empty when allowed.
    void Leiste1OK(const TKWLeiste* b, QString& msg) const;
    void Leiste2OK(const TKWLeiste* b, QString& msg) const;
    // a and e are the first and last half-year to test, n the weekly hours required. b must not be
    // null.
    void LeisteOK(const TKWLeiste* b, int a, QString& msg, int n, int e) const;
    bool Leiste1Passt(const TKWLeiste* b) const;
    bool Leiste2Passt(const TKWLeiste* b) const;
    void AktValenzenOK(QString& msg) const;

    bool SuitableForOpt(int ojs) const;
    // Mind the order: the mode stands between the two counters for the single bars.
    void UpdateFreeCounts(int& free, int& free12, OptModi mode, int& free13) const;
    double getDurchschnTeiln(int von, int bis) const;
    double GanzeLaengeDurchschnTeiln() const;
    TKWWahlAnzInfo CalcWahlAnzInfo() const;
    void FillWahlenFuerKurs(std::vector<TKWKursWahl*>& list, bool mitGesetzten) const;
    void FillWahlenFuerKursKomp(std::vector<TKWKursWahl*>& list) const;

    // Initial state.
    void TakeAsAnfLeisten() { AnfLeisten = FLeisten; }
    void PutOnAnfLeisten();
    void ClearAnfLeiste(const TKWLeiste* l);

    // Operations in the planner's current optimisation mode.
    bool OptGesetzt() const;
    void OptFreisetzen();
    bool OptPasst(const TKWLeiste* b) const;
    void OptSetzen(TKWLeiste* b);
    bool OptPasstPaar(const TKWLeisten& p) const;
    void OptSetzenPaar(const TKWLeisten& p);
    bool OptNichtAuf(const TKWLeiste* b) const;
    int OptNummer() const;
    bool OptTauschbar(const TKWKurs* k) const;

private:
    // With a null msg it stops at the first obstacle; with a string it also lists the unavailable
    // pupils.
    bool LeisteOKIntern(const TKWLeiste* b, int a, QString* msg, int n, int e) const;
    bool Leiste1Intern(const TKWLeiste* b, QString* msg) const;
    bool Leiste2Intern(const TKWLeiste* b, QString* msg) const;
    void Zaehlen(const TKWKursWahl* w, int delta);

    // Written only by SetLeiste, so that it agrees with the grids; GetLeistenArray hands out a
    // copy.
    TKWLeisten FLeisten;
    KursTypenSet FTypFilter;
};

} // namespace orvik
