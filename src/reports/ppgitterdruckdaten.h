#pragma once

#include <QString>

namespace orvik {

class MemoryTable;
class TPPlan;

// The table "TB" of the printout "MündlicherPrüfungsplan": the plan grid,
// three days per page, a heading record per page and at most
// ZeilenProSeite row records; a time's rows are not split by a page end
// unless they alone pass a page.
class TPPGitterDruckDaten {
public:
    static constexpr int ZeilenProSeite = 26;
    static constexpr const char* Leer = "-------------------------------";  // 31 hyphens

    // The fields of TB (while closed).
    static void DefiniereTB(MemoryTable& tb);
    // Empties tb and fills it; lehrer: the groups' teachers instead of the pupils.
    static void FuelleTB(const TPPlan& plan, bool lehrer, int standardVZ, MemoryTable& tb);
};

} // namespace orvik
