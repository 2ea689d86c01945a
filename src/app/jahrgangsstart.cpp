#include "jahrgangsstart.h"

#include "data/globaldm.h"
#include "data/usermessages.h"
#include "platform/util/exception.h"
#include "ui/jahrgang/aktjahrgangdlg.h"

#include <QDockWidget>
#include <QPointer>
#include <QTimer>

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
    if (g->isJahrgOffen())
        return;
    if (grund.isEmpty())
        grund = QString::fromUtf8(TGlobalDM::JahrgangFehltMessage);
    // nothing runs against a year group that is not open
    g->setAktJahrgang(0);
    userMessages().ShowWarning(QString(), NichtGeoeffnetText(jahrgang, grund));
    ZeigeJahrgangDlg();
}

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
        if (!guard)
            return;
        if (QDockWidget* panel = guard->DockPanel()) {
            panel->show();
            panel->raise();
        }
        guard->raise();
        guard->window()->activateWindow();
        guard->setFocus(Qt::ActiveWindowFocusReason);
        if (QWidget* first = guard->nextInFocusChain(); first && guard->isAncestorOf(first))
            first->setFocus(Qt::ActiveWindowFocusReason);
    };
    toFront();
    QTimer::singleShot(0, dlg, toFront);
}

} // namespace orvik
