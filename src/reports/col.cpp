/*
 * Keeps the teacher list of a column sorted and free of duplicates, and builds its sort key.
 */
#include "reports/col.h"

#include <algorithm>

namespace orvik {

void TCol::AddLehrer(const QString& kuerzel)
{
    if (kuerzel.isEmpty())
        return;
    const auto it = std::lower_bound(lehrer.begin(), lehrer.end(), kuerzel);
    if (it != lehrer.end() && *it == kuerzel)
        return;
    lehrer.insert(it, kuerzel);
}

QString TCol::SortKey(const QString& aufgabenfeld, int zeugnisPos, const QString& fach)
{
    // Padding makes text order follow the number: " 3" sorts before "12".
    return aufgabenfeld + QStringLiteral("%1").arg(zeugnisPos, 2) + fach;
}

} // namespace orvik
