/*
 * Goes through permutations, days, first times and rooms and keeps the best place that needs no
 * displacement. The best value so far is handed on as a threshold, which spares valuing places
 * that could not beat it.
 */
#include "exams/freieplatzsuche.h"

#include "exams/pplan.h"
#include "exams/ppverbund.h"

#include <bit>
#include <optional>

namespace orvik {

TFreiePlatzSuche::TFreiePlatzSuche(TPPVerbund& v, std::span<const TKandidatWertung::Aufbau* const> aufbauten)
{
    const TPPlan& plan = *v.plan;
    TPPVerbund::Plaetze plaetze;
    for (std::size_t p = 0; p < aufbauten.size(); ++p) {
        const TKandidatWertung::Aufbau& aufbau = *aufbauten[p];
        for (int t = 1; t <= plan.genutztetage; ++t) {
            const quint32 beschaeftigt = aufbau.BeschaeftigteAnfaenge(t);
            for (quint32 x = v.moeglicheAnfaenge(t) & ~beschaeftigt; x; x &= x - 1) {
                const int z = std::countr_zero(x) + 1;
                // places not worth more than the best so far are not valued
                v.freiePlaetze(aufbau, t, z, aufbau.Permutation(), plaetze,
                               gefunden ? std::optional<qint64>(wert) : std::nullopt, true);
                // Asks for frei and not for anzahl, which can be 0 merely because no place beats
                // the threshold.
                if (plaetze.frei == 0)
                    ohneFrei[p][std::size_t(t - 1)] |= x & -x;
                for (int k = 0; k < plaetze.anzahl; ++k)
                    if (!gefunden || plaetze.wert[std::size_t(k)] > wert) {
                        // Only a larger value replaces the best, so among equals the first in
                        // search order stays.
                        gefunden = true;
                        wert = plaetze.wert[std::size_t(k)];
                        pos = plaetze.Pos(k);
                    }
            }
        }
    }
}

} // namespace orvik
