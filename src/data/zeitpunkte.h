#pragma once

#include <QString>

#include <array>

namespace orvik {

class MemoryTable;

// The 22 fixed milestones of a year group; a year group stores the GUID.
class TZeitpunkte {
public:
    struct Zeitpunkt {
        int ID;
        const char* Bezeichnung;
        const char* BezeichnungKurz;
        const char* GUID;
    };
    static const std::array<Zeitpunkt, 22>& alle();
    // Empties the table (ID, Bezeichnung, BezeichnungKurz, GUID) and fills it.
    static void fill(MemoryTable& table);
    // The milestone of that GUID (compared without regard to case); -1 when none.
    static int idVonGuid(const QString& guid);
};

} // namespace orvik
