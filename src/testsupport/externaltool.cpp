/*
 * Starts outside programs synchronously and collects their exit code and output. The Python
 * variant goes through the same runner twice, first to probe for the module and then to run the
 * script, so a missing module looks to the caller like a missing program.
 */
#include "externaltool.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>

namespace orvik::testing {

ToolRun runTool(const QString& program, const QStringList& args)
{
    ToolRun r;
    const QString exe = program.startsWith(u'/') ? (QFile::exists(program) ? program : QString())
                                                 : QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        return r;
    r.found = true;
    QProcess p;
    p.start(exe, args);
    // Gives a program that reads standard input an end of file at once, instead of leaving it
    // waiting until the time limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = "timed out";
        return r;
    }
    // After a crash the process has no meaningful exit code, so -1 stands in for it.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

ToolRun runPython(const QString& module, const QString& script, const QStringList& args)
{
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                              : QStringLiteral("python3");
    ToolRun probe = runTool(python, {QStringLiteral("-c"), QStringLiteral("import ") + module});
    if (!probe.found || probe.exitCode != 0)
        return ToolRun{};
    return runTool(python, QStringList{QStringLiteral("-c"), script} + args);
}

int fileMode(const QString& path)
{
    // The mask drops the file type but keeps setuid, setgid and sticky: 0100644 becomes 0644.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace orvik::testing
