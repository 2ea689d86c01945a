/*
 * Opens the current year group and falls back to the year-group window when that does not succeed.
 * Oeffnen judges success by the open state of the global module and reports a failure in one
 * message before it calls ZeigeJahrgangDlg. That method reuses or creates the window and brings it
 * to the front up to three times, because the main window may become active after it.
 */
#include "jahrgangsstart.h"

#include "data/globaldm.h"
#include "data/usermessages.h"
#include "platform/util/exception.h"
#include "ui/jahrgang/aktjahrgangdlg.h"

#include <QDockWidget>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace orvik {

QString TJahrgangsStart::NichtGeoeffnetText(int jahrgang, const QString& grund)
{
    QString text = QStringLiteral("Der Jahrgang %1 kann nicht geöffnet werden.").arg(jahrgang);
    if (!grund.isEmpty())
        text += u'\n' + grund;
    return text + QStringLiteral("\nEs ist kein Jahrgang geöffnet. Bitte wählen Sie einen Jahrgang aus.");
}

void TJahrgangsStart::Oeffnen()
{
    TGlobalDM* g = GlobalDM();
    if (!g || g->isJahrgOffen())
        return;
    // Kept in a local because the module's number is set to 0 before the message is built, which
    // still has to name the year group.
    const int jahrgang = g->AktJahrgang();
    if (jahrgang == 0) {
        ZeigeJahrgangDlg();
        return;
    }
    QString grund;
    try {
        g->OeffneJahrgang(nullptr, false);
    } catch (const std::exception& e) {
        const auto* ex = dynamic_cast<const Exception*>(&e);
        grund = ex ? ex->message() : QString::fromUtf8(e.what());
    }
    // The open state decides, not the exception: a call that returns normally without opening the
    // year group is a failure too and then gets the standard reason.
    if (g->isJahrgOffen())
        return;
    if (grund.isEmpty())
        grund = QString::fromUtf8(TGlobalDM::JahrgangFehltMessage);
    // nothing runs against a year group that is not open
    g->setAktJahrgang(0);
    userMessages().ShowWarning(QString(), NichtGeoeffnetText(jahrgang, grund));
    ZeigeJahrgangDlg();
}

namespace {

// Brings the year-group window to the front again when the main window,
// shown at the same time, becomes active after it; once.
class NachAktivierung : public QObject {
public:
    NachAktivierung(QWidget* hauptfenster, std::function<void()> nachVorne)
        : QObject(hauptfenster), m_nachVorne(std::move(nachVorne))
    {
        hauptfenster->installEventFilter(this);
        // not needed any more once the start is over
        QTimer::singleShot(3000, this, [this] { deleteLater(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            // Delayed until the current event has been handled, so that the window is raised after
            // the activation of the main window and not in the middle of it.
            QTimer::singleShot(0, this, [this] {
                m_nachVorne();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_nachVorne;
};

} // namespace

void TJahrgangsStart::ZeigeJahrgangDlg()
{
    TGlobalDM* g = GlobalDM();
    if (!g)
        return;
    TAktJahrgangDlg* dlg = TAktJahrgangDlg::Instance();
    if (!dlg)
        dlg = TFormBase::Create<TAktJahrgangDlg>(*g);
    dlg->show();
    // once the main window is on screen, so that it does not cover the window
    QPointer<TAktJahrgangDlg> guard(dlg);
    auto toFront = [guard] {
        // The function also runs later from timers, when the window may already be closed; the
        // QPointer is null then.
        if (!guard)
            return;
        if (QDockWidget* panel = guard->DockPanel()) {
            panel->show();
            panel->raise();
        }
        guard->window()->raise();
        guard->window()->activateWindow();
        guard->setFocus(Qt::ActiveWindowFocusReason);
        if (QWidget* first = guard->nextInFocusChain(); first && guard->isAncestorOf(first))
            first->setFocus(Qt::ActiveWindowFocusReason);
    };
    toFront();
    QTimer::singleShot(0, dlg, toFront);
    QWidget* haupt = TFormBase::ApplicationMainForm();
    // Not needed when the window sits inside the main window or when the main window is active
    // already, since no later activation has to be waited for then.
    if (haupt && haupt != dlg->window() && !haupt->isActiveWindow())
        new NachAktivierung(haupt, toFront);
}

} // namespace orvik
