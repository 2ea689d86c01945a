/*
 * Runs the course, notice, choice, topic and grade reports on the example database and checks the
 * rows they deliver, without any window. A test usually changes some records by SQL, calls the
 * report's Vorbereiten() and turns the resulting dataset into lines of text with anzeige(), which
 * are compared with a golden file or searched. The reports get their pupil filter as a function
 * that reads the context on each call, so a filter set after a report was built still applies to
 * its next Vorbereiten(). Golden files compare order as well as content, so a changed sort order
 * or field list breaks them.
 */
#include "kurslisten_fixture.h"

#include "data/abiquery.h"
#include "domain/abitypes.h"
#include "platform/dataset/memorytable.h"
#include "platform/util/fehlersammler.h"
#include "reports/kurslistereport.h"
#include "reports/leistungsuebersreport.h"
#include "reports/schuelerthemenreport.h"
#include "reports/wahlmitteilreport.h"
#include "reports/wahluebersreport.h"

namespace orvik::testing {
namespace {

// The wide selections from which the tests start and which they narrow where needed. wf does not
// contain wfStill, so silent courses are not asked for.
const QSet<int> alleKennungen{PLK1, PLK2, PP3, PP4, PP4Ersatz, PGK, pkP1, pkP2, pkP3, pkP4, pkP5, pkPErsatz, pkOhne};
const QSet<int> ka{kaNormal, kaFachpraxis};
const QSet<int> wf{wfNormal, wfSportTheorie, wfWahlfach, wfWahlpflichtfach};

class KursListe : public KurslistenTest {
protected:
    std::unique_ptr<TKursListeReport> report() { return std::make_unique<TKursListeReport>(ctx.db, filterBedingung()); }
    // Prepares the report anew on each call, so one report can be asked several times with
    // different selections. An empty `kurs` means all courses.
    QStringList liste(TKursListeReport& r, const QSet<int>& sem, const QSet<int>& kennung = alleKennungen,
                      const QString& kurs = {})
    {
        return anzeige(r.Vorbereiten(kurs, sem, {}, true, TKursListeReport::nachKurskuerzel, wf, ka, kennung),
                       felder);
    }
    // The order matters to the searches below: mit() compares the first field, so Kuerzel must
    // lead, and patterns such as ";12012;" need a field on either side of the number.
    const QStringList felder{"Kuerzel", "SchuelerNr", "Nachname", "Geburtsdatum", "KennungsText",
                             "HJ1",     "HJ2",        "HJ3",      "HJ4",          "Leistung3Leer"};
};

TEST_F(KursListe, EqualsTheGoldenFileWithItsTopics)
{
    auto r = report();
    golden(QStringLiteral("kursliste_alle.txt"), liste(*r, {1, 2, 3, 4}));
    // While the master link is on, T holds only the topics of the list's current course. It is
    // switched off to print the topics of all courses and on again for the check that follows.
    r->T().setMasterEnabled(false);
    golden(QStringLiteral("kursliste_themen.txt"), anzeige(r->T(), {"Kuerzel", "Thema1", "Thema2", "Thema3", "Thema4"}));
    r->T().setMasterEnabled(true);
    // T follows the list's course
    r->Abfrage().first();
    // Moving on from the first row makes the check stronger, as T has to move along and not merely
    // start in the right place.
    r->Abfrage().next();
    EXPECT_EQ(r->T().value(QStringLiteral("Kuerzel")).toString(), r->Abfrage().value(QStringLiteral("Kuerzel")).toString());
}

TEST_F(KursListe, HalfYearsExamSubjectsAndFilter)
{
    exec(QStringLiteral("UPDATE sld SET Von = 3, Bis = 4 WHERE SchuelerNr = '12012' AND Kurs = 'po2'"));
    auto r = report();
    // Takes the rows of one course and looks for the number between its separators, so a longer
    // number containing the same digits cannot match.
    const auto hat = [](const QStringList& z, const char* kurs, const char* nr) {
        return !mit(z, QString::fromLatin1(kurs)).filter(u';' + QString::fromLatin1(nr) + u';').isEmpty();
    };
    // With Von = 3 and Bis = 4 the pupil belongs to po2 in half-years 3 and 4 only, so a list for
    // 1 and 2 must leave the row out and a list for 3 must have it.
    EXPECT_FALSE(hat(liste(*r, {1, 2}), "po2", "12012"));
    EXPECT_TRUE(hat(liste(*r, {3}), "po2", "12012"));
    // no exam subject in the course's subject: only with "anderen Kursen"
    const QStringList alle = liste(*r, {1, 2, 3, 4});
    // Without such rows in the full list, their absence from the narrowed list would prove
    // nothing.
    ASSERT_FALSE(alle.filter(QStringLiteral(";--;")).isEmpty());
    QSet<int> ohneAndere = alleKennungen;
    ohneAndere.remove(PGK);
    ohneAndere.remove(pkOhne);
    const QStringList pf = liste(*r, {1, 2, 3, 4}, ohneAndere);
    EXPECT_TRUE(pf.filter(QStringLiteral(";--;")).isEmpty());
    // An empty list would also pass the check above, so rows with an exam subject must remain.
    EXPECT_FALSE(pf.isEmpty());
    // one course, and the active filter
    EXPECT_FALSE(liste(*r, {1, 2, 3, 4}, alleKennungen, QStringLiteral("en1")).isEmpty());
    // Equal sizes mean that every row belongs to en1. The check before it rules out two empty
    // lists.
    EXPECT_EQ(mit(liste(*r, {1, 2, 3, 4}, alleKennungen, QStringLiteral("en1")), QStringLiteral("en1")).size(),
              liste(*r, {1, 2, 3, 4}, alleKennungen, QStringLiteral("en1")).size());
    // The report already exists at this point. The condition is built again for the next list, so
    // 12012 disappears without a new report.
    ctx.filterGesetzt = true;
    ctx.filter.removeAll(QStringLiteral("12012"));
    EXPECT_TRUE(liste(*r, {1, 2, 3, 4}).filter(QStringLiteral(";12012;")).isEmpty());
    QVariant v;
    ASSERT_TRUE(r->GetValue(QStringLiteral("kursthemen"), v));
    EXPECT_TRUE(v.toBool());
}

TEST_F(KursListe, TwoValencesOfOneHalfYearAreJoined)
{
    const QString id = text(QStringLiteral("SELECT ID FROM kurse WHERE Kuerzel = 'DE1'"));
    exec(QStringLiteral("DELETE FROM valenzen WHERE KursID = ?"), {id});
    // The number in ThemaText1 and ThemaText2 is the half-year itself and does not count from
    // Anfang. The EN entry runs from 2 to 3, yet its ThemaText2 belongs to half-year 2, where it
    // meets 'Drama'. Half-year 3 is covered but has no text, so Thema3 stays empty.
    exec(QStringLiteral("INSERT INTO valenzen (KursID, Fach, Anfang, Ende, ThemaText1, ThemaText2) VALUES "
                        "(?, 'DE', 1, 2, 'Lyrik', 'Drama'), (?, 'EN', 2, 3, NULL, 'Theater')"),
         {id, id});
    auto r = report();
    r->Vorbereiten({}, {1, 2, 3, 4}, {}, true, TKursListeReport::nachKurskuerzel, wf, ka, alleKennungen);
    // With the link on, locate() would search only the topics of the list's current course.
    r->T().setMasterEnabled(false);
    ASSERT_TRUE(r->T().locate(QStringLiteral("Kuerzel"), QStringLiteral("DE1")));
    EXPECT_EQ(r->T().value(QStringLiteral("Thema1")).toString(), QStringLiteral("Lyrik"));
    const QString zwei = r->T().value(QStringLiteral("Thema2")).toString();
    // The order of the two joined topics is not part of the contract, so both are accepted.
    EXPECT_TRUE(zwei == QStringLiteral("Drama / Theater") || zwei == QStringLiteral("Theater / Drama")) << zwei.toStdString();
    EXPECT_EQ(r->T().value(QStringLiteral("Thema3")).toString(), QString());
}

// Adds nothing to its base and serves to group the tests under a name of their own.
class WahlMitteil : public KurslistenTest {};

TEST_F(WahlMitteil, HalfYearTermsAndCreditedSubjects)
{
    // A course counts for half-year n when Von <= n <= Bis, and the terms are joined with OR. The
    // spaces belong to the compared text.
    EXPECT_EQ(TWahlMitteilReport::SemFilter({1, 3}, false),
              QStringLiteral(" ((sld.Von <= 1) AND (sld.Bis >= 1)) OR  ((sld.Von <= 3) AND (sld.Bis >= 3)) "));
    // With the flag set, half-year 3 yields no term, so {2, 3} leaves only the one for 2.
    EXPECT_EQ(TWahlMitteilReport::SemFilter({2, 3}, true), QStringLiteral(" ((sld.Von <= 2) AND (sld.Bis >= 2)) "));
    // The NULL in PVFach2 must leave no gap in the text: "(PH, LA)" has two entries and no empty
    // one.
    exec(QStringLiteral("UPDATE sld SET PVFach1 = 'PH', PVFach2 = NULL WHERE SchuelerNr = '12012' AND Kurs = 'la1'"));
    TWahlMitteilReport r(ctx.db, filterBedingung());
    // one pupil is bound and ignores the active filter
    ctx.filterGesetzt = true;
    ctx.filter.removeAll(QStringLiteral("12012"));
    TAbiQuery& q = r.Vorbereiten(QStringLiteral("12012"), false, true, true, {}, wf, ka, {1, 2, 3, 4});
    ASSERT_GT(q.recordCount(), 0);
    ASSERT_TRUE(q.locate(QStringLiteral("Kuerzel"), QStringLiteral("la1")));
    EXPECT_EQ(q.value(QStringLiteral("PVInfo")).toString(), QStringLiteral("(PH, LA)"));
    EXPECT_EQ(q.value(QStringLiteral("Zeitraum")).toString(), QStringLiteral("1 - 2"));
    ASSERT_TRUE(q.locate(QStringLiteral("Kuerzel"), QStringLiteral("en1")));
    EXPECT_EQ(q.value(QStringLiteral("PVInfo")).toString(), QString());
    for (q.first(); !q.eof(); q.next())
        EXPECT_EQ(q.value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12012"));
    // Without a pupil number the same report obeys the filter again, and 12012 is gone.
    EXPECT_EQ(anzeige(r.Vorbereiten({}, false, true, true, {}, wf, ka, {1, 2, 3, 4}), {"SchuelerNr"})
                  .filter(QStringLiteral("12012"))
                  .size(),
              0);
    QVariant v;
    ASSERT_TRUE(r.GetValue(QStringLiteral("Titel"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("Kursverteilung"));
    // An info text of blanks only is reported as empty. The title is asked for as "Titel" above
    // and "titel" here, so GetValue() must ignore case.
    r.Vorbereiten(QStringLiteral("12012"), true, false, true, QStringLiteral("  "), wf, ka, {1});
    ASSERT_TRUE(r.GetValue(QStringLiteral("titel"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("Kursverteilung (Phase)"));
    ASSERT_TRUE(r.GetValue(QStringLiteral("LehrerAnzeigen"), v));
    EXPECT_FALSE(v.toBool());
    ASSERT_TRUE(r.GetValue(QStringLiteral("InfoText"), v));
    EXPECT_EQ(v.toString(), QString());
}

TEST_F(WahlMitteil, EqualsTheGoldenFile)
{
    TWahlMitteilReport r(ctx.db, filterBedingung());
    golden(QStringLiteral("wahlmitteil_qphase.txt"),
           anzeige(r.Vorbereiten({}, false, true, true, {}, wf, ka, {1, 3}),
                   {"SchuelerNr", "KomplettName", "FachText", "Zeitraum", "Kuerzel", "LehrerName", "TutorName",
                    "Stunden1", "Stunden3", "PVInfo", "Geburtsdatum"}));
}

TEST_F(WahlMitteil, ChoiceOverviewForTheThirdHalfYear)
{
    // Without the flag, counting starts at 12.1 and two half-years make a year: 2 gives 12.2 and 3
    // gives 13.1. With the flag it starts at 11.1.
    EXPECT_EQ(TWahlUebersReport::Wofuer(false, 3), QStringLiteral("13.1"));
    EXPECT_EQ(TWahlUebersReport::Wofuer(false, 2), QStringLiteral("12.2"));
    EXPECT_EQ(TWahlUebersReport::Wofuer(true, 1), QStringLiteral("11.1"));
    TWahlUebersReport r(ctx.db, filterBedingung());
    golden(QStringLiteral("wahluebers_sem3.txt"),
           anzeige(r.Vorbereiten(false, 3, {kaFachpraxis}, {wfSportTheorie}), {"SchuelerNr", "Nachname", "DarstellFach", "Typ"}));
    QVariant v;
    ASSERT_TRUE(r.GetValue(QStringLiteral("Wofuer"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("13.1"));
    ASSERT_TRUE(r.GetValue(QStringLiteral("Elfer"), v));
    EXPECT_FALSE(v.toBool());
}

class Themen : public KurslistenTest {
protected:
    // The rows start with the pupil's number and carry the course between separators, which the
    // filters below rely on. Half-years without a matching valence go to `fb` instead of the
    // result.
    QStringList tb(TSchuelerThemenReport& r, TSchuelerThemenReport::Filter f, const QString& nr, TFehlerSammler& fb)
    {
        return anzeige(r.Vorbereiten(f, nr, nullptr, &fb), {"SchuelerNr", "Name", "Kurs", "Semester", "Thema"});
    }
    static QStringList fehler(const TFehlerSammler& fb)
    {
        QStringList out;
        for (const QStringList& z : fb.zeilen)
            out << z.join(u';');
        return out;
    }
};

TEST_F(Themen, MissingValencesAreListedAndTheIndexEqualsTheScan)
{
    const QString id = text(QStringLiteral("SELECT ID FROM kurse WHERE Kuerzel = 'en1'"));
    exec(QStringLiteral("DELETE FROM valenzen WHERE KursID = ?"), {id});
    // en1 now has one entry for half-years 1 and 2, so 3 and 4 must turn up as errors.
    exec(QStringLiteral("INSERT INTO valenzen (KursID, Fach, Anfang, Ende, ThemaText1, ThemaText2) VALUES "
                        "(?, 'EN', 1, 2, 'Shakespeare', 'Film')"),
         {id});
    TSchuelerThemenReport r(ctx.db, filterBedingung());
    TFehlerSammler fb;
    const QStringList zeilen = tb(r, TSchuelerThemenReport::einSchueler, QStringLiteral("12012"), fb);
    // The pupil's name is taken from the first row instead of being written out. On an empty list
    // value(0) gives an empty string, so the comparison fails without a crash.
    EXPECT_EQ(zeilen.filter(QStringLiteral(";en1;")),
              (QStringList{"12012;" + zeilen.value(0).section(u';', 1, 1) + ";en1;1;Shakespeare",
                           "12012;" + zeilen.value(0).section(u';', 1, 1) + ";en1;2;Film"}));
    EXPECT_EQ(fb.titel, QStringLiteral("Erstellen der Themenübersicht"));
    EXPECT_EQ(fb.spalten, (QStringList{"Schüler-Nr", "Name", "Kurs", "Sem.", "Fehler"}));
    const QStringList en = fehler(fb).filter(QStringLiteral(";en1;"));
    // Fatal, because the next lines index both entries.
    ASSERT_EQ(en.size(), 2);
    EXPECT_TRUE(en[0].endsWith(QStringLiteral(";en1;3;Ein passender Valenzen-Eintrag konnte nicht gefunden werden.")));
    EXPECT_TRUE(en[1].contains(QStringLiteral(";en1;4;")));
    EXPECT_TRUE(fb.angezeigt);

    // every pupil: the index gives what the locate and scan gives
    TFehlerSammler a, b;
    // Each run gets its own collector, so the error lists can be compared as well as the rows.
    const QStringList mitIndex = tb(r, TSchuelerThemenReport::alleSchueler, {}, a);
    // Literal stays set from here on, so the query for admitted pupils further down takes this
    // path too.
    r.Literal = true;
    const QStringList literal = tb(r, TSchuelerThemenReport::alleSchueler, {}, b);
    EXPECT_EQ(mitIndex, literal);
    EXPECT_EQ(fehler(a), fehler(b));
    // The "--" line separates topic rows from error rows, so one golden file fixes both.
    golden(QStringLiteral("themen_alle.txt"), mitIndex + QStringList{"--"} + fehler(a));
    // only admitted pupils
    exec(QStringLiteral("UPDATE schueler SET Zugelassen = (SchuelerNr = '12029')"));
    TFehlerSammler c;
    const QStringList zugelassen = tb(r, TSchuelerThemenReport::zugelasseneSchueler, {}, c);
    // Two sizes of zero would also be equal below, so there must be at least one row.
    ASSERT_FALSE(zugelassen.isEmpty());
    EXPECT_EQ(zugelassen.filter(QRegularExpression(QStringLiteral("^12029;"))).size(), zugelassen.size());
}

class Leistungen : public KurslistenTest {};

TEST_F(Leistungen, SortedByNameIgnoresTheTutorAndEqualsTheGoldenFile)
{
    // Whichever tutor comes first will do, since the expected number of pupils is counted in the
    // database for the same one.
    const QString tutor = text(QStringLiteral("SELECT Tutor FROM schueler WHERE Tutor IS NOT NULL LIMIT 1"));
    const int mitTutor = number(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Tutor = ?"), {tutor});
    TLeistungsUebersReport r(ctx.db, filterBedingung());
    // A tutor is passed on purpose: sorted by name, the report must still deliver all pupils. The
    // same tutor sorted by tutor limits the list to that tutor's pupils.
    r.Vorbereiten(TLeistungsUebersReport::nachSchuelername, tutor, {}, wf, ka);
    EXPECT_EQ(r.SchuelerAbfrage().recordCount(), number(QStringLiteral("SELECT COUNT(*) FROM schueler")));
    r.Vorbereiten(TLeistungsUebersReport::nachTutor, tutor, QStringLiteral("Info"), wf, ka);
    EXPECT_EQ(r.SchuelerAbfrage().recordCount(), mitTutor);
    QVariant v;
    ASSERT_TRUE(r.GetValue(QStringLiteral("infotext"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("Info"));

    // Sorting by tutor with none named, for the golden file over the whole year group.
    r.Vorbereiten(TLeistungsUebersReport::nachTutor, {}, {}, wf, ka);
    QStringList zeilen;
    TAbiQuery& s = r.SchuelerAbfrage();
    // PFAbfrage() and SLDAbfrage() follow the pupil the outer query stands on, so they have to be
    // read inside the loop. Each pupil gives a heading line, then the exam subjects, then the
    // courses.
    for (s.first(); !s.eof(); s.next()) {
        zeilen << s.value(QStringLiteral("Tutor")).toString() + u';' + s.value(QStringLiteral("SchuelerNr")).toString()
                + u';' + s.fieldByName(QStringLiteral("Geburtsdatum")).displayText();
        zeilen += anzeige(r.PFAbfrage(), {"Kennung", "NAME"});
        zeilen += anzeige(r.SLDAbfrage(), {"Name", "Kurs", "HJ1", "HJ2", "HJ3", "HJ4"});
    }
    golden(QStringLiteral("leistungsuebers_tutor.txt"), zeilen);
}

} // namespace
} // namespace orvik::testing
