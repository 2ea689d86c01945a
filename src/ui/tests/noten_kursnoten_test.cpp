/*
 * Works the grade entry window from the choice of a class, course or exam group to the writing of
 * the changed grades. The fixture opens the window on a scratch database, replaces its questions,
 * messages and errors with recorders and addresses cells by pupil number and column title. A
 * typical run picks the group, begins the edit, sets cells through the grid's model and then ends
 * or cancels, after which the tables are read by SQL. Grade rows changed directly by SQL have to
 * be refreshed in the data module before the window can notice.
 */
#include "ephase_fixture.h"

#include "data/kursnotenabfrage.h"
#include "domain/abitypes.h"
#include "platform/dataset/datasetexception.h"
#include "platform/ui/abidbgrid.h"
#include "ui/noten/kursnotendlg.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest/QTest>

namespace orvik::testing {
namespace {

// The grade entry on a scratch copy of the example; pupil 12002 is outside
// the filter.
class KursNoten : public EPhaseTest {
protected:
    void SetUp() override
    {
        EPhaseTest::SetUp();
        // A fatal failure in the base SetUp leaves that function only, so without this test neu()
        // would go on with a data module that may not exist.
        if (HasFatalFailure())
            return;
        ctx.filter.removeAll(QStringLiteral("12002"));
        ctx.filterGesetzt = true;
        neu();
    }
    // the window before the data module it writes back to
    void TearDown() override
    {
        dlg.reset();
        EPhaseTest::TearDown();
    }
    // Opens a fresh window, also in the middle of a test. make_unique finishes the new window
    // before the assignment destroys the old one, so for a moment both exist on the same data
    // module.
    void neu()
    {
        dlg = std::make_unique<TKursNotenDlg>(*dm);
        // Records each question and gives the answer held in antwort. That is No until a test
        // changes it, so a cancel that asks does not go through by default.
        dlg->frage = [this](const QString& t) {
            fragen << t;
            return antwort;
        };
        dlg->meldung = [this](const QString& t) { meldungen << t; };
        dlg->fehler = [this](const QString& t) { fehler << t; };
        // Counted rather than carried out; the tests need to know just how often it was asked for.
        dlg->checkUebers = [this] { ++uebersichten; };
        dlg->show();
    }
    QAbstractItemModel* m() const { return dlg->Grid->model(); }
    // Looks through hidden columns too, and gives -1 if no column has the title.
    int spaltenIndex(const QString& titel) const
    {
        for (int c = 0; c < m()->columnCount(); ++c)
            if (m()->headerData(c, Qt::Horizontal).toString() == titel)
                return c;
        return -1;
    }
    // Titles of the columns on show, in the model's order; the tests use it to compare the layout
    // of each mode.
    QStringList sichtbar() const
    {
        QStringList t;
        for (int c = 0; c < m()->columnCount(); ++c)
            if (!dlg->Grid->isColumnHidden(c))
                t << m()->headerData(c, Qt::Horizontal).toString();
        return t;
    }
    // Relies on column 0 holding the pupil number. If a pupil had several rows the first would be
    // taken, and an unknown number gives an invalid index.
    QModelIndex zelle(const QString& nr, const QString& titel) const
    {
        for (int r = 0; r < m()->rowCount(); ++r)
            if (m()->index(r, 0).data().toString() == nr)
                return m()->index(r, spaltenIndex(titel));
        return {};
    }
    QStringList nummern() const
    {
        QStringList n;
        for (int r = 0; r < m()->rowCount(); ++r)
            n << m()->index(r, 0).data().toString();
        return n;
    }
    // A value of the list's row of the pupil.
    QString wert(const QString& nr, const QString& feld) const
    {
        TKursNotenAbfrage* q = dlg->Abfrage();
        return q->locate(QStringLiteral("SchuelerNr"), nr) ? q->value(feld).toString() : QStringLiteral("<none>");
    }
    bool setze(const QString& nr, const QString& titel, const QVariant& v)
    {
        // False means either that pupil or column was not found or that the model refused the
        // value; the tests assert on it so that a lost edit does not go by unseen.
        const QModelIndex i = zelle(nr, titel);
        return i.isValid() && m()->setData(i, v);
    }
    // Whether the grid opens an editor on the cell (and closes it again).
    bool editierbar(const QString& nr, const QString& titel)
    {
        const QModelIndex i = zelle(nr, titel);
        EXPECT_TRUE(i.isValid()) << nr.toStdString() << " " << titel.toStdString();
        dlg->Grid->setCurrentIndex(i);
        // The cast makes the public edit(index) of the base class visible, which an overload in a
        // derived grid class would hide.
        static_cast<QAbstractItemView*>(dlg->Grid)->edit(i);
        // indexWidget also returns an open editor, so null means that the grid refused to edit the
        // cell.
        QWidget* editor = dlg->Grid->indexWidget(i);
        // Escape closes the editor without taking over its content, so asking changes no grade.
        if (editor)
            QTest::keyClick(editor, Qt::Key_Escape);
        return editor != nullptr;
    }
    // Whether the cell is painted in the button face colour.
    bool grau(const QString& nr, const QString& titel)
    {
        const QModelIndex i = zelle(nr, titel);
        // The cell has to be in view, or the grabbed viewport would not contain it.
        dlg->Grid->scrollTo(i);
        // The highlight of a selected cell would cover the background colour that is being tested.
        dlg->Grid->clearSelection();
        const QRect r = dlg->Grid->visualRect(i);
        const QImage bild = dlg->Grid->viewport()->grab().toImage();
        // A single pixel decides, two in from the right edge and at half height, and it has to
        // match the palette's colour exactly.
        return bild.pixelColor(r.right() - 2, r.center().y()) == dlg->palette().color(QPalette::Button);
    }
    void kurs(const QString& k)
    {
        // the search ignores case; the grid picks among "MA2" and "ma2"
        QTest::keyClicks(dlg->KursSuche, k);
        // An ASSERT in a helper leaves the helper only. The calling test goes on, and fails again
        // when it reaches for cells.
        ASSERT_TRUE(dlg->KursRadioButton->isChecked());
        ASSERT_EQ(dm->KurseTable()->value(QStringLiteral("Kuerzel")).toString().toLower(), k.toLower());
        // Typing may end on a course that differs in case alone, so the exact one is selected
        // before the edit begins.
        ASSERT_TRUE(dm->GotoKurs(k));
        dlg->BeginEdit->click();
    }
    void pgr(const QString& k)
    {
        QTest::keyClicks(dlg->PGRSuche, k);
        // Typing in the search field must also switch the choice to exam groups, since BeginEdit
        // goes by the selected mode.
        ASSERT_TRUE(dlg->PruefungsGruppeRadioButton->isChecked());
        dlg->BeginEdit->click();
    }
    // Counts the updates of the grade tables.
    void zaehleUpdates()
    {
        // Has to be set up before the edit. The triggers note each updated row, so they also catch
        // a write that puts the old grade back, which comparing values would miss.
        exec(QStringLiteral("CREATE TABLE updates (tabelle VARCHAR(20))"));
        for (const char* t : {"sld", "pkurse", "schueler", "leistg11"})
            exec(QStringLiteral("CREATE TRIGGER %1_zaehlen AFTER UPDATE ON %1 FOR EACH ROW "
                                "INSERT INTO updates VALUES ('%1')")
                     .arg(QLatin1String(t)));
    }
    // Held by pointer so that neu() can replace the window and TearDown can destroy it ahead of
    // the base fixture.
    std::unique_ptr<TKursNotenDlg> dlg;
    QStringList fragen, meldungen, fehler;
    bool antwort = false;
    int uebersichten = 0;
};

TEST_F(KursNoten, ClassModeWritesTheYear11GradesOfTheSubject)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Kursnoten-Erfassung"));
    EXPECT_TRUE(dlg->Klassenverband->isChecked());
    // Class and subject are typed as a user would; the subject in small letters still has to be
    // found and shown as Deutsch.
    QTest::keyClicks(dlg->Klasse, QStringLiteral("11b"));
    QTest::keyClicks(dlg->Fach, QStringLiteral("de"));
    EXPECT_EQ(dlg->DBText1->text(), QStringLiteral("Deutsch"));
    screenshot(*dlg, QStringLiteral("noten_kursnoten_auswahl"));
    dlg->BeginEdit->click();
    ASSERT_TRUE(dlg->GridOpen());
    // 0 is the class mode, matching the radio button that was checked on opening.
    EXPECT_EQ(dlg->merkChecked(), 0);
    EXPECT_EQ(dlg->Ueberschrift->text(), QStringLiteral("Klasse: 11b Fach: Deutsch"));
    EXPECT_FALSE(dlg->GruppenSelektionPanel->isVisible());
    // During the edit the selection is put away and both BeginEdit and OK are locked; ending or
    // cancelling the edit are the ways on.
    EXPECT_FALSE(dlg->BeginEdit->isEnabled());
    EXPECT_FALSE(dlg->OKButton->isEnabled());
    EXPECT_TRUE(dlg->EndEdit->isEnabled() && dlg->CancelButton->isEnabled());
    EXPECT_EQ(sichtbar(), (QStringList{"Schüler-Nr.", "Name", "Sem.1", "Sem.2"}));
    // The pupils of the class without the one outside the filter. The grid's own order is not
    // under test, so its numbers are sorted before the comparison.
    QStringList erwartet;
    for (const QString& nr : klasse(QStringLiteral("11b")))
        if (nr != u"12002")
            erwartet << nr;
    QStringList n = nummern();
    n.sort();
    EXPECT_EQ(n, erwartet);
    const QString nr = erwartet.first();
    EXPECT_FALSE(editierbar(nr, QStringLiteral("Name")));
    EXPECT_TRUE(editierbar(nr, QStringLiteral("Sem.1")));
    // Goes into the window's own list first; the table is read by SQL after the edit has been
    // ended.
    ASSERT_TRUE(setze(nr, QStringLiteral("Sem.2"), 13));
    screenshot(*dlg, QStringLiteral("noten_kursnoten_klasse"));
    EXPECT_TRUE(dlg->EndEditClick());
    EXPECT_FALSE(dlg->GridOpen());
    EXPECT_TRUE(dlg->GruppenSelektionPanel->isVisible());
    EXPECT_EQ(text(QStringLiteral("SELECT Leistung2 FROM leistg11 WHERE SchuelerNr = ? AND Fach = 'DE'"), {nr}),
              QStringLiteral("13"));
    // HasChanged is expected to be true once something has been written, not merely typed.
    EXPECT_TRUE(dlg->HasChanged());
}

TEST_F(KursNoten, ACourseOverSemesters2To3LocksTheOtherSemesters)
{
    // For this pupil the course now covers semesters 2 and 3, so the cells of semesters 1 and 4
    // have to be locked and grey while 2 and 3 stay open.
    exec(QStringLiteral("UPDATE sld SET Von = 2, Bis = 3 WHERE SchuelerNr = '12001' AND Kurs = 'ma2'"));
    // Changes the second of the pupil's four semester subjects; the Valenz column then reads MA,
    // PH, MA, MA.
    exec(QStringLiteral("UPDATE sld SET PVFach2 = 'PH' WHERE SchuelerNr = '12004' AND Kurs = 'ma2'"));
    // The module has already loaded these rows, and without the refresh the window would still
    // work with the old values.
    dm->SLDTable()->refresh();
    kurs(QStringLiteral("ma2"));
    EXPECT_EQ(dlg->Ueberschrift->text(), QStringLiteral("Kurs: ma2"));
    EXPECT_EQ(sichtbar(), (QStringList{"Schüler-Nr.", "Name", "Art", "PGR", "Sem.1", "Sem.2", "Sem.3", "Sem.4", "Valenz"}));
    EXPECT_FALSE(nummern().contains(QStringLiteral("12002")));
    EXPECT_EQ(zelle(QStringLiteral("12001"), QStringLiteral("Art")).data().toString(),
              abiText(PKennungenKurzText[std::size_t(pkP4)]));
    // Here points are shown with two digits, 1 as 01, while the year 11 course further down shows
    // 5 as a plain 5.
    EXPECT_EQ(zelle(QStringLiteral("12009"), QStringLiteral("Sem.1")).data().toString(), QStringLiteral("01"));
    EXPECT_EQ(zelle(QStringLiteral("12004"), QStringLiteral("Valenz")).data().toString(), QStringLiteral("MA, PH, MA, MA"));
    // The lock is tested twice, by behaviour and by colour, since a cell could be locked without
    // looking it or the other way round.
    for (const char* s : {"Sem.1", "Sem.4"}) {
        EXPECT_FALSE(editierbar(QStringLiteral("12001"), QString::fromUtf8(s))) << s;
        EXPECT_TRUE(grau(QStringLiteral("12001"), QString::fromUtf8(s))) << s;
    }
    for (const char* s : {"Sem.2", "Sem.3", "PGR"}) {
        EXPECT_TRUE(editierbar(QStringLiteral("12001"), QString::fromUtf8(s))) << s;
        EXPECT_FALSE(grau(QStringLiteral("12001"), QString::fromUtf8(s))) << s;
    }
    for (const char* s : {"Schüler-Nr.", "Name", "Art", "Valenz"})
        EXPECT_FALSE(editierbar(QStringLiteral("12004"), QString::fromUtf8(s))) << s;
    screenshot(*dlg, QStringLiteral("noten_kursnoten_kurs"));
    // The group's name differs from the course ma2 in its capitals, and exactly these have to
    // arrive in the table.
    ASSERT_TRUE(setze(QStringLiteral("12001"), QStringLiteral("PGR"), QStringLiteral("MA2")));
    ASSERT_TRUE(dlg->EndEditClick()) << fehler.join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT PGR FROM pkurse WHERE SchuelerNr = '12001' AND Kennung = 9")),
              QStringLiteral("MA2"));
}

TEST_F(KursNoten, AYear11CourseHidesTheQualificationColumnsAndShowsOneDigit)
{
    kurs(QStringLiteral("1fr1"));
    // Compared with a course such as ma2, the columns PGR, Sem.3 and Sem.4 are gone.
    EXPECT_EQ(sichtbar(), (QStringList{"Schüler-Nr.", "Name", "Art", "Sem.1", "Sem.2", "Valenz"}));
    EXPECT_EQ(zelle(QStringLiteral("12004"), QStringLiteral("Sem.1")).data().toString(), QStringLiteral("5"));
    // Cancel asks first; with the default answer No the grid would stay open.
    antwort = true;
    dlg->CancelButton->click();
    EXPECT_FALSE(dlg->GridOpen());
}

TEST_F(KursNoten, ExamGroupRowsLockTheOralColumnsByTheirExamKind)
{
    pgr(QStringLiteral("ma2"));
    EXPECT_EQ(dlg->Ueberschrift->text(), QStringLiteral("Prüfungsgruppe: ma2"));
    // The mode for exam groups shows Kurs where the course mode shows PGR, and adds the columns
    // for the exam itself.
    EXPECT_EQ(sichtbar(), (QStringList{"Schüler-Nr.", "Name", "Art", "Kurs", "Sem.1", "Sem.2", "Sem.3", "Sem.4",
                                       "Klausur", "mdl?", "mdl.Note", "SP", "Attest?", "Valenz"}));
    EXPECT_FALSE(nummern().contains(QStringLiteral("12002")));
    // P5 row
    EXPECT_FALSE(editierbar(QStringLiteral("12007"), QStringLiteral("mdl?")));
    EXPECT_FALSE(editierbar(QStringLiteral("12007"), QStringLiteral("Klausur")));
    EXPECT_TRUE(editierbar(QStringLiteral("12007"), QStringLiteral("mdl.Note")));
    EXPECT_TRUE(grau(QStringLiteral("12007"), QStringLiteral("Klausur")));
    EXPECT_FALSE(editierbar(QStringLiteral("12007"), QStringLiteral("SP")));
    // a written subject: the oral grade opens with an oral exam
    EXPECT_EQ(wert(QStringLiteral("12001"), QStringLiteral("MPAKurzText")), QStringLiteral("-"));
    // mdl.Note is still locked at this point; it opens once mdl? has been set to 1, which is why
    // the two values are entered in that order.
    EXPECT_FALSE(editierbar(QStringLiteral("12001"), QStringLiteral("mdl.Note")));
    EXPECT_TRUE(editierbar(QStringLiteral("12001"), QStringLiteral("mdl?")));
    ASSERT_TRUE(setze(QStringLiteral("12001"), QStringLiteral("mdl?"), 1));
    EXPECT_EQ(wert(QStringLiteral("12001"), QStringLiteral("MPAKurzText")), QStringLiteral("A"));
    QString kurz;
    Field* art = dlg->Abfrage()->findField(QStringLiteral("mdlPruefungsArt"));
    // The combo column has to turn the stored value 1 into the same short text that the query
    // gives for the row.
    ASSERT_TRUE(dlg->Grid->ComboText(art, 1, kurz));
    EXPECT_EQ(kurz, QStringLiteral("A"));
    EXPECT_TRUE(editierbar(QStringLiteral("12001"), QStringLiteral("mdl.Note")));
    ASSERT_TRUE(setze(QStringLiteral("12001"), QStringLiteral("mdl.Note"), 12));
    ASSERT_TRUE(setze(QStringLiteral("12001"), QStringLiteral("Klausur"), 9));
    ASSERT_TRUE(setze(QStringLiteral("12007"), QStringLiteral("mdl.Note"), 14));
    screenshot(*dlg, QStringLiteral("noten_kursnoten_pgr"));
    // Clicked as a user would, so there is no return value here; a failure would show up in
    // fehler.
    dlg->EndEdit->click();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
    // spalte joins the fields of a row with semicolons. 9;9;12;1 is Kennung 9 with written grade
    // 9, oral grade 12 and oral exam kind 1. In the second row the locked written grade has stayed
    // NULL while the 14 has arrived.
    EXPECT_EQ(spalte(QStringLiteral("SELECT Kennung, Klausur, Mdl, MdlPruefungsArt FROM pkurse "
                                    "WHERE (SchuelerNr = '12001' AND Kennung = 9) OR (SchuelerNr = '12007' AND Kennung = 10) "
                                    "ORDER BY SchuelerNr")),
              (QStringList{"9;9;12;1", "10;NULL;14;0"}));
    // The direct check has to be allowed again after the save, and no check may have run by then.
    EXPECT_TRUE(dm->AllowDirectCheck());
    EXPECT_TRUE(ctx.checks.isEmpty()) << ctx.checks.join(u',').toStdString();
    // Because grades were written, OK does more than close: one refresh, one message and one call
    // for the overview.
    dlg->OKButton->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(ctx.aktualisiert, 1);
    EXPECT_EQ(meldungen, QStringList{QString::fromUtf8(TKursNotenDlg::UeberpruefungMeldung)});
    EXPECT_EQ(uebersichten, 1);
}

TEST_F(KursNoten, TheSportExamGroupWritesPracticeAndCertificateToThePupil)
{
    pgr(QStringLiteral("SP1"));
    // Sorted first, because the order of the rows in the grid does not matter here.
    QStringList n = nummern();
    n.sort();
    EXPECT_EQ(n, (QStringList{"12012", "12029"}));
    // In this group the SP cell is open, whereas the row of pupil 12007 in ma2 had it locked.
    EXPECT_TRUE(editierbar(QStringLiteral("12012"), QStringLiteral("SP")));
    EXPECT_TRUE(editierbar(QStringLiteral("12012"), QStringLiteral("Attest?")));
    EXPECT_EQ(zelle(QStringLiteral("12029"), QStringLiteral("SP")).data().toString(), QStringLiteral("12"));
    ASSERT_TRUE(setze(QStringLiteral("12012"), QStringLiteral("SP"), 9));
    ASSERT_TRUE(setze(QStringLiteral("12029"), QStringLiteral("Attest?"), true));
    ASSERT_TRUE(dlg->EndEditClick()) << fehler.join(u'|').toStdString();
    // Both values belong to the pupil's own row and not to the exam row. One pupil gets the 9 and
    // keeps 0 for the certificate; the other keeps the 12 and gets 1.
    EXPECT_EQ(spalte(QStringLiteral("SELECT SchuelerNr, SportPraktisch, SportAttest FROM schueler "
                                    "WHERE SchuelerNr IN ('12012', '12029') ORDER BY 1")),
              (QStringList{"12012;9;0", "12029;12;1"}));
}

TEST_F(KursNoten, AGradeChangedAndChangedBackWritesNothing)
{
    // Comparing grades alone could not tell no write from a write of the same value, so the
    // updates are counted.
    zaehleUpdates();
    kurs(QStringLiteral("ma2"));
    const QString vorher = zelle(QStringLiteral("12001"), QStringLiteral("Sem.1")).data().toString();
    ASSERT_TRUE(setze(QStringLiteral("12001"), QStringLiteral("Sem.1"), 3));
    // The cell's text is turned back into a number, 11 in the example, so the model gets a grade
    // and not a text.
    ASSERT_TRUE(setze(QStringLiteral("12001"), QStringLiteral("Sem.1"), vorher.toInt()));
    ASSERT_TRUE(dlg->EndEditClick());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM updates")), 0);
    EXPECT_FALSE(dlg->HasChanged());
    // Nothing was written, so closing has to pass without the refresh, message and overview that
    // follow a save with changes.
    dlg->accept();
    EXPECT_EQ(ctx.aktualisiert, 0);
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_EQ(uebersichten, 0);
}

TEST_F(KursNoten, AFailureUndoesEveryRowAndKeepsTheEdits)
{
    // Makes the database itself refuse the exam row of one pupil, so the save fails on that row
    // while the change for another pupil belongs to the same save.
    exec(QStringLiteral("CREATE TRIGGER pkurse_kaputt BEFORE UPDATE ON pkurse FOR EACH ROW "
                        "BEGIN IF NEW.SchuelerNr = '12004' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pruefung gesperrt'; END IF; END"));
    const QStringList vorher = spalte(QStringLiteral("SELECT SchuelerNr, Leistung1 FROM sld WHERE Kurs = 'ma2' ORDER BY 1"));
    pgr(QStringLiteral("ma2"));
    ASSERT_TRUE(setze(QStringLiteral("12001"), QStringLiteral("Sem.1"), 2));
    // The first edit goes to a course row and this one to an exam row, so undoing the save has to
    // reach across two tables.
    ASSERT_TRUE(setze(QStringLiteral("12004"), QStringLiteral("Klausur"), 1));
    EXPECT_FALSE(dlg->EndEditClick());
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler[0].contains(QStringLiteral("Pruefung gesperrt"))) << fehler[0].toStdString();
    EXPECT_TRUE(dlg->GridOpen());
    // A save that was undone must not count as a change, or closing would announce grades that
    // were never stored.
    EXPECT_FALSE(dlg->HasChanged());
    EXPECT_TRUE(dm->AllowDirectCheck());
    // The grid still shows the typed 2 and 1, while the table below has its old values: the edits
    // outlive the failure, the writes do not.
    EXPECT_EQ(zelle(QStringLiteral("12001"), QStringLiteral("Sem.1")).data().toString(), QStringLiteral("02"));
    EXPECT_EQ(zelle(QStringLiteral("12004"), QStringLiteral("Klausur")).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(spalte(QStringLiteral("SELECT SchuelerNr, Leistung1 FROM sld WHERE Kurs = 'ma2' ORDER BY 1")), vorher);
    // the module's rows show the table again
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12001")));
    ASSERT_TRUE(dm->SLDTable()->locate(QStringLiteral("Kurs"), QStringLiteral("ma2")));
    // 11 and not 2: the rows held in memory have to go back as well, not just those in the
    // database.
    EXPECT_EQ(dm->SLDTable()->value(QStringLiteral("Leistung1")).toInt(), 11);
    // closing is refused while editing
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
    dlg->reject();
    EXPECT_TRUE(dlg->isVisible());
    // Once for close() and once for reject(), as both ways out have to be refused with the same
    // message.
    EXPECT_EQ(meldungen, (QStringList{QString::fromUtf8(TKursNotenDlg::NochOffenMeldung),
                                      QString::fromUtf8(TKursNotenDlg::NochOffenMeldung)}));
    // With the trigger gone, the edits kept in the grid can be saved without being typed again.
    exec(QStringLiteral("DROP TRIGGER pkurse_kaputt"));
    EXPECT_TRUE(dlg->EndEditClick());
    EXPECT_EQ(text(QStringLiteral("SELECT Leistung1 FROM sld WHERE SchuelerNr = '12001' AND Kurs = 'ma2'")),
              QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT Klausur FROM pkurse WHERE SchuelerNr = '12004' AND Kennung = 9")),
              QStringLiteral("1"));
}

TEST_F(KursNoten, RowsThatCannotBeFoundAreNamed)
{
    // One case each: how the grid is opened, which pupil is edited, the statement that deletes a
    // row behind the window, the dataset to refresh afterwards and the error expected.
    struct Fall {
        const char* modus;
        const char* nr;
        const char* loeschen;
        const char* tabelle;
        QString meldung;
    };
    // The deletions stay in the database for the rest of the loop, so each case uses a pupil no
    // earlier case has touched.
    const Fall faelle[] = {
        {"kurs", "12001", "DELETE FROM schueler WHERE SchuelerNr = '12001'", "SchuelerTable",
         "Schüler 12001 nicht gefunden"},
        {"kurs", "12004", "DELETE FROM sld WHERE SchuelerNr = '12004' AND Kurs = 'ma2'", "SLDTable",
         "Kurs ma2 von Schüler 12004 nicht gefunden"},
        {"kurs", "12005", "DELETE FROM pkurse WHERE SchuelerNr = '12005' AND Kennung = 9", "PKurseTable",
         QStringLiteral("Prüfungsfachdaten (%1) für Schüler 12005 nicht gefunden").arg(abiText(PKennungenText[std::size_t(pkP4)]))},
        {"klasse", "12007", "DELETE FROM leistg11 WHERE SchuelerNr = '12007' AND Fach = 'DE'", "Leistg11Table",
         "Unterricht in Fach DE von Schüler 12007 nicht gefunden"},
    };
    for (const Fall& f : faelle) {
        // Adds the SQL statement to any failure message, since all the cases share the same lines.
        SCOPED_TRACE(f.loeschen);
        fehler.clear();
        neu();
        if (QLatin1String(f.modus) == u"kurs") {
            kurs(QStringLiteral("ma2"));
        } else {
            QTest::keyClicks(dlg->Klasse, QStringLiteral("11a"));
            QTest::keyClicks(dlg->Fach, QStringLiteral("DE"));
            dlg->BeginEdit->click();
        }
        // The edit comes before the deletion: the pupil has to be in the grid, and the row has to
        // vanish between reading and saving.
        ASSERT_TRUE(setze(QLatin1String(f.nr), QStringLiteral("Sem.2"), 4));
        exec(QString::fromLatin1(f.loeschen));
        // Without the refresh the module would still hold the deleted row and find it.
        dm->table(QLatin1String(f.tabelle))->refresh();
        EXPECT_FALSE(dlg->EndEditClick());
        EXPECT_EQ(fehler, QStringList{f.meldung});
        EXPECT_TRUE(dlg->GridOpen());
        // The failed save leaves the edit open. It is cancelled with Yes, so that the next case
        // does not replace a window that is still being edited.
        antwort = true;
        dlg->CancelButton->click();
        ASSERT_FALSE(dlg->GridOpen());
    }
}

TEST_F(KursNoten, CancelAsksAndYesLeavesTheTablesUntouched)
{
    zaehleUpdates();
    kurs(QStringLiteral("ma2"));
    ASSERT_TRUE(setze(QStringLiteral("12001"), QStringLiteral("Sem.1"), 3));
    // No has to keep the edit open, which shows that the answer is really used; Yes follows below.
    antwort = false;
    dlg->CancelButton->click();
    // The order \n\r in the middle is part of the text that is compared.
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Die Änderungen in den Kursnoten gehen verloren.\n\r"
                                                 "Bearbeiten wirklich abbrechen?")});
    EXPECT_TRUE(dlg->GridOpen());
    antwort = true;
    dlg->CancelButton->click();
    EXPECT_FALSE(dlg->GridOpen());
    EXPECT_TRUE(dlg->GruppenSelektionPanel->isVisible());
    EXPECT_FALSE(dlg->HasChanged());
    // Neither the refused nor the accepted cancel may have written to one of the watched tables.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM updates")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT Leistung1 FROM sld WHERE SchuelerNr = '12001' AND Kurs = 'ma2'")),
              QStringLiteral("11"));
}

// Not yet green: the window does not yet behave as this test expects; kept to be made to pass.
TEST_F(KursNoten, DISABLED_CancelWithoutChangesAsksNothing)
{
    kurs(QStringLiteral("ma2"));
    fragen.clear();
    // With No as the answer, a question would also leave the grid open, so both checks after the
    // click would fail.
    antwort = false;
    dlg->CancelButton->click();
    EXPECT_TRUE(fragen.isEmpty()) << fragen.join(u'|').toStdString();
    EXPECT_FALSE(dlg->GridOpen());
    // a value typed back to what was read is no change either
    kurs(QStringLiteral("ma2"));
    ASSERT_TRUE(setze(QStringLiteral("12001"), QStringLiteral("Sem.1"), 3));
    // 11 is the grade this pupil has for Sem.1 in the example, so the cell ends where it began.
    ASSERT_TRUE(setze(QStringLiteral("12001"), QStringLiteral("Sem.1"), 11));
    dlg->CancelButton->click();
    EXPECT_TRUE(fragen.isEmpty()) << fragen.join(u'|').toStdString();
    EXPECT_FALSE(dlg->GridOpen());
}

TEST_F(KursNoten, InsertingAndDeletingRowsIsRefusedSilently)
{
    kurs(QStringLiteral("ma2"));
    TKursNotenAbfrage* q = dlg->Abfrage();
    ASSERT_NE(q, nullptr);
    const int n = q->recordCount();
    // Both calls end in AbortOperation, and the row count has to stay the same in the query as
    // well as in the grid's model.
    EXPECT_THROW(q->append(), AbortOperation);
    EXPECT_THROW(q->remove(), AbortOperation);
    EXPECT_EQ(q->recordCount(), n);
    EXPECT_EQ(m()->rowCount(), n);
}

TEST_F(KursNoten, CourseAndExamGroupAreKeptInStep)
{
    // A widget gets the keyboard focus only in the active window, and a window shown by a test
    // need not become active by itself.
    QApplication::setActiveWindow(dlg.get());
    dlg->KursGrid->setFocus();
    ASSERT_TRUE(dlg->KursGrid->hasFocus());
    EXPECT_TRUE(dlg->KursRadioButton->isChecked());
    // Moving to a course has to bring the exam group of the same name along.
    ASSERT_TRUE(dm->KurseTable()->locate(QStringLiteral("Kuerzel"), QStringLiteral("DE2")));
    EXPECT_EQ(dm->dataset(QStringLiteral("PGRTable"))->value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("DE2"));
    // Now the other way round: the focus in the second grid switches the mode, and moving to a
    // group brings the course along.
    dlg->PGRGrid->setFocus();
    ASSERT_TRUE(dlg->PGRGrid->hasFocus());
    EXPECT_TRUE(dlg->PruefungsGruppeRadioButton->isChecked());
    ASSERT_TRUE(dm->dataset(QStringLiteral("PGRTable"))->locate(QStringLiteral("Kuerzel"), QStringLiteral("ma2")));
    EXPECT_EQ(dm->KurseTable()->value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("ma2"));
}

TEST_F(KursNoten, TheNavigatorsMoveThroughCoursesAndExamGroups)
{
    struct Fall {
        QWidget* navigator;
        Dataset* tabelle;
    };
    // The same clicks run on both navigators, each paired with the table it has to move.
    for (const Fall& f : {Fall{dlg->DBNavigator1, dm->KurseTable()}, Fall{dlg->DBNavigator2, dm->dataset(QStringLiteral("PGRTable"))}}) {
        // The buttons come in the order in which they were created: first, previous, next and
        // last, and a fifth that leaves the row where it is.
        const QList<QToolButton*> knoepfe = f.navigator->findChildren<QToolButton*>();
        ASSERT_EQ(knoepfe.size(), 5);
        // Starts with the last row so that previous has room to move. With n rows the positions
        // are n, n - 1, 1, 2 and 2 again.
        knoepfe[3]->click();
        EXPECT_EQ(f.tabelle->recNo(), f.tabelle->recordCount());
        knoepfe[1]->click();
        EXPECT_EQ(f.tabelle->recNo(), f.tabelle->recordCount() - 1);
        knoepfe[0]->click();
        EXPECT_EQ(f.tabelle->recNo(), 1);
        knoepfe[2]->click();
        EXPECT_EQ(f.tabelle->recNo(), 2);
        knoepfe[4]->click();
        EXPECT_EQ(f.tabelle->recNo(), 2);
    }
    // the course table is only chosen from, never edited here
    const QModelIndex i = dlg->KursGrid->model()->index(0, 0);
    static_cast<QAbstractItemView*>(dlg->KursGrid)->edit(i);
    // Null means that no editor was opened on the cell.
    EXPECT_EQ(dlg->KursGrid->indexWidget(i), nullptr);
}

} // namespace
} // namespace orvik::testing
