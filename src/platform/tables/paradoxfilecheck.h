#pragma once

#include <QString>

namespace orvik {

// Checks the header of a Paradox table and walks its chain of data blocks
// before the table library opens it: the header and every block of the
// chain must lie inside the file, no block may come twice, and the blocks
// must hold the records the header counts. The library itself walks the
// chain without these checks and never ends on a damaged file.
class ParadoxFileCheck {
public:
    // Throws TableReadError with the reason in German.
    static void check(const QString& path);
};

} // namespace orvik
