/*
 * Checks the choice of data to back up and the open and save dialogs for archives. The choice
 * dialog is tested by clicking its boxes and reading the resulting set. The file dialogs get small
 * real archives in a temporary folder, and their selection handler is called directly to see what
 * the info panel shows. The folder used last is kept in the user settings, which the last test
 * changes and puts back.
 */
#include "platform/files/zipmasterhandler.h"
#include "platform/settings/specialfolders.h"
#include "platform/settings/userregistry.h"
#include "ui/backup/abiopenarchivedialog.h"
#include "ui/backup/abisavearchivedialog.h"
#include "ui/backup/formdatensicherungauswahl.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// Packs a one-file source folder into an archive with the given year group and returns its path.
// The time is fixed, so the info panel can be compared with an exact text. The source file is
// closed before packing, so its content is on disk by then.
QString writeArchive(const QTemporaryDir& dir, const QString& name, int jahrgang)
{
    QDir().mkpath(dir.filePath("src"));
    QFile f(dir.filePath("src/x.sql"));
    f.open(QIODevice::WriteOnly);
    f.write("x");
    f.close();
    TArchiveInfo ai;
    ai.Jahrgang = jahrgang;
    ai.Zeitpunkt = QDateTime(QDate(2026, 12, 16), QTime(14, 30, 5));
    ai.FileName = QStringLiteral("x.sql");
    TZipMasterHandler().CreateArchive(dir.filePath(name), {}, ai, dir.filePath("src"));
    return dir.filePath(name);
}

} // namespace

TEST(BackupChoice, PlanningOrExamPlanBringTheYearGroupBack)
{
    TFormDatensicherungAuswahl dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Datensicherung"));
    EXPECT_EQ(dialog.chkGroupBox->title(), QStringLiteral("Wählen Sie die zu sichernden Daten:"));
    ASSERT_EQ(dialog.Items.size(), 4);
    EXPECT_EQ(dialog.Items[2]->text(), QStringLiteral("Planungsstände"));
    EXPECT_EQ(dialog.BackUpType(), (TBackupTypeSet{bupJahrgang, bupAblage, bupPlanungsstand, bupP5Plan}));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);

    // Items is indexed by the backup type. The click takes the year group off, but with the exam
    // plan still chosen it must be checked again at once.
    dialog.Items[bupJahrgang]->click(); // P5 plan still checked
    EXPECT_TRUE(dialog.Items[bupJahrgang]->isChecked());
    dialog.setBackUpType({bupAblage});
    EXPECT_EQ(dialog.BackUpType(), TBackupTypeSet{bupAblage});
    // Only the archive was chosen before, so the year group in the result was added by this click
    // on the exam plan.
    dialog.Items[bupP5Plan]->click();
    EXPECT_EQ(dialog.BackUpType(), (TBackupTypeSet{bupJahrgang, bupAblage, bupP5Plan}));
    // Unchecking the exam plan leaves the year group checked. The next click can then take it off,
    // as nothing chosen needs it any more, and only the archive remains.
    dialog.Items[bupP5Plan]->click();
    dialog.Items[bupJahrgang]->click();
    EXPECT_EQ(dialog.BackUpType(), TBackupTypeSet{bupAblage});
}

TEST(ArchiveDialogs, InfoPanelFollowsTheSelection)
{
    QTemporaryDir dir;
    const QString ablage = writeArchive(dir, "ablage.sv9m", 9999);
    // Has the right suffix but no archive content, so it can only be rejected by reading it.
    QFile bad(dir.filePath("kaputt.sv9m"));
    bad.open(QIODevice::WriteOnly);
    bad.write("kein Archiv");
    bad.close();

    TAbiSaveArchiveDialog dialog;
    // The info panel is a widget inside the dialog, which works with Qt's own file dialog but not
    // with the system's.
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("sv9m"));
    EXPECT_EQ(dialog.nameFilters(), QStringList{"Sevrano9-Sicherung 4 (*.sv9m)"});
    EXPECT_EQ(dialog.InfoJahrgangLabel->text(), QStringLiteral("Jahrgang:"));
    EXPECT_EQ(dialog.InfoZeitpunktLabel->text(), QStringLiteral("Sicherung vom:"));
    EXPECT_EQ(dialog.InfoJahrgangWertLabel->text(), QStringLiteral("nicht verfügbar"));
    EXPECT_TRUE(dialog.InfoJahrgangWertLabel->font().bold());
    EXPECT_EQ(dialog.InfoJahrgangWertLabel->x(), 132);
    EXPECT_EQ(dialog.InfoZeitpunktLabel->y(), 32);
    EXPECT_TRUE(dialog.isAncestorOf(dialog.InfoPanel));

    // Taken before the first selection, as the reference for the colour without a warning.
    const QColor normal = dialog.InfoZeitpunktWertLabel->palette().color(QPalette::WindowText);
    // The year group is compared during the selection change, so it has to be set first. The
    // archive's 9999 differs from 1612 and turns the value red.
    dialog.AktuellerJahrgang = 1612;
    dialog.DoSelectionChange(ablage);
    EXPECT_TRUE(dialog.ArchiveInfo().Valid);
    EXPECT_EQ(dialog.InfoJahrgangWertLabel->text(), QStringLiteral("9999"));
    EXPECT_EQ(dialog.InfoZeitpunktWertLabel->text(), QStringLiteral("16.12.2026 14:30:05"));
    EXPECT_EQ(dialog.InfoJahrgangWertLabel->palette().color(QPalette::WindowText), QColor(Qt::red));

    dialog.AktuellerJahrgang = 9999;
    // Selecting the same file again is needed to apply the changed year group. 9999 now matches
    // and the red goes away.
    dialog.DoSelectionChange(ablage);
    EXPECT_EQ(dialog.InfoJahrgangWertLabel->palette().color(QPalette::WindowText), normal);

    // Brings the red back first, so that the unreadable file has a colour to reset along with the
    // texts.
    dialog.AktuellerJahrgang = 1612;
    dialog.DoSelectionChange(ablage);
    dialog.DoSelectionChange(dir.filePath("kaputt.sv9m"));
    EXPECT_FALSE(dialog.ArchiveInfo().Valid);
    EXPECT_EQ(dialog.InfoJahrgangWertLabel->text(), QStringLiteral("nicht verfügbar"));
    EXPECT_EQ(dialog.InfoZeitpunktWertLabel->text(), QStringLiteral("nicht verfügbar"));
    EXPECT_EQ(dialog.InfoJahrgangWertLabel->palette().color(QPalette::WindowText), normal);
    // A path that does not exist must end as invalid information too.
    dialog.DoSelectionChange(dir.filePath("fehlt.sv9m"));
    EXPECT_FALSE(dialog.ArchiveInfo().Valid);
}

TEST(ArchiveDialogs, OpenDialogOffersBothKinds)
{
    QTemporaryDir dir;
    const QString archive = writeArchive(dir, "jg.sv9m", 1612);
    TAbiOpenArchiveDialog dialog;
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Sevrano9-Sicherung 4 (*.sv9m)", "Sevrano9-Sicherung (*.sv9)"}));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    dialog.AktuellerJahrgang = 1612;
    dialog.setDirectory(dir.path());
    dialog.selectFile(archive);
    dialog.DoSelectionChange(archive);
    EXPECT_EQ(dialog.InfoJahrgangWertLabel->text(), QStringLiteral("1612"));
    EXPECT_NE(dialog.InfoJahrgangWertLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST(ArchiveDialogs, TheyStartInTheFolderUsedLastElseInTheDocuments)
{
    QTemporaryDir dir;
    const QString archive = writeArchive(dir, "jg.sv9m", 1612);
    const QString schluessel = QStringLiteral("Letzte Einstellungen");
    const QString name = QStringLiteral("Datensicherungsordner");
    // Keeps the current setting, because the test overwrites an entry that the dialogs share and
    // that outlasts the test.
    const QVariant vorher = TUserRegistry::Read(schluessel, name);

    // a folder that is gone: the documents (or the home) folder, never the working directory
    TUserRegistry::Write(schluessel, name, dir.filePath(QStringLiteral("weg")));
    const QString dokumente = TSpecialFolders::Path(TSpecialFolders::sfPersonal);
    // Follows the rule in the test's own terms: the documents folder if it exists as a directory,
    // otherwise the home folder.
    const QString erwartet = QFileInfo(dokumente).isDir() ? QDir(dokumente).absolutePath() : QDir::homePath();
    {
        TAbiOpenArchiveDialog d;
        EXPECT_EQ(d.directory().absolutePath(), erwartet);
    }
    // a confirmed file's folder is where the next dialog starts
    {
        TAbiOpenArchiveDialog d;
        d.setDirectory(dir.path());
        d.selectFile(archive);
        // Queued before Execute(), which blocks until the dialog closes. accept is protected in
        // QFileDialog, so it is called by name. With d as context the timer dies together with the
        // dialog.
        QTimer::singleShot(0, &d, [&d] { QMetaObject::invokeMethod(&d, "accept"); });
        ASSERT_TRUE(d.Execute());
    }
    // The folder is stored, not the path of the chosen file.
    EXPECT_EQ(TUserRegistry::Read(schluessel, name).toString(), dir.path());
    // The folder was stored by the open dialog and is read here by the save dialog, so both use
    // the same entry.
    TAbiSaveArchiveDialog danach;
    EXPECT_EQ(danach.directory().absolutePath(), QDir(dir.path()).absolutePath());
    TUserRegistry::Write(schluessel, name, vorher);
}
