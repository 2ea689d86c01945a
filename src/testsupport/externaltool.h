#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvik::testing {

// The output of an independent reader run on a produced file.
struct ToolRun {
    bool found = false;   // the program is installed
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs `program` (a name looked up in PATH, or an absolute path) and waits
// up to a minute for it.
ToolRun runTool(const QString& program, const QStringList& args);
// Runs a script with Debian's own python3, which holds the distribution's
// modules (openpyxl, dbfread); found is false when `module` is missing.
ToolRun runPython(const QString& module, const QString& script, const QStringList& args);

// The permission bits of a file, -1 when it does not exist.
int fileMode(const QString& path);

} // namespace orvik::testing
