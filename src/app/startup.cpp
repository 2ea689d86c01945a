/*
 * Connects the data layer to the windows during start-up. InstallWindowHooks sets the program-wide
 * handlers, and CreateGlobalDM passes a further set of hooks to one TGlobalDM and then starts it.
 * Through these the data layer asks questions, warns and shows progress without knowing a window
 * class. The parent window is fetched from TDialogParent at each call, so a window that appears
 * later is used as well. The progress window is shared by Progress and ProgressClose through one
 * static pointer.
 */
#include "startup.h"

#include "data/adminconnectionfactory.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/mysqldbtoolssevrano.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/settings/userregistry.h"
#include "platform/settings/zeqini.h"
#include "platform/ui/progressform.h"
#include "platform/util/exception.h"
#include "ui/backup/datensicherungbefehl.h"
#include "ui/datamodel/fotodialoge.h"
#include "ui/kolvisexport/exportprogressform.h"
#include "ui/kolvisread/lesefenster.h"
#include "ui/server/adminloginform.h"
#include "ui/server/mysqlrooteingabedlg.h"
#include "ui/setup/migrationassistent.h"
#include "ui/main/dialogparent.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>

namespace orvik {

namespace {

// The box has no parent, so it also works before a main window exists; the top-most flag keeps it
// from vanishing behind other windows. It blocks until confirmed.
void topmostBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

// QPointer turns null by itself when the window is deleted, which is how Progress knows that it
// must make a new one.
QPointer<TProgressForm>& progressForm()
{
    static QPointer<TProgressForm> form;
    return form;
}

// Buttons not listed, No among them, count as Nein, the answer that agrees to nothing.
DlgAntwort answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes: return DlgAntwort::Ja;
    case QMessageBox::YesToAll: return DlgAntwort::JaAlle;
    case QMessageBox::Cancel: return DlgAntwort::Abbrechen;
    default: return DlgAntwort::Nein;
    }
}

} // namespace

void TStartup::Progress(const QString& text, int position)
{
    QPointer<TProgressForm>& form = progressForm();
    if (!form) {
        form = new TProgressForm(TDialogParent::Get());
        // Closing deletes the window, whether ProgressClose or the user closes it.
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->ProgressBar->setRange(0, 100);
    }
    form->LabelText->setText(text);
    form->ProgressBar->setValue(position);
    form->show();
    // Paints at once, because the caller is usually busy and does not return to the event loop.
    form->repaint();
    // Pending events run here and may close the window, so form is not touched afterwards.
    QCoreApplication::processEvents();
}

void TStartup::ProgressClose()
{
    // Does nothing when no progress window exists, so it may be called without a Progress before
    // it.
    if (TProgressForm* form = progressForm().data())
        form->close();
}

bool TStartup::ApplyRegKeyArgument(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return false;
    QString first = arguments.first();
    // A lone quote is both start and end of the text, hence the minimum length of 2.
    if (first.size() >= 2 && first.startsWith(u'"') && first.endsWith(u'"'))
        first = first.mid(1, first.size() - 2);
    static const QString prefix = QStringLiteral("/RegKey:");
    if (!first.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    // Cutting by length keeps the letter case of the rest: "/regkey:Test" sets the key "Test".
    // With nothing after the colon the key is set to an empty text and the result is still true.
    TUserRegistry::SetKey(first.mid(prefix.size()));
    return true;
}

void TStartup::InstallWindowHooks()
{
    tSevranoInfoData::SetWarningHandler(
        [](const QString& text) { topmostBox(QMessageBox::Warning, QStringLiteral("Warnung"), text); });
    TZeqIni::SetzeSchutzWarnung(
        [](const QString& text) { topmostBox(QMessageBox::Warning, QStringLiteral("Warnung"), text); });
    // User and password are passed by reference so that the dialog can hand back what was entered;
    // the schema is input only.
    TAdminConnectionFactory::SetLoginDialog([](QString& user, const QString& schema, QString& password) {
        return TAdminLoginForm::AcquireLoginInformations(TDialogParent::Get(), user, schema, password);
    });
    InstalliereFotoDialoge([] { return TDialogParent::Get(); });
    InstalliereModelMeldungen([] { return TDialogParent::Get(); });
    InstalliereExportFenster([] { return TDialogParent::Get(); });
    InstalliereLeseFenster([] { return TDialogParent::Get(); });
}

TGlobalDM* TStartup::CreateGlobalDM(QObject* owner)
{
    TGlobalDM::Hooks hooks;
    hooks.setupWizard = [] {
        TfoMigrationAssistent wizard;
        return wizard.exec() == QDialog::Accepted;
    };
    hooks.warning = [](const QString& text) { topmostBox(QMessageBox::Warning, QStringLiteral("Warnung"), text); };
    hooks.error = [](const QString& text) { topmostBox(QMessageBox::Critical, QStringLiteral("Fehler"), text); };
    hooks.question = [](const QString& text) {
        return QMessageBox::question(TDialogParent::Get(), QStringLiteral("Frage"), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    // Looks InfoDM up when called, since a reconnect can come before that module has been created.
    hooks.baseDataReconnected = [] {
        if (TInfoDM* info = InfoDM())
            info->refreshAllTables();
    };
    hooks.questionYesNoCancel = [](const QString& title, const QString& text) {
        return answerOf(QMessageBox::question(TDialogParent::Get(), title, text,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
    };
    // There is no Cancel button here, so closing the box counts as No and gives Nein.
    hooks.questionYesNoAll = [](const QString& text) {
        return answerOf(QMessageBox::question(TDialogParent::Get(), QStringLiteral("Frage"), text,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll));
    };
    hooks.progress = Progress;
    hooks.progressClose = ProgressClose;
    hooks.rootPasswordDialog = [](tMySQLDBToolsSevrano& tools) {
        TMySQLRootEingabeDlg dlg(TDialogParent::Get());
        // Cancelling returns false without trying a connection. After OK the result tells whether
        // the server accepts the account, not merely that something was entered.
        if (dlg.exec() != QDialog::Accepted)
            return false;
        tSevranoInfoData& info = GetSevranoInfoData();
        return tools.checkConnection(info.GetMySQLRootUsername(), info.GetMySQLRootPassword(), info.GetMySQLPort(),
                                     info.GetMySQLServer());
    };
    hooks.processEvents = [] { QCoreApplication::processEvents(); };
    hooks.backup = [] { DatensicherungVorKonvertierung(TDialogParent::Get()); };
    // The hooks must be complete by now, as they are moved into the module; GlobalDMCreate can
    // then call them while it runs.
    auto* dm = new TGlobalDM(std::move(hooks), owner);
    try {
        if (dm->GlobalDMCreate())
            return dm;
    } catch (const Exception& e) {
        topmostBox(QMessageBox::Critical, QStringLiteral("Fehler"), QStringLiteral("Fehler: ") + e.message());
    }
    // Reached when GlobalDMCreate returned false or threw an Exception. The half-started module is
    // deleted at once instead of staying with its owner, and the caller gets null.
    delete dm;
    return nullptr;
}

} // namespace orvik
