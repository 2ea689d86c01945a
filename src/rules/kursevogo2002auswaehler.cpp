/*
 * Supplies the attempts of regulation 2002 for each theme combination. In counting mode Sem4Stufe
 * first settles the block III course of exam subjects 3 and 4 by editing blockvorgabe and then
 * goes on to KompKurseAussuchen; obligation mode starts there directly. Each stage restores the
 * blockvorgabe entries it changed before it returns.
 */
#include "rules/kursevogo2002auswaehler.h"

#include <algorithm>

namespace orvik {

std::unique_ptr<TKurseAuswaehler> TKurseVOGO2002Auswaehler::Create(TCheckSchueler* ASchueler,
                                                                   bool ABelegungsverpflichtungen, bool AOptimierend,
                                                                   TThemenList* AThemenListe, TKursListe* AKurse,
                                                                   TKursListe* ARestKurse)
{
    return std::make_unique<TKurseVOGO2002Auswaehler>(ASchueler, ABelegungsverpflichtungen, AOptimierend,
                                                      AThemenListe, AKurse, ARestKurse);
}

void TKurseVOGO2002Auswaehler::KompKurseAussuchen()
{
    int anz[TKompKursGruppenCount] = {0, 0, 0};
    for (const TCheckKurs* k : *FKurse) {
        if (k->v->verwend != vwKompetenz)
            continue;
        if (k->v->kategorie == fkDeutsch)
            ++anz[kkgDE];
        else if (KatFremdsprachen.contains(k->v->kategorie))
            ++anz[kkgFS];
        else if (k->v->kategorie == fkMathematik)
            ++anz[kkgMA];
    }
    int hoechste = -1;
    // The first pass takes as many courses as possible and so fixes the highest sum, at most 4;
    // later splits run only if they reach it. Two courses in each group make six attempts, from
    // 2/2/0 to 0/2/2.
    for (int n = std::min(anz[kkgDE], 2); n >= 0 && !FAbgebrochen; --n) {
        for (int m = std::min(anz[kkgFS], 2); m >= 0 && !FAbgebrochen; --m) {
            const int ma = std::max(0, std::min(anz[kkgMA], 4 - n - m));
            const int summe = n + m + ma;
            if (summe < hoechste)
                continue;
            hoechste = summe;
            FKompKursAnz = {n, m, ma};
            Versuch(FKompKursAnz, 0);
        }
    }
}

void TKurseVOGO2002Auswaehler::PruefungsfachSem4KurseAussuchen()
{
    Sem4Stufe(0);
}

void TKurseVOGO2002Auswaehler::Sem4Stufe(int stufe)
{
    if (stufe >= 2) {
        KompKurseAussuchen();
        return;
    }
    const TPFLeistungen* pfl = FSchueler->GetPfL(stufe == 0 ? PP3 : PP4);
    TCheckKurs* kandidaten[16];
    int anz = 0;
    if (!pfl->fach.isEmpty()) {
        for (TCheckKurs* k : *FKurse) {
            if (k->sem == 4 && k->blockvorgabe.contains(abBlock3)
                && k->v->fach.compare(pfl->fach, Qt::CaseInsensitive) == 0 && anz < 16)
                kandidaten[anz++] = k;
        }
    }
    // With fewer than two candidates there is nothing to choose, and blockvorgabe stays as it is.
    if (anz < 2) {
        Sem4Stufe(stufe + 1);
        return;
    }
    // Taking abBlock3 from the candidates first leaves exactly one of them holding it per round;
    // two candidates for each subject lead to four calls of KompKurseAussuchen.
    for (int i = 0; i < anz; ++i)
        kandidaten[i]->blockvorgabe.exclude(abBlock3);
    for (int i = 0; i < anz && !FAbgebrochen; ++i) {
        kandidaten[i]->blockvorgabe.include(abBlock3);
        Sem4Stufe(stufe + 1);
        kandidaten[i]->blockvorgabe.exclude(abBlock3);
    }
    // Also reached after an abort, so the candidates get their entry back.
    for (int i = 0; i < anz; ++i)
        kandidaten[i]->blockvorgabe.include(abBlock3);
}

} // namespace orvik
