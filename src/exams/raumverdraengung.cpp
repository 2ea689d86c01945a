#include "exams/raumverdraengung.h"

#include "exams/verdraengtsuche.h"

#include <bit>

namespace orvik {

int TRaumVerdraengungen::Finde(int v, const TKandidatWertung::Aufbau& aufbau, TPraeferenzSpeicher* praeferenzen,
                               TVerdraengtSuche& verdraengt)
{
    // the room-independent terms once for every room
    TKandidatWertung wertung(aufbau, t, z, praeferenzen, false);
    std::array<qint64, RaumMax>& werte = eigen[std::size_t(v - 1)];
    const quint32 raeume = Raeume(v);
    for (quint32 x = raeume; x; x &= x - 1) {
        const int r = std::countr_zero(x) + 1;
        werte[std::size_t(r - 1)] = wertung.Wertung(r);
    }
    // the bound does not depend on the searcher's room
    schranke[std::size_t(v - 1)] = verdraengt.Schranke();
    bekannt |= 1u << (v - 1);
    return std::popcount(raeume);
}

} // namespace orvik
