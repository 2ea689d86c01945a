#pragma once

#include "exams/pptypes.h"

#include <array>
#include <limits>
#include <unordered_map>
#include <vector>

namespace orvik {

class TPPlan;
class TPPPruefung;

// The weighted preferences of plan, pupil and teachers of an exam summed
// per cell, found when first asked for a day and time; valid while the
// preferences and weights stay as they are (one placement run).
class TPraeferenzSpeicher
{
public:
    struct TZeile {
        const qint64* summen;  // rooms 1 .. plan.genutzteraeume at (t, z), index r-1
        quint32 gesperrt;      // bit r-1: plan, pupil or a teacher blocks room r
        qint64 hoechste;       // the largest sum of a room not blocked; KeinRaum when none
        const quint8* folge;   // the rooms by sum, largest first, equal sums by room
    };
    static constexpr qint64 KeinRaum = std::numeric_limits<qint64>::min();

    // The rows of one exam; its address stays for the run.
    class ProPruefung
    {
    public:
        TZeile Zeile(int t, int z)
        {
            const std::size_t tz = std::size_t((t - 1) * gz + (z - 1));
            if (!bereit[tz])
                fuelle(t, z, tz);
            return {summen.data() + tz * std::size_t(gr), gesperrt[tz], hoechste[tz],
                    folge.data() + tz * std::size_t(gr)};
        }

    private:
        friend class TPraeferenzSpeicher;
        void fuelle(int t, int z, std::size_t tz);

        const TPPlan* plan = nullptr;
        const TPPPruefung* e = nullptr;
        int gz = 0, gr = 0;            // the used grid; its size stays during the run
        std::vector<qint64> summen;    // per used cell
        std::vector<quint32> gesperrt; // per used (t, z)
        std::vector<qint64> hoechste;  // per used (t, z)
        std::vector<quint8> folge;     // per used cell
        std::vector<quint8> bereit;    // per used (t, z)
    };
    ProPruefung& Pruefung(const TPPlan& plan, const TPPPruefung* e);
    TZeile Zeile(const TPPlan& plan, const TPPPruefung* e, int t, int z) { return Pruefung(plan, e).Zeile(t, z); }

private:
    std::unordered_map<const TPPPruefung*, ProPruefung> pruefungen;
};

} // namespace orvik
