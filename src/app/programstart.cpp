/*
 * Builds the program's data modules in the order in which they depend on each other, publishes
 * them through global references and takes them down again starting from the last. One static
 * module set owns what is made here; a module that exists already is used but not owned. The main
 * window triggers the build through a hook it receives in CreateMainWindow, and the program block
 * calls the teardown after the message loop. The lock file that marks a running instance is
 * handled separately, before the window exists and after it is gone.
 */
#include "programstart.h"

#include "basedm.h"
#include "formatsettings.h"
#include "menuopeners.h"
#include "jahrgangsstart.h"
#include "programdmcontext.h"
#include "startup.h"

#include "check/checkdm.h"
#include "check/checkdmglobalcontext.h"
#include "check/fhrdm.h"
#include "data/ablagedm.h"
#include "data/dm.h"
#include "data/dmrecht.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/infodmrulesettings.h"
#include "data/usermessages.h"
#include "data/zeqrechte.h"
#include "domain/rulesettings.h"
#include "rules/verskonferenzsettings.h"
#include "platform/dataset/sqldataset.h"
#include "platform/files/systemhelpers.h"
#include "platform/db/applicationcomponents.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/ui/progressform.h"
#include "platform/ui/generaldlg.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "reports/abifrxreportdm.h"
#include "reports/commonreportelements.h"
#include "reports/sv9decodefunctionlibrary.h"
#include "ui/check/checkuebersdlg.h"
#include "ui/backup/datensicherungbefehl.h"
#include "ui/login/formbenutzeranmeldenbase.h"
#include "ui/login/messageboxmessages.h"
#include "ui/jahrgang/aktjahrgangdlg.h"
#include "ui/main/hauptmenue.h"
#include "ui/main/kopfform.h"
#include "ui/reports/frxpreviewform.h"
#include "ui/reports/reportwindows.h"
#include "ui/rechte/rechteanwendung.h"
#include "ui/main/dialogparent.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QLabel>
#include <QMessageBox>
#include <QStandardPaths>

namespace orvik {

namespace {

bool topmostQuestion(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No,
                    TDialogParent::Get());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Escape and closing the box count as No.
    return box.exec() == QMessageBox::Yes;
}

TAblageDM::Hooks ablageHooks()
{
    TAblageDM::Hooks h;
    h.question = topmostQuestion;
    h.questionYesNoCancel = [](const QString& text) {
        switch (MessageDlgDefaultButton(text, mtConfirmation, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, 2,
                                        0, TDialogParent::Get())) {
        case mrYes: return DlgAntwort::Ja;
        case mrCancel: return DlgAntwort::Abbrechen;
        default: return DlgAntwort::Nein;
        }
    };
    h.showErrors = [](const QString& titel, const QStringList& spalten, const QList<QStringList>& zeilen) {
        // Looked up when errors arrive and not when the hooks are made, because the error window
        // is created later than the modules. Without it the list is not shown.
        TFehlerBericht* b = FehlerBericht();
        if (!b)
            return;
        b->NewBericht(titel, spalten);
        for (const QStringList& z : zeilen)
            b->AddFehler(z);
        b->AktiviereBeiFehler(false);
    };
    h.progress = TStartup::Progress;
    h.progressClose = TStartup::ProgressClose;
    return h;
}

TCheckDM::Hooks checkHooks();

// Every data module the program makes, owned here and freed in the reverse
// order of creation; the global references point into it while it lives.
struct Modules {
    // True while this set has its own message-box presenter installed, so the teardown removes
    // that one and leaves a foreign presenter in place.
    bool messagesSet = false;
    // When false, no box presenter is installed, errorBox reports through the message service and
    // the check module gets no question function.
    bool useMessageBoxes = true;
    // Members are destroyed from last to first, so a module may rely on those declared above it to
    // its end. Put a new module below the ones it uses.
    std::unique_ptr<TBaseDM> baseDM;
    std::unique_ptr<TGlobalDM> globalDM;
    // Stays empty when the caller brings a login of its own. Declared above recht, which keeps a
    // plain pointer to it.
    std::unique_ptr<TZeqLoginPrompt> prompt;
    std::unique_ptr<TdmRecht> recht;
    std::unique_ptr<TInfoDM> infoDM;
    std::unique_ptr<TInfoDMRuleSettings> ruleSettings;
    std::unique_ptr<TFunktionVersKonferenzSettings> versKonferenz;
    std::unique_ptr<TProgramDMContext> dmContext;
    // the year-group module's list: the error-list window made after the modules
    TFehlerBerichtSammler fehlerListe;
    // Refers to dmContext and fehlerListe, so both have to be declared above it.
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TCheckDMGlobalContext> checkContext;
    std::unique_ptr<TCheckDM> checkDM;
    std::unique_ptr<TProgressForm> checkProgressForm;
    std::unique_ptr<TFortschrittBalken> checkProgress;
    std::unique_ptr<TAblageDM> ablageDM;
    std::unique_ptr<TAbiFrxReportDM> reportDM;
    std::unique_ptr<TFHRDM> fhrDM;
};

Modules& modules()
{
    // Made on the first call and kept until the process ends. The set can be emptied and filled
    // again in between, as happens when tests start the program more than once.
    static Modules m;
    return m;
}

TCheckDM::Hooks checkHooks()
{
    TCheckDM::Hooks h;
    // through the installed presenter, which logs when none is installed
    h.warnung = [](const QString& text) { userMessages().ShowWarning(QString(), text); };
    h.information = [](const QString& text) { userMessages().ShowInformation(QString(), text); };
    // Decided at the moment the hooks are made: a later SetUseMessageBoxes does not change a check
    // module that exists already.
    if (modules().useMessageBoxes)
        h.frage = topmostQuestion;
    h.progressOeffnen = [](const QString& text) -> TFortschritt* {
        Modules& m = modules();
        m.checkProgressForm = std::make_unique<TProgressForm>(TDialogParent::Get());
        m.checkProgressForm->LabelText->setText(text);
        m.checkProgressForm->show();
        m.checkProgress = std::make_unique<TFortschrittBalken>(m.checkProgressForm->LabelText,
                                                               m.checkProgressForm->ProgressBar);
        // The module set keeps the ownership; the pointer is good until progressSchliessen is
        // called.
        return m.checkProgress.get();
    };
    h.progressSchliessen = [] {
        Modules& m = modules();
        // The bar goes first, since it works on the label and progress bar of the form.
        m.checkProgress.reset();
        m.checkProgressForm.reset();
    };
    h.showCheckUebers = [] {
        if (TCheckDM* c = CheckDM())
            TCheckUebersDlg::Zeige(*c);
    };
    return h;
}

void errorBox(const QString& text)
{
    if (!modules().useMessageBoxes) {
        userMessages().ShowError(text);
        return;
    }
    // Has no parent because the marker functions call this before the main window is made and
    // after it is deleted.
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok);
    box.exec();
}

} // namespace

// Probing and creating both take the name from here and so look at the same file.
QString TProgramStart::InstanceMarkerName() { return QStringLiteral("de.sevrano.sevrano9mysql.lock"); }

namespace {

QString markerFolder(const QString& folder)
{
    // A folder given by the caller wins, then the user's runtime folder, and the temporary folder
    // where the platform names none.
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

} // namespace

void TProgramStart::ProbeInstanceMarker(const QString& folder)
{
    const QString dir = markerFolder(folder);
    const QFileInfo marker(QDir(dir).filePath(InstanceMarkerName()));
    QString reason;
    // The folder is tested first: in a missing folder the marker would merely seem absent, which
    // would pass for no running instance. A marker that exists and can be read causes no message.
    if (!QFileInfo(dir).isDir())
        reason = QStringLiteral("Der Ordner %1 ist nicht vorhanden.").arg(QDir::toNativeSeparators(dir));
    else if (marker.exists() && !marker.isReadable())
        reason = QStringLiteral("%1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(marker.filePath()));
    if (!reason.isEmpty())
        errorBox(QStringLiteral("Es kann nicht festgestellt werden, ob Sevrano 9 bereits einmal gestartet wurde.\n")
                 + reason);
}

void TProgramStart::ReleaseInstanceMarker(std::unique_ptr<QLockFile> marker)
{
    if (!marker)
        return;
    // The name has to be noted before unlocking. QLockFile deletes its file on unlock, so a file
    // still present afterwards means that the deletion failed. A marker that is not locked gives
    // an empty name and no message.
    const QString file = marker->isLocked() ? marker->fileName() : QString();
    marker->unlock();
    marker.reset();
    if (!file.isEmpty() && QFileInfo::exists(file))
        errorBox(QStringLiteral("Fehler beim Deintialisieren von Sevrano 9.\n%1 kann nicht gelöscht werden.")
                     .arg(QDir::toNativeSeparators(file)));
}

std::unique_ptr<QLockFile> TProgramStart::CreateInstanceMarker(const QString& folder)
{
    const QString dir = markerFolder(folder);
    auto lock = std::make_unique<QLockFile>(QDir(dir).filePath(InstanceMarkerName()));
    // Switches off expiry by age: a session runs far longer than Qt's default of 30 seconds, and
    // its lock must not be taken for a leftover.
    lock->setStaleLockTime(0);
    // With a timeout of 0 the start does not wait for another instance to end.
    if (lock->tryLock(0))
        return lock;
    if (lock->error() != QLockFile::LockFailedError) {
        // not a running instance: the marker itself cannot be made
        errorBox(QStringLiteral("Es kann nicht sicher gestellt werden, dass Sevrano 9 nur einmal gestartet wird.\n")
                 + QDir(dir).filePath(InstanceMarkerName()));
    }
    // Null has two causes: another instance holds the lock, which passes silently, or the file
    // could not be made, which was reported above. The program goes on in both cases.
    return nullptr;
}

void TProgramStart::ApplyFormatSettings()
{
    TFormatSettings::Set(QStringLiteral("dd/mm/yyyy"), 30);
}

namespace {

// Registers a module as a component of the application and hands its
// ownership to the module set.
template <class T>
T* adopt(std::unique_ptr<T>& slot, T* module)
{
    // The slot is the owner; the component list merely refers to the module, which is why
    // release() takes it off that list before freeing it.
    slot.reset(module);
    ApplicationComponents::instance().add(module);
    return module;
}

// Takes a module out of the application's components and frees it, but
// only one the module set made.
template <class T>
void release(std::unique_ptr<T>& slot, T* (*global)(), void (*setGlobal)(T*))
{
    // An empty slot means that this set did not make the module. A global reference to a module
    // from elsewhere then stays as it is.
    if (!slot)
        return;
    ApplicationComponents::instance().remove(slot.get());
    // Cleared just when it still points to this module, so a replacement set in the meantime is
    // kept.
    if (global() == slot.get())
        setGlobal(nullptr);
    slot.reset();
}

bool createYearGroupModules(Modules& m)
{
    // As with the modules below, an existing one is left alone. In that case no context is made
    // either, and the wiring of the check hooks further down is skipped.
    if (!DM()) {
        m.dmContext = std::make_unique<TProgramDMContext>();
        TDM* dm = adopt(m.dm, new TDM(*m.dmContext, nullptr, nullptr));
        dm->setFehlerBericht(&m.fehlerListe);
        SetDM(dm);
    }
    if (!CheckDM()) {
        // Takes references to the global and the settings module, so both must exist before this
        // function is called and outlive the context.
        m.checkContext = std::make_unique<TCheckDMGlobalContext>(*GlobalDM(), *InfoDM());
        SetCheckDM(adopt(m.checkDM, new TCheckDM(*m.checkContext, checkHooks(), nullptr, nullptr)));
    }
    // The context is older than the check module, hence its hooks are filled in afterwards. They
    // look the check module up on each call and do nothing once it has been released.
    if (m.dmContext) {
        m.dmContext->pruefung.einSchuelerCheck = [](const QString& nr) {
            if (TCheckDM* c = CheckDM())
                c->EinSchuelerCheck(nr, false, 0);
        };
        m.dmContext->pruefung.refreshCheckTable = [](const QString& table) {
            if (TCheckDM* c = CheckDM())
                c->RefreshTable(table);
        };
    }
    if (!AblageDM())
        SetAblageDM(adopt(m.ablageDM, new TAblageDM(*GlobalDM(), ablageHooks(), nullptr, nullptr)));
    // The function library and the report windows are installed together with the report module;
    // DestroyDataModules removes them under the same condition.
    if (!AbiFrxReportDM()) {
        TAbiFrxReportDM* reports = adopt(m.reportDM, new TAbiFrxReportDM(nullptr));
        reports->chooseFile = [](const QString& dir) { return TfrxPreviewForm::ChooseTemplate(QApplication::activeWindow(), dir); };
        SetAbiFrxReportDM(reports);
        TSv9DecodeFunctionLibrary::Register();
        TReportWindows::Install();
    }
    // Needs the year-group module by reference. The archive connection is handed over as a
    // function, so it is fetched from the global module when asked for and not fixed at creation.
    if (!FHRDM() && DM())
        SetFHRDM(adopt(m.fhrDM, new TFHRDM(*DM(), [] { return GlobalDM()->connectionAblageDB(); }, nullptr, nullptr)));
    return true;
}

} // namespace

// False means that the global module could not be made or the login did not succeed. What was
// built up to then stays in the set until DestroyDataModules frees it.
bool TProgramStart::CreateDataModules(TZeqLoginPrompt* prompt)
{
    Modules& m = modules();
    if (!m.messagesSet && m.useMessageBoxes) {
        setUserMessages(new TMessageBoxMessages);
        m.messagesSet = true;
    }
    if (!BaseDM())
        m.baseDM = std::make_unique<TBaseDM>();
    if (!GlobalDM()) {
        TGlobalDM* dm = TStartup::CreateGlobalDM(nullptr);
        if (!dm)
            return false;
        m.globalDM.reset(dm);
        SetGlobalDM(dm);
    }
    GetZeqRechte().InitFromArguments(QCoreApplication::arguments());
    TdmRecht* recht = dmRecht();
    if (!recht) {
        recht = adopt(m.recht, new TdmRecht(nullptr, nullptr));
        SetdmRecht(recht);
        tSevranoInfoData& info = GetSevranoInfoData();
        recht->SetSchulnummer(info.GetSchulNummer());
        // No installation sets another initial password yet.
        recht->SetInitialPasswort(TdmRecht::DefaultInitialPasswort);
        if (!prompt) {
            m.prompt = std::make_unique<TLoginDialogPrompt>(KopfForm());
            prompt = m.prompt.get();
        }
        recht->SetLoginPrompt(prompt);
    } else if (prompt) {
        // A module that exists already gets the new prompt; a null prompt leaves its present one
        // in place.
        recht->SetLoginPrompt(prompt);
    }
    if (!InfoDM()) {
        TInfoDM* infoDM = adopt(m.infoDM, new TInfoDM(GlobalDM()->infoDMContext(), recht, nullptr, nullptr));
        SetInfoDM(infoDM);
        // The login takes place in here, so the rights module and its prompt have to be ready
        // before. The global reference is set already, and code running during the login can reach
        // the module through InfoDM().
        if (!infoDM->InfoDMCreate())
            return false; // login failed or cancelled
        // The year group is read through a function because the user can open another one while
        // the program runs.
        m.ruleSettings = std::make_unique<TInfoDMRuleSettings>(*infoDM, [] { return GlobalDM()->AktJahrgang(); });
        setRuleSettings(m.ruleSettings.get());
        // the promotion check reads the year group's proposal setting
        m.versKonferenz = std::make_unique<TFunktionVersKonferenzSettings>(
            [] { return InfoDM() ? InfoDM()->GetVorschlagVersKonferenz() : int(vvKernFachMitKernFach); });
        setVersKonferenzSettings(m.versKonferenz.get());
    }
    return createYearGroupModules(m);
}

void TProgramStart::SetUseMessageBoxes(bool on) { modules().useMessageBoxes = on; }

// Goes from the modules that use others to the ones being used. Steps whose slot is empty do
// nothing, so it also fits a start that broke off halfway.
void TProgramStart::DestroyDataModules()
{
    Modules& m = modules();
    release(m.fhrDM, &FHRDM, &SetFHRDM);
    if (m.reportDM) {
        release(m.reportDM, &AbiFrxReportDM, &SetAbiFrxReportDM);
        TCommonReportElements::Destroy();
        TSv9DecodeFunctionLibrary::Unregister();
        TReportWindows::Uninstall();
    }
    release(m.ablageDM, &AblageDM, &SetAblageDM);
    m.checkProgress.reset();
    m.checkProgressForm.reset();
    // The check module goes before its context, and the context before the settings and global
    // modules it refers to.
    release(m.checkDM, &CheckDM, &SetCheckDM);
    m.checkContext.reset();
    release(m.dm, &DM, &SetDM);
    m.dmContext.reset();
    if (m.versKonferenz) {
        // The global pointer is withdrawn before the object is freed, so that no reader is left
        // with a dangling one. The rule settings below follow the same order.
        setVersKonferenzSettings(nullptr);
        m.versKonferenz.reset();
    }
    if (m.ruleSettings) {
        setRuleSettings(nullptr);
        m.ruleSettings.reset();
    }
    release(m.infoDM, &InfoDM, &SetInfoDM);
    if (m.recht) {
        // Detached first, since the prompt can belong to the caller as well as to this set.
        m.recht->SetLoginPrompt(nullptr);
        release(m.recht, &dmRecht, &SetdmRecht);
    }
    m.prompt.reset();
    // Done by hand and not with release(), because this module was not put on the component list
    // by adopt(). GlobalDMDestroy runs while GlobalDM() still finds the module.
    if (m.globalDM) {
        m.globalDM->GlobalDMDestroy();
        if (GlobalDM() == m.globalDM.get())
            SetGlobalDM(nullptr);
        m.globalDM.reset();
    }
    m.baseDM.reset();
    // Comes last, so messages raised while the modules are taken down still reach the user.
    if (m.messagesSet) {
        setUserMessages(nullptr);
        m.messagesSet = false;
    }
}

void TProgramStart::InstallDialogServices()
{
    // The dialogs get rights, log and stored window positions as functions and need not know the
    // data modules. The settings module is looked up when a window opens, as these services are
    // installed before it is made.
    TGeneralDlg::Services s;
    s.hatRecht = [](const QString& element) { return GetZeqRechte().HatRecht(0, element); };
    s.logFensterOeffnen = [](const QString& caption) {
        if (TInfoDM* info = InfoDM())
            info->LogActivity(logWindows, logAktShow, caption, QStringLiteral("Fenster öffnen"));
    };
    s.readDlgInfo = [](const QString& name, int& l, int& t, int& w, int& h) { TInfoDM::ReadDlgInfo(name, l, t, w, h); };
    s.writeDlgInfo = [](const QString& name, int l, int t, int w, int h) { TInfoDM::WriteDlgInfo(name, l, t, w, h); };
    s.warning = [](QWidget* parent, const QString& text) { QMessageBox::warning(parent, QString(), text); };
    TGeneralDlg::SetServices(std::move(s));
    // True and false have to come in pairs, because Qt stacks override cursors.
    SetCommandBusyHook([](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

// Null before the build, after the teardown and also when the year-group module was set up
// elsewhere.
TProgramDMContext* TProgramStart::DMContext() { return modules().dmContext.get(); }

TAblageDlg::Hooks TProgramStart::AblageDlgHooks()
{
    TAblageDlg::Hooks h;
    h.question = topmostQuestion;
    h.aktuellerSchueler = [] {
        TDM* dm = DM();
        SqlDataset* t = dm ? dm->SchuelerTable() : nullptr;
        // No module, a closed table and an empty table all give an empty pupil number.
        if (!t || !t->isActive() || t->isEmpty())
            return QString();
        return t->value(QStringLiteral("SchuelerNr")).toString();
    };
    return h;
}

TKopfForm* TProgramStart::CreateMainWindow(TZeqLoginPrompt* prompt)
{
    // Comes first, so the services are in place before the main window and its dialogs are made.
    InstallDialogServices();
    TKopfForm::Hooks hooks;
    // Captures the bare pointer: a prompt passed in has to live until the window has built the
    // modules.
    hooks.createDataModules = [prompt] { return CreateDataModules(prompt); };
    hooks.oeffneJahrgang = TJahrgangsStart::Oeffnen;
    hooks.datensicherungNoetig = [] { return GlobalDM() && GlobalDM()->DatensicherungNoetig(); };
    hooks.datensicherung = [] { DatensicherungAusfuehren(KopfForm(), TDatensicherungBefehl::Save); };
    hooks.zeigeJahrgangDlg = TJahrgangsStart::ZeigeJahrgangDlg;
    // The form variable is a QPointer and turns null by itself when the editor is destroyed, so no
    // closing code has to reset it.
    hooks.ppEditorOffen = [] { return !TMenuOpeners::PPEditor().isNull(); };
    hooks.registriereMenue = [](QMenuBar*) {
        TdmRecht* recht = dmRecht();
        if (!recht || !KopfForm())
            return;
        // The menu's entries are handed over before the refresh, so that it takes them into
        // account.
        recht->UpdateRechte(KopfForm()->Menue->RechteEintraege(QStringLiteral("KopfForm")));
        recht->RefreshRechte();
    };
    hooks.menueStatus = [](QMenuBar* menu) { CheckRechte(menu); };
    hooks.menueLage = TMenuOpeners::Lage;
    hooks.kolvisAbgleichZeigen = TMenuOpeners::KolvisAbgleichZeigen;
    auto* kopf = new TKopfForm(std::move(hooks));
    // The openers, the guard and the log have to be in place before AfterConstruction runs.
    TMenuOpeners::Installiere(*kopf);
    kopf->AfterConstruction();
    // Can be asked only after AfterConstruction. A window that did not come up is deleted here,
    // and the program block ends with exit code 1 on the null result.
    if (!kopf->Created()) {
        delete kopf;
        return nullptr;
    }
    return kopf;
}

} // namespace orvik
