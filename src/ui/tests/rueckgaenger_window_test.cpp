// "Jahrgang wechseln" between two scratch year groups: a copy of the
// example as 1611 and the open example 1612.

#include "dm_fixture.h"

#include "data/rueckgaengerdaten.h"
#include "platform/log/logger.h"
#include "ui/rueckgaenger/rueckgaengerdlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace orvik::testing {
namespace {

// Saves a picture of the window beside the test program, in "screenshots". The folder is made
// first because save() does not create it.
void screenshot(QWidget& w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + u'/' + name + QStringLiteral(".png"), "PNG"));
}

// Runs the dialog on a database the tests may change: pupils are deleted and whole year groups
// copied.
class RueckgaengerDlgTest : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        if (HasFatalFailure())
            return;
        ctx.kursplaner = true; // new courses need the planner
        mitFachKategorien();
    }
    TRueckgaengerDlg::Verbinden verbinden(int akt)
    {
        // The connection is made by the dialog, which calls this function with its own data
        // object. The lambda keeps `this`, so it may only be used while the fixture lives.
        return [this, akt](TRueckgaengerDaten& d) { d.Verbinden(ctx.db, tools->names, akt); };
    }
};

TEST_F(RueckgaengerDlgTest, ThePupilsOfThePreviousYearGroupSortedByNameAndATakeOverFromTheGrid)
{
    // Has to come before the DELETE below: the copy 1611 must still hold the pupil who is then
    // missing from 1612.
    ASSERT_TRUE(tools->tools->copyJahrGang(1612, 1611));
    // Takes the lowest number among the pupils with at least one course. A pupil without courses
    // would be taken over without the course messages checked below.
    const QString nr = text(QStringLiteral("SELECT SchuelerNr FROM schueler s WHERE EXISTS (SELECT 1 FROM sld d WHERE "
                                           "d.SchuelerNr = s.SchuelerNr AND d.Kurs IS NOT NULL) ORDER BY SchuelerNr LIMIT 1"));
    QSqlQuery q(ctx.db);
    q.prepare(QStringLiteral("DELETE FROM schueler WHERE SchuelerNr = ?"));
    q.addBindValue(nr);
    ASSERT_TRUE(q.exec());
    // The row was deleted by a query of its own, past the open tables, so these have to be read
    // again.
    dm->RefreshAllTables();

    TRueckgaengerDlg d(*dm, verbinden(1612));
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Jahrgang wechseln"));
    QAbstractItemModel* m = d.DBGrid1->model();
    ASSERT_NE(m, nullptr);
    QStringList titel;
    for (int i = 0; i < m->columnCount(); ++i)
        titel << m->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(titel, (QStringList{"Schüler-Nr.", "Vorname", "Nachname", "Geburtsdatum"}));
    // The grid shows 1611, the count comes from 1612, which lacks one pupil. With 99 pupils left
    // in 1612 the grid must have 100 rows.
    EXPECT_EQ(m->rowCount(), number(QStringLiteral("SELECT COUNT(*) FROM schueler")) + 1);
    // by surname, first name and birth date
    QStringList namen;
    // Column 2 is the surname and column 1 the first name, joined as "surname|first name" to form
    // one sort key.
    for (int r = 0; r < m->rowCount(); ++r)
        namen << m->index(r, 2).data().toString() + u'|' + m->index(r, 1).data().toString();
    QStringList sortiert = namen;
    // Sorting a copy must change nothing. The sort is stable, so pupils with equal names keep the
    // grid's order and the birth date need not be compared.
    std::stable_sort(sortiert.begin(), sortiert.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(namen, sortiert);

    int row = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == nr)
            row = r;
    // The row depends on the sorting, so it is searched by number. Still -1 would mean the pupil
    // is not in the grid.
    ASSERT_GE(row, 0);
    d.DBGrid1->selectRow(row);
    QTest::mouseClick(d.StartButton, Qt::LeftButton);
    const QString memo = d.Meldungen->toPlainText();
    EXPECT_TRUE(memo.startsWith(QStringLiteral("Schülerdaten erfolgreich transferiert."))) << memo.toStdString();
    EXPECT_TRUE(memo.endsWith(QStringLiteral("\n\nÜbertragung des Schülers bzw. der Schülerin vollständig."))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Neuen Repräsentationskurs ")));
    EXPECT_TRUE(memo.contains(QStringLiteral("...Übertrage Kurs ")));
    // The count is read from the database of 1612, where it was 0 after the DELETE.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE SchuelerNr = ?"), {nr}), 1);
    EXPECT_EQ(ctx.ablage, QStringList{nr});
    screenshot(d, QStringLiteral("rueckgaengerdlg"));

    // the same pupil again: only the error line
    QTest::mouseClick(d.StartButton, Qt::LeftButton);
    // The first transfer put the pupil into 1612, so the second is refused. The memo keeps its
    // earlier text, hence the check of the end only.
    EXPECT_TRUE(d.Meldungen->toPlainText().endsWith(QStringLiteral("\nFehler: Es ist bereits ein Schüler mit der Nr. %1 vorhanden.").arg(nr)));
    // Escape closes with OK
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

TEST_F(RueckgaengerDlgTest, TheMessagesAreLoggedWithPupilAndCourseAsContext)
{
    ASSERT_TRUE(tools->tools->copyJahrGang(1612, 1611));
    // Only pupils with a course will do here too, because the log must also contain lines written
    // in the context of a course.
    const QString nr = text(QStringLiteral("SELECT SchuelerNr FROM sld WHERE Kurs IS NOT NULL ORDER BY SchuelerNr LIMIT 1"));
    QSqlQuery q(ctx.db);
    q.prepare(QStringLiteral("DELETE FROM schueler WHERE SchuelerNr = ?"));
    q.addBindValue(nr);
    ASSERT_TRUE(q.exec());
    dm->RefreshAllTables();
    QTemporaryDir dir;
    const QString logFile = dir.filePath(QStringLiteral("orvik.log"));
    {
        // The block closes the file, so its content is on disk before configureLogging() reads the
        // folder.
        QFile f(dir.filePath(QStringLiteral("log4d.props")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Everything is off except the one logger under test. The pattern writes level, context in
        // brackets and message, such as "INFO [95001] text", so the context can be compared as
        // plain text.
        f.write(("log4d.rootLogger=OFF\nlog4d.logger.sev9.rueckgaenger=INFO, A\nlog4d.appender.A=log4cplus::FileAppender\n"
                 "log4d.appender.A.File=" + logFile + "\nlog4d.appender.A.layout=log4cplus::PatternLayout\n"
                 "log4d.appender.A.layout.ConversionPattern=%p [%x] %m%n\n").toUtf8());
    }
    ASSERT_TRUE(configureLogging(dir.path()));
    {
        TRueckgaengerDlg d(*dm, verbinden(1612));
        // Moves the table to the pupil directly. The window is not shown, so there is no row to
        // select in the grid.
        ASSERT_TRUE(d.Daten().AltSchuelerTable()->locate(QStringLiteral("SchuelerNr"), nr));
        d.StartButtonClick();
    }
    // Logging is switched away from the file before it is read, and before the temporary folder is
    // removed.
    configureSilentLogging();
    QFile f(logFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_EQ(zeilen.first(), QStringLiteral("INFO [%1] Schülerdaten erfolgreich transferiert.").arg(nr));
    const QStringList kurs = zeilen.filter(QStringLiteral("Neuen Repräsentationskurs"));
    ASSERT_FALSE(kurs.isEmpty());
    // The blank after the number matters: in a course message the context goes on, as in "[95001
    // ...", while a message about the pupil alone has "[95001]".
    EXPECT_TRUE(kurs.first().startsWith(QStringLiteral("INFO [%1 ").arg(nr))) << kurs.first().toStdString();
    // The closing bracket right after the number shows that the course has been taken out of the
    // context again.
    EXPECT_EQ(zeilen.last(), QStringLiteral("INFO [%1] Übertragung des Schülers bzw. der Schülerin vollständig.").arg(nr));
}

TEST_F(RueckgaengerDlgTest, AMissingPreviousYearGroupShowsTheErrorAndAnEmptyGrid)
{
    // No copy is made in this test, so 1611 does not exist. The constructor must survive this and
    // report it in the memo.
    TRueckgaengerDlg d(*dm, verbinden(1612));
    d.show();
    EXPECT_TRUE(d.Meldungen->toPlainText().startsWith(QStringLiteral("Fehler: "))) << d.Meldungen->toPlainText().toStdString();
    // The grid may have no model at all or an empty one. Both count as empty.
    EXPECT_TRUE(d.DBGrid1->model() == nullptr || d.DBGrid1->model()->rowCount() == 0);
    screenshot(d, QStringLiteral("rueckgaengerdlg_fehlt"));
}

} // namespace
} // namespace orvik::testing
