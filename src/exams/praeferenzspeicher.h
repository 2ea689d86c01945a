#pragma once

#include "exams/pptypes.h"

#include <array>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace orvik {

class TPPLehrer;
class TPPPGR;
class TPPlan;
class TPPPruefung;

// The weighted preferences of plan, pupil and teachers of an exam summed
// per cell, found when first asked for a day and time; valid while the
// preferences and weights stay as they are (one placement run).
class TPraeferenzSpeicher
{
    // The plan's and a group's teachers' part of the sums, shared by the
    // group's exams.
    struct Gruppe {
        std::unique_ptr<qint64[]> summen;  // per used cell, written before it is read
        std::vector<quint32> gesperrt;     // per used (t, z)
        std::vector<quint8> bereit;     // per used (t, z)
    };

public:
    struct TZeile {
        const qint64* summen;  // rooms 1 .. plan.genutzteraeume at (t, z), index r-1
        quint32 gesperrt;      // bit r-1: plan, pupil or a teacher blocks room r
        qint64 hoechste;       // the largest sum of a room not blocked; KeinRaum when none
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
            return {summen.get() + tz * std::size_t(gr), gesperrt[tz], hoechste[tz]};
        }
        // The rooms at (t, z) by sum, largest first, equal sums by room.
        const quint8* Folge(int t, int z)
        {
            const std::size_t tz = std::size_t((t - 1) * gz + (z - 1));
            if (bereit[tz] != Sortiert)
                sortiere(t, z, tz);
            return folge.get() + tz * std::size_t(gr);
        }

    private:
        friend class TPraeferenzSpeicher;
        static constexpr quint8 Gefuellt = 1, Sortiert = 2;
        void fuelle(int t, int z, std::size_t tz);
        void sortiere(int t, int z, std::size_t tz);

        const TPPlan* plan = nullptr;
        const TPPPruefung* e = nullptr;
        Gruppe* gruppe = nullptr;
        std::array<const TPPLehrer*, 3> lehrer{};  // the group's teachers
        int anzLehrer = 0;
        int gz = 0, gr = 0;            // the used grid; its size stays during the run
        // per used cell, written before they are read
        std::unique_ptr<qint64[]> summen;
        std::unique_ptr<quint8[]> folge;
        std::vector<quint32> gesperrt; // per used (t, z)
        std::vector<qint64> hoechste;  // per used (t, z)
        std::vector<quint8> bereit;    // per used (t, z): 0, Gefuellt or Sortiert
    };

    TPraeferenzSpeicher() = default;
    // the rows point into the store's groups
    TPraeferenzSpeicher(const TPraeferenzSpeicher&) = delete;
    TPraeferenzSpeicher& operator=(const TPraeferenzSpeicher&) = delete;
    TPraeferenzSpeicher(TPraeferenzSpeicher&&) = default;
    TPraeferenzSpeicher& operator=(TPraeferenzSpeicher&&) = default;

    ProPruefung& Pruefung(const TPPlan& plan, const TPPPruefung* e)
    {
        Zuletzt& c = zuletzt[(quint64(reinterpret_cast<quintptr>(e)) * 0x9E3779B97F4A7C15ull) >> 56];
        if (c.e != e)
            c = {e, &suche(plan, e)};
        return *c.p;
    }
    TZeile Zeile(const TPPlan& plan, const TPPPruefung* e, int t, int z) { return Pruefung(plan, e).Zeile(t, z); }

private:
    ProPruefung& suche(const TPPlan& plan, const TPPPruefung* e);

    std::unordered_map<const TPPPruefung*, ProPruefung> pruefungen;
    std::unordered_map<const TPPPGR*, Gruppe> gruppen;
    // the exams last asked for, by their address
    struct Zuletzt {
        const TPPPruefung* e = nullptr;
        ProPruefung* p = nullptr;
    };
    std::array<Zuletzt, 256> zuletzt{};
};

} // namespace orvik
