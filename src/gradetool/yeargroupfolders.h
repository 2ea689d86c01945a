#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace orvik {

// Year-group folders: sub-folders whose name holds "_jg"; the year group is
// the four characters after the first "_jg". Sorted on the whole pair, exact
// duplicates once.
struct YearGroupFolders {
    using Entry = std::pair<QString, QString>; // year group, full path
    static std::vector<Entry> scan(const QStringList& places);
    // The path of the first entry of that year group; empty when none.
    static QString folderOf(const std::vector<Entry>& list, const QString& jahrgang);
};

} // namespace orvik
