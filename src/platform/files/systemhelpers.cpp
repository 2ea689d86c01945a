/*
 * Asks the resolver for the machine's own address and runs external commands to their end.
 * ExecuteCommand reports its waiting through the hook that SetCommandBusyHook stores, so the hook
 * has to be installed before the command starts. Start failures, crashes and non-zero exit codes
 * all leave as exceptions.
 */
#include "platform/files/systemhelpers.h"

#include "platform/files/commandexecexception.h"
#include "platform/files/fileerror.h"

#include <QCoreApplication>
#include <QProcess>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace orvik {

QString GetLocalIPAddress()
{
    char host[65] = {};
    if (gethostname(host, 64) != 0)
        return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing an address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &list) != 0 || !list)
        return {};
    QString last;
    for (addrinfo* a = list; a; a = a->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
            last = QString::fromLatin1(text);
    }
    freeaddrinfo(list);
    return last;
}

namespace {

CommandBusyHook& commandBusyHook()
{
    // Built on first use, so setting a hook does not depend on the order of static initialization.
    static CommandBusyHook hook;
    return hook;
}

} // namespace

CommandBusyHook SetCommandBusyHook(CommandBusyHook hook) { return std::exchange(commandBusyHook(), std::move(hook)); }

void ExecuteCommand(const QString& commandLine, bool responsive)
{
    QStringList args = QProcess::splitCommand(commandLine);
    if (args.isEmpty())
        throw EFileError(QStringLiteral("Der Befehl ist leer."));
    const QString program = args.takeFirst();
    // busy from the start until the output is read, however the run ends
    struct Busy {
        bool on;
        explicit Busy(bool responsive) : on(responsive && commandBusyHook())
        {
            if (on)
                commandBusyHook()(true);
        }
        ~Busy() { done(); }
        // Clears the flag so that the hook hears false once: after the explicit call below, the
        // destructor does nothing.
        void done()
        {
            if (on && commandBusyHook())
                commandBusyHook()(false);
            on = false;
        }
    } busy(responsive);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        throw EFileError(QStringLiteral("Der Befehl \"%1\" konnte nicht gestartet werden: %2")
                             .arg(commandLine, process.errorString()));
    QByteArray output;
    // Wakes twice a second to drain the output and run events. The state check is needed because
    // waitForFinished also returns false for a process that has already ended, which would loop
    // forever.
    while (!process.waitForFinished(500)) {
        if (process.state() == QProcess::NotRunning)
            break;
        output += process.readAll();
        if (responsive && QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    output += process.readAll();
    busy.done();
    const QString text = QString::fromLocal8Bit(output);
    // A crashed process has no meaningful exit code, so this is tested first and reported as -1.
    if (process.exitStatus() != QProcess::NormalExit)
        throw ECommandExecException(text, -1);
    if (process.exitCode() != 0)
        throw ECommandExecException(text, process.exitCode());
}

} // namespace orvik
