#pragma once

#include "platform/net/httpget.h"
#include "platform/net/updateaddresses.h"

#include <QObject>
#include <QString>
#include <QUrl>

namespace orvik {

// What the update check does with the version found.
struct TUpdateDecision {
    enum Kind {
        KeineUpdates,    // nothing newer (or the silent offers are used up): "Updatehinweis" := 1
        ZeqInstaller,    // newer, but the maker-wide installer updates
        Angebot,         // offer the download; on acceptance "Updatehinweis" := count + 1
    };
    Kind kind = KeineUpdates;
    int newCounter = 1; // for KeineUpdates and an accepted Angebot; unchanged otherwise
};

// Asks the maker's web server for the newest version: the version file,
// then, when that gives nothing, the download server's
// "showlatestversion"; both asynchronous with a time-out. Failures leave
// the version found empty.
class TUpdateCheck : public QObject {
    Q_OBJECT
public:
    explicit TUpdateCheck(QObject* parent = nullptr);

    void start(const TUpdateAddresses& addresses, const QString& currentVersion, const QString& schoolNumber);
    bool isRunning() const { return m_running; }

    // "<server>/downloadlogger/index.php?sn=..&pn=sevrano&showlatestversion"
    static QUrl LatestVersionAddress(const QString& downloadServer, const QString& schoolNumber);
    // "<server>/downloadlogger/index.php?sn=..&pn=sevrano&pvcurrent=..[&pv=..]"
    static QUrl DownloadAddress(const QString& downloadServer, const QString& schoolNumber, const QString& current,
                                const QString& found);
    // The version in a server's answer: the first line, trimmed, when it
    // is 1 to 4 dot-separated numbers; else empty.
    static QString ParseVersion(const QByteArray& body);
    static TUpdateDecision Decide(const QString& found, const QString& current, bool manual, int counter,
                                  bool zeqGlobalInstallation);

signals:
    // found: the newest version, empty when none could be read.
    void finished(const QString& found, const QUrl& downloadAddress);

private:
    void versionAnswered(bool ok, const QByteArray& body);
    void latestAnswered(bool ok, const QByteArray& body);
    void finish(const QString& found);

    THttpGet* m_get;
    TUpdateAddresses m_addresses;
    QString m_current, m_school;
    bool m_running = false;
    bool m_fallback = false;
};

} // namespace orvik
