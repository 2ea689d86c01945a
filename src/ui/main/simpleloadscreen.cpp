/*
 * Shows a frameless splash window at fixed positions until a timer closes it. The constructor only
 * builds the labels and the timer; Run then fills in the version, paints the window and starts the
 * countdown. The timeout arrives through the event loop, so the window stays up longer if start-up
 * keeps that loop from running.
 */
#include "simpleloadscreen.h"


#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVersionNumber>

namespace orvik {

TSimpleLoadScreen::TSimpleLoadScreen(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SimpleLoadScreen"));
    // Closing also deletes the object. It therefore has to be created with new, and a pointer kept
    // by the caller is no longer valid after the timeout.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(420, 220);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1f, 0x3f, 0x6f));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setGeometry(10, 10, 400, 150);
    Image1 = new QLabel(Panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 400, 150);
    Image1->setAlignment(Qt::AlignCenter);
    QFont title = font();
    title.setPointSize(28);
    title.setBold(true);
    Image1->setFont(title);
    Image1->setText(QStringLiteral("Sevrano 9"));

    QFont big = font();
    big.setPointSize(12);
    big.setBold(true);
    // Created before VersionLabel, so it lies beneath it; the offset of 2 pixels right and down
    // makes it look like a shadow. Both come after Panel and thus lie above it.
    VersionShadowLabel = new QLabel(QStringLiteral("Version"), this);
    VersionShadowLabel->setObjectName(QStringLiteral("VersionShadowLabel"));
    VersionShadowLabel->setFont(big);
    VersionShadowLabel->setStyleSheet(QStringLiteral("color: #000000;"));
    VersionShadowLabel->setGeometry(22, 122, 200, 24);
    VersionLabel = new QLabel(QStringLiteral("Version"), this);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    VersionLabel->setFont(big);
    VersionLabel->setStyleSheet(QStringLiteral("color: #ffffff;"));
    VersionLabel->setGeometry(20, 120, 200, 24);
    Label2 = new QLabel(QStringLiteral("Beta"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(big);
    Label2->setStyleSheet(QStringLiteral("color: #ffd040;"));
    Label2->setGeometry(340, 120, 60, 24);
    Label1 = new QLabel(QStringLiteral("Lade..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: #ffffff;"));
    Label1->setGeometry(20, 180, 380, 24);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, &TSimpleLoadScreen::TimerTimer);
}

void TSimpleLoadScreen::Run(const QString& version)
{
    // "9.2.1" gives 9; a text that does not start with a number gives 0.
    const int major = QVersionNumber::fromString(version).majorVersion();
    VersionLabel->setText(QStringLiteral("Version %1").arg(major));
    VersionShadowLabel->setText(VersionLabel->text());
    show();
    // Paints now instead of waiting for the event loop, which may not run while the caller goes on
    // loading.
    repaint();
    Timer->setInterval(2000);
    Timer->start();
}

void TSimpleLoadScreen::TimerTimer()
{
    Timer->stop();
    close();
}

} // namespace orvik
