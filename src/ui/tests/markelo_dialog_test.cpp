/*
 * Takes grades through a whole exchange by folder: the dialog exports files, the Telvar form opens
 * and changes them, and the dialog reads them back. Message boxes and questions are replaced by
 * recorders, so their texts and number can be compared. In the long test each step works on what
 * the one before left in the temporary folder and the database, so the steps cannot be reordered.
 * A second test covers an import folder that does not exist.
 */
#include "data/markelopasswoerter.h"
#include "einstellungen_fixture.h"

#include "gradetool/gradegrid.h"
#include "gradetool/gradegridmodel.h"
#include "gradetool/gradetableview.h"
#include "gradetool/mainform.h"
#include "gradetool/telvarmessages.h"
#include "platform/dataset/boundquery.h"
#include "platform/gradefile/gradefilename.h"
#include "platform/ui/vbxheader.h"
#include "ui/markelo/markelodlg.h"
#include "ui/markelo/markelodlgcontext.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace orvik::testing {
namespace {

// The dialog on the example year group, its boxes recorded.
class MarkeloDialogTest : public EinstellungenTest {
protected:
    void SetUp() override
    {
        EinstellungenTest::SetUp();
        // If the example data is not ready there is nothing to hook into; each test then fails at
        // its own check of bereit().
        if (!bereit())
            return;
        // message(), question() and presenter() give access to handlers shared by all dialogs, not
        // to members of one dialog, so they can be set before any dialog exists.
        TMarkeloDlg::message() = [this](QWidget*, bool warning, const QString& t) {
            boxen << (warning ? QStringLiteral("W: ") : QStringLiteral("I: ")) + t;
        };
        // The question is answered with yes to all and recorded with its own prefix, so an
        // unexpected question shows up when boxen is compared.
        MarkeloDlgContext::question() = [this](QWidget*, const QString& t) {
            boxen << QStringLiteral("F: ") + t;
            return DlgAntwort::JaAlle;
        };
        TelvarMessages::presenter() = [this](TelvarMessages::Kind, const QString& t) {
            telvar << t;
            return true;
        };
    }
    void TearDown() override
    {
        // The handlers capture this and outlive the fixture, so they are emptied before it goes
        // away.
        TMarkeloDlg::message() = {};
        MarkeloDlgContext::question() = {};
        TelvarMessages::presenter() = {};
        EinstellungenTest::TearDown();
    }
    void save(QWidget& w, const QString& name)
    {
        const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(d);
        EXPECT_TRUE(w.grab().save(d + QLatin1Char('/') + name, "PNG"));
    }
    QVariant wert(const QString& sql, const QVariantList& binds = {})
    {
        // Gives the first column of the first row. Without a row the result is an invalid
        // QVariant, which the callers' toInt() turns into 0 and toString() into an empty text.
        QSqlQuery q = execBound(dm->connectionJahrgangDB(), sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }

    QStringList boxen;
    QStringList telvar;
    QTemporaryDir ordner;
};

TEST_F(MarkeloDialogTest, ExportTelvarAndImportEndToEnd)
{
    ASSERT_TRUE(bereit());
    TMarkeloDlg dlg(*dm, *info, *jgdm);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Markelo Import/Export"));
    EXPECT_EQ(dlg.header->HeaderText(), QStringList{QStringLiteral("Noten Import/Export")});
    EXPECT_TRUE(dlg.header->isVisible());
    EXPECT_EQ(dlg.directoryEditExport->placeholderText(), QStringLiteral("Wählen Sie einen Ordner aus..."));
    EXPECT_FALSE(dlg.btnExport->isEnabled());
    EXPECT_FALSE(dlg.btnImport->isEnabled());
    // Each button follows its own folder field, so filling in the export folder must be enough for
    // the export button.
    dlg.directoryEditExport->setText(ordner.path());
    EXPECT_TRUE(dlg.btnExport->isEnabled());
    dlg.btnExport->click();
    // Comparing the whole list also shows that the export asked nothing and warned of nothing.
    ASSERT_EQ(boxen, QStringList{QStringLiteral("I: Alle Daten wurden erfolgreich exportiert. ")});
    EXPECT_EQ(dlg.progressBar->value(), 100);
    EXPECT_EQ(jahrg(QStringLiteral("MarkeloExportPath")), ordner.path());
    save(dlg, QStringLiteral("markelo_dialog.png"));

    // Telvar from the export folder: a wrong password first, then the teacher's own
    const QString pw = TMarkeloPasswoerter::open(
        wert(QStringLiteral("SELECT markelo_passwort FROM lehrer WHERE Kuerzel = 'BEC'")).toString());
    // Two different rows of the same teacher's courses: id is changed in Telvar alone, id2 later
    // in the database as well.
    const int id = wert(QStringLiteral("SELECT d.ID FROM sld d, kurse k WHERE k.Kuerzel = d.Kurs AND k.Lehrer = 'BEC' "
                                       "AND d.Von = 1 ORDER BY d.ID LIMIT 1")).toInt();
    const int id2 = wert(QStringLiteral("SELECT d.ID FROM sld d, kurse k WHERE k.Kuerzel = d.Kurs AND k.Lehrer = 'BEC' "
                                        "AND d.Von = 1 AND d.ID > ? ORDER BY d.ID LIMIT 1"), {id}).toInt();
    TMainForm telvarForm({ordner.path()});
    telvarForm.show();
    // Short name and, further down, the right password are typed in small letters, so the login
    // must not depend on case.
    QTest::keyClicks(telvarForm.edLehrerKuerzel, QStringLiteral("bec"));
    QTest::keyClicks(telvarForm.edPasswort, QStringLiteral("FALSCH"));
    ASSERT_EQ(telvarForm.comboJahrgang->count(), 1);
    telvarForm.comboJahrgang->setCurrentIndex(0);
    // Setting the index from code does not close a popup, so the handler that reacts to the choice
    // is called directly.
    telvarForm.comboJahrgangPropertiesCloseUp();
    telvarForm.btnImport->click();
    ASSERT_EQ(telvar.size(), 1);
    EXPECT_TRUE(telvar[0].contains(QStringLiteral("Passwort")));
    telvarForm.btnExport->click();
    telvarForm.edPasswort->clear();
    QTest::keyClicks(telvarForm.edPasswort, pw.toLower());
    telvarForm.btnImport->click();
    // Still the one message from the wrong password: the second attempt must not add another.
    ASSERT_EQ(telvar.size(), 1) << telvar.last().toStdString();
    ASSERT_TRUE(telvarForm.panelSLD->isVisible());
    GradeGridModel* model = telvarForm.grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        const int rowId = model->row(r).ID;
        // The ID is tested together with the kind of grade, so a row of another kind that carries
        // the same number is left alone.
        if (model->row(r).NotenArt.endsWith(QLatin1String("Phase")) && (rowId == id || rowId == id2)) {
            EXPECT_TRUE(model->setData(model->index(r, GradeGridModel::Leistung1), 14));
        }
    }
    save(telvarForm, QStringLiteral("markelo_telvar.png"));
    telvarForm.ZeqButtonDoorClosed1->click();

    // meanwhile in Orvik
    execBound(dm->connectionJahrgangDB(),
              QStringLiteral("UPDATE sld SET Leistung1 = 2, lastmodified = lastmodified + INTERVAL 5 SECOND WHERE ID = ?"), {id2});

    boxen.clear();
    dlg.directoryEditImport->setText(ordner.path());
    dlg.btnImport->click();
    // without an error-list window the kept grade is counted in the closing box
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_TRUE(boxen[0].startsWith(QStringLiteral("I: Alle Daten erfolgreich importiert.\n1 Noten wurden nicht übernommen")))
        << boxen[0].toStdString();
    EXPECT_EQ(wert(QStringLiteral("SELECT Leistung1 FROM sld WHERE ID = ?"), {id}).toInt(), 14);
    EXPECT_EQ(wert(QStringLiteral("SELECT Leistung1 FROM sld WHERE ID = ?"), {id2}).toInt(), 2);
    // The files lie in a subfolder named after the year group's database, not in the chosen folder
    // itself.
    const QString jg = QDir(ordner.path()).filePath(jgDb(1612));
    // The state is part of the file name: after the import the teacher's file exists as read back
    // and no longer as edited.
    EXPECT_TRUE(QFile::exists(QDir(jg).filePath(GradeFileName(QStringLiteral("BEC"), GradeFileState::ReadBack))));
    EXPECT_FALSE(QFile::exists(QDir(jg).filePath(GradeFileName(QStringLiteral("BEC"), GradeFileState::Edited))));
    EXPECT_EQ(jahrg(QStringLiteral("MarkeloImportPath")), ordner.path());
    // the next dialog starts with both folders and both buttons enabled
    TMarkeloDlg wieder(*dm, *info, *jgdm);
    EXPECT_EQ(wieder.directoryEditExport->text(), ordner.path());
    EXPECT_EQ(wieder.directoryEditImport->text(), ordner.path());
    EXPECT_TRUE(wieder.btnExport->isEnabled());
    EXPECT_TRUE(wieder.btnImport->isEnabled());
}

TEST_F(MarkeloDialogTest, MissingImportFolderIsReported)
{
    ASSERT_TRUE(bereit());
    TMarkeloDlg dlg(*dm, *info, *jgdm);
    // The folder is never created. click() does nothing on a disabled button, so the box below
    // also shows that a path that does not exist still enables the import.
    dlg.directoryEditImport->setText(ordner.filePath(QStringLiteral("fehlt")));
    dlg.btnImport->click();
    ASSERT_EQ(boxen.size(), 1);
    // The folder appears in the platform's notation and is followed by the year group's subfolder,
    // so the text names the place that was really looked for.
    EXPECT_EQ(boxen[0], QStringLiteral("W: Der Ordner %1/%2/ existiert nicht. Der Import wird abgebrochen.")
                            .arg(QDir::toNativeSeparators(ordner.filePath(QStringLiteral("fehlt"))), jgDb(1612)));
}

} // namespace
} // namespace orvik::testing
