#pragma once

#include "domain/abitypes.h"

#include <QSqlDatabase>

namespace orvik {

class TPPlan;
class TFehlerSammler;

// Writes a plan back into pkurse and tzr inside the caller's transaction:
// clears the old slots of the plan type, replaces its tzr rows and stores
// the slot and lock of every placed exam in the pkurse row of its own kind.
// Rows that cannot be written go to the error list; a database failure raises.
class TPPRueckschreiber
{
public:
    static void SchreibeGrunddaten(const TPPlan& plan, PPlanTypen typ, const QSqlDatabase& db,
                                   TFehlerSammler& fehler);
    // Kennung of the pupil's P4 row under the regulation.
    static int P4Kennung(GeltendeVOGO vogo) { return vogo == VOGO2002 ? PP4 : pkP5; }
    // The stored form of a cell: code character + " t z r".
    static QString SlotText(PPlanTypen typ, int t, int z, int r);
};

} // namespace orvik
