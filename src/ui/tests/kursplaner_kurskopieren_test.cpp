// "Kurs kopieren": the split of the choices, refused numbers, a pupil's
// check failure and a failure that undoes everything.

#include "kursplaner_karten_fixture.h"
#include "platform/util/fehlersammler.h"
#include "ui/kursplaner/kwkurskopierendlg.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace orvik::testing {
namespace {

// Drives the copy dialog for course MA2 against the example year group and compares three
// outcomes: how the dialog ended, what the tables hold and what the planner holds in memory. The
// set-up first gives one pupil a shorter choice, then reads the pupils of MA2 from the database as
// the expected number. A test enters number and range through kopiere, then reads ergebnis,
// meldungen and liste. The helpers zeilen and modell turn a pupil's MA choices into short texts,
// so that a split, a move or an undo shows as one string comparison on either side.
class KursKopieren : public KartenTest {
protected:
    void vorDemAktivieren() override
    {
        zeitpunkt = 6;
        // 12008 takes MA2 only in the second year; every pupil has been checked
        exec(QStringLiteral("UPDATE sld SET Von = 3 WHERE SchuelerNr = '12008' AND Kurs = 'MA2'"));
        exec(QStringLiteral("UPDATE schueler SET Ueberprueft = 1"));
    }
    void SetUp() override
    {
        KartenTest::SetUp();
        // the pupils of MA2 in the example year group, each 1..4 but 12008
        QSqlQuery q(ctx.db);
        // The expected pupils come from the table and not from the planner, so later comparisons
        // with the planner's participant lists rest on an independent number.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT SchuelerNr FROM sld WHERE Kurs = 'MA2' ORDER BY SchuelerNr")));
        while (q.next())
            MA2Schueler << q.value(0).toString();
        // A fatal failure in SetUp keeps the test body from running. The pupils named in the tests
        // must therefore be on MA2 before a test relies on them.
        ASSERT_GT(MA2Schueler.size(), 3);
        ASSERT_TRUE(MA2Schueler.contains(QStringLiteral("12006")));
        ASSERT_TRUE(MA2Schueler.contains(QStringLiteral("12014")));
        ASSERT_TRUE(MA2Schueler.contains(QStringLiteral("12016")));
    }
    TKWKursKopierenDlg* dialog()
    {
        // Each call opens a new dialog, so a test may inspect one and then call kopiere, which
        // works on a second one.
        auto* d = new TKWKursKopierenDlg(*dm, kurs("MA2"));
        offen << d;
        d->Fehlerliste = &liste;
        d->show();
        return d;
    }
    void kopiere(int nummer, int von, int bis)
    {
        auto* d = dialog();
        d->NummerEdit->setValue(nummer);
        d->VonEdit->setValue(von);
        d->BisEdit->setValue(bis);
        d->WeiterButton->click();
        // A new QDialog already has result 0, the same as Rejected. A refused copy that leaves the
        // dialog open is therefore recorded as -1, which is neither Rejected nor Accepted.
        ergebnis = d->isVisible() ? -1 : d->result();
    }
    // "Von-Bis:Kurs" of a pupil's MA rows, ordered by Von, with the grades.
    QString zeilen(const QString& nr)
    {
        QSqlQuery q(ctx.db);
        q.prepare(QStringLiteral("SELECT Von, Bis, Kurs, Leistung1, Leistung2, Leistung3, Leistung4 FROM sld "
                                 "WHERE SchuelerNr = ? AND Fach = 'MA' AND Elfer = 0 ORDER BY Von"));
        q.addBindValue(nr);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(q.exec());
        QStringList r;
        while (q.next()) {
            QStringList noten;
            // Columns 3 to 6 are Leistung1 to Leistung4. A NULL grade is written as "-", which
            // keeps it apart from a stored 0: a row 2-3 on MA7 with grades in the middle two
            // columns reads "2-3:MA7(-,8,9,-)".
            for (int i = 3; i < 7; ++i)
                noten << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            r << QStringLiteral("%1-%2:%3(%4)").arg(q.value(0).toString(), q.value(1).toString(),
                                                   q.value(2).toString(), noten.join(u','));
        }
        return r.join(u' ');
    }
    // The planner's view of the pupil's MA choices, as "Von-Bis:Kurs".
    QString modell(const QString& nr)
    {
        QStringList r;
        TKWSchueler* s = kw().schuelerliste.FindSchueler(nr);
        // A choice without a course gives an empty name, as in "1-4:", so a lost assignment
        // differs from a missing choice.
        for (TKWKursWahl* w : s->kurswahlen)
            if (w->fach == QLatin1String("MA") && !w->elfer)
                r << QStringLiteral("%1-%2:%3").arg(w->von).arg(w->bis).arg(w->Kurs() ? w->Kurs()->kuerzel : QString());
        // The order of kurswahlen is not relied on. Sorting as text is enough, because the
        // half-years have one digit: "1-1", "2-3", "4-4".
        std::sort(r.begin(), r.end());
        return r.join(u' ');
    }

    TFehlerSammler liste;
    QStringList MA2Schueler;
    int ergebnis = -1;
};

TEST_F(KursKopieren, TheWholeRangeMovesEveryChoiceWithoutSplitting)
{
    auto* d = dialog();
    EXPECT_EQ(d->KursLabel->text(), QStringLiteral("MA2"));
    EXPECT_EQ(d->NummerEdit->value(), 1);
    EXPECT_EQ(d->VonEdit->value(), 1);
    EXPECT_EQ(d->BisEdit->value(), 4);
    screenshot(*d, QStringLiteral("kurskopieren"));
    // Counted before the copy is made, so that the rows of MA7 are compared with the number course
    // 18 had beforehand.
    const int valenzen = zahl(QStringLiteral("SELECT COUNT(*) FROM valenzen WHERE KursID = 18"));
    kopiere(7, 1, 4);
    EXPECT_EQ(ergebnis, QDialog::Accepted);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Lehrer, '-') FROM kurse WHERE Kuerzel = 'MA7'")), QStringLiteral("-"))
        << "the copy starts without a teacher";
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM valenzen v JOIN kurse k ON k.ID = v.KursID WHERE k.Kuerzel = 'MA7'")),
              valenzen);
    // None left on MA2 and the full number on MA7 means the rows were moved and not duplicated.
    // Pupil 12008 is included, as 3-4 lies inside 1-4.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs = 'MA2'")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs = 'MA7'")), MA2Schueler.size());
    EXPECT_EQ(zeilen(QStringLiteral("12006")), QStringLiteral("1-4:MA7(8,8,9,8)"));
    EXPECT_EQ(modell(QStringLiteral("12006")), QStringLiteral("1-4:MA7"));
    ASSERT_TRUE(kurs("MA7"));
    EXPECT_EQ(kurs("MA7")->teilnehmer.size(), std::size_t(MA2Schueler.size()));
    EXPECT_TRUE(kurs("MA2")->teilnehmer.empty());
    EXPECT_TRUE(liste.zeilen.isEmpty());
}

TEST_F(KursKopieren, PupilsOutsideThePupilFilterAreAdjustedToo)
{
    // The filter lets a single pupil through, yet the count below expects the choices of the whole
    // course on MA7. A copy that respected the filter would leave the others behind on MA2.
    kctx.filterGesetzt = true;
    kctx.filter = {QStringLiteral("12006")};
    kopiere(7, 1, 4);
    EXPECT_EQ(ergebnis, QDialog::Accepted);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs = 'MA7'")), MA2Schueler.size());
    EXPECT_TRUE(dm->IsSchuelerFilterActive()) << "the filter is on again";
}

TEST_F(KursKopieren, AChoiceReachingOutsideTheRangeIsSplitAndTheGradesFollowTheirHalfYears)
{
    // The existing row is shortened and keeps its four grades, while a row added by the split gets
    // just the grades of its own half-years. For 12006 with 8,8,9,8 the row 1-1 keeps them all,
    // 2-3 gets 8 and 9, and 4-4 gets the last 8. For 12008 the existing row becomes 4-4, and the
    // new 3-3 takes the 11 of half-year 3.
    kopiere(7, 2, 3);
    EXPECT_EQ(ergebnis, QDialog::Accepted);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    // 1-4 becomes 1-1 and 4-4 on the source, 2-3 on the copy with the grades of 2 and 3
    EXPECT_EQ(zeilen(QStringLiteral("12006")),
              QStringLiteral("1-1:MA2(8,8,9,8) 2-3:MA7(-,8,9,-) 4-4:MA2(-,-,-,8)"));
    EXPECT_EQ(modell(QStringLiteral("12006")), QStringLiteral("1-1:MA2 2-3:MA7 4-4:MA2"));
    // 3-4 becomes 3-3 on the copy and 4-4 on the source
    EXPECT_EQ(zeilen(QStringLiteral("12008")), QStringLiteral("3-3:MA7(-,-,11,-) 4-4:MA2(11,10,11,11)"));
    // The index is the half-year itself. In half-year 2 pupil 12008 is missing, because that
    // choice starts in 3, hence one less. In 3 everybody is on the copy, and in 4 everybody is
    // back on MA2.
    EXPECT_EQ(kurs("MA7")->anzSchueler[2], MA2Schueler.size() - 1);
    EXPECT_EQ(kurs("MA7")->anzSchueler[3], MA2Schueler.size());
    EXPECT_EQ(kurs("MA2")->anzSchueler[2], 0);
    EXPECT_EQ(kurs("MA2")->anzSchueler[4], MA2Schueler.size());
}

TEST_F(KursKopieren, AChoiceOutsideTheRangeIsNotTouched)
{
    // The range ends before 12008's choice 3-4 begins, so that row must keep course and grades.
    // 12006 is the counterpart: 1-4 reaches into the range and is cut after half-year 2.
    kopiere(7, 1, 2);
    EXPECT_EQ(ergebnis, QDialog::Accepted);
    EXPECT_EQ(zeilen(QStringLiteral("12008")), QStringLiteral("3-4:MA2(11,10,11,11)"));
    EXPECT_EQ(zeilen(QStringLiteral("12006")), QStringLiteral("1-2:MA7(8,8,-,-) 3-4:MA2(8,8,9,8)"));
}

TEST_F(KursKopieren, ATakenNumberIsRefusedAndNoCopyRemains)
{
    // One number serves for table and planner, since both must hold the same courses after the
    // refusal.
    const int kurse = zahl(QStringLiteral("SELECT COUNT(*) FROM kurse"));
    kopiere(1, 1, 4);
    EXPECT_EQ(ergebnis, -1) << "the dialog stays open";
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Diese Kurs-Nummer ist bereits vergeben.")});
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM kurse")), kurse);
    EXPECT_EQ(kw().kursliste.Count(), kurse);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs = 'MA2'")), MA2Schueler.size());
}

class KursKopierenServer : public KursKopieren {
protected:
    void vorDemAktivieren() override
    {
        // The base step has to stay, as the range of 12008 is changed there too.
        KursKopieren::vorDemAktivieren();
        // the copy's abbreviation is taken by a row the number check does not see
        exec(QStringLiteral("INSERT INTO kurse (Kuerzel, Fach, Nummer, Elfer, Anfang, Ende, ID) "
                            "VALUES ('MA7', 'MA', 77, 0, 1, 4, 200)"));
    }
};

TEST_F(KursKopierenServer, TheServersRefusalNamesItsCodeAndNoCopyRemains)
{
    const int kurse = zahl(QStringLiteral("SELECT COUNT(*) FROM kurse"));
    kopiere(7, 1, 4);
    EXPECT_EQ(ergebnis, -1);
    // 1062 is MySQL's code for a duplicate key. Number 7 itself is free, so the refusal comes from
    // the table when the second 'MA7' is written.
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Die Kursnummer muss eindeutig sein. Code1062")});
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM kurse")), kurse);
    // Number 77 proves that the remaining MA7 is the row planted beforehand and not a left-over
    // copy with number 7.
    EXPECT_EQ(zahl(QStringLiteral("SELECT Nummer FROM kurse WHERE Kuerzel = 'MA7'")), 77);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs = 'MA2'")), MA2Schueler.size());
}

TEST_F(KursKopieren, ACheckFailureUndoesOnlyThatPupilAndIsListed)
{
    kctx.checkFehler.insert(QStringLiteral("12014"), QStringLiteral("Mathematik fehlt im 2. Halbjahr"));
    // Taken before the copy, so the undo is measured against the pupil's real rows including the
    // grades.
    const QString vorher = zeilen(QStringLiteral("12014"));
    kopiere(7, 2, 3);
    EXPECT_EQ(ergebnis, QDialog::Accepted);
    // A pupil's check failure goes to the list and not to a message, and the dialog still ends as
    // accepted.
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    EXPECT_EQ(liste.titel, QStringLiteral("Anpassen der Belegungsdaten"));
    EXPECT_EQ(liste.spalten, (QStringList{"Schüler-Nr", "Name", "Fehlermeldung"}));
    ASSERT_EQ(liste.zeilen.size(), 1);
    const QString name = kw().schuelerliste.FindSchueler(QStringLiteral("12014"))->vorname + QLatin1Char(' ')
                         + kw().schuelerliste.FindSchueler(QStringLiteral("12014"))->nachname;
    EXPECT_EQ(liste.zeilen[0], (QStringList{"12014", name, "Mathematik fehlt im 2. Halbjahr"}));
    EXPECT_TRUE(liste.angezeigt);
    // that pupil as before, in the tables and in the planner; the others split
    EXPECT_EQ(zeilen(QStringLiteral("12014")), vorher);
    EXPECT_EQ(modell(QStringLiteral("12014")), QStringLiteral("1-4:MA2"));
    EXPECT_EQ(zeilen(QStringLiteral("12016")).count(QStringLiteral(":MA7")), 1);
    EXPECT_EQ(modell(QStringLiteral("12016")), QStringLiteral("1-1:MA2 2-3:MA7 4-4:MA2"));
    // The new course stays although one pupil was put back, because the others are on it now.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE Kuerzel = 'MA7'")), 1);
}

TEST_F(KursKopieren, AnyOtherFailureUndoesEverythingAndIsShown)
{
    kctx.andereFehler.insert(QStringLiteral("12016"), QStringLiteral("Verbindung unterbrochen"));
    const int kurse = zahl(QStringLiteral("SELECT COUNT(*) FROM kurse"));
    // Splitting 1-4 by 2-3 makes three rows out of one, so an unchanged total shows that no part
    // of a split was left behind.
    const int zeilenVorher = zahl(QStringLiteral("SELECT COUNT(*) FROM sld"));
    kopiere(7, 2, 3);
    EXPECT_EQ(ergebnis, -1);
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Verbindung unterbrochen")});
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM kurse")), kurse);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM sld")), zeilenVorher);
    EXPECT_EQ(zeilen(QStringLiteral("12006")), QStringLiteral("1-4:MA2(8,8,9,8)"));
    EXPECT_FALSE(kurs("MA7"));
    // Undoing the tables doesn't by itself put back objects in memory, so the planner's choices
    // are checked pupil by pupil. 12008 is the exception, having started with 3-4.
    for (const QString& nr : MA2Schueler)
        EXPECT_EQ(modell(nr), nr == QLatin1String("12008") ? QStringLiteral("3-4:MA2") : QStringLiteral("1-4:MA2")) << nr.toStdString();
    EXPECT_EQ(kurs("MA2")->teilnehmer.size(), std::size_t(MA2Schueler.size()));
}

} // namespace
} // namespace orvik::testing
