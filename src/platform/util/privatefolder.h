#pragma once

#include <QString>
#include <QStringList>

namespace orvik {

// The user's private working folder for files that hold secrets or whole
// dumps: "orvik-<uid>" in the runtime folder (or the temporary folder),
// mode 700, owned by the user. Names made with `pattern` carry the process
// id, so a later start can tell the leftovers of a process that died.
class PrivateFolder {
public:
    // The folder, created when missing; throws orvik::Exception (German)
    // when it is not the user's own or cannot be made private.
    static QString path();
    // A template for QTemporaryFile/QTemporaryDir in the folder:
    // "<path>/<stem>-<pid>-XXXXXX<suffix>".
    static QString pattern(const QString& stem, const QString& suffix = {});
    // Removes the entries "<stem>-<pid>-*" of processes that no longer run,
    // in the folder (default: path()); returns their names.
    static QStringList removeStale(const QStringList& stems, const QString& folder = {});
};

} // namespace orvik
