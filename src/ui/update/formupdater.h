#pragma once

#include "platform/net/updateaddresses.h"

#include <QByteArray>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;

namespace orvik {

class THttpGet;
class TZeqDownloader;

// The update window: shows the release notes, downloads the setup program
// into the temporary folder and, on request, starts it and ends the
// program. Only a download of this window whose SHA-256 matched the
// published one (and still matches when the button is pressed) is started.
class TFormUpdater : public QWidget {
    Q_OBJECT
public:
    explicit TFormUpdater(QWidget* owner = nullptr, const TUpdateAddresses& addresses = TUpdateAddresses::FromInstallation());
    ~TFormUpdater() override;

    QString fDownloadURL;

    QTextBrowser* cxRichEdit1;
    QLabel* lblDownloadStatus;
    QProgressBar* cxProgressBar1;
    QPushButton* btnStart;
    QTimer Timer1;

    TZeqDownloader* Downloader() const;
    // "<temp folder>/SevranoSetup.exe"
    static QString SetupFile();

    // Replaceable for tests: the question before starting, the start of
    // the setup program and the end of this program.
    std::function<bool(const QString& text)> Ask;
    std::function<bool(const QString& file)> StartSetup;
    std::function<void()> Quit;

    void btnStartClick();

protected:
    bool event(QEvent* e) override;

private:
    void timer1Timer();
    void fetchReleaseNotes();
    void downloadComplete();

    TUpdateAddresses m_addresses;
    THttpGet* m_notes;
};

// The download module shared by all update windows (null before the first).
TZeqDownloader* ZeqDownloader();

} // namespace orvik
