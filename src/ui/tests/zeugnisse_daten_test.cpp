/*
 * Checks the data behind the certificates against a database of the test server that holds an
 * example year group. A test changes the pupil, course or language tables by SQL and calls
 * build(), which runs TZeugnDM::BuildTable and copies its table into maps by pupil number. It then
 * compares the texts of single fields, the problems collected in fehler, or the results of two
 * ways of looking up the data. fehler belongs to the fixture and is shared by every build() of a
 * test.
 */
#include "beispieljahrgang_fixture.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"
#include "reports/zeugndm.h"

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// The certificate table of the example year group, every pupil checked.
class ZeugnisDatenTest : public BeispielJahrgangTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestServer::fromEnvironment().isConfigured()) << "certificates are tested against the test server";
        BeispielJahrgangTest::SetUp();
        // The base SetUp cannot end this function when it fails, so its success is asked for
        // before the first statement is sent.
        ASSERT_TRUE(bereit());
        sql(QStringLiteral("UPDATE `%1`.schueler SET Ueberprueft = 1"));
    }
    // QString::arg replaces every occurrence of %1, so one statement can name several tables of
    // the year group's database.
    void sql(const QString& statement) { root(statement.arg(jgDb(1612))); }
    // TB of the pupils of the filter (or the one pupil), by pupil number.
    QMap<QString, QVariantMap> build(const QString& one = {}, bool abi = true, bool referenz = false)
    {
        TZeugnDM z(dm->connectionJahrgangDB(), [this](const QString& nr) { return !ausserhalb.contains(nr); });
        // Chooses the way of looking up and must be set before BuildTable: true takes the locate
        // per row, false the maps.
        z.FLocateReferenz = referenz;
        z.BuildTable(one, abi, nullptr, fehler);
        // The values are copied out because z and its table end with this function. The map keeps
        // one row per pupil; a second row with the same number would replace the first.
        QMap<QString, QVariantMap> rows;
        TTmpTable& tb = z.TB();
        for (tb.first(); !tb.eof(); tb.next()) {
            QVariantMap m;
            for (int i = 0; i < tb.fieldCount(); ++i)
                m.insert(tb.field(i).name(), tb.field(i).value());
            rows.insert(tb.value(QStringLiteral("SchuelerNr")).toString(), m);
        }
        return rows;
    }
    TFehlerSammler fehler;
    QStringList ausserhalb;
};

TEST_F(ZeugnisDatenTest, LinesCellsMarkersAndLanguages)
{
    // Deutsch: semester 1 counts in a block, semester 2 has no grade
    sql(QStringLiteral("UPDATE `%1`.sld SET Eingebracht1 = 1, Leistung2 = NULL WHERE SchuelerNr = '12001' "
                       "AND Kurs = 'DE2'"));
    // Werte und Normen counts for Philosophie in semester 3
    sql(QStringLiteral("UPDATE `%1`.sld SET PVFach3 = 'PL' WHERE SchuelerNr = '12001' AND Kurs = 'wn1'"));
    // Adds PL as a subject this course counts for, limited to semester 3 by Anfang and Ende. The
    // grade therefore moves from the line of Werte und Normen (F13S3 is --) to the line of
    // Philosophie (F14S3 is (10)).
    sql(QStringLiteral("INSERT INTO `%1`.valenzen (KursID, Fach, Anfang, Ende, SortKey, Verwend3) "
                       "SELECT ID, 'PL', 3, 3, 'z', 4 FROM `%1`.kurse WHERE Kuerzel = 'wn1'"));
    // Kunst is a competence course in semester 1
    sql(QStringLiteral("UPDATE `%1`.valenzen v JOIN `%1`.kurse k ON k.ID = v.KursID SET v.Verwend1 = 3 "
                       "WHERE k.Kuerzel = 'ku2' AND v.Fach = 'KU'"));
    sql(QStringLiteral("UPDATE `%1`.schueler SET Latinum = 3 WHERE SchuelerNr = '12001'"));

    const QVariantMap abi = build(QStringLiteral("12001")).value(QStringLiteral("12001"));
    ASSERT_FALSE(abi.isEmpty());
    // The same pupil with abi set to false: exam subjects then carry their number, such as Deutsch
    // (P2), instead of the eA mark with the asterisk.
    const QVariantMap vorl = build(QStringLiteral("12001"), false).value(QStringLiteral("12001"));
    struct Case {
        const char *field, *abi, *vorl;
    };
    // Each case gives one field with its text for both kinds of certificate. For Deutsch,
    // Eingebracht1 = 1 gives 09 without brackets, and the removed second grade gives --. Kunst
    // takes two lines because semester 1 was made a competence course: F03 shows its grade only
    // there, F04 the one of semester 2. Lines and languages without an entry show dashes.
    const Case cases[] = {
        {"F01", "Deutsch \u201EeA\u201C *)", "Deutsch (P2)"},
        {"F01S1", "09", "09"},
        {"F01S2", "--", "--"},
        {"F01S3", "(12)", "(12)"},
        {"F02", "Englisch \u201EeA\u201C *)", "Englisch (P1)"},
        {"F03", "Kunst [K]", "Kunst [K]"},
        {"F03S1", "(12)", "(12)"},
        {"F03S2", "--", "--"},
        {"F04", "Kunst", "Kunst"},
        {"F04S2", "(12)", "(12)"},
        {"F05", "Latein", "Latein"},
        {"F07", "-----", "-----"},
        {"F07S4", "--", "--"},
        {"F11", "Geschichte", "Geschichte (P5)"},
        {"F13", "Werte und Normen", "Werte und Normen"},
        {"F13S3", "--", "--"},
        {"F14", "Philosophie", "Philosophie"},
        {"F14S3", "(10)", "(10)"},
        {"F14S1", "--", "--"},
        {"F23", "Mathematik", "Mathematik (P4)"},
        {"Sprache2", "Latein", "Latein"},
        {"Sprache2Zusatz", "Großes Latinum", "Großes Latinum"},
        {"Sprache2Von", "Klasse 6", "Klasse 6"},
        {"Sprache2Bis", "Jg. 13", "Jg. 13"},
        {"Sprache3", "-----", "-----"},
        {"Sprache3Von", "---", "---"},
        {"Wahlsprache3Von", "---", "---"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(abi.value(QLatin1String(c.field)).toString(), QString::fromUtf8(c.abi)) << c.field;
        EXPECT_EQ(vorl.value(QLatin1String(c.field)).toString(), QString::fromUtf8(c.vorl)) << c.field;
    }
    // the language boundary: Französisch up to the introductory phase
    EXPECT_EQ(build(QStringLiteral("12003")).value(QStringLiteral("12003")).value(QStringLiteral("Sprache2Bis")),
              QStringLiteral("Klasse 11"));

    // Together with the value 3 in the cases above, these cover the values 0 to 3 of Latinum; 0
    // gives an empty text rather than dashes.
    const std::pair<int, const char*> latinum[] = {{0, ""}, {1, "Kleines Latinum"}, {2, "Latinum"}};
    for (const auto& [art, text] : latinum) {
        sql(QStringLiteral("UPDATE `%1`.schueler SET Latinum = ") + QString::number(art) +
            QStringLiteral(" WHERE SchuelerNr = '12001'"));
        EXPECT_EQ(build(QStringLiteral("12001")).value(QStringLiteral("12001")).value(QStringLiteral("Sprache2Zusatz")),
                  QString::fromUtf8(text))
            << art;
    }
}

TEST_F(ZeugnisDatenTest, ProblemsOfOnePupilAndUnknownRegulations)
{
    // four lines in the other subjects for pupils with Kunst and Informatik
    sql(QStringLiteral("UPDATE `%1`.faecher SET Aufgabenfeld = 'S' WHERE Kuerzel IN ('KU', 'IF')"));
    sql(QStringLiteral("UPDATE `%1`.schueler SET Ueberprueft = 0 WHERE SchuelerNr = '12002'"));
    // a third compulsory language slot more than there are
    sql(QStringLiteral("UPDATE `%1`.sprachen SET Typ = 2, AnzeigeImZeugnis = 1 WHERE SchuelerNr = '12003'"));
    sql(QStringLiteral("INSERT INTO `%1`.sprachen (SchuelerNr, Von, Bis, Fach, Typ, AnzeigeImZeugnis) VALUES "
                       "('12003', 7, 9, 'LA', 2, 1), ('12003', 7, 9, 'LA', 2, 1), ('12003', 7, 9, 'LA', 2, 1)"));
    // Takes the pupil out through the filter function given to TZeugnDM; he may appear neither in
    // the table nor among the problems.
    ausserhalb << QStringLiteral("12004");
    const auto rows = build();
    QMap<QString, QString> probleme;
    // Keeps one message per pupil; if there were several, the last one would remain.
    for (const QStringList& z : fehler.zeilen)
        probleme.insert(z.value(0), z.value(1));
    EXPECT_EQ(probleme.value(QStringLiteral("12001")), QStringLiteral("Zu viele Kurse in Aufgabenfeld S"));
    EXPECT_EQ(probleme.value(QStringLiteral("12005")), QStringLiteral("Zu viele Kurse in Aufgabenfeld S"));
    EXPECT_FALSE(probleme.value(QStringLiteral("12003")).isEmpty()); // five compulsory languages
    // A pupil with a problem gets no row, so nobody appears in both results.
    for (const QString& nr : probleme.keys())
        EXPECT_FALSE(rows.contains(nr)) << nr.toStdString();
    EXPECT_FALSE(rows.contains(QStringLiteral("12002"))); // unchecked
    EXPECT_FALSE(rows.contains(QStringLiteral("12004"))); // outside the filter
    EXPECT_FALSE(probleme.contains(QStringLiteral("12004")));
    // Of the 44 pupils, 12002 is unchecked and 12004 is outside the filter. The other 42 must each
    // be found either in the table or among the problems, so no one is dropped silently.
    EXPECT_EQ(rows.size() + probleme.size(), 44 - 2);
    EXPECT_GT(rows.size(), 10);
    EXPECT_EQ(fehler.titel, QStringLiteral("Zeugnis-Vorbeitung"));
    EXPECT_EQ(fehler.spalten, (QStringList{QStringLiteral("Schüler-Nr."), QStringLiteral("Fehlermeldung")}));
    EXPECT_TRUE(fehler.angezeigt);
    // one chosen pupil whose check failed: an empty table
    EXPECT_TRUE(build(QStringLiteral("12002")).isEmpty());

    // The values go into the statement as SQL text, which is why the name carries its own quotes
    // and NULL does not.
    const std::pair<const char*, const char*> vogo[] = {
        {"NULL", "Der Schüler hat keine für ihn geltende VOGO"},
        {"'VOGO1999'", "Die für den Schüler geltende VOGO ist unbekannt"}};
    for (const auto& [wert, text] : vogo) {
        sql(QStringLiteral("UPDATE `%1`.schueler SET VOGO = ") + QLatin1String(wert) +
            QStringLiteral(" WHERE SchuelerNr = '12010'"));
        // Unlike too many courses, a missing or unknown VOGO of a single pupil ends the whole
        // build with an exception. ADD_FAILURE is reached only if build() returns normally.
        try {
            build();
            ADD_FAILURE() << wert;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(text));
        }
    }
}

// Builds the whole year group with both ways of looking up and demands equal tables. The data are
// changed once before and then only read, so the random values need no fixed expectations. The
// blocks become 0 to 7, and about a tenth of the grades of semester 3 are removed.
TEST_F(ZeugnisDatenTest, MapsGiveTheTableOfTheLocatePerRow)
{
    // seeded blocks, missing grades, courses counting for other subjects
    sql(QStringLiteral("UPDATE `%1`.sld SET Eingebracht1 = FLOOR(RAND(35) * 8), Eingebracht2 = FLOOR(RAND() * 8), "
                       "Eingebracht3 = FLOOR(RAND() * 8), Eingebracht4 = FLOOR(RAND() * 8), "
                       "Leistung3 = IF(RAND() < 0.1, NULL, Leistung3)"));
    // Here the course counts for Philosophie for every pupil who takes it, not just for one as in
    // the first test.
    sql(QStringLiteral("UPDATE `%1`.sld SET PVFach2 = 'PL' WHERE Kurs = 'wn1'"));
    sql(QStringLiteral("INSERT INTO `%1`.valenzen (KursID, Fach, Anfang, Ende, SortKey, Verwend2) "
                       "SELECT ID, 'PL', 2, 2, 'z', 3 FROM `%1`.kurse WHERE Kuerzel = 'wn1'"));
    for (const bool abi : {true, false}) {
        const auto schnell = build({}, abi);
        const auto referenz = build({}, abi, true);
        // All 44 pupils must have a row; otherwise two equally incomplete tables would also count
        // as equal.
        EXPECT_EQ(schnell.size(), 44);
        // The same pupils must be in both tables before the rows are compared; the loop alone
        // would not notice one that only the reference has.
        EXPECT_EQ(schnell.keys(), referenz.keys());
        for (const QString& nr : schnell.keys())
            EXPECT_EQ(schnell.value(nr), referenz.value(nr)) << nr.toStdString();
    }
}

} // namespace
} // namespace orvik::testing
