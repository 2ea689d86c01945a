/*
 * Drives the exam-mark import and the scanner import through their real dialogs against a test
 * database. Input goes in as a generated workbook or as simulated key presses; results are read
 * back through the log, the recorded callback texts and SQL on the one pupil 12345. File choice,
 * messages and questions are replaced by lambdas, so no box waits for a user. Where a modal dialog
 * does open, the code that operates it is queued with a zero timer beforehand, because the call
 * that opens it returns only after it has closed.
 */
#include "data/tests/dm_fixture.h"
#include "workbookfixtures.h"
#include "platform/dataset/boundquery.h"
#include "ui/abiimport/klausurnotenimportdlg.h"
#include "ui/abiimport/scannerimportdlg.h"
#include "ui/abiimport/scannerimportmodal.h"
#include "ui/abiimport/schuelerconfirmdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orvik;

namespace {

// Screenshots go beside the test binary, so the working directory does not matter.
// applicationDirPath() needs an existing application object.
QString shots()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
}

// Gives each test one pupil with the Kennung rows 6 to 10 and no marks or subjects, so whatever
// pk() and sld() show beyond that came from the dialog under test.
class AbiImportDialogs : public orvik::testing::DMTest {
protected:
    void SetUp() override
    {
        // The log is expected to print 11,50 with a decimal comma, so the default locale must be
        // German before any dialog is built.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        DMTest::SetUp();
        // An ASSERT in the base SetUp only leaves that function. Without this check the inserts
        // below would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        QDir().mkpath(shots());
        execBound(ctx.db, QStringLiteral("INSERT INTO schueler (SchuelerNr, Nachname, Vorname, VOGO) VALUES ('12345', 'Scan', 'Sina', 'VOGO2016')"));
        for (int k = 6; k <= 10; ++k)
            execBound(ctx.db, QStringLiteral("INSERT INTO pkurse (SchuelerNr, Kennung) VALUES ('12345', ?)"), {k});
        // The rows were inserted by plain SQL, past dm, so its tables have to be reloaded to
        // contain them.
        dm->RefreshAllTables();
    }
    // Renders the rows as Kennung:average/second mark:subject in one line, for example
    // "6:11.5/13:-". COALESCE is needed because CONCAT turns NULL as soon as one argument is NULL
    // and GROUP_CONCAT then drops that row, so an empty row would vanish instead of showing as
    // "7:-/-:-".
    QString pk() { return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Kennung, ':', COALESCE(KlausurDurchschnitt, '-'), '/', COALESCE(KlausurAbiBed, '-'), ':', COALESCE(Fach, '-')) ORDER BY Kennung SEPARATOR ' ') FROM pkurse WHERE SchuelerNr = '12345'")); }
    QString sld() { return text(QStringLiteral("SELECT COUNT(*) FROM sld WHERE SchuelerNr = '12345'")); }
};

TEST_F(AbiImportDialogs, KlausurnotenImportShowsTheColouredLog)
{
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("p1.xlsx"));
    // The P1 row holds 10 and 13, which must arrive as the average (10 + 13) / 2 = 11.5 and the
    // second value 13 in Kennung 6. The P7 row names the same pupil but must leave the other
    // Kennung rows empty.
    test::writeXlsx(book, 3, {{2, 8, 4, QStringLiteral("Mathematik"), {}},
                              {2, 18, 2, 1.0, {}}, {2, 18, 3, QStringLiteral("P1"), {}}, {2, 18, 4, QStringLiteral("Scan, Sina"), {}},
                              {2, 18, 5, 10.0, {}}, {2, 18, 6, 13.0, {}},
                              {2, 19, 2, 2.0, {}}, {2, 19, 3, QStringLiteral("P7"), {}}, {2, 19, 4, QStringLiteral("Scan, Sina"), {}},
                              {2, 21, 6, QStringLiteral("x"), {}}});
    TKlausurNotenImport dlg(dm.get());
    QStringList boxes;
    // Both hooks must be set before the start button is clicked: one supplies the workbook in
    // place of a file dialog, the other records the closing message instead of showing it.
    dlg.setDateiAuswahl([&](QWidget*) { return QStringList{book}; });
    dlg.setAbschluss([&](QWidget*, const QString& t) { boxes << t; });
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QApplication::processEvents();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Klausurnoten importieren"));
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dlg.focusWidget(), dlg.btnStart);
    EXPECT_EQ(dlg.btnClose->text(), QStringLiteral("Schließen"));

    QTest::mouseClick(dlg.btnStart, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Das Importieren der Klausurnoten ist abgeschlossen.")});
    // The database value has a point (11.5) while the log below has the German comma and two
    // decimals (11,50).
    EXPECT_EQ(pk(), QStringLiteral("6:11.5/13:- 7:-/-:- 8:-/-:- 9:-/-:- 10:-/-:-"));
    const QString log = dlg.Log->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Schüler Scan, Sina: P1 [11,50 / 13] ausgelesen."))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Für Scan, Sina (12345) wurden folgende Daten übertragen: P1 [11,50 / 13].")));
    // The refused row is red and bold, the closing line bold in the text colour.
    for (QTextBlock b = dlg.Log->document()->begin(); b.isValid(); b = b.next()) {
        // A line is judged by the format of its first text fragment.
        const QTextCharFormat f = b.begin().fragment().charFormat();
        if (b.text().startsWith(QStringLiteral(" Unbekannte Kursart")) || b.text().startsWith(QStringLiteral("Bei der Verarbeitung"))) {
            EXPECT_EQ(f.foreground().color(), QColor(Qt::red));
        }
        if (b.text() == QStringLiteral("Das Importieren der Klausurnoten ist abgeschlossen.")) {
            EXPECT_EQ(f.fontWeight(), QFont::Bold);
            EXPECT_NE(f.foreground().color(), QColor(Qt::red));
        }
    }
    EXPECT_TRUE(dlg.grab().save(shots() + QStringLiteral("/klausurnoten_import.png"), "PNG"));
}

TEST_F(AbiImportDialogs, ScannerTypesConfirmsAndWrites)
{
    // The dialog registers itself as the instance on construction, without being shown.
    TScannerImportDlg dlg(*dm, nullptr);
    EXPECT_EQ(TScannerImportDlg::Instance(), &dlg);
    QStringList fehler, fragen, hilfe;
    dlg.Fehler = [&](const QString& t) { fehler << t; };
    // Answers every question with No. The second scan at the end of the test relies on this to
    // keep the stored data.
    dlg.Frage = [&](const QString& t) {
        fragen << t;
        return false;
    };
    dlg.Hilfe = [&](const QString& f, int topic) { hilfe << f + QString::number(topic); };
    dlg.show();
    QApplication::processEvents();
    QTest::mouseClick(dlg.btnHelp, Qt::LeftButton);
    // File name and topic number are joined into one string, so "Kurse.chm" and 70 become
    // "Kurse.chm70".
    EXPECT_EQ(hilfe, QStringList{QStringLiteral("Kurse.chm70")});

    // A fault keeps the text for Esc.
    QTest::keyClicks(dlg.InputMemo, QStringLiteral("00000123451DEf#"));
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Die Prüfungsfächer sind nicht angegeben.")});
    EXPECT_EQ(dlg.InputMemo->toPlainText(), QStringLiteral("00000123451DEf"));
    QTest::keyClick(dlg.InputMemo, Qt::Key_Escape);
    EXPECT_TRUE(dlg.InputMemo->toPlainText().isEmpty());

    // The confirmation: a row without half-years is refused, then ticked.
    QStringList confirmErrors;
    // Set inside the timer lambda once the confirmation has been found. Without it the test could
    // not tell that the checks in there ran at all.
    bool seen = false;
    // Has to be queued before the keys are typed: the final # opens the modal confirmation, and
    // this lambda then runs inside that dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<TSchuelerConfirmDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(c, nullptr);
        seen = true;
        // Replaced before the first click on accept, so the refusal is recorded and does not open
        // a further box on top of the dialog.
        c->Fehler = [&](QWidget*, const QString& t) { confirmErrors << t; };
        EXPECT_EQ(c->windowTitle(), QStringLiteral("Belegungen übernehmen"));
        EXPECT_EQ(c->lblNummer->text(), QStringLiteral("12345"));
        EXPECT_EQ(c->lblName->text(), QStringLiteral("Sina Scan"));
        EXPECT_EQ(c->cbSchwerpunkt->currentText(), QStringLiteral("gesellschaftlich"));
        // One row for each of the five subject codes in the scan.
        ASSERT_EQ(c->BelegungGrid->rowCount(), 5);
        EXPECT_EQ(c->BelegungGrid->horizontalHeaderItem(0)->text(), QStringLiteral("Kuerzel"));
        QTest::mouseClick(c->btnAccept, Qt::LeftButton);
        EXPECT_EQ(confirmErrors, QStringList{QStringLiteral("Die einzutragenden Daten sind noch nicht korrekt.")});
        EXPECT_TRUE(c->isVisible());
        // Insert adds an empty row, Delete removes the current one.
        QTest::keyClick(c->BelegungGrid, Qt::Key_Insert);
        ASSERT_EQ(c->BelegungGrid->rowCount(), 6);
        // Delete works on the current row, so the added one, index 5 of six, is made current
        // first. Otherwise a scanned row could be lost.
        c->BelegungGrid->setCurrentCell(5, TSchuelerConfirmDlg::colName);
        QTest::keyClick(c->BelegungGrid, Qt::Key_Delete);
        ASSERT_EQ(c->BelegungGrid->rowCount(), 5);
        // Ticking a half-year in the last row removes the reason for the refusal, so the second
        // click on accept goes through.
        c->BelegungGrid->item(4, TSchuelerConfirmDlg::colS1)->setCheckState(Qt::Checked);
        // The scan had preselected another entry. Index 5 is what must later stand in
        // schueler.Schwerpunkt, which shows that the user's choice wins over the scanned one.
        c->cbSchwerpunkt->setCurrentIndex(5);
        EXPECT_TRUE(c->grab().save(shots() + QStringLiteral("/scanner_bestaetigung.png"), "PNG"));
        QTest::mouseClick(c->btnAccept, Qt::LeftButton);
    });
    // Takes an abbreviation that exists in the subject table, so the scan does not depend on a
    // fixed subject list.
    const QString code = dm->FaecherTable()->value(QStringLiteral("Kuerzel")).toString();
    // Each barcode ends with a line break.
    QTest::keyClicks(dlg.InputMemo, QStringLiteral("0000012345"));
    QTest::keyClick(dlg.InputMemo, Qt::Key_Return);
    // The last subject is followed by 0, which leaves its row without a half-year and causes the
    // refusal above. The second scan ends in 1 at this place.
    QTest::keyClicks(dlg.InputMemo, QStringLiteral("3") + code + QStringLiteral("f") + code.toLower() + QStringLiteral("f") + code.toLower() + QStringLiteral("c") + code.toLower() + QStringLiteral("3") + code.toLower() + QStringLiteral("0#"));
    EXPECT_TRUE(seen);
    // Exactly one error means the first accept was refused and the second was not.
    EXPECT_TRUE(confirmErrors.size() == 1);
    EXPECT_TRUE(fragen.isEmpty());
    // An empty field is the sign of success, since a fault would have left the text in place. The
    // collected errors are printed if it is not empty.
    EXPECT_TRUE(dlg.InputMemo->toPlainText().isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT Schwerpunkt FROM schueler WHERE SchuelerNr = '12345'")), QStringLiteral("5"));
    EXPECT_EQ(sld(), QStringLiteral("5"));
    // The subject is entered while both marks stay NULL, hence the two dashes.
    EXPECT_TRUE(pk().contains(QStringLiteral("6:-/-:") + code));
    EXPECT_TRUE(dlg.grab().save(shots() + QStringLiteral("/scanner_import.png"), "PNG"));

    // A second scan asks; Cancel writes nothing.
    QTimer::singleShot(0, [&] {
        // The cast may yield null here: the test does not require the confirmation to appear, but
        // accepts it if it does.
        if (auto* c = qobject_cast<TSchuelerConfirmDlg*>(QApplication::activeModalWidget()))
            QTest::mouseClick(c->btnAccept, Qt::LeftButton);
    });
    QTest::keyClicks(dlg.InputMemo, QStringLiteral("00000123451") + code + QStringLiteral("f") + code.toLower() + QStringLiteral("f") + code.toLower() + QStringLiteral("c") + code.toLower() + QStringLiteral("3") + code.toLower() + QStringLiteral("1#"));
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Für den Schüler 12345 wurden bereits Fächer und Prüfungskurse eingetragen.\r\nSollen diese Daten gelöscht werden?")});
    // The second scan carries 1 where the first had 3, so a value written despite the No would
    // differ from the stored 5.
    EXPECT_EQ(text(QStringLiteral("SELECT Schwerpunkt FROM schueler WHERE SchuelerNr = '12345'")), QStringLiteral("5"));
    EXPECT_EQ(sld(), QStringLiteral("5"));
}

TEST_F(AbiImportDialogs, ScannerFrameClosesWithOk)
{
    TScannerImportModal frame(*dm, nullptr, nullptr);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Scanner-Import"));
    EXPECT_EQ(frame.Dlg()->btnClose->text(), QStringLiteral("Beenden"));
    EXPECT_TRUE(frame.Dlg()->lblHinweis->text().endsWith(QStringLiteral("Schließen Sie die korrekte Eingabe mit der Raute-Taste (#) ab.")));
    // Queued before exec(), which blocks until the frame closes. The click goes to the inner
    // dialog's button and must end the surrounding frame with Accepted.
    QTimer::singleShot(0, [&] { QTest::mouseClick(frame.Dlg()->btnClose, Qt::LeftButton); });
    EXPECT_EQ(frame.exec(), QDialog::Accepted);
}

} // namespace
