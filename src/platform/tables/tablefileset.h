#pragma once

#include <QString>
#include <QStringList>

namespace orvik {

// The files of one table target (table, memo or blob file) written under
// temporary names beside their targets and put in place together by
// commit(): a failed export leaves no half table. Without commit() the
// temporary files are removed.
class TableFileSet {
public:
    TableFileSet() = default;
    ~TableFileSet();
    TableFileSet(const TableFileSet&) = delete;
    TableFileSet& operator=(const TableFileSet&) = delete;

    // The temporary name to write the target `path` under.
    QString add(const QString& path);
    // Files that belong to the target and are removed when it is put in
    // place (an old memo file the new table does not have).
    void replaces(const QString& path) { m_stale << path; }
    // Moves every file to its target; throws TableWriteError.
    void commit();

private:
    QStringList m_targets, m_temps, m_stale;
    bool m_done = false;
};

} // namespace orvik
