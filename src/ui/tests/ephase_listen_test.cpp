/*
 * Checks the datasets behind the course list and the class list without printing them. Vorbereiten
 * takes the filters and returns a dataset, which zeilen turns into lines for golden files or
 * pattern checks. The course list has two modes, by course or by class and subject, and each mode
 * has its own field names. The pupil filter is asked through a callback and applies to both
 * reports.
 */
#include "ephase_fixture.h"

#include "data/abiquery.h"
#include "domain/abitypes.h"
#include "reports/klassenlistereport.h"
#include "reports/kursephlistereport.h"

#include <QRegularExpression>

namespace orvik::testing {
namespace {

// Holds the selections and field lists shared by the tests. Kuerzel comes first in both lists,
// because the tests recognise a course or class by the start of a line; the pupil number stands in
// the middle, with a ';' on either side.
class EPhaseListen : public EPhaseTest {
protected:
    std::unique_ptr<TKursEPhListeReport> kursliste()
    {
        return std::make_unique<TKursEPhListeReport>(ctx.db, [this](const QString& nr) { return imFilter(nr); });
    }
    const QSet<int> ka{kaNormal, kaFachpraxis};
    const QSet<int> wf{wfNormal, wfSportTheorie, wfWahlfach, wfWahlpflichtfach};
    const QStringList kursFelder{"Kuerzel", "LehrerNachname", "SchuelerNr", "Nachname", "Von", "Bis", "Leistung1", "Leistung2Leer"};
    const QStringList klasseFelder{"Kuerzel", "Lehrer1Nachname", "SchuelerNr", "Nachname", "Von", "Bis", "Leistung1", "Leistung2"};
};

TEST_F(EPhaseListen, CourseAndClassListsEqualTheGoldenFiles)
{
    auto r = kursliste();
    // The two course lists also differ in sort order: by course code here, by teacher name in
    // class mode below.
    golden(QStringLiteral("ephase_kursliste_alle.txt"),
           zeilen(r->Vorbereiten(false, {}, {}, TKursEPhListeReport::nachKurskuerzel, wf, ka, {1, 2}, {}), kursFelder));
    golden(QStringLiteral("ephase_kursliste_klassenverband.txt"),
           zeilen(r->Vorbereiten(true, {}, {}, TKursEPhListeReport::nachLehrername, wf, ka, {1, 2}, {}), klasseFelder));
    auto k = std::make_unique<TKlassenListeReport>(ctx.db, [this](const QString& nr) { return imFilter(nr); });
    // An empty class name means the list covers all classes.
    golden(QStringLiteral("ephase_klassenliste.txt"),
           zeilen(k->Vorbereiten({}), {"Klasse11", "SchuelerNr", "KomplettName", "Geburtsdatum"}));
}

TEST_F(EPhaseListen, CourseListFilters)
{
    const QString nr = klasse(QStringLiteral("11a")).value(0);
    // Gives one pupil two entries limited to a half-year: a course that ends in the first, and
    // class teaching in IF that exists only in the second.
    exec(QStringLiteral("UPDATE sld SET Bis = 1 WHERE SchuelerNr = ? AND Elfer = 1 AND Kurs = '1la1'"), {nr});
    exec(QStringLiteral("INSERT INTO leistg11 (SchuelerNr, Fach, Von, Bis) VALUES (?, 'IF', 2, 2)"), {nr});
    auto r = kursliste();
    struct Fall {
        const char* name;
        bool klasse;
        QString filter1, filter2;
        QSet<int> sem;
        std::function<void(const QStringList&)> pruefe;
    };
    // The separators on both sides make the search match the whole field, so a number contained in
    // a longer one does not count.
    const QString mitNr = u';' + nr + u';';
    // An entry belongs in the list if its span meets a selected half-year. The course from 1 to 1
    // is dropped for {2} and kept for {1, 2}; the IF entry from 2 to 2 is dropped for {1}.
    const QList<Fall> faelle{
        {"only the second half-year drops a choice ending in the first", false, {}, {}, {2},
         [&](const QStringList& z) { EXPECT_TRUE(z.filter(QStringLiteral("1la1;")).filter(mitNr).isEmpty()); }},
        {"both half-years keep it", false, {}, {}, {1, 2},
         [&](const QStringList& z) { EXPECT_FALSE(z.filter(QStringLiteral("1la1;")).filter(mitNr).isEmpty()); }},
        {"one course", false, QStringLiteral("1la1"), {}, {1, 2},
         [&](const QStringList& z) {
             EXPECT_FALSE(z.isEmpty());
             // As many matches as lines means that no other course slipped in. The check before it
             // rules out an empty list, for which the sizes would also be equal.
             EXPECT_EQ(z.filter(QRegularExpression(QStringLiteral("^1la1;"))).size(), z.size());
         }},
        {"an empty class prints every class", true, {}, {}, {1, 2},
         [&](const QStringList& z) {
             // Looks for the subject DE in three classes, since an empty class filter must not be
             // taken as a class without a name.
             for (const char* k : {"11a-DE;", "11b-DE;", "11c-DE;"})
                 EXPECT_FALSE(z.filter(QString::fromLatin1(k)).isEmpty()) << k;
         }},
        {"one class and subject", true, QStringLiteral("11b"), QStringLiteral("MA"), {1, 2},
         [&](const QStringList& z) {
             EXPECT_FALSE(z.isEmpty());
             EXPECT_EQ(z.filter(QRegularExpression(QStringLiteral("^11b-MA;"))).size(), z.size());
         }},
        {"class mode keeps the half-year rule", true, QStringLiteral("11a"), QStringLiteral("IF"), {1},
         [&](const QStringList& z) { EXPECT_TRUE(z.isEmpty()); }},
    };
    for (const Fall& f : faelle) {
        // Names the case in messages from the lambda, whose line number alone would not tell which
        // call failed.
        SCOPED_TRACE(f.name);
        // One report serves all cases, so each call must replace the filters of the call before.
        f.pruefe(zeilen(r->Vorbereiten(f.klasse, f.filter1, {}, TKursEPhListeReport::nachKurskuerzel, wf, ka, f.sem,
                                       f.filter2),
                        f.klasse ? klasseFelder : kursFelder));
    }
    // pupils outside the filter are left out of both kinds of list
    ctx.filter.removeAll(nr);
    // The report was created before the pupil was removed. The callback reads the current filter,
    // so preparing again is enough.
    EXPECT_TRUE(zeilen(r->Vorbereiten(false, {}, {}, TKursEPhListeReport::nachKurskuerzel, wf, ka, {1, 2}, {}), kursFelder)
                    .filter(mitNr)
                    .isEmpty());
    EXPECT_TRUE(zeilen(r->Vorbereiten(true, {}, {}, TKursEPhListeReport::nachKurskuerzel, wf, ka, {1, 2}, {}), klasseFelder)
                    .filter(mitNr)
                    .isEmpty());
}

// Checks the values the report layout asks for by name. They depend on the latest call of
// Vorbereiten.
TEST_F(EPhaseListen, CourseListReportValues)
{
    auto r = kursliste();
    QVariant v;
    struct Fall {
        bool klasse;
        QString info;
        bool kursListe;
        QString infoText;
    };
    // istkursliste is the opposite of class mode. An info text of three blanks counts as none and
    // comes back empty.
    for (const Fall& f : {Fall{false, QStringLiteral("Bitte prüfen"), true, QStringLiteral("Bitte prüfen")},
                          Fall{true, QStringLiteral("   "), false, QString()}}) {
        r->Vorbereiten(f.klasse, {}, f.info, TKursEPhListeReport::nachKurskuerzel, wf, ka, {1, 2}, {});
        ASSERT_TRUE(r->GetValue(QStringLiteral("istkursliste"), v));
        EXPECT_EQ(v.toBool(), f.kursListe);
        ASSERT_TRUE(r->GetValue(QStringLiteral("InfoText"), v));
        EXPECT_EQ(v.toString(), f.infoText);
    }
    // False tells the caller that the name is unknown to the report.
    EXPECT_FALSE(r->GetValue(QStringLiteral("Sonstwas"), v));
}

TEST_F(EPhaseListen, ClassListByClassAndFilter)
{
    auto k = std::make_unique<TKlassenListeReport>(ctx.db, [this](const QString& nr) { return imFilter(nr); });
    const QStringList a = klasse(QStringLiteral("11a"));
    ctx.filter.removeAll(a.value(0));
    QStringList eine = zeilen(k->Vorbereiten(QStringLiteral("11a")), {"SchuelerNr"});
    // The report may use an order of its own, so the numbers are sorted before they are compared
    // with the list from klasse.
    eine.sort();
    EXPECT_EQ(eine, a.mid(1));
    const QStringList alle = zeilen(k->Vorbereiten({}), {"SchuelerNr"});
    // Without a class, everyone but the one pupil removed from the filter must appear.
    EXPECT_EQ(alle.size(), number(QStringLiteral("SELECT COUNT(*) FROM schueler")) - 1);
    EXPECT_FALSE(alle.contains(a.value(0)));
}

} // namespace
} // namespace orvik::testing
