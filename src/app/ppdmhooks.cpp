/*
 * Gives the exam-plan code its user interface as a set of functions and runs the plan check with
 * them. The variant for the main menu builds the environment from the global modules and hands it
 * to the variant that does the work.
 */
#include "ppdmhooks.h"

#include "data/globaldm.h"
#include "data/infodm.h"
#include "exams/dm/pplanpruefung.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/ui/messagedlgdefaultbutton.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>

namespace orvik {

namespace {

// Returns the button pressed. With NoButton as vorgabe the choice of the default button is left to
// Qt; the parent is whichever window is active at the moment of the call.
int zeige(QMessageBox::Icon icon, const QString& titel, const QString& text, QMessageBox::StandardButtons knoepfe,
          QMessageBox::StandardButton vorgabe = QMessageBox::NoButton, bool oben = false)
{
    QMessageBox box(icon, titel, text, knoepfe, QApplication::activeWindow());
    if (vorgabe != QMessageBox::NoButton)
        box.setDefaultButton(vorgabe);
    if (oben)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec();
}

} // namespace

TPPDMHooks PPDMFensterHooks()
{
    // Static because the returned hooks keep a plain pointer to it, which has to stay valid for as
    // long as a copy of them is in use.
    static TFehlerBerichtSammler fehlerliste;
    TPPDMHooks h;
    h.warnung = [](const QString& t) { zeige(QMessageBox::Warning, QString(), t, QMessageBox::Ok); };
    h.information = [](const QString& t) { zeige(QMessageBox::Information, QString(), t, QMessageBox::Ok); };
    h.frage = [](const QString& titel, const QString& t) {
        return zeige(QMessageBox::Question, titel, t, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, true)
               == QMessageBox::Yes;
    };
    // No and Cancel both come back as false, so the caller cannot tell them apart.
    h.jaNeinAbbrechen = [](const QString& t) {
        return MessageDlgDefaultButton(t, mtConfirmation, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, 2, 0,
                                       nullptr, QString())
               == mrYes;
    };
    // Qt stacks override cursors: each call with true needs a matching call with false, or the
    // wait cursor stays.
    h.sanduhr = [](bool an) {
        if (an)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    h.fehlerliste = &fehlerliste;
    return h;
}

void PPlanUeberpruefen(const TPPDMUmgebung& umgebung, PPlanTypen typ)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Puts the cursor back on a normal return and also when the check throws.
    const auto zurueck = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    TPPlanPruefung::Meldungen m;
    m.information = [](const QString& t) { zeige(QMessageBox::Information, QString(), t, QMessageBox::Ok); };
    m.fehler = [](const QString& t) { zeige(QMessageBox::Critical, QString(), t, QMessageBox::Ok); };
    TPPlanPruefung::Ausfuehren(umgebung, typ, PPDMFensterHooks(), m);
}

void PPlanUeberpruefen(PPlanTypen typ)
{
    TGlobalDM* g = GlobalDM();
    TInfoDM* i = InfoDM();
    if (g && i && g->connectionJahrgangDB().isOpen())
        PPlanUeberpruefen(TPPDMUmgebung::DesProgramms(*g, *i, typ), typ);
}

} // namespace orvik
