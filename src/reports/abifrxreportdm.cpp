/*
 * Holds the shared report, the front that is printing through it (FHelper) and the actions of the
 * preview. Loading takes the file assigned to the report's ID, or else the standard template; the
 * actions reset, replace or edit that choice and then call the front's ShowReport() again.
 * Internal layouts take a separate path: they use no assignment, and their template is kept as
 * saved data in MemoStreamReport. Without a front the actions do nothing.
 */
#include "abifrxreportdm.h"

#include "data/infodm.h"
#include "data/zeqrechte.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"
#include "platform/files/pathhelpers.h"
#include "platform/settings/specialfolders.h"
#include "reports/abifrreport.h"
#include "reports/reportenvironment.h"
#include "reports/reportfront.h"
#include "reports/reportidentifiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace orvik {

namespace {

// Registered from outside through SetAbiFrxReportDM(); not owned here.
TAbiFrxReportDM* g_dm = nullptr;

} // namespace

const QString TAbiFrxReportDM::RechtLayoutBearbeiten = QStringLiteral("FastReportLayoutBearbeiten");
const QString TAbiFrxReportDM::RechtExport = QStringLiteral("FastReportExport");
const QString TAbiFrxReportDM::RechtDrucken = QStringLiteral("FastReportDrucken");

TAbiFrxReportDM* AbiFrxReportDM() { return g_dm; }
void SetAbiFrxReportDM(TAbiFrxReportDM* dm) { g_dm = dm; }

TAbiFrxReportDM::TAbiFrxReportDM(QObject* parent) : TGeneralDM(nullptr, parent)
{
    Report = new TAbiFRReport(this);
    Report->doublePass = true;
    // Printing and progress lock the template button, the stop event frees it.
    Report->onBeforePrint = [this](const ReportObject&) { ReportBeforePrint(); };
    Report->onProgressStart = [this] { ReportProgressStart(); };
    Report->onProgressStop = [this] { ReportProgressStop(); };
    // one landscape page of 420 x 297 mm; no operation uses it
    A3Report = new orvik::Report(this);
    A3Report->document().addPage(std::make_unique<ReportObject>(RObjKind::DataPage, QStringLiteral("Daten")));
    ReportObject* page = A3Report->document().addPage(std::make_unique<ReportObject>(RObjKind::Page, QStringLiteral("Seite1")));
    page->paper = RPaper::A3;
    page->landscape = true;
    TReportEnvironment& env = TReportEnvironment::Current();
    frxDesigner.OpenDir = frxDesigner.SaveDir = env.LayoutVerzeichnis();
    frxDesigner.TemplateDir = env.StandLayoutVerzeichnis();
    for (const QString& r : {RechtLayoutBearbeiten, RechtExport, RechtDrucken})
        env.UpdateRechte(r, riFunktion);
}

TAbiFrxReportDM::~TAbiFrxReportDM()
{
    // Another module may have been registered meanwhile; its pointer has to stay.
    if (g_dm == this)
        g_dm = nullptr;
}

void TAbiFrxReportDM::LoadLayout()
{
    if (!FHelper || FHelper->InternalLayout())
        return;
    TReportEnvironment& env = TReportEnvironment::Current();
    const QString id = FHelper->ReportID().isEmpty() ? Report->ReportID : FHelper->ReportID();
    Report->ReportID = id;
    // Taken before loading and put back after it, so a template can't replace the flag or the
    // window's datasets.
    const bool a3 = Report->A3Report;
    const auto datasets = Report->datasets();
    // The first round tries the assigned file. If that fails, the second goes straight to the
    // standard template, even when an assignment is still stored, so the message appears once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QString value = env.GetJahrgInfoString(Report->LayoutKey());
        if (!value.isEmpty() && attempt == 0) {
            LoadedFile = PfadAnhaengen(env.LayoutVerzeichnis(), value);
            if (Report->loadFromFile(LoadedFile)) {
                // An assigned file drops the earlier page selection, while a standard template
                // keeps it; a selection of the front overrides both below.
                Report->SetUseOnlyPages({});
                break;
            }
            env.ShowInformation(QString(), QStringLiteral("Layout-Datei ") + value
                                               + QStringLiteral(" wurde nicht gefunden. Standard-Layout wird verwendet."));
            SetStandardLayout();
            continue;
        }
        // a missing standard template is not reported here
        LoadedFile = PfadAnhaengen(env.StandLayoutVerzeichnis(), id + QStringLiteral(".fr3"));
        Report->loadFromFile(LoadedFile);
        break;
    }
    Report->A3Report = a3;
    Report->clearDatasets();
    for (const auto& d : datasets)
        Report->addDataSource(d);
    const QStringList intern = FHelper->GetUseOnlyPagesIntern();
    if (!intern.isEmpty())
        Report->SetUseOnlyPages(intern);
}

void TAbiFrxReportDM::SetStandardLayout()
{
    if (!FHelper || FHelper->InternalLayout())
        return;
    TReportEnvironment::Current().DeleteJahrgInfo(QStringLiteral("Layout ") + FHelper->ReportID());
}

QString TAbiFrxReportDM::GetLayoutFilename()
{
    if (!FHelper)
        return {};
    TReportEnvironment& env = TReportEnvironment::Current();
    const QString value = env.GetJahrgInfoString(QStringLiteral("Layout ") + FHelper->ReportID());
    return value.isEmpty() ? QString() : PfadAnhaengen(env.LayoutVerzeichnis(), value);
}

void TAbiFrxReportDM::SetLayout(const QString& fileName)
{
    if (!FHelper)
        return;
    if (fileName.isEmpty()) {
        SetStandardLayout();
        return;
    }
    // LayoutName() reduces the path to a name: "/tmp/Zeugnis" is stored as "Zeugnis.fr3".
    TReportEnvironment::Current().SetJahrgInfoString(QStringLiteral("Layout ") + FHelper->ReportID(),
                                                     TAbiBaseFRReport::LayoutName(fileName));
}

TAbiFrxReportDM::ButtonDecision TAbiFrxReportDM::ReportPreview()
{
    ButtonDecision d;
    if (!FHelper)
        return d;
    TReportEnvironment& env = TReportEnvironment::Current();
    const QString id = FHelper->ReportID().isEmpty() ? Report->ReportID : FHelper->ReportID();
    const QString abfrageDir = env.AbfrageVerzeichnis();
    // Visible for a layout that isn't internal. An internal one needs a query path below the query
    // folder, since only such a file can be set aside by the click; without a query folder the
    // button is hidden.
    StandardLayoutVerwenden.visible =
        !(FHelper->InternalLayout()
          && (abfrageDir.isEmpty() || !FHelper->GetAbfragePfad().startsWith(abfrageDir, Qt::CaseInsensitive)));
    // A report that isn't offered the template button loses its assigned file here.
    d.offered = TReportIdentifiers::OffersTemplateButton(id, FHelper->InternalLayout());
    if (d.offered)
        d.visible = env.HatRecht(RechtLayoutBearbeiten);
    else
        SetStandardLayout();
    env.LogActivity(logFastReportForm, logAktShow, id, QStringLiteral("FastReport anzeigen"));
    return d;
}

void TAbiFrxReportDM::setButton(bool busy)
{
    // Null again once the preview has closed, so events that come later change nothing.
    if (!LayoutAendernB)
        return;
    const QString caption = busy ? QStringLiteral("bitte warten...") : QStringLiteral("Vorlage...");
    LayoutAendernB->SetEnabled(!busy);
    LayoutAendernB->SetCaption(caption);
    LayoutAendernB->SetHint(caption);
}

void TAbiFrxReportDM::ReportBeforePrint() { setButton(true); }
void TAbiFrxReportDM::ReportProgressStart() { setButton(true); }
void TAbiFrxReportDM::ReportProgressStop() { setButton(false); }
void TAbiFrxReportDM::ReportEndDoc() { setButton(false); }
void TAbiFrxReportDM::ReportClosePreview() { LayoutAendernB = nullptr; }

bool TAbiFrxReportDM::ReportLoadTemplate(orvik::Report& target, const QString& name)
{
    // fileName() cuts off any folder, so the template is looked up in the standard folder.
    return target.loadFromFile(
        PfadAnhaengen(TReportEnvironment::Current().StandLayoutVerzeichnis(), QFileInfo(name).fileName()));
}

void TAbiFrxReportDM::StandardLayoutVerwendenClick()
{
    if (!FHelper)
        return;
    TReportEnvironment& env = TReportEnvironment::Current();
    const QString path = FHelper->GetAbfragePfad();
    const QString abfrageDir = env.AbfrageVerzeichnis();
    // Only an existing file below the query folder is set aside; a query elsewhere is left alone.
    if (!abfrageDir.isEmpty() && path.startsWith(abfrageDir, Qt::CaseInsensitive) && QFile::exists(path)) {
        static const QString chars = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        QString suffix;
        // bounded() gives 0 to 61, an index into the 62 characters.
        for (int i = 0; i < 3; ++i)
            suffix += chars[QRandomGenerator::global()->bounded(int(chars.size()))];
        const QFileInfo fi(path);
        const QString ext = fi.suffix().isEmpty() ? QString() : QStringLiteral(".") + fi.suffix();
        // "Noten.v2.fr3" becomes, for example, "Noten.v2_backupk7Q.fr3". QFile::rename() doesn't
        // overwrite, so a name already taken ends in the warning.
        const QString target = fi.dir().filePath(fi.completeBaseName() + QStringLiteral("_backup") + suffix + ext);
        if (QFile::rename(path, target))
            env.ShowInformation(QString(), QStringLiteral("Die Abfrage wurde zurück auf die Standardabfrage gesetzt.\r\n"
                                                          "Rufen Sie die Abfrage erneut über das Menü erneu auf."));
        else
            env.ShowWarning(QString(), QStringLiteral("Es ist ein Fehler aufgetreten, bitte Löschen Sie die Abfrage \"")
                                           + path + QStringLiteral("\" Datei manuell."));
    }
    // Does nothing for an internal layout, whose change was the renamed file.
    SetStandardLayout();
    FHelper->ShowReport(false);
}

void TAbiFrxReportDM::LayoutZuweisenClick()
{
    if (!FHelper)
        return;
    TReportEnvironment& env = TReportEnvironment::Current();
    const QString start = FHelper->InternalLayout() ? env.AbfrageVerzeichnis() : env.LayoutVerzeichnis();
    // Without a dialog or a choice the report stays as it is.
    const QString file = chooseFile ? chooseFile(start) : QString();
    if (file.isEmpty())
        return;
    if (FHelper->InternalLayout()) {
        QString err;
        // An internal layout stores no assignment: the file is loaded straight into the report,
        // and after a failure the report is shown all the same.
        if (!Report->loadFromFile(file, &err))
            env.ShowWarning(QString(), err);
    } else {
        // only the name is stored: the file must lie in the layout folder
        SetLayout(file);
        LoadLayout();
    }
    FHelper->SetChangedLayout(true);
    FHelper->ShowReport(false);
}

bool TAbiFrxReportDM::IsInside(const QString& file, const QString& dir)
{
    if (dir.isEmpty())
        return false;
    // The added slash keeps "/a/layout2/x.fr3" from counting as inside "/a/layout"; the folder
    // itself isn't inside either.
    const QString d = QDir::cleanPath(QFileInfo(dir).absoluteFilePath()) + u'/';
    return QDir::cleanPath(QFileInfo(file).absoluteFilePath()).startsWith(d);
}

bool TAbiFrxReportDM::IsFixedFolder(const QString& dir)
{
    // IsInside() leaves out the folder itself, so equality is tested separately.
    if (IsInside(dir, TSpecialFolders::ProgramDir()) || QDir::cleanPath(QFileInfo(dir).absoluteFilePath())
            == QDir::cleanPath(QFileInfo(TSpecialFolders::ProgramDir()).absoluteFilePath()))
        return true;
    // a folder not made yet counts by the nearest one above it
    QFileInfo fi(QFileInfo(dir).absoluteFilePath());
    // With "/data/abi/neu" and "/data/abi" missing but "/data" there, the climb ends at "/data"
    // and its write permission decides. The root and path tests end the climb when nothing exists.
    while (!fi.exists() && !fi.isRoot() && fi.absoluteFilePath() != fi.absolutePath())
        fi = QFileInfo(fi.absolutePath());
    // A plain file in the folder's place counts as fixed too.
    return !fi.isDir() || !fi.isWritable();
}

void TAbiFrxReportDM::restoreDatasets()
{
    // Cleared first, so a repeated call adds no dataset twice.
    Report->clearDatasets();
    for (const auto& d : frxDataset)
        Report->addDataSource(d);
}

void TAbiFrxReportDM::AktuellesLayoutBearbeitenClick()
{
    if (!FHelper)
        return;
    TReportEnvironment& env = TReportEnvironment::Current();
    static const QString placeholder = QStringLiteral("Unbenannt.fr3");
    // Remembered here because clearing and loading below may drop the datasets.
    frxDataset = Report->datasets();
    const bool internal = FHelper->InternalLayout();
    if (internal) {
        const QString dir = IncludeTrailingDelimiter(env.AbfrageVerzeichnis());
        // Checked before anything is loaded; the settings are opened and the edit isn't started.
        if (IsFixedFolder(dir)) {
            env.ShowWarning(QString(), QStringLiteral("Ihr Layoutordner befindet sich unter ") + env.AbfrageVerzeichnis()
                                           + QStringLiteral(" und ist nicht änderbar. \r\nStellen Sie den Ordner unter "
                                                            "den \"allgemeinen Einstellungen\" um."));
            ApplicationComponents::instance().sendCommand(cmdAllgEinstellungen);
            return;
        }
        frxDesigner.OpenDir = frxDesigner.SaveDir = dir;
        frxDesigner.TemplateDir = env.StandAbfragenVerzeichnis();
        // the title names a file in that folder, never one elsewhere
        QString title = Report->Title;
        // The title "Abi/Noten" yields the file name "Abi_Noten.fr3".
        title.replace(u'/', u'_').replace(u'\\', u'_');
        Report->fileName = frxDesigner.SaveDir + title + QStringLiteral(".fr3");
        // ShowReport() saved this data before the merge, so the designer gets the template without
        // the standard header and footer.
        Report->loadFromData(MemoStreamReport);
        frxDesigner.CloseQuery = false;
    } else {
        // The shared report may still hold merged objects, so the template is read from its file
        // again.
        Report->clear();
        LoadLayout();
        restoreDatasets();
        QString file = GetLayoutFilename();
        // Without an assigned file, the edit is saved in the layout folder under the report's ID,
        // not over the standard template.
        if (file.isEmpty() || QFileInfo(file).fileName() == placeholder)
            file = PfadAnhaengen(env.LayoutVerzeichnis(), FHelper->ReportID() + QStringLiteral(".fr3"));
        Report->fileName = file;
        frxDesigner.CloseQuery = true;
        frxDesigner.OpenDir = frxDesigner.SaveDir = env.LayoutVerzeichnis();
        frxDesigner.TemplateDir = env.StandLayoutVerzeichnis();
    }
    env.LogActivity(logFastReportForm, logAktEdit, Report->fileName, QStringLiteral("FastReport bearbeiten"));
    restoreDatasets();
    if (designReport)
        designReport(*this);
    if (internal) {
        MemoStreamReport = Report->saveToData();
    } else {
        const QString file = Report->fileName;
        // A file in the standard folder, or one still named as the placeholder, means the report
        // has no assignment of its own.
        if (QFileInfo(file).fileName() == placeholder || IsInside(file, env.StandLayoutVerzeichnis()))
            SetStandardLayout();
        else if (QFileInfo::exists(file))
            SetLayout(file);
        // a file never saved leaves the assignment as it was
        LoadLayout();
    }
    FHelper->SetChangedLayout(true);
    FHelper->ShowReport(false);
    if (internal)
        Report->loadFromData(MemoStreamReport);
}

void TAbiFrxReportDM::onExportFR()
{
    // The front's ID comes first; the report's own serves when no front is set or its ID is empty.
    const QString id = FHelper && !FHelper->ReportID().isEmpty() ? FHelper->ReportID() : Report->ReportID;
    TReportEnvironment::Current().LogActivity(logFastReportForm, logAktExport, id, QStringLiteral("FastReport exportieren"));
}

} // namespace orvik
