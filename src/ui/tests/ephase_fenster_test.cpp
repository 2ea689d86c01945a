/*
 * Tests three windows of the introductory phase against the database: the teacher tables, the
 * copying of one pupil's class teaching to the class, and the choices of the grade overview. The
 * copy tests share a fixture that names a pattern pupil and one pupil outside the filter. They
 * take the rows as text before the copy and compare them with the rows afterwards. Database
 * triggers provoke the failures, so the dialog's own error paths run.
 */
#include "ephase_fixture.h"
#include "kursplaner_uebersicht_fixture.h"

#include "platform/ui/abidbgrid.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"
#include "ui/ephase/leistg11lehrerdlg.h"
#include "ui/ephase/leistg11musterdlg.h"
#include "ui/ephase/leistg11uebersdlg.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QProgressBar>
#include <QRegularExpression>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace orvik::testing {
namespace {

class EPhaseFenster : public EPhaseTest {
protected:
    // Gives a pupil's class teaching as lines of the form
    // Fach;Von;Bis;SortKey;Leistung1;Leistung2. The fixed order makes two pupils comparable
    // whatever order their rows were inserted in, and ohneNoten relies on the two grades being the
    // last fields.
    QStringList reihen(const QString& nr)
    {
        return spalte(QStringLiteral("SELECT Fach, Von, Bis, SortKey, Leistung1, Leistung2 FROM leistg11 "
                                     "WHERE SchuelerNr = ? ORDER BY Fach, Von"),
                      {nr});
    }
    // findChildren searches nested widgets too, so labels inside group boxes or panels are found
    // as well.
    QStringList texte(QWidget& w)
    {
        QStringList t;
        for (QLabel* l : w.findChildren<QLabel*>())
            t << l->text();
        return t;
    }
};

// The using-declarations make FormDeactivate callable from the test and take over the
// constructors, so the test can trigger the deactivation without a real change of window.
class Offen : public TLeistg11LehrerDlg {
public:
    using TLeistg11LehrerDlg::FormDeactivate;
    using TLeistg11LehrerDlg::TLeistg11LehrerDlg;
};

TEST_F(EPhaseFenster, TeacherWindowSwitchesBetweenTheTwoTablesAndPostsBoth)
{
    Offen w(*dm);
    w.show();
    EXPECT_TRUE(w.EPhaseRB->isChecked());
    // Compares pointers: the window must work on the data module's own dataset, not on a second
    // one over the same table.
    EXPECT_EQ(w.Aktuell(), dm->dataset(QStringLiteral("Leistg11LehrerTable")));
    QStringList titel;
    QAbstractItemModel* m = w.Grid->model();
    for (int c = 0; c < m->columnCount(); ++c)
        titel << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titel, (QStringList{"Klasse", "Fach", "Kürzel (1.Hj)", "Kürzel (2.Hj)", "Name (1.Hj)", "Name (2.Hj)"}));
    EXPECT_GT(m->rowCount(), 0);
    screenshot(w, QStringLiteral("ephase_lehrer"));

    Dataset* e = dm->dataset(QStringLiteral("Leistg11LehrerTable"));
    e->first();
    // The key is read before the edit, because the SQL check at the end needs it to find this row
    // again.
    const QString k = e->value(QStringLiteral("Klasse")).toString(), f = e->value(QStringLiteral("Fach")).toString();
    e->edit();
    e->setValue(QStringLiteral("Lehrer2"), QStringLiteral("HOF"));
    // The table is switched while the first dataset still has an unposted edit. The second then
    // gets an unposted new row, so two changes are pending in two tables.
    w.VorkursRB->setChecked(true);
    EXPECT_EQ(w.Aktuell(), dm->dataset(QStringLiteral("LeistVorkurseLehrerTable")));
    Dataset* v = w.Aktuell();
    v->append();
    v->setValue(QStringLiteral("Klasse"), QStringLiteral("VK"));
    v->setValue(QStringLiteral("Fach"), QStringLiteral("PA"));
    v->setValue(QStringLiteral("Lehrer1"), QStringLiteral("ZIE"));
    // Afterwards neither dataset may be in edit state and both values must be in the database. The
    // test does not tell whether the first edit was posted by the switch or here.
    w.FormDeactivate();
    EXPECT_FALSE(e->isEditing());
    EXPECT_FALSE(v->isEditing());
    EXPECT_EQ(text(QStringLiteral("SELECT Lehrer2 FROM leistg11lehrer WHERE Klasse = ? AND Fach = ?"), {k, f}),
              QStringLiteral("HOF"));
    EXPECT_EQ(text(QStringLiteral("SELECT Lehrer1 FROM leistvorkurselehrer WHERE Klasse = 'VK' AND Fach = 'PA'")),
              QStringLiteral("ZIE"));
}

// Splits class 11a into roles: pupil 1 of the sorted list is the pattern and the current record,
// pupil 2 is taken out of the filter, and the rest receive the copy. At least four pupils are
// needed because a test also uses index 3.
class Muster : public EPhaseFenster {
protected:
    void SetUp() override
    {
        EPhaseFenster::SetUp();
        // An ASSERT in the base SetUp leaves only that function, so the failure has to be checked
        // here before its data is used.
        if (HasFatalFailure())
            return;
        schueler = klasse(QStringLiteral("11a"));
        ASSERT_GE(schueler.size(), 4);
        muster = schueler[1];
        draussen = schueler[2];
        ctx.filter.removeAll(draussen);
        ctx.filterGesetzt = true;
        ASSERT_TRUE(dm->GotoSchueler(muster));
        // Marks the whole class as checked, so that a later NULL proves the copy has reset the
        // mark and was not there from the start.
        exec(QStringLiteral("UPDATE schueler SET Ueberprueft = 1 WHERE Klasse11 = '11a'"));
    }
    // Builds the rows expected after a copy: the first four fields stay and both grades become
    // NULL. For example "DE;1;2;5;8;9" becomes "DE;1;2;5;NULL;NULL", which is how spalte writes
    // database nulls.
    QStringList ohneNoten(const QString& nr)
    {
        QStringList out;
        for (const QString& z : reihen(nr))
            out << z.section(u';', 0, 3) + QStringLiteral(";NULL;NULL");
        return out;
    }
    QStringList schueler;
    QString muster, draussen;
};

TEST_F(Muster, CopiesThePatternToTheOtherPupilsOfTheClassInTheFilter)
{
    // The pattern loses a subject the others may still have. Comparing whole row lists then shows
    // that the copy replaces their old rows instead of merely adding to them.
    exec(QStringLiteral("DELETE FROM leistg11 WHERE SchuelerNr = ? AND Fach = 'KU'"), {muster});
    const QStringList vorherMuster = reihen(muster), vorherDraussen = reihen(draussen);
    // Taken before the click, so the expectation cannot be influenced by the copy itself.
    const QStringList erwartet = ohneNoten(muster);
    TLeistg11MusterDlg d(*dm);
    d.show();
    EXPECT_EQ(d.KlasseLabel->text(), QStringLiteral("11a"));
    const QStringList t = texte(d);
    EXPECT_TRUE(t.contains(QStringLiteral("aktuelle Klasse:")));
    EXPECT_TRUE(t.contains(QStringLiteral("Mit der Durchführung dieser Operation überschreiben Sie de Angaben zum "
                                          "Unterricht im Klassenverband aller Schüler der aktuellen Klasse")));
    EXPECT_TRUE(t.contains(QStringLiteral("Achtung: Alle bereits eingegebenen Noten werden gelöscht.")));
    EXPECT_FALSE(d.InfoLabel->isVisible());
    screenshot(d, QStringLiteral("ephase_muster"));
    d.OKButton->click();
    EXPECT_EQ(d.InfoLabel->text(), QStringLiteral("Muster auf alle Schüler kopieren"));
    EXPECT_TRUE(d.Fehler.isEmpty());
    // The pupil outside the filter keeps both rows and mark. The others get the pattern without
    // grades and lose the mark; COALESCE turns that NULL into a word that cannot be mistaken for
    // an empty text.
    for (const QString& nr : schueler) {
        if (nr == draussen) {
            EXPECT_EQ(reihen(nr), vorherDraussen);
            EXPECT_EQ(text(QStringLiteral("SELECT Ueberprueft FROM schueler WHERE SchuelerNr = ?"), {nr}), QStringLiteral("1"));
        } else if (nr != muster) {
            EXPECT_EQ(reihen(nr), erwartet) << nr.toStdString();
            EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Ueberprueft, 'leer') FROM schueler WHERE SchuelerNr = ?"), {nr}),
                      QStringLiteral("leer"));
        }
    }
    // The pattern is the source and not a target, so its own grades survive.
    EXPECT_EQ(reihen(muster), vorherMuster);
    // One refresh for the whole copy, not one per pupil.
    EXPECT_EQ(ctx.aktualisiert, 1);
}

// With nothing to insert, the old rows must still be deleted. Only the pupil outside the filter
// keeps any.
TEST_F(Muster, AnEmptyPatternLeavesTheOthersWithoutRows)
{
    exec(QStringLiteral("DELETE FROM leistg11 WHERE SchuelerNr = ?"), {muster});
    TLeistg11MusterDlg d(*dm);
    d.Kopieren();
    for (const QString& nr : schueler) {
        if (nr != draussen) {
            EXPECT_TRUE(reihen(nr).isEmpty()) << nr.toStdString();
        }
    }
    EXPECT_FALSE(reihen(draussen).isEmpty());
}

TEST_F(Muster, AFailingRowIsListedAndTheCopyGoesOn)
{
    const QString kaputt = schueler[3];
    // The trigger rejects exactly one insert, subject DE for pupil 3. SQLSTATE 45000 is the state
    // for user-defined errors, and its message text should reach the error list.
    exec(QStringLiteral("CREATE TRIGGER leistg11_kaputt BEFORE INSERT ON leistg11 FOR EACH ROW "
                        "BEGIN IF NEW.SchuelerNr = '%1' AND NEW.Fach = 'DE' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zeile abgelehnt'; END IF; END").arg(kaputt));
    TLeistg11MusterDlg d(*dm);
    d.Kopieren();
    // An entry holds the pupil number at 0, the subject at 2 and the database message at 3.
    ASSERT_EQ(d.Fehler.size(), 1);
    EXPECT_EQ(d.Fehler[0].value(0), kaputt);
    EXPECT_EQ(d.Fehler[0].value(2), QStringLiteral("DE"));
    EXPECT_TRUE(d.Fehler[0].value(3).contains(QStringLiteral("Zeile abgelehnt"))) << d.Fehler[0].value(3).toStdString();
    // The negative lookahead keeps the lines that do not begin with "DE;", which leaves the
    // pattern minus the one rejected row.
    QStringList ohneDE = ohneNoten(muster).filter(QRegularExpression(QStringLiteral("^(?!DE;)")));
    EXPECT_EQ(reihen(kaputt), ohneDE);
    for (int i = 4; i < schueler.size(); ++i)
        EXPECT_EQ(reihen(schueler[i]), ohneNoten(muster));
}

TEST_F(Muster, AFailureOutsideTheRowsUndoesEverything)
{
    // Sorting by ID makes the snapshot strict: rows deleted and inserted again under new IDs could
    // come back in another order.
    const QStringList vorher = spalte(QStringLiteral("SELECT SchuelerNr, Fach, Leistung1 FROM leistg11 ORDER BY ID"));
    // This trigger hits the update of the pupil record instead of a row insert. Such an error is
    // not collected in Fehler but must roll back the rows already copied for other pupils and
    // leave Kopieren as an exception.
    exec(QStringLiteral("CREATE TRIGGER schueler_kaputt BEFORE UPDATE ON schueler FOR EACH ROW "
                        "BEGIN IF NEW.SchuelerNr = '%1' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Schüler gesperrt'; END IF; END").arg(schueler[3]));
    TLeistg11MusterDlg d(*dm);
    EXPECT_THROW(d.Kopieren(), Exception);
    EXPECT_EQ(spalte(QStringLiteral("SELECT SchuelerNr, Fach, Leistung1 FROM leistg11 ORDER BY ID")), vorher);
    // The refresh also happens once when the copy fails.
    EXPECT_EQ(ctx.aktualisiert, 1);
}

class MusterMitPlaner : public KursUebersicht {};

// Checks the state before and after: the planner is active when the copy starts and must be active
// again once it has finished. The overview window of the fixture is deleted first, so the copy
// runs without it.
TEST_F(MusterMitPlaner, APlannerThatWasOnIsOnAgain)
{
    ASSERT_TRUE(dm->KWAktiv());
    delete dlg.data();
    uctx.filterGesetzt = false;
    dm->SchuelerTable()->first();
    TLeistg11MusterDlg d(*dm);
    d.Kopieren();
    EXPECT_TRUE(dm->KWAktiv());
    EXPECT_TRUE(uctx.codes.contains(2054));
    EXPECT_EQ(uctx.aktualisiert, 1);
}

TEST_F(EPhaseFenster, GradeOverviewDialogPreselectsAndRefusesWithoutAClass)
{
    QStringList fehler;
    // The presenter holds a reference to the local list fehler, so the previous one must be put
    // back before the test returns.
    const ErrorBoxPresenter vorher = SetErrorBoxPresenter([&](QWidget*, const QString& t) { fehler << t; });
    struct Fall {
        int sem;
        bool eph2;
    };
    // as111 preselects the first half-year. as112 and the later as121 both preselect the second.
    for (const Fall& f : {Fall{as111, false}, Fall{as112, true}, Fall{as121, true}}) {
        TLeistg11UebersDlg d(*dm, f.sem, false);
        EXPECT_EQ(d.Sem2RB->isChecked(), f.eph2) << f.sem;
        EXPECT_EQ(d.Sem1RB->isChecked(), !f.eph2) << f.sem;
    }
    TLeistg11UebersDlg d(*dm, as112, false);
    d.show();
    EXPECT_TRUE(d.Klassen.contains(QStringLiteral("11a")));
    EXPECT_EQ(d.KlasseLB->item(d.Klassen.indexOf(QStringLiteral("11a")))->text(), QStringLiteral("Klasse: 11a"));
    EXPECT_TRUE(d.WahlfachCB->isChecked() && d.WahlpflichtfachCB->isChecked() && !d.StillCB->isChecked());
    EXPECT_TRUE(d.ProjektCB->isChecked() && d.FachpraxisCB->isChecked());
    screenshot(d, QStringLiteral("ephase_leistg11uebers"));
    // No class has been selected yet, so the click must give one message and stop before the
    // progress bar appears.
    d.ReportButton->click();
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Bitte wählen Sie eine Klasse aus")});
    EXPECT_FALSE(d.Fortschritt->isVisible());
    SetErrorBoxPresenter(vorher);
}

} // namespace
} // namespace orvik::testing
