/*
 * Exercises the windows around the database backup without a backup running. The hooks taken from
 * the window are called as the backup module would call them, and the progress dialog and wait
 * window are inspected after each call. The save dialog blocks while it is open, so a timer
 * callback operates it from inside its event loop.
 */
#include "platform/ui/progressdialog.h"
#include "ui/ordnersicherung/backupdatenfenster.h"
#include "ui/ordnersicherung/backuperfolgtform.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

using Phase = TBackupDatenModul::Phase;

TEST(BackupDatenFenster, WaitWindowOnTopAndAbbrechenClosesIt)
{
    TBackupErfolgtForm w;
    EXPECT_EQ(w.lblText->text(), QStringLiteral("Bitte warten..."));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    w.show();
    ASSERT_TRUE(w.isVisible());
    w.btnAbbrechen->click();
    EXPECT_FALSE(w.isVisible());
}

TEST(BackupDatenFenster, HooksShowProgressPhasesAndWaitWindow)
{
    TBackupDatenFenster f(nullptr, {}, {});
    TBackupDatenModul::Hooks h = f.hooks();
    // Pairs each working phase with the mode the progress dialog must take. The same dialog is
    // then expected to be hidden by Phase::Keine, which has no mode.
    const struct {
        Phase phase;
        TProgressMode mode;
    } cases[] = {{Phase::Dump, pmMySQLDump}, {Phase::Zip, pmZip}, {Phase::Unzip, pmUnzip}, {Phase::Einlesen, pmMySQLRestore}};
    for (const auto& c : cases) {
        h.progress(c.phase);
        ASSERT_TRUE(f.progressDialog());
        EXPECT_TRUE(f.progressDialog()->isVisible());
        EXPECT_EQ(f.progressDialog()->Modus(), c.mode);
        EXPECT_EQ(f.progressDialog()->windowTitle(), TProgressDialog::ModeCaption(c.mode));
    }
    h.progress(Phase::Keine);
    EXPECT_FALSE(f.progressDialog()->isVisible());
    h.waitWindow(true);
    ASSERT_TRUE(f.waitWindow());
    EXPECT_TRUE(f.waitWindow()->isVisible());
    h.waitWindow(false);
    EXPECT_FALSE(f.waitWindow()->isVisible());
}

TEST(BackupDatenFenster, SaveDialogProposesNameAndReportsZipFilter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TBackupDatenFenster f(nullptr, {}, {});
    for (const bool zip : {true, false}) {
        SCOPED_TRACE(zip);
        QString seenTitle, seenName;
        // Has to be queued before saveDialog is called, because it fires once the dialog's own
        // event loop runs.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            seenTitle = d->windowTitle();
            if (auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                seenName = edit->text();
            // In the zip round the filter is left alone, so the result also shows that zip is
            // preselected.
            if (!zip)
                d->selectNameFilter(QStringLiteral("SQL-Datei (*.sql)"));
            d->selectFile(dir.filePath(zip ? QStringLiteral("a.zip") : QStringLiteral("a.sql")));
            // Queued, so that the callback has returned before the dialog closes.
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        });
        QString file;
        // Starts with the opposite of the expected value, so an output that is never written fails
        // the test.
        bool zipFilter = !zip;
        ASSERT_TRUE(f.saveDialog(dir.path(), QStringLiteral("kolvis_20261216_2300_admin"), file, zipFilter));
        EXPECT_EQ(seenTitle, QStringLiteral("Sicherungsdatei speichern unter"));
        EXPECT_EQ(seenName, QStringLiteral("kolvis_20261216_2300_admin"));
        EXPECT_EQ(zipFilter, zip);
        EXPECT_EQ(file, dir.filePath(zip ? QStringLiteral("a.zip") : QStringLiteral("a.sql")));
    }
}

} // namespace
