/*
 * Backs up and restores databases by running the external MariaDB programs as child processes.
 * dump() and restore() check the database name and assemble the arguments; run() writes the
 * account to a temporary option file, starts the client with a file as its standard input or
 * output, and blocks until it ends. A failed start, a crash or a non-zero exit code becomes an
 * EDBError. The option file must exist until the client has read it, so its object lives as long
 * as run().
 */
#include "platform/db/mariadbclient.h"

#include "platform/db/dberror.h"
#include "platform/db/dbnames.h"
#include "platform/util/privatefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace orvik {

namespace {

// Without a hit in PATH the preferred name is kept, so the failure shows up in run() when the
// program cannot start. The list must not be empty.
QString findProgram(const QStringList& names)
{
    for (const QString& n : names) {
        const QString p = QStandardPaths::findExecutable(n);
        if (!p.isEmpty())
            return p;
    }
    return names.first();
}

// A value of an option file in double quotes, with the escapes the client
// understands.
QByteArray optionValue(const QString& v)
{
    QByteArray out = "\"";
    // Going byte by byte works because no byte of a multi-byte UTF-8 character equals an ASCII
    // character. The value a"b\c becomes "a\"b\\c".
    for (char c : v.toUtf8()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    out += '"';
    return out;
}

} // namespace

MariaDbClient::MariaDbClient(const DbServer& server)
    : m_server(server)
    , m_dumpProgram(findProgram({QStringLiteral("mariadb-dump"), QStringLiteral("mysqldump")}))
    , m_clientProgram(findProgram({QStringLiteral("mariadb"), QStringLiteral("mysql")}))
{
}

QByteArray MariaDbClient::optionFileText(const DbServer& server)
{
    QByteArray t = "[client]\n";
    t += "user=" + optionValue(server.user) + "\n";
    t += "password=" + optionValue(server.password) + "\n";
    // Same choice as in DbConnection::configure(): the socket counts only when the host is empty.
    if (server.host.isEmpty() && !server.socket.isEmpty()) {
        t += "socket=" + optionValue(server.socket) + "\n";
    } else {
        t += "host=" + optionValue(server.host) + "\n";
        t += "port=" + QByteArray::number(server.port) + "\n";
        // Without this the client would use the Unix socket for the host localhost and ignore the
        // port.
        t += "protocol=TCP\n";
    }
    t += "default-character-set=utf8mb4\n";
    return t;
}

void MariaDbClient::dump(const QString& database, const QString& file)
{
    DbNames::checkDatabaseName(database);
    // --single-transaction reads transactional tables from one snapshot without locking them,
    // --hex-blob writes binary columns as hexadecimal text, and --skip-dump-date lets unchanged
    // data give an unchanged file.
    run(m_dumpProgram,
        {QStringLiteral("--single-transaction"), QStringLiteral("--routines"), QStringLiteral("--triggers"),
         QStringLiteral("--hex-blob"), QStringLiteral("--skip-dump-date"), database},
        QString(), file);
}

void MariaDbClient::dump(const QString& database, const QString& file, const QStringList& tables,
                         const QStringList& options)
{
    DbNames::checkDatabaseName(database);
    QStringList args{QStringLiteral("--single-transaction"), QStringLiteral("--routines"), QStringLiteral("--triggers"),
                     QStringLiteral("--hex-blob"), QStringLiteral("--skip-dump-date")};
    // Names after --tables are taken as tables, so the database has to stand before it.
    args << options << database << QStringLiteral("--tables");
    for (const QString& t : tables) {
        // a name is one argument; one that looks like an option is refused
        if (t.isEmpty() || t.startsWith(u'-'))
            throw EDBError(QStringLiteral("Ungültiger Tabellenname \"%1\".").arg(t));
        args << t;
    }
    run(m_dumpProgram, args, QString(), file);
}

void MariaDbClient::restore(const QString& database, const QString& file)
{
    DbNames::checkDatabaseName(database);
    // the dump check reads the text in this mode: backslash escapes, no ANSI quotes
    run(m_clientProgram, {QStringLiteral("--batch"), QStringLiteral("--init-command=SET SESSION sql_mode=''"), database},
        file, QString());
}

QString MariaDbClient::optionFilePattern()
{
    return PrivateFolder::pattern(QStringLiteral("orvik-client"), QStringLiteral(".cnf"));
}

void MariaDbClient::run(const QString& program, const QStringList& args, const QString& inFile,
                        const QString& outFile)
{
    QTemporaryFile options;
    options.setFileTemplate(optionFilePattern());
    if (!options.open())
        throw EDBError(QStringLiteral("Temporäre Datei konnte nicht angelegt werden: %1").arg(options.errorString()));
    // Set before the write, so the password never stands in a file with wider permissions.
    options.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    options.write(optionFileText(m_server));
    // The client opens the file by name, so the text has to leave the buffer before the start.
    options.flush();
    m_lastOptionFile = options.fileName();

    QStringList all;
    // Must be the first option; no other option file is read.
    all << QStringLiteral("--defaults-file=") + options.fileName();
    all << args;
    m_lastArguments = all;

    QProcess p;
    // The client ends with the program, also when the program is killed.
    const pid_t parent = ::getpid();
    // Runs in the child between fork and exec. The comparison catches a parent that died before
    // prctl() took effect, for which no signal would come.
    p.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });
    if (!inFile.isEmpty())
        p.setStandardInputFile(inFile);
    // The file is emptied at the start, so its old contents are gone even when the dump fails.
    if (!outFile.isEmpty())
        p.setStandardOutputFile(outFile, QIODevice::Truncate);
    p.start(program, all);
    // The 30 seconds cover only the start; the run itself has no limit, since a large database may
    // take long.
    if (!p.waitForStarted(30000))
        throw EDBError(QStringLiteral("Das Programm \"%1\" konnte nicht gestartet werden: %2").arg(program, p.errorString()));
    p.waitForFinished(-1);
    const QString err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    // The exit code is meaningful only after a normal exit, so a crash is tested separately.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw EDBError(QStringLiteral("\"%1\" ist fehlgeschlagen (Code %2): %3")
                           .arg(QFileInfo(program).fileName())
                           .arg(p.exitCode())
                           .arg(err));
}

} // namespace orvik
