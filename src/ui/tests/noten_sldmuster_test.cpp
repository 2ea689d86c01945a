/*
 * Copies the course choices of the current pupil for one phase to the other pupils of the filter,
 * and checks the database before and after. SetUp gives the pupils their roles by position in the
 * sorted list: alle[1] is the pattern, alle[2] stays outside the filter, and the rest receive the
 * copy. The tests take snapshots of sld and schueler through the query helpers, start the copy by
 * button or by Kopieren, and compare. They cover a full copy, a pattern without choices, a refused
 * row, an exception during the copy, and the switching of the planner.
 */
#include "ephase_fixture.h"
#include "kursplaner_uebersicht_fixture.h"

#include "platform/util/exception.h"
#include "ui/noten/sldmusterdlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace orvik::testing {
namespace {

// The pattern copy of course choices on a scratch copy of the example.
class SLDMuster : public EPhaseTest {
protected:
    // The base set-up comes first, because ctx and dm are used right after it. Ueberprueft is set
    // to 1 for everybody so that a test can tell whose flag the copy has cleared.
    void SetUp() override
    {
        EPhaseTest::SetUp();
        if (HasFatalFailure())
            return;
        alle = spalte(QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr"));
        // The tests read positions up to alle[5], hence at least six pupils.
        ASSERT_GE(alle.size(), 6);
        muster = alle[1];
        draussen = alle[2];
        ctx.filter.removeAll(draussen);
        ctx.filterGesetzt = true;
        ASSERT_TRUE(dm->GotoSchueler(muster));
        exec(QStringLiteral("UPDATE schueler SET Ueberprueft = 1"));
    }
    // The choices of a pupil in one phase, without ids and grades.
    QStringList wahlen(const QString& nr, int elfer)
    {
        return spalte(QStringLiteral("SELECT Fach, Kennz, Von, Bis, Typ, Art, Funktion, SortKey FROM sld "
                                     "WHERE SchuelerNr = ? AND Elfer = ? ORDER BY Fach, Von, Typ, SortKey"),
                      {nr, elfer});
    }
    QStringList alleWahlen()
    {
        // IDs and grades are included, so choices deleted and inserted again under new IDs would
        // show up as a difference.
        return spalte(QStringLiteral("SELECT SchuelerNr, ID, Fach, Leistung1 FROM sld ORDER BY SchuelerNr, ID"));
    }
    QString geprueft(const QString& nr)
    {
        // COALESCE turns NULL into a visible word, so a cleared flag cannot be mistaken for an
        // empty text.
        return text(QStringLiteral("SELECT COALESCE(Ueberprueft, 'leer') FROM schueler WHERE SchuelerNr = ?"), {nr});
    }
    QStringList alle;
    QString muster, draussen;
};

TEST_F(SLDMuster, CopiesOnePhaseOfThePatternToThePupilsOfTheFilter)
{
    struct Fall {
        int zeitpunkt;
        bool ePhase;
    };
    for (const Fall f : {Fall{zpJahrgAng, true}, Fall{zpSem2, false}}) {
        SCOPED_TRACE(f.zeitpunkt);
        ctx.zeitpunkt = f.zeitpunkt;
        ctx.aktualisiert = 0;
        const int elfer = f.ePhase ? 1 : 0;
        const QStringList musterVorher = spalte(QStringLiteral("SELECT * FROM sld WHERE SchuelerNr = ? ORDER BY ID"), {muster});
        const QStringList draussenVorher = spalte(QStringLiteral("SELECT * FROM sld WHERE SchuelerNr = ? ORDER BY ID"), {draussen});
        // The choices of the phase that is not copied, taken before the dialog exists. In the
        // first round elfer is 1, so these are the rows with Elfer = 0.
        QHash<QString, QStringList> anderePhase;
        for (const QString& nr : alle)
            anderePhase.insert(nr, wahlen(nr, 1 - elfer));
        TSLDMusterDlg d(*dm);
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Wahl-Muster auf alle Schüler überspielen"));
        EXPECT_EQ(d.EPhaseRB->isChecked(), f.ePhase);
        EXPECT_EQ(d.QPhaseRB->isChecked(), !f.ePhase);
        QStringList texte;
        for (QLabel* l : d.findChildren<QLabel*>())
            texte << l->text();
        EXPECT_TRUE(texte.contains(QStringLiteral("Mit der Durchführung dieser Operation überschreiben Sie die Kurswahlen "
                                                  "aller Schüler mit den Kurswahlen des aktuellen Schülers.")));
        screenshot(d, f.ePhase ? QStringLiteral("noten_sldmuster_eph") : QStringLiteral("noten_sldmuster_qph"));
        d.OKButton->click();
        EXPECT_TRUE(d.Fehler.isEmpty());
        EXPECT_EQ(d.Info->text(), QStringLiteral("Muster auf alle Schüler kopieren"));
        // The pattern and the pupil outside the filter are not steps of the copy: with ten pupils
        // the bar ends at 8.
        EXPECT_EQ(d.Progress->maximum(), alle.size() - 2);
        EXPECT_EQ(d.Progress->value(), alle.size() - 2);
        const QStringList erwartet = wahlen(muster, elfer);
        // With an empty pattern the comparisons below would also pass for pupils whose choices
        // were merely deleted.
        ASSERT_FALSE(erwartet.isEmpty());
        for (const QString& nr : alle) {
            if (nr == muster || nr == draussen)
                continue;
            EXPECT_EQ(wahlen(nr, elfer), erwartet) << nr.toStdString();
            EXPECT_EQ(wahlen(nr, 1 - elfer), anderePhase.value(nr)) << nr.toStdString();
            EXPECT_EQ(geprueft(nr), QStringLiteral("leer"));
        }
        EXPECT_EQ(spalte(QStringLiteral("SELECT * FROM sld WHERE SchuelerNr = ? ORDER BY ID"), {muster}), musterVorher);
        EXPECT_EQ(spalte(QStringLiteral("SELECT * FROM sld WHERE SchuelerNr = ? ORDER BY ID"), {draussen}), draussenVorher);
        EXPECT_EQ(geprueft(muster), QStringLiteral("1"));
        EXPECT_EQ(geprueft(draussen), QStringLiteral("1"));
        EXPECT_EQ(ctx.aktualisiert, 1);
        // The receivers now hold NULL. Without this reset the second round would find "leer" even
        // if its copy cleared nothing.
        exec(QStringLiteral("UPDATE schueler SET Ueberprueft = 1"));
    }
}

TEST_F(SLDMuster, APatternWithChoicesOnlyInTheOtherPhaseLeavesTheOthersWithoutChoices)
{
    exec(QStringLiteral("DELETE FROM sld WHERE SchuelerNr = ? AND Elfer = 0"), {muster});
    ctx.zeitpunkt = zpSem2;
    const QStringList ePhase = wahlen(alle[3], 1);
    TSLDMusterDlg d(*dm);
    ASSERT_TRUE(d.QPhaseRB->isChecked());
    d.Kopieren();
    for (const QString& nr : alle) {
        // The pattern is checked too, since its own choices of this phase were deleted above.
        if (nr != draussen) {
            EXPECT_TRUE(wahlen(nr, 0).isEmpty()) << nr.toStdString();
        }
    }
    // Choices left here show that the example had some in this phase and that a pupil outside the
    // filter keeps them.
    EXPECT_FALSE(wahlen(draussen, 0).isEmpty());
    EXPECT_EQ(wahlen(alle[3], 1), ePhase);
}

TEST_F(SLDMuster, AFailingRowIsListedAndNothingIsKept)
{
    const QString kaputt = alle[4];
    const QString fach = spalte(QStringLiteral("SELECT Fach FROM sld WHERE SchuelerNr = ? AND Elfer = 1 ORDER BY ID LIMIT 1"),
                                {muster})
                             .value(0);
    ASSERT_FALSE(fach.isEmpty());
    // Refuses a single pair of pupil and subject and lets other inserts through. Both values are
    // written into the text because a trigger body takes no bound parameters.
    exec(QStringLiteral("CREATE TRIGGER sld_kaputt BEFORE INSERT ON sld FOR EACH ROW "
                        "BEGIN IF NEW.SchuelerNr = '%1' AND NEW.Fach = '%2' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wahl abgelehnt'; END IF; END")
             .arg(kaputt, fach));
    const QStringList vorher = alleWahlen();
    const QStringList geprueftVorher = spalte(QStringLiteral("SELECT SchuelerNr, Ueberprueft FROM schueler ORDER BY 1"));
    ctx.zeitpunkt = zpJahrgAng;
    TSLDMusterDlg d(*dm);
    d.Kopieren();
    // A refused row does not make Kopieren throw. It is recorded as pupil number, full name,
    // subject and database message, in this order.
    ASSERT_EQ(d.Fehler.size(), 1);
    EXPECT_EQ(d.Fehler[0].value(0), kaputt);
    EXPECT_EQ(d.Fehler[0].value(1),
              text(QStringLiteral("SELECT CONCAT(Vorname, ' ', Nachname) FROM schueler WHERE SchuelerNr = ?"), {kaputt}));
    EXPECT_EQ(d.Fehler[0].value(2), fach);
    EXPECT_TRUE(d.Fehler[0].value(3).contains(QStringLiteral("Wahl abgelehnt"))) << d.Fehler[0].value(3).toStdString();
    // no pupil is left with deleted but not copied choices
    EXPECT_EQ(alleWahlen(), vorher);
    EXPECT_EQ(spalte(QStringLiteral("SELECT SchuelerNr, Ueberprueft FROM schueler ORDER BY 1")), geprueftVorher);
    EXPECT_EQ(ctx.aktualisiert, 1);
}

TEST_F(SLDMuster, AFailureOutsideTheRowsUndoesEverything)
{
    const QStringList vorher = alleWahlen();
    // This trigger strikes at the update of the pupil record instead of a row of sld, and such a
    // failure reaches the caller as an exception. It has to be created after SetUp, whose own
    // update touches alle[5] as well.
    exec(QStringLiteral("CREATE TRIGGER schueler_kaputt BEFORE UPDATE ON schueler FOR EACH ROW "
                        "BEGIN IF NEW.SchuelerNr = '%1' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Schüler gesperrt'; END IF; END")
             .arg(alle[5]));
    TSLDMusterDlg d(*dm);
    EXPECT_THROW(d.Kopieren(), Exception);
    EXPECT_EQ(alleWahlen(), vorher);
    EXPECT_EQ(ctx.aktualisiert, 1);
}

class SLDMusterMitPlaner : public KursUebersicht {};

TEST_F(SLDMusterMitPlaner, ThePlannerIsOffDuringTheCopyAndOnAgainAfterwards)
{
    // The planner must be on beforehand, or finding it on after the copy would prove nothing.
    ASSERT_TRUE(dm->KWAktiv());
    delete dlg.data();
    uctx.filterGesetzt = false;
    dm->SchuelerTable()->first();
    TSLDMusterDlg d(*dm);
    d.Kopieren();
    EXPECT_TRUE(dm->KWAktiv());
    EXPECT_TRUE(uctx.codes.contains(2055));
    EXPECT_TRUE(uctx.codes.contains(2054));
    EXPECT_EQ(uctx.aktualisiert, 1);
}

} // namespace
} // namespace orvik::testing
