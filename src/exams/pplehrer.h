#pragma once

#include "exams/pptypes.h"

#include <QString>

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace orvik {

class TPPlan;

// The weights of a teacher's adjacent and per-day terms (see TPPLehrer::ZeitWertung).
struct TLehrerZeitGewichte {
    qint32 anzHintereinander;
    qint32 mehrHintereinander;
    qint32 hintereinander;
    qint32 anzAmTag;
    qint32 mehrAmTag;
};

// A teacher of the plan: preferences and the times at which one of the
// teacher's exam groups examines.
class TPPLehrer
{
public:
    TPPLehrer(TPPlan* aplan, const QString& akuerzel, const QString& avorname,
              const QString& anachname);

    qint32 GetBeguenstigung(int t, int z, int r) const { return Fbeguenstigung[ZellenIndex(t, z, r)]; }
    // The preferences at (t, z), room r at index r-1.
    const qint32* Beguenstigungen(int t, int z) const { return Fbeguenstigung.data() + ZellenIndex(t, z, 1); }
    // Blocking a cell whose bundle has this teacher in its exam group raises.
    void SetBeguenstigung(int t, int z, int r, qint32 nbeguenstigung);
    void LoescheBeguenstigungen();

    bool IstBlockiert(int t, int z, int r) const
    {
        return Fbeguenstigung[ZellenIndex(t, z, r)] == Gesperrt || IstBeschaeftigt(t, z);
    }
    bool IstBeschaeftigt(int t, int z) const { return (zeiten[t - 1] >> (z - 1)) & 1u; }
    // First room at (t, z) in which one of the teacher's groups examines; 0 when none.
    int RaumAnZeit(int t, int z) const;
    // The teacher's part of the value of an exam at (t, z, r).
    qint64 WertungAnPos(int t, int z, int r) const;
    // The two parts of that value besides the preference, from given
    // occupancy: room changes against the rooms at z-1 and z+1 (bit r-1,
    // 0 when not busy), and the adjacent and per-day terms at z with the
    // plan's weights g from the busy times m of the day and their number anz.
    qint64 RaumWechselWertung(int r, quint32 raeumeVor, quint32 raeumeNach) const;
    static qint64 ZeitWertung(const TLehrerZeitGewichte& g, int z, quint32 m, int anz)
    {
        qint64 v = 0;
        // j: the teacher's exams adjacent without a gap, counted back first, at most the limit
        const int zurueck = z > 1 ? std::countl_one(m << (32 - (z - 1))) : 0;  // times z-1, z-2, ...
        const int vor = std::countr_one(m >> z);                                 // times z+1, z+2, ...
        qint32 j = 0;
        if (g.anzHintereinander > 0) {
            j = std::min<qint32>(zurueck, g.anzHintereinander);
            j += std::min<qint32>(vor, g.anzHintereinander - j);
        }
        if (j == g.anzHintereinander)
            v += g.mehrHintereinander;
        else
            v += qint64(j) * g.hintereinander;

        const int k = anz - (((m >> (z - 1)) & 1u) ? 1 : 0);
        if (k > g.anzAmTag)
            v += g.mehrAmTag;
        return v;
    }
    quint32 RaeumeAnZeit(int t, int z) const { return raeume[TagZeitIndex(t, z)]; }
    quint32 ZeitenAmTag(int t) const { return zeiten[t - 1]; }
    int AnzZeitenAmTag(int t) const { return anzZeiten[t - 1]; }

    // Occupancy, kept by the plan whenever an exam of one of the teacher's
    // groups enters or leaves a cell.
    void BelegeZelle(int t, int z, int r)
    {
        quint32& m = raeume[TagZeitIndex(t, z)];
        if (!m) {
            zeiten[t - 1] |= 1u << (z - 1);
            ++anzZeiten[t - 1];
        }
        m |= 1u << (r - 1);
    }
    void RaeumeZelle(int t, int z, int r)
    {
        quint32& m = raeume[TagZeitIndex(t, z)];
        if (!m)
            return;
        m &= ~(1u << (r - 1));
        if (!m) {
            zeiten[t - 1] &= ~(1u << (z - 1));
            --anzZeiten[t - 1];
        }
    }

    TPPlan* plan;
    QString kuerzel;
    QString vorname;
    QString nachname;

private:
    std::vector<qint32> Fbeguenstigung;
    std::array<quint32, TagMax * ZeitMax> raeume{};  // bit r-1: room r busy at (t, z)
    std::array<quint32, TagMax> zeiten{};            // bit z-1: busy at time z of day t
    std::array<int, TagMax> anzZeiten{};             // busy times of day t
};

} // namespace orvik
