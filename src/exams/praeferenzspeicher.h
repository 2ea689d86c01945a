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
    TZeile Zeile(const TPPlan& plan, const TPPPruefung* e, int t, int z);

private:
    struct ProPruefung {
        std::vector<qint64> summen;    // per used cell
        std::vector<quint32> gesperrt; // per used (t, z)
        std::vector<qint64> hoechste;  // per used (t, z)
        std::vector<quint8> folge;     // per used cell
        std::vector<quint8> bereit;    // per used (t, z)
    };
    ProPruefung& holePruefung(const TPPPruefung* e);

    std::unordered_map<const TPPPruefung*, ProPruefung> pruefungen;
    // the last exams asked for; map entries keep their address
    struct Zuletzt {
        const TPPPruefung* e = nullptr;
        ProPruefung* p = nullptr;
    };
    std::array<Zuletzt, 8> zuletzt{};
};

} // namespace orvik
