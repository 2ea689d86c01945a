#pragma once

#include "domain/abitypes.h"
#include "exams/pptypes.h"

#include <QString>

#include <array>
#include <vector>

namespace orvik {

class TPPlan;
class TPPPruefung;

// A pupil of the plan with the pupil's exams, preferences and day counts.
class TPPSchueler
{
public:
    // One exam per kind PLK1 .. pkPErsatz.
    static constexpr int PruefungsArten = pkPErsatz + 1;

    TPPSchueler(TPPlan* aplan, const QString& aschuelernr, const QString& avorname,
                const QString& anachname, GeltendeVOGO avogo);

    // Number of the pupil's exams of the kinds of the pupil's regulation.
    int AnzPruefungen() const;
    // The kinds counted for the regulation: pkP1..pkP5, or PLK1..PP4 for 2002.
    PKennungen ErsteZaehlArt() const { return FVOGO == VOGO2002 ? PLK1 : pkP1; }
    PKennungen LetzteZaehlArt() const { return FVOGO == VOGO2002 ? PP4 : pkP5; }

    void SetzePruefungAnPos(int t) { ++AnzPruefungenAmTag[t]; }
    void EntfernePruefung(int t) { --AnzPruefungenAmTag[t]; }

    qint32 GetBeguenstigung(int t, int z, int r) const { return Fbeguenstigung[ZellenIndex(t, z, r)]; }
    // The preferences at (t, z), room r at index r-1.
    const qint32* Beguenstigungen(int t, int z) const { return Fbeguenstigung.data() + ZellenIndex(t, z, 1); }
    // Blocking the cell that holds one of the pupil's exams raises.
    void SetBeguenstigung(int t, int z, int r, qint32 nbeguenstigung);
    void LoescheBeguenstigungen();

    bool IstBlockiert(int t, int z, int r) const
    {
        return Fbeguenstigung[ZellenIndex(t, z, r)] == Gesperrt || IstBeschaeftigt(t, z);
    }
    bool IstBeschaeftigt(int t, int z) const { return belegt[TagZeitIndex(t, z)] != 0; }
    // The pupil's exams at (t, z).
    int AnzBelegt(int t, int z) const { return belegt[TagZeitIndex(t, z)]; }
    // The pupil's part of the value of an exam at (t, z, r).
    qint64 WertungAnPos(int t, int z, int r) const;

    // Occupancy, kept by the plan whenever one of the pupil's exams enters or leaves a cell.
    void BelegeZeit(int t, int z)
    {
        if (belegt[TagZeitIndex(t, z)]++ == 0)
            zeiten[std::size_t(t - 1)] |= 1u << (z - 1);
    }
    void RaeumeZeit(int t, int z)
    {
        if (--belegt[TagZeitIndex(t, z)] == 0)
            zeiten[std::size_t(t - 1)] &= ~(1u << (z - 1));
    }
    // bit z-1: busy at time z of day t
    quint32 ZeitenAmTag(int t) const { return zeiten[std::size_t(t - 1)]; }

    GeltendeVOGO FVOGO;
    TPPlan* plan;
    std::array<qint32, TagMax + 1> AnzPruefungenAmTag{};  // index 1..11
    QString schuelernr;
    QString nachname;
    QString vorname;
    std::array<TPPPruefung*, PruefungsArten> pruefungen{};
    quint64 stand = 0;  // real changes of the pupil's placed exams

private:
    std::vector<qint32> Fbeguenstigung;
    std::array<quint8, TagMax * ZeitMax> belegt{};  // the pupil's exams at (t, z)
    std::array<quint32, TagMax> zeiten{};           // kept with belegt
};

} // namespace orvik
