// Writes the maker-wide installation ini for a local database server when the
// program finds none yet (used by scripts/run.sh for a private server):
//
//   orvik-zeqini PROGRAM HOST PORT SCHULNUMMER < root-password
//   orvik-zeqini PROGRAM      the existing ini: its path, owner and server
//                             on three lines; exit status 1 when there is none
//
// The root password comes from standard input and is stored encrypted; an
// existing ini is never touched.
#include "platform/settings/specialfolders.h"
#include "platform/settings/zeqini.h"
#include "platform/util/privatefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

using namespace orvik;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 5 && args.size() != 2) {
        err << "usage: orvik-zeqini PROGRAM [HOST PORT SCHULNUMMER < root-password]\n";
        return 2;
    }
    TSpecialFolders::SetProgramFile(QFileInfo(args[1]).absoluteFilePath());
    const QStringList candidates = TZeqIni::SearchPaths();
    if (args.size() == 2) {
        for (const QString& path : candidates) {
            const QFileInfo info(path);
            if (!info.exists())
                continue;
            QTextStream out(stdout);
            out << path << "\n" << info.owner() << "\n";
            if (info.isReadable()) {
                const TZeqIni ini(path);
                out << ini.LANIP() << ":" << ini.LANPort() << "\n";
            } else {
                out << "?\n";
            }
            return 0;
        }
        return 1;
    }
    for (const QString& path : candidates) {
        if (QFileInfo::exists(path)) {
            PrivateFile::tighten(path); // it holds the root password
            QTextStream(stdout) << "vorhanden: " << path << "\n";
            return 0;
        }
    }
    bool portOk = false;
    const int port = args[3].toInt(&portOk);
    if (!portOk) {
        err << "PORT is no number\n";
        return 2;
    }
    QTextStream in(stdin);
    const QString rootPassword = in.readLine();

    const QString path = candidates.first();
    QDir().mkpath(QFileInfo(path).path());
    TZeqIni ini(path);
    ini.SetInstallArt(0);
    ini.SetLokalSchulnummer(args[4]);
    ini.SetLANIP(args[2]);
    ini.SetLANPort(port);
    ini.SetMyRootName(QStringLiteral("root"));
    ini.SetMyRootPasswort(rootPassword);
    ini.Speichern();
    QTextStream(stdout) << "geschrieben: " << path << "\n";
    return 0;
}
