#pragma once

#include "domain/abitypes.h"
#include "exams/pptypes.h"

#include <QString>

namespace orvik {

class TPPlan;
class TPPSchueler;
class TPPPGR;
class TPPVerbund;

// One oral exam: pupil, kind, exam group, stored and current slot.
class TPPPruefung
{
public:
    // aaltepos: the six-character stored slot (day, time, room, two
    // characters each, leading blanks allowed), or empty when none.
    TPPPruefung(TPPlan* aplan, TPPSchueler* aschueler, PKennungen aart, int avorbereitungszeit,
                const QString& aaltepos, bool aaltarretiert);

    bool IstGesetzt() const;
    bool AltIstGesetzt() const { return altepos.IstGesetzt(); }
    void SetzePruefungAnPos(int t, int z, int r) { aktpos = TSetzungsPos::Von(t, z, r); }
    void EntfernePruefung() { aktpos = NichtGesetzt; }

    // Plan, pupil or one of the three teachers blocks the cell.
    bool IstBlockiertAnPos(int t, int z, int r) const;
    // The same for the blocked cells alone, whoever is busy there.
    bool GesperrtAnPos(int t, int z, int r) const;
    // Place term + pupil term + the three teacher terms.
    qint64 WertungAnPos(int t, int z, int r) const;

    TPPlan* plan;
    TSetzungsPos altepos;
    bool altarretiert;
    TPPSchueler* schueler;
    PKennungen art;
    int vorbereitungszeit;
    TPPPGR* pgr = nullptr;
    TPPVerbund* verbund = nullptr;
    TSetzungsPos aktpos;
};

} // namespace orvik
