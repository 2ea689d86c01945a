/*
 * Collects the year-group folders directly below the given places into a sorted list, which is
 * then searched front to back for one year group.
 */
#include "gradetool/yeargroupfolders.h"

#include <QDir>

#include <algorithm>

namespace orvik {

std::vector<YearGroupFolders::Entry> YearGroupFolders::scan(const QStringList& places)
{
    std::vector<Entry> list;
    for (const QString& place : places) {
        const QDir dir(place);
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const int at = name.indexOf(QLatin1String("_jg"));
            if (at < 0)
                continue;
            // Skips the three characters of the marker: "abc_jg2024" has it at 3, so mid(6, 4)
            // gives "2024".
            list.emplace_back(name.mid(at + 3, 4), QDir::cleanPath(dir.absoluteFilePath(name)));
        }
    }
    // unique drops only neighbouring equals, so the sort must come first.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

QString YearGroupFolders::folderOf(const std::vector<Entry>& list, const QString& jahrgang)
{
    for (const Entry& e : list)
        if (e.first == jahrgang)
            return e.second;
    return {};
}

} // namespace orvik
