#pragma once

#include "platform/net/filedownload.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QProgressBar;

namespace orvik {

class THttpGet;

// The download module of the update window: fetches the published SHA-256
// of the setup program (PruefsummeURL), then the program itself into
// Zieldatei, showing the progress on the controls handed to it. OnComplete
// runs after every transfer that ends; Verified() tells whether Zieldatei
// now holds a checked download.
class TZeqDownloader : public QObject {
    Q_OBJECT
public:
    explicit TZeqDownloader(QObject* owner = nullptr);

    void SetZieldatei(const QString& file) { fZieldatei = file; }
    QString Zieldatei() const { return fZieldatei; }
    QProgressBar* Fortschritt = nullptr;
    QLabel* DownloadPercent = nullptr;
    QLabel* DownloadAbs = nullptr;
    QLabel* URLLabel = nullptr;
    std::function<void()> OnComplete;

    // The address of the checksum file and the time-out per request.
    QString PruefsummeURL;
    int TimeoutMs = 15000;

    // Messages to the user (default: an information box).
    std::function<void(const QString&)> ShowMessage;

    // Starts the transfer (hourglass cursor while starting).
    void Go(const QString& address);

    bool NotFound() const { return fNotFound; }
    bool Verified() const { return fVerified; }
    QByteArray Pruefsumme() const { return fPruefsumme; }
    // The text of the last failure, empty after success.
    QString Fehler() const { return fFehler; }

    // One progress report; the display moves only forwards.
    void Progress(qint64 received, qint64 total, qint64 elapsedMs);

private:
    void begin();
    void checksumAnswered(bool ok, const QByteArray& body);
    void finished(TFileDownload::Result result, int status);
    void complete();
    void message(const QString& text);

    QString fZieldatei;
    QString fAddress;
    TFileDownload* m_download;
    THttpGet* m_checksum;
    int fLastPercent = 0;
    qint64 fMax = 1;
    qint64 fStep = 1;
    bool fNotFound = false;
    bool fVerified = false;
    QByteArray fPruefsumme;
    QString fFehler;
};

} // namespace orvik
