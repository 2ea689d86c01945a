/*
 * The update window runs two independent requests. Each activation fetches the release notes,
 * which are reduced from RTF to text, escaped and shown with clickable links. Separately, a
 * one-shot timer hands the download address, checksum address and target file to the downloader,
 * whose completion callback decides whether the start button is enabled. A click asks for
 * confirmation, hashes the file again, starts the setup program and then ends the application. The
 * downloader is shared by all windows through one global pointer, so its settings must be in place
 * before Go is called.
 */
#include "ui/update/formupdater.h"

#include "platform/net/httpget.h"
#include "ui/update/rtftext.h"
#include "ui/update/zeqdownloader.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Owned by the window that created it. The QPointer turns null when that window is destroyed, so
// the next window creates a new downloader and callers must expect null.
QPointer<TZeqDownloader> g_downloader;

// Turns plain text into HTML by copying the stretches between addresses escaped and wrapping each
// address in an anchor. Matching runs on the raw text: after escaping, a ">" behind an address
// would read "&gt;" and be swallowed into the link.
QString linkified(const QString& text)
{
    static const QRegularExpression url(QStringLiteral("https?://[^\\s<>\"]+"));
    QString html;
    qsizetype last = 0;
    for (auto it = url.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        html += text.mid(last, m.capturedStart() - last).toHtmlEscaped();
        const QString u = m.captured().toHtmlEscaped();
        html += QStringLiteral("<a href=\"%1\">%1</a>").arg(u);
        last = m.capturedEnd();
    }
    html += text.mid(last).toHtmlEscaped();
    // The pre-wrap style keeps line breaks and tabs of the plain text, which HTML would otherwise
    // collapse into single spaces.
    return QStringLiteral("<div style=\"white-space: pre-wrap\">") + html + QStringLiteral("</div>");
}

// Returns the digest as 64 lower-case hex digits, or an empty array if the file cannot be opened
// or read. The comparison in btnStartClick depends on this notation.
QByteArray fileSha256(const QString& file)
{
    QFile f(file);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        return {};
    return h.result().toHex();
}

} // namespace

TZeqDownloader* ZeqDownloader() { return g_downloader; }

TFormUpdater::TFormUpdater(QWidget* owner, const TUpdateAddresses& addresses)
    : QWidget(owner, Qt::Window), m_addresses(addresses), m_notes(new THttpGet(this))
{
    setWindowTitle(QStringLiteral("Sevrano - Update"));
    resize(600, 450);
    auto* layout = new QVBoxLayout(this);
    lblDownloadStatus = new QLabel(QStringLiteral("Installer wird heruntergeladen..."), this);
    cxRichEdit1 = new QTextBrowser(this);
    cxRichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With this off the browser does not navigate to a clicked link itself but still emits
    // anchorClicked, which is handled below.
    cxRichEdit1->setOpenLinks(false);
    cxProgressBar1 = new QProgressBar(this);
    cxProgressBar1->setTextVisible(false);
    btnStart = new QPushButton(QStringLiteral("Installation jetzt starten..."), this);
    btnStart->setEnabled(false);
    layout->addWidget(lblDownloadStatus);
    layout->addWidget(cxRichEdit1, 1);
    layout->addWidget(cxProgressBar1);
    layout->addWidget(btnStart);
    // Needs the size set above. On an available area of 1920 x 1040 at the origin the centres are
    // (959, 519) and (299, 224), so the window moves to (660, 295).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Other schemes, such as file, are ignored because the link text comes from downloaded notes.
    connect(cxRichEdit1, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
    });
    connect(btnStart, &QPushButton::clicked, this, &TFormUpdater::btnStartClick);
    connect(m_notes, &THttpGet::finished, this, [this](bool ok, int, const QByteArray& body, const QString& error) {
        if (ok)
            cxRichEdit1->setHtml(linkified(RtfToPlainText(body)));
        else
            cxRichEdit1->setPlainText(QStringLiteral("Die Versionshinweise konnten nicht geladen werden: ") + error);
    });

    // The delay lets the creator set fDownloadURL after construction; it is not read before the
    // timer fires.
    Timer1.setInterval(1500);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &TFormUpdater::timer1Timer);
    Timer1.start();
    if (!g_downloader)
        g_downloader = new TZeqDownloader(this);
}

TFormUpdater::~TFormUpdater() = default;

TZeqDownloader* TFormUpdater::Downloader() const { return g_downloader; }

QString TFormUpdater::SetupFile()
{
    return QDir::tempPath() + QStringLiteral("/SevranoSetup.exe");
}

bool TFormUpdater::event(QEvent* e)
{
    // Activation happens again whenever the user returns to the window, so the notes are reloaded
    // then. The isRunning check in fetchReleaseNotes keeps requests from overlapping.
    if (e->type() == QEvent::WindowActivate)
        fetchReleaseNotes();
    return QWidget::event(e);
}

void TFormUpdater::fetchReleaseNotes()
{
    if (!m_notes->isRunning())
        m_notes->start(QUrl(m_addresses.VersionshinweiseURL), m_addresses.timeoutMs(), 4 * 1024 * 1024);
}

void TFormUpdater::timer1Timer()
{
    Timer1.stop();
    TZeqDownloader* d = Downloader();
    if (!d)
        return;
    d->Fortschritt = cxProgressBar1;
    d->PruefsummeURL = m_addresses.PruefsummeURL;
    d->TimeoutMs = m_addresses.timeoutMs();
    QDir().mkpath(QDir::tempPath());
    d->SetZieldatei(SetupFile());
    // The downloader may belong to an earlier window and outlive this one, so the callback holds a
    // weak pointer and does nothing once this window is gone.
    d->OnComplete = [w = QPointer<TFormUpdater>(this)] {
        if (w)
            w->downloadComplete();
    };
    btnStart->setEnabled(false);
    d->Go(fDownloadURL);
}

void TFormUpdater::downloadComplete()
{
    // Without verification the button stays disabled. The label then shows the downloader's error,
    // or keeps its previous text if there is none.
    const TZeqDownloader* d = Downloader();
    // only a checked download of this run may be started
    btnStart->setEnabled(d && d->Verified());
    if (d && !d->Verified() && !d->Fehler().isEmpty())
        lblDownloadStatus->setText(d->Fehler());
    else if (d && d->Verified())
        lblDownloadStatus->setText(QStringLiteral("Installer wurde heruntergeladen und geprüft."));
}

void TFormUpdater::btnStartClick()
{
    const QString text = QStringLiteral("Möchten Sie die Installation jetzt starten?\r\n"
                                        "Dafür wird Sevrano beendet und der Installer aufgerufen.");
    // A set Ask replaces the message box. Otherwise the lambda is called on the spot, and any
    // result other than Yes counts as refusal.
    const bool yes = Ask ? Ask(text) : [&] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Softwareupdate"), text,
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        return box.exec() == QMessageBox::Yes;
    }();
    if (!yes)
        return;
    const TZeqDownloader* d = Downloader();
    const QString file = d ? d->Zieldatei() : QString();
    // the file may have been replaced since the download: check again
    if (!d || !d->Verified() || fileSha256(file) != d->Pruefsumme()) {
        // The button stays off until downloadComplete enables it again.
        btnStart->setEnabled(false);
        lblDownloadStatus->setText(QStringLiteral("Die Prüfsumme des heruntergeladenen Installers stimmt nicht mit der "
                                                  "veröffentlichten überein. Der Installer wird nicht gestartet."));
        return;
    }
    const bool started = StartSetup ? StartSetup(file) : QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    if (!started) {
        lblDownloadStatus->setText(QStringLiteral("Der Installer \"%1\" konnte nicht gestartet werden.").arg(file));
        return;
    }
    // Reached only when the start was reported as successful; a failed start leaves the program
    // and this window open.
    if (Quit)
        Quit();
    else
        QCoreApplication::quit();
    QCoreApplication::processEvents();
}

} // namespace orvik
