/*
 * Fetches a file in two asynchronous stages and shows the transfer on whichever controls the owner
 * has supplied. Go clears the previous outcome and requests the checksum; checksumAnswered starts
 * the actual download only when a checksum came back, and finished turns the transfer's result
 * into flags and a text. Both the early stop and the finished transfer end in complete, which
 * calls OnComplete, so that callback is the place to read Verified, NotFound and Fehler.
 */
#include "ui/update/zeqdownloader.h"
#include "ui/main/dialogparent.h"

#include "platform/net/httpget.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTime>

#include <cmath>

namespace orvik {

namespace {

// Limited to 86399000 ms (23:59:59), because QTime wraps round at midnight; the limit also keeps
// the value within int. For example, 90000 ms gives 00:01:30.
QString duration(qint64 ms)
{
    return QTime(0, 0).addMSecs(int(qMin<qint64>(ms, 86399000))).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

TZeqDownloader::TZeqDownloader(QObject* owner)
    : QObject(owner), m_download(new TFileDownload(this)), m_checksum(new THttpGet(this))
{
    connect(m_download, &TFileDownload::started, this, &TZeqDownloader::begin);
    connect(m_download, &TFileDownload::progress, this, &TZeqDownloader::Progress);
    // The label is tested when the redirect arrives, so URLLabel may be assigned after
    // construction.
    connect(m_download, &TFileDownload::redirected, this, [this](const QUrl& url) {
        if (URLLabel)
            URLLabel->setText(url.toString());
    });
    connect(m_download, &TFileDownload::finished, this,
            [this](TFileDownload::Result r, int status, const QString&) { finished(r, status); });
    connect(m_checksum, &THttpGet::finished, this,
            [this](bool ok, int, const QByteArray& body, const QString&) { checksumAnswered(ok, body); });
}

void TZeqDownloader::message(const QString& text)
{
    // Stored before anything is shown, so Fehler() holds the text whether ShowMessage or the box
    // presents it.
    fFehler = text;
    if (ShowMessage) {
        ShowMessage(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Softwareupdate"), text, QMessageBox::Ok,
                    TDialogParent::Get());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

void TZeqDownloader::Go(const QString& address)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fAddress = address;
    // Cleared before the request starts, so nothing left from an earlier run can be taken for the
    // result of this one.
    fVerified = false;
    fNotFound = false;
    fFehler.clear();
    fPruefsumme.clear();
    m_checksum->start(QUrl(PruefsummeURL), TimeoutMs);
    QApplication::restoreOverrideCursor();
}

void TZeqDownloader::checksumAnswered(bool ok, const QByteArray& body)
{
    // A failed request and an answer that yields no checksum both end as an empty array and take
    // the same exit.
    fPruefsumme = ok ? TFileDownload::ParseChecksum(body) : QByteArray();
    if (fPruefsumme.isEmpty()) {
        // without the published checksum nothing is fetched, and an old file goes
        QFile::remove(fZieldatei);
        message(QStringLiteral("Die Prüfsumme des Installers konnte nicht geladen werden. "
                               "Der Installer wird nicht heruntergeladen."));
        complete();
        return;
    }
    m_download->start(QUrl(fAddress), fZieldatei, fPruefsumme, TimeoutMs);
}

void TZeqDownloader::begin()
{
    fLastPercent = 0;
    if (DownloadPercent)
        DownloadPercent->clear();
    // The bar counts hundredths of a percent, which is why Progress multiplies by 100.
    if (Fortschritt)
        Fortschritt->setRange(0, 10000);
    fMax = 10000;
    fStep = 1000;
    if (DownloadAbs)
        DownloadAbs->setText(QString::asprintf("%8.2f kByte", 1.0));
}

void TZeqDownloader::Progress(qint64 received, qint64 total, qint64 elapsedMs)
{
    // Without a known total there is no percentage, and the division below would have a zero
    // divisor.
    if (total <= 0)
        return;
    const int percent = int(std::lround(double(received) * 100.0 / double(total)));
    // Reports that do not raise the rounded percentage are dropped. Example: 1500000 of 4000000
    // bytes after 3000 ms gives 37.5, rounded to 38, so the bar goes to 3800, the speed is 500.0
    // kB/s and the remaining 2500000 bytes take 5000 ms, shown as 00:00:05.
    if (percent <= fLastPercent)
        return;
    fLastPercent = percent;
    fMax = total;
    if (Fortschritt)
        Fortschritt->setValue(percent * 100);
    const double speed = elapsedMs > 0 ? double(received) / double(elapsedMs) : 0.0; // bytes per ms = kB/s
    const qint64 remaining = speed > 0 ? qint64(double(total - received) / speed) : 0;
    if (DownloadPercent)
        DownloadPercent->setText(QStringLiteral("[%1/%2], Geschw. %3")
                                     .arg(duration(elapsedMs), duration(remaining),
                                          QString::asprintf("%.1f kB/s", speed)));
    if (DownloadAbs)
        DownloadAbs->setText(QString::asprintf("%8.2f MByte", double(total) / 1000000.0));
    // Lets the controls repaint during the transfer. fLastPercent is already updated, so a report
    // delivered inside this call is compared with the newest value.
    QCoreApplication::processEvents();
}

void TZeqDownloader::finished(TFileDownload::Result result, int status)
{
    switch (result) {
    case TFileDownload::Ok:
        fVerified = true;
        break;
    case TFileDownload::HttpError:
        // Only a 404 sets NotFound and shows a message; other HTTP errors are just recorded in
        // fFehler for the owner to read.
        fNotFound = status == 404;
        if (status == 404)
            message(QStringLiteral("Error 404: %1 nicht gefunden").arg(fAddress));
        else
            fFehler = QStringLiteral("Der Installer konnte nicht heruntergeladen werden.");
        break;
    case TFileDownload::ChecksumMismatch:
        message(QStringLiteral("Die Prüfsumme des heruntergeladenen Installers stimmt nicht mit der veröffentlichten "
                               "überein. Der Installer wird nicht gestartet."));
        break;
    case TFileDownload::TargetLocked:
        message(QStringLiteral("Die Datei \"%1\" kann nicht überschrieben werden, da sie geöffnet ist").arg(fZieldatei));
        break;
    case TFileDownload::WriteError:
        message(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(fZieldatei));
        break;
    }
    complete();
}

void TZeqDownloader::complete()
{
    // The controls are reset before OnComplete runs, so whatever the callback writes to them
    // stays.
    if (Fortschritt)
        Fortschritt->setValue(0);
    if (DownloadPercent)
        DownloadPercent->clear();
    fMax = 1;
    fStep = 1;
    if (OnComplete)
        OnComplete();
}

} // namespace orvik
