#include "ui/kursplaner/kwaktivierendlg.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace orvik {

TKWAktivierenDlg::TKWAktivierenDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("KWAktivierenDlg"));
    setWindowTitle(QStringLiteral("Kursplaner aktivieren"));
    setModal(false);
    // a dialog border without border icons
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Bitte warten Sie, während die Daten gelesen werden."), this));
    GruppeLabel = new QLabel(this);
    GruppeLabel->setObjectName(QStringLiteral("GruppeLabel"));
    GruppeLabel->setAlignment(Qt::AlignCenter);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setMinimumWidth(320);
    l->addWidget(GruppeLabel);
    l->addWidget(ProgressBar);
    adjustSize();
    platzieren();
}

// 30 pixels below the owner's bottom edge, horizontally centred on the screen.
void TKWAktivierenDlg::platzieren()
{
    const QWidget* haupt = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* s = haupt && haupt->screen() ? haupt->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect bild = s->geometry();
    const int links = bild.width() / 2 - width() / 2;
    const int oben = haupt ? haupt->frameGeometry().bottom() + 1 + 30 : bild.center().y() - height() / 2;
    move(bild.left() + links, oben);
}

void TKWAktivierenDlg::Zeigen(const QString& titel)
{
    setWindowTitle(titel);
    show();
    // Once, so the window system maps the window before the load holds the
    // thread; later repaints then reach the screen at once.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void TKWAktivierenDlg::NeueGruppe(const QString& Bez, int max)
{
    GruppeLabel->setText(Bez);
    // an empty group shows an empty bar, not a busy one
    ProgressBar->setRange(0, std::max(max, 1));
    ProgressBar->setValue(0);
    if (isVisible())
        repaint();
}

void TKWAktivierenDlg::NextStep()
{
    // The bar repaints itself only when its picture changes.
    if (ProgressBar->value() < ProgressBar->maximum())
        ProgressBar->setValue(ProgressBar->value() + 1);
}

void TKWAktivierenDlg::Schliessen() { hide(); }

} // namespace orvik
