// The report filter's scripts on the KolViS test schema: golden texts per
// area, each script run with the expected rows, values bound and recorded
// as literals, the school attendance year on fixed server dates, and the
// readers' filter branch.
#include "filtertesthilfe.h"
#include "kolvisfixture.h"

#include "data/dataqueries.h"
#include "datamodel/applicationdata.h"
#include "datamodel/filter.h"
#include "datamodel/gruppe.h"
#include "datamodel/gruppenliste.h"
#include "datamodel/jahrgangsdatenliste.h"
#include "datamodel/kurseliste.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/schuelerliste.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/schulgliederungsliste.h"
#include "datamodel/schuljahr.h"
#include "datamodel/visquery.h"
#include "platform/dataset/sqltext.h"
#include "platform/settings/options.h"

#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>

namespace orvik::test {

namespace {

// Fills a small school into the test database, has TFilter build scripts from clauses and compares
// the ids the server returns with ids that follow from the fixture rows. Some tests use the member
// filter and run its script through lauf, which binds FilterWerte itself. Others put their clauses
// on ApplicationData().EigenerFilter(), point Filter to it and call SetFilterAktiv, so that the
// readers build and run the script on Read. The application data, the recording hook and the faked
// server clock outlive a test body, so TearDown resets them.
class FilterLaufTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        // Hiding is switched off in two places, in the options here and on the filter at the end
        // of SetUp, so a test meets it only where it turns it on itself.
        options->SetAbgaengerAusblenden(false);
        exec(QStringLiteral("INSERT INTO schule (Id, Name) VALUES (1, 'Gymnasium Nord')"));
        exec(QStringLiteral("INSERT INTO schuljahr (Id, Bezeichnung, Aktuell) VALUES (10, '2024/25', 1)"));
        exec(QStringLiteral("INSERT INTO schulform (Id, Bezeichnung, Kennzahl, Kuerzel) VALUES (1, 'Gymnasium', 43, 'GY')"));
        // Division -1 in year -1 and group -1 stand for no assignment. Record 24 of pupil 4 points
        // there, so joins through group and division still find a row, while counts for year 10
        // leave him out.
        exec(QStringLiteral("INSERT INTO schulgliederung (Id, SchulformId, SchuljahrId) VALUES (100, 1, 10), (101, 1, 10), (-1, 1, -1)"));
        exec(QStringLiteral("INSERT INTO gruppe (Id, SchulgliederungId, Bezeichnung) VALUES (200, 100, '11a'), (201, 101, '11b'), (-1, -1, '0')"));
        // Pupil 1 and guardian 80 share the surname Da, and 80 is also linked to pupil 4. A
        // surname condition that reached the guardian's row would show up as an extra record 24.
        exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geschlecht) VALUES (1, 'Anna', 'Da', 'w'), (2, 'Ben', 'Weg', 'm'), "
                            "(3, 'Cem', 'Auch', 'm'), (4, 'Dan', 'Ohne', 'm'), (5, 'Eli', 'Fort', 'w'), (80, 'Vera', 'Da', 'w')"));
        exec(QStringLiteral("INSERT INTO schueler (id, ErstEinschulJahr) VALUES (1, 2018), (2, 2017), (3, 0), (4, 2018), (5, 2016)"));
        // Profile 7 sits in ProfilID for record 21 and in Profil2ID for record 22, so both columns
        // have to be searched. Record 24 has no profile, and 25 with status 1 is the one leaver.
        exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status, ProfilID, Profil2ID) VALUES "
                            "(21, 1, 200, 0, 7, NULL), (22, 2, 200, 0, NULL, 7), (23, 3, 201, 0, 8, NULL), (24, 4, -1, 0, NULL, NULL), "
                            "(25, 5, 200, 1, NULL, NULL)"));
        exec(QStringLiteral("INSERT INTO ort (id, plz, name) VALUES (1, '12345', 'Nordstadt')"));
        exec(QStringLiteral("INSERT INTO adresse (id, personId, Strasse, Hauptwohnsitz, ortid) VALUES (1, 1, 'Hauptstr. 1', 1, 1), "
                            "(2, 2, 'Hauptweg 2', 1, 1), (4, 4, 'Hauptstr. 4', 1, 1), (5, 5, 'Nebenweg 5', 1, 1), (80, 80, 'Hauptstr. 9', 1, 1)"));
        exec(QStringLiteral("INSERT INTO verantwortlicher (Id, Art) VALUES (80, 1)"));
        exec(QStringLiteral("INSERT INTO schuelerverantwortlicher (Id, SchuelerId, VerantwortlicherId) VALUES (1, 1, 80), (2, 4, 80)"));
        // The contacts of pupils 1 and 3 both contain 123, but only Art 2 counts as bank details.
        // The row with Art 0 shows whether that restriction is applied.
        exec(QStringLiteral("INSERT INTO kontakt (id, personId, Art, Adresse) VALUES (1, 1, 2, 'DE123'), (2, 2, 2, 'DE999'), (3, 3, 0, '123')"));
        // Only pupil 2 gets a value of his own; for the others a condition on the attribute has to
        // fall back on the default.
        exec(QStringLiteral("INSERT INTO attributtyp (Id, Bezeichnung, Vorgabewert) VALUES (1, 'Farbe', 'blau')"));
        exec(QStringLiteral("INSERT INTO attributwert (Id, Wert, TypId, SchuelerId) VALUES (1, 'rot', 1, 2)"));
        exec(QStringLiteral("INSERT INTO kurs (Id, SchulgliederungId, Bezeichnung, Von, Bis, Niveau, OffenerKurs) VALUES "
                            "(300, 100, 'D1', 1, 2, 1, 0), (301, 101, 'AG', 1, 2, 5, 1)"));
        // Course 300 has three entries. Under the street filter only 400 remains, since of these
        // pupils only the first meets both clauses.
        exec(QStringLiteral("INSERT INTO belegung (Id, JahrgangsdatenId, KursId, Von, Bis, Niveau) VALUES (400, 21, 300, 1, 2, 1), "
                            "(401, 22, 300, 1, 2, 1), (402, 25, 300, 1, 2, 1), (403, 23, 301, 1, 2, 5)"));
        filter.SetAbgaengerAusblenden(0);
    }
    void TearDown() override
    {
        // The session clock set by serverDatum stays fixed until it is released, so this has to
        // happen while the connection is still there.
        QSqlQuery(TPersistenceManager::Instance().Database()).exec(QStringLiteral("SET timestamp = DEFAULT"));
        // The hook may refer to locals of the finished test body and must be gone before another
        // reader calls it.
        ApplicationData().FilterQuerySpeichern = nullptr;
        ApplicationData().Filter = &ApplicationData().EigenerFilter();
        ApplicationData().EigenerFilter().Clear();
        ApplicationData().SetFilterAktiv(false);
        KolvisFixture::TearDown();
    }
    // The pupil with a main street "Haupt…" whose guardian lives in a "…str…".
    void strassenFilter(TFilter& f)
    {
        f.Clear();
        // Both clauses must hold. Pupils 1 and 4 pass through guardian 80 in Hauptstr. 9, pupil 2
        // in Hauptweg 2 has no guardian, and pupil 5 fails on Nebenweg 5.
        setze(f, 0, "SchuelerStrasse", opBeginntMit, QStringLiteral("Haupt"));
        setze(f, 1, "Verantw1Strasse", opEnthaelt, QStringLiteral("str"));
    }
    // Runs a script statement by statement on the model's connection; the
    // last statement's rows as "a|b" texts.
    QStringList lauf(const QString& script, const QVariantMap& werte, const QVariantMap& params = {})
    {
        QStringList zeilen;
        // Temporary tables belong to the connection, so the final SELECT finds what earlier
        // statements made although each runs in a query of its own. A script without statements
        // gives an empty list.
        const QList<SqlText::Statement> st = SqlText::splitStatements(script);
        for (qsizetype i = 0; i < st.size(); ++i) {
            TVisQuery q(TPersistenceManager::Instance().Database(), st[i].text);
            // Each value is offered to each statement, even to an index creation that names no
            // parameter, so SetParam has to accept names the text lacks.
            for (auto it = werte.begin(); it != werte.end(); ++it)
                q.SetParam(it.key(), it.value());
            for (auto it = params.begin(); it != params.end(); ++it)
                q.SetParam(it.key(), it.value());
            if (i + 1 < st.size()) {
                q.ExecSQL();
                continue;
            }
            for (q.Open(); !q.Eof(); q.Next()) {
                QStringList z;
                for (int c = 0; c < q.FieldCount(); ++c)
                    z << q.FieldValue(c).toString();
                zeilen << z.join(QLatin1Char('|'));
            }
        }
        // Without ORDER BY the server promises no row order, so rows are compared in text order,
        // where -1 comes before 200.
        zeilen.sort();
        return zeilen;
    }
    void serverDatum(const char* datum)
    {
        // With the timestamp variable set, NOW() and CURDATE() stay at that moment for this
        // session. Noon in the session's time zone keeps the calendar day as given. A failing
        // ASSERT leaves only this helper, not the calling test.
        QSqlQuery q(TPersistenceManager::Instance().Database());
        ASSERT_TRUE(q.exec(QStringLiteral("SET timestamp = UNIX_TIMESTAMP('%1 12:00:00')").arg(QLatin1String(datum))));
    }

    TFilter filter{ffoApplication};
};

// The readers' own parameters, aimed at year 10, division 100, group 200 and course 300. One count
// script writes :Schuljahrid, so its expected rows need a binding that ignores the case of names.
const QVariantMap kParams{{QStringLiteral("SchuljahrId"), 10},      {QStringLiteral("SchulgliederungId"), 100},
                          {QStringLiteral("Id"), 200},              {QStringLiteral("KursId"), 300},
                          {QStringLiteral("MySchulgliederungId"), 100}, {QStringLiteral("MySchuljahrId"), 10}};

TEST_F(FilterLaufTest, ScriptsOfEveryAreaMatchTheirGoldenTextAndRows)
{
    strassenFilter(filter);
    // Indexed by the area's enum value, so the entries must keep the order of the enum. Entry 3
    // holds division 100, entry 4 group 200, and the last one records 21 and 24, the two that pass
    // the street filter whatever their group.
    const QStringList erwartet[] = {
        {"m|1"}, {"w|1"}, {"w|1"}, {"100|0|1"}, {"200"}, {"-1", "200"}, {"21"}, {"4"}, {"400"}, {"1"}, {"300|1", "301|"}, {"21", "24"},
    };
    for (int b = fbAnzahlSchuelerOhneGruppe; b <= fbSchuelerFotoLoeschen; ++b) {
        const QString script = filter.BuildFilterSQL(TFilterBereich(b));
        EXPECT_EQ(filter.SQLCode(), script);
        // Pupil and guardian addresses come from one table joined under two aliases, so it is
        // created and indexed once even though both clauses need it.
        EXPECT_EQ(script.count(QStringLiteral("CREATE TEMPORARY TABLE temp_adr ")), 1) << b;
        EXPECT_EQ(script.count(QStringLiteral("CREATE UNIQUE INDEX PersonId on temp_adr (PersonId)")), 1) << b;
        EXPECT_TRUE(script.contains(QStringLiteral("LEFT OUTER JOIN temp_adr a ON (a.PersonId=p.Id)"))) << b;
        EXPECT_TRUE(script.contains(QStringLiteral("LEFT OUTER JOIN temp_adr va ON (va.PersonId=vp.Id)"))) << b;
        // The search text with its wildcard travels in FilterWerte; the script holds only a
        // placeholder, fw0 for the first clause.
        EXPECT_FALSE(script.contains(QStringLiteral("Haupt%"))) << "values are parameters";
        EXPECT_TRUE(script.contains(QStringLiteral("a.Strasse LIKE :fw0"))) << b;

        // The directory macro must expand to a string literal, because it is joined with the file
        // name at compile time.
        const QString datei = QStringLiteral(ORVIK_FILTER_GOLDEN_DIR "/filter_bereich_%1.sql").arg(b);
        QString text = script;
        // The golden file is read back byte for byte and compared with plain line feeds, so a copy
        // saved with carriage returns would not match.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // With this variable set the file is written first and then read back, so the text
        // comparison only confirms the new file. The rows are still checked against the fixed
        // expectations.
        if (qEnvironmentVariableIsSet("ORVIK_GOLDEN_SCHREIBEN")) {
            QFile out(datei);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(text.toUtf8());
        }
        QFile in(datei);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << datei.toStdString();
        EXPECT_EQ(text, QString::fromUtf8(in.readAll())) << b;

        QStringList zeilen = lauf(script, filter.FilterWerte(), kParams);
        // The scripts return wide rows, so each area is cut to its telling columns. For a division
        // the first two stay and a fixed |1 is added, giving 100|0|1; for a group only the id
        // stays. Cutting may change the text order, hence the second sort.
        if (b == fbSchulgliederung || b == fbGruppe || b == fbGruppeNull) {
            for (QString& z : zeilen)
                z = z.section(QLatin1Char('|'), 0, b == fbSchulgliederung ? 1 : 0) + (b == fbSchulgliederung ? QStringLiteral("|1") : QString());
            zeilen.sort();
        } else if (b == fbJahrgangsdaten || b == fbKursJahrgangsdaten || b == fbSchuelerFotoLoeschen || b == fbSchuelerOhneGruppe) {
            for (QString& z : zeilen)
                z = z.section(QLatin1Char('|'), 0, 0);
        } else if (b == fbKursBelegungCount2) {
            // Column 1 is the course id and column 15 its number of entries. Pupil 3, the only one
            // in course 301, has no address and fails the filter, so that count is empty and the
            // row reads 301|.
            for (QString& z : zeilen)
                z = z.section(QLatin1Char('|'), 1, 1) + QLatin1Char('|') + z.section(QLatin1Char('|'), 15, 15);
        }
        EXPECT_EQ(zeilen, erwartet[b]) << b;
    }
}

TEST_F(FilterLaufTest, ConditionsSelectTheExpectedPupils)
{
    // Profile 7 matches through either column, while unequal 7 gives only 23, since the missing
    // profile of 24 doesn't count as different. A typed % is an ordinary character, and quotes and
    // backslashes stay part of the name, so those cases find nobody. The default colour gives 21,
    // 23 and 24; leaver 25 appears in no case.
    const struct {
        const char* feld;
        TOperation op;
        const char* inhalt;
        TFilterFeldTyp typ;
        // The clause slot also numbers the joins of an attribute, so slot 2 leads to the aliases
        // at2 and atw2.
        int index;
        // False adds a clause in slot 0 and joins the two with or: record 21 comes in by Da,
        // record 23 by Auch.
        bool und;
        QStringList jahrgangsdaten;
    } faelle[] = {
        {"JahrgangsdatenProfil", opGleich, "7", fftReferenz, 0, true, {"21", "22"}},
        {"JahrgangsdatenProfil", opUngleich, "7", fftReferenz, 0, true, {"23"}},
        {"SchuelerBankverbindung", opEnthaelt, "123", fftString, 0, true, {"21"}},
        {"SchuelerNachname", opBeginntMit, "%", fftString, 0, true, {}},
        {"SchuelerNachname", opGleich, "Da' OR '1'='1", fftString, 0, true, {}},
        {"SchuelerNachname", opGleich, "Da\\' OR 1=1 -- ", fftString, 0, true, {}},
        {"Attribut \"Farbe\"", opGleich, "rot", fftString, 2, true, {"22"}},
        {"Attribut \"Farbe\"", opGleich, "blau", fftString, 2, true, {"21", "23", "24"}},
        {"SchuelerZuzugsjahr", opLeer, "", fftInteger, 0, true, {"21", "22", "23", "24"}},
        {"SchuelerNachname", opGleich, "Da", fftString, 1, false, {"21", "23"}},
    };
    for (const auto& c : faelle) {
        filter.Clear();
        setze(filter, c.index, c.feld, c.op, QString::fromUtf8(c.inhalt), c.typ);
        if (!c.und) {
            filter.SetUnd(false);
            setze(filter, 0, "SchuelerNachname", opGleich, QStringLiteral("Auch"));
        }
        // This area takes no reader parameters and includes group -1, so the conditions alone
        // decide which rows come back. Its first column is the record id.
        const QString script = filter.BuildFilterSQL(fbSchuelerFotoLoeschen);
        QStringList ids = lauf(script, filter.FilterWerte());
        for (QString& z : ids)
            z = z.section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(ids, c.jahrgangsdaten) << c.feld << " " << c.inhalt;
        // the recorded text with its literals reads the same rows
        QStringList literal = lauf(FilterSQLMitWerten(script, filter.FilterWerte(), TPersistenceManager::Instance().Database().driver()), {});
        for (QString& z : literal)
            z = z.section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(literal, c.jahrgangsdaten) << c.feld << " " << c.inhalt;
        if (c.index == 2) {
            EXPECT_TRUE(script.contains(QStringLiteral("left outer join attributtyp   at2 ")));
            EXPECT_TRUE(script.contains(QStringLiteral("left outer join attributwert  atw2 on (atw2.Schuelerid = s.id and at2.id = atw2.TypID)")));
            // Without the number, two attribute clauses in one query would claim the same alias.
            EXPECT_FALSE(script.contains(QStringLiteral("attributtyp   at ")));
            EXPECT_FALSE(script.contains(QStringLiteral("Farbe"))) << "attribute names are parameters";
        }
    }
    filter.Clear();
    // With no clause set and leavers let in, record 25 joins the four active ones.
    filter.SetMitAbgaengern(true);
    const QString ohneBedingung = filter.BuildFilterSQL(fbSchuelerFotoLoeschen);
    QStringList alle = lauf(ohneBedingung, filter.FilterWerte());
    for (QString& z : alle)
        z = z.section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(alle, (QStringList{"21", "22", "23", "24", "25"}))
        << "a filter without any condition reads every row";
}

TEST_F(FilterLaufTest, SchoolAttendanceYearCountsFromAugust)
{
    // The result is the calendar year minus the year of first enrolment, plus one from 1 August
    // on. For pupils 1 and 4, enrolled in 2018, March 2024 gives 2024 - 2018 = 6 and September
    // gives 7. Pupil 2, enrolled in 2017, already has 7 in March. The cases of 31 July and 1
    // August pin the switch, and pupil 3 with year 0 matches none.
    const struct {
        const char* datum;
        const char* jahr;
        QStringList jahrgangsdaten;
    } faelle[] = {
        {"2024-03-15", "6", {"21", "24"}},
        {"2024-09-15", "7", {"21", "24"}},
        {"2024-03-15", "7", {"22"}},
        {"2024-08-01", "7", {"21", "24"}},
        {"2024-07-31", "6", {"21", "24"}},
    };
    for (const auto& c : faelle) {
        // The clock has to be set before the script is built and run, and on the connection lauf
        // uses.
        serverDatum(c.datum);
        filter.Clear();
        setze(filter, 0, "SchuelerSchulbesuchsjahr", opGleich, QString::fromLatin1(c.jahr), fftInteger);
        const QString script = filter.BuildFilterSQL(fbSchuelerFotoLoeschen);
        QStringList ids = lauf(script, filter.FilterWerte());
        for (QString& z : ids)
            z = z.section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(ids, c.jahrgangsdaten) << c.datum << " " << c.jahr;
    }
}

TEST_F(FilterLaufTest, EachScriptIsRecordedWithItsValuesAsLiterals)
{
    QList<QPair<int, QString>> aufgezeichnet;
    ApplicationData().FilterQuerySpeichern = [&](int b, const QString& sql) { aufgezeichnet << qMakePair(b, sql); };
    TFilter& f = ApplicationData().EigenerFilter();
    ApplicationData().Filter = &f;
    f.Clear();
    f.SetMitAbgaengern(true);
    setze(f, 0, "SchuelerBankverbindung", opEnthaelt, QStringLiteral("123"));
    setze(f, 1, "SchuelerNachname", opUngleich, QStringLiteral("O'Neil\\"));
    // Asking for the script calls the hook once with the values written in, while the caller gets
    // the text with placeholders and binds them itself.
    const QString script = ApplicationData().GetFilterJahrgangsdaten();
    ASSERT_EQ(aufgezeichnet.size(), 1);
    EXPECT_EQ(aufgezeichnet[0].first, int(fbJahrgangsdaten));
    EXPECT_TRUE(aufgezeichnet[0].second.contains(QStringLiteral("((  (skb.Adresse LIKE '%123%' AND skb.Adresse IS NOT NULL)  ) and ( skb.art = 2))")));
    // The value ends in a single backslash. In the literal both the quote and the backslash are
    // doubled; a single backslash would escape the closing quote and the string would run on.
    EXPECT_TRUE(aufgezeichnet[0].second.contains(QStringLiteral("p.Nachname <> 'O''Neil\\\\'"))) << aufgezeichnet[0].second.toStdString();
    EXPECT_TRUE(aufgezeichnet[0].second.contains(QStringLiteral(":Id"))) << "the reader's own parameters stay";
    EXPECT_TRUE(script.contains(QStringLiteral(":fw0")));
    // These conditions equal the static builder's text and bypass the hook, so the count stays at
    // 1.
    EXPECT_EQ(ApplicationData().GetFilterBefristeteVorgaenge_Kurs(), TFilter::BuildFilterBefristeteVorgaenge_Kurs());
    EXPECT_EQ(aufgezeichnet.size(), 1) << "the absence conditions record nothing";
}

// The filter's own readers against the readers' own SQL: with a filter
// that keeps everything they give the same objects.
TEST_F(FilterLaufTest, ActiveFilterReadersGiveTheirOwnObjects)
{
    anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
    ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
    TFilter& f = ApplicationData().EigenerFilter();
    ApplicationData().Filter = &f;
    f.SetAbgaengerAusblenden(0);
    f.Clear();
    f.SetMitAbgaengern(true);
    QList<int> bereiche;
    ApplicationData().FilterQuerySpeichern = [&](int b, const QString&) { bereiche << b; };
    // Walks from the year down to the course entries and writes one line per object, so that two
    // passes can be compared as lists, order included.
    const auto lesen = [&](bool aktiv) {
        ApplicationData().SetFilterAktiv(aktiv);
        QStringList out;
        TSchuljahr jahr;
        // An id and the state posClean are enough for a parent: its child lists are read by that
        // id, without loading the year first.
        jahr.OID() = TtiOID(10);
        jahr.SetObjectState(posClean);
        jahr.Schulgliederungen().Read();
        for (int i = 0; i < jahr.Schulgliederungen().Count(); ++i) {
            TSchulgliederung* sg = jahr.Schulgliederungen().GetItems(i);
            out << QStringLiteral("SG %1 %2").arg(sg->OID().AsString(), sg->SchulformId().AsString());
            sg->Gruppen().Read();
            for (int g = 0; g < sg->Gruppen().Count(); ++g) {
                TGruppe* gr = sg->Gruppen().GetItems(g);
                out << QStringLiteral("G %1 %2").arg(gr->OID().AsString(), gr->Bezeichnung());
                gr->Jahrgangsdaten().ReadPK();
                for (int j = 0; j < gr->Jahrgangsdaten().Count(); ++j) {
                    const auto* a = gr->Jahrgangsdaten().GetItems(j);
                    out << QStringLiteral("J %1 %2 %3").arg(a->OID().AsString()).arg(int(a->Status())).arg(a->Schueler()->Rufname());
                }
            }
            sg->Kurse().Read();
            for (int k = 0; k < sg->Kurse().Count(); ++k) {
                TKurs* kurs = sg->Kurse().GetItems(k);
                out << QStringLiteral("K %1 %2 %3").arg(kurs->OID().AsString(), kurs->Bezeichnung()).arg(kurs->Belegungszahl());
                // The course already carries a number of entries, and this reader fetches it by a
                // path of its own. Both go into the list, so both are compared.
                kurs->BelegungCount().Read();
                out << QStringLiteral("N %1").arg(kurs->BelegungCount().BelegungCount());
                kurs->BelegungsReferenzen().Read();
                for (int b = 0; b < kurs->BelegungsReferenzen().Count(); ++b)
                    out << QStringLiteral("B %1 %2").arg(kurs->BelegungsReferenzen().GetItems(b)->OID().AsString(), kurs->BelegungsReferenzen().GetItems(b)->Rufname);
            }
        }
        TSchuelerOhneZuordnungListe ohne;
        ohne.ReadPK();
        for (int i = 0; i < ohne.Count(); ++i)
            out << QStringLiteral("S %1 %2 %3").arg(ohne.GetItems(i)->OID().AsString(), ohne.GetItems(i)->Rufname()).arg(ohne.GetItems(i)->_jgdCount);
        return out;
    };
    // The unfiltered pass has to come first, because the empty list of areas proves that it built
    // no script, and the filtered pass fills that list.
    const QStringList eigene = lesen(false);
    EXPECT_TRUE(bereiche.isEmpty());
    const QStringList gefiltert = lesen(true);
    EXPECT_EQ(gefiltert, eigene);
    // Two empty passes would be equal as well, so a minimum size makes sure that something was
    // read.
    EXPECT_GT(eigene.size(), 10);
    // Areas by enum value. The list has seven kinds of lines and seven areas are expected, so a
    // reader that kept to its own SQL would be noticed here.
    for (int b : {3, 4, 6, 7, 8, 9, 10})
        EXPECT_TRUE(bereiche.contains(b)) << b;

    // a narrowing filter reaches the readers
    setze(f, 0, "SchuelerStrasse", opBeginntMit, QStringLiteral("Haupt"));
    setze(f, 1, "Verantw1Strasse", opEnthaelt, QStringLiteral("str"));
    // The clauses change on the same filter object and the next reads pick them up. Record 22
    // drops out as pupil 2 has no guardian, while pupil 4 stays among the unassigned.
    const QStringList eng = lesen(true);
    EXPECT_TRUE(eng.contains(QStringLiteral("J 21 0 Anna")));
    EXPECT_FALSE(eng.contains(QStringLiteral("J 22 0 Ben")));
    EXPECT_TRUE(eng.contains(QStringLiteral("S 4 Dan 1")));
}

TEST_F(FilterLaufTest, AFailingStatementOfTheScriptIsReported)
{
    TFilter& f = ApplicationData().EigenerFilter();
    ApplicationData().Filter = &f;
    f.Clear();
    f.SetMitAbgaengern(true);
    // a failing script statement before the SELECT
    exec(QStringLiteral("DROP TABLE ort"));
    // A condition on the place name brings in the address table, whose creation reads ort and now
    // fails.
    setze(f, 0, "SchuelerOrtsname", opGleich, QStringLiteral("Nordstadt"));
    ApplicationData().SetFilterAktiv(true);
    TSchulgliederung sg;
    sg.OID() = TtiOID(100);
    sg.SetObjectState(posClean);
    // The message has to name the statement that failed, not the SELECT after it, and the list
    // stays empty.
    const QString fehler = fehlerVon([&] { sg.Gruppen().Read(); });
    EXPECT_TRUE(fehler.contains(QStringLiteral("CREATE TEMPORARY TABLE temp_adr"))) << fehler.toStdString();
    EXPECT_EQ(sg.Gruppen().Count(), 0);
}

TEST_F(FilterLaufTest, HiddenLeaversAndSpecialNeeds)
{
    exec(QStringLiteral("INSERT INTO sonderpaed (Id, Bezeichnung) VALUES (1, 'LE'), (2, 'ES')"));
    exec(QStringLiteral("INSERT INTO jgdsonderpaed (Id, JahrgangsdatenId, SonderpaedID) VALUES (1, 21, 1), (2, 21, 2), (3, 22, 2)"));
    // Record 21 has needs 1 and 2, record 22 only 2. Unequal 2 keeps records without an entry for
    // 2, so 21 drops out despite its other need, while 23 and 24, which have no entries, stay. The
    // profile condition differs here, as missing values drop out there.
    const struct {
        TOperation op;
        const char* inhalt;
        QStringList jahrgangsdaten;
    } faelle[] = {{opGleich, "1", {"21"}}, {opUngleich, "2", {"23", "24"}}, {opEnthaelt, "1", {"21"}}, {opGleich, "9", {}}};
    for (const auto& c : faelle) {
        filter.Clear();
        setze(filter, 0, "SchuelerSonderpaedBedarf", c.op, QString::fromLatin1(c.inhalt), fftReferenz);
        const QString script = filter.BuildFilterSQL(fbSchuelerFotoLoeschen);
        EXPECT_EQ(script.count(QStringLiteral("CREATE Temporary Table TEMP_SONDERPAED")), 1);
        QStringList ids = lauf(script, filter.FilterWerte());
        for (QString& z : ids)
            z = z.section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(ids, c.jahrgangsdaten) << c.op << " " << c.inhalt;
    }

    // pupils away today and leavers drop out when hiding is on
    exec(QStringLiteral("INSERT INTO befristetervorgang (Id, Vorgang, Von, Bis, SchuelerId) VALUES "
                        "(1, 'Schüleraustausch USA', CURDATE() - INTERVAL 1 DAY, CURDATE() + INTERVAL 1 DAY, 2)"));
    filter.SetAbgaengerAusblenden(1);
    filter.Clear();
    filter.SetMitAbgaengern(true);
    const QString anzahl = filter.BuildFilterSQL(fbAnzahlSchuljahr);
    // The status condition and the subquery on p.id are in the text although leavers are let in.
    EXPECT_TRUE(anzahl.contains(QStringLiteral("ja.Status = 0 and sj.id = :Schuljahrid  and ja.status = 0 and p.id in")));
    // Pupil 3 makes up m and pupil 1 w. Pupil 2 is away, pupil 4 belongs to year -1 and pupil 5
    // has left.
    EXPECT_EQ(lauf(anzahl, filter.FilterWerte(), kParams), (QStringList{"m|1", "w|1"}));
    filter.SetMitAbgaengern(false);
    const QString gruppen = filter.BuildFilterSQL(fbGruppe);
    EXPECT_TRUE(gruppen.contains(QStringLiteral("g.id = gg.id  and p.id in ( select distinct p.id from schulgliederung sg")));
    QStringList g = lauf(gruppen, filter.FilterWerte(), kParams);
    EXPECT_EQ(g.size(), 1);
    EXPECT_TRUE(g.value(0).startsWith(QStringLiteral("200|")));
    filter.SetAbgaengerAusblenden(0);
    // With hiding off pupil 2 is back and m rises from 1 to 2. No clause is set, so there are no
    // filter values to bind.
    EXPECT_EQ(lauf(filter.BuildFilterSQL(fbAnzahlSchuljahr), {}, kParams), (QStringList{"m|2", "w|1"}));
}

TEST_F(FilterLaufTest, CorrelatedAttributeConditionsForTheVirtualReaders)
{
    // The query below has no leaver condition, so blau finds pupil 5 too. The empty check finds
    // nobody, because the default stands in where a pupil has no value.
    const struct {
        const char* inhalt;
        TOperation op;
        QStringList schueler;
    } faelle[] = {{"rot", opGleich, {"2"}}, {"blau", opGleich, {"1", "3", "4", "5"}}, {"r", opBeginntMit, {"2"}}, {"", opLeer, {}}};
    for (const auto& c : faelle) {
        filter.Clear();
        filter.SetMitAbgaengern(true);
        setze(filter, 1, "Attribut \"Farbe\"", c.op, QString::fromLatin1(c.inhalt));
        // This condition leans only on the aliases s and p, so it can follow a plain SELECT
        // without attribute joins.
        const QString bedingung = filter.GetFeldConditions(false);
        EXPECT_FALSE(bedingung.contains(QStringLiteral("Farbe")));
        EXPECT_EQ(filter.BuildFilterSQLForVirt(), QString()) << "an attribute needs no join";
        const QString sql = QStringLiteral("SELECT p.id FROM schueler s INNER JOIN person p ON (p.Id=s.Id) WHERE ") + bedingung;
        EXPECT_EQ(lauf(sql, filter.FilterWerte()), c.schueler) << c.inhalt;
    }
}

// The start-up's hook as a test sets it: each reader's script lands in the
// query store of the administration database with its values as literals.
TEST_F(FilterLaufTest, TheQueryStoreKeepsEachScriptOfTheReaders)
{
    TOptions& o = GetOptions();
    // The options object is shared, so a copy is kept and put back once the block below has ended.
    const TOptions alt = o;
    o.SetServerName(scratch->server().host);
    o.SetServerPort(scratch->server().port);
    o.SetDatabaseName(scratch->name());
    o.SetUserName(writeConnection);
    o.SetUserPassword(QStringLiteral("pw-") + writeConnection);
    o.SetFilterName(QStringLiteral("Abgänger"));
    {
        TdataQueries dq;
        ASSERT_TRUE(dq.FilterQueryExist());
        // The hook refers to dq, which ends with this block; no reader may run after it until
        // TearDown has cleared the hook.
        ApplicationData().FilterQuerySpeichern = [&](int bereich, const QString& sql) {
            const TFilterQueryData daten{bereich, sql};
            dq.SaveFilterQuery(&daten);
        };
        TFilter& f = ApplicationData().EigenerFilter();
        ApplicationData().Filter = &f;
        f.Clear();
        f.SetMitAbgaengern(true);
        setze(f, 0, "SchuelerBankverbindung", opEnthaelt, QStringLiteral("123"));
        ApplicationData().SetFilterAktiv(true);
        TSchulgliederung sg;
        sg.OID() = TtiOID(100);
        sg.SetObjectState(posClean);
        sg.Gruppen().Read();
        ASSERT_EQ(sg.Gruppen().Count(), 1);
        EXPECT_EQ(sg.Gruppen().GetItems(0)->Bezeichnung(), QStringLiteral("11a"));
    }
    o = alt;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM filterquery")).toInt(), 1);
    // The row carries the filter name from the options and area 4, the one for groups.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(FilterID, '|', FilterBereich) FROM filterquery")).toString(), QStringLiteral("Abgänger|4"));
    const QString code = scalar(QStringLiteral("SELECT SQLCode FROM filterquery")).toString();
    EXPECT_TRUE(code.contains(QStringLiteral("((  (skb.Adresse LIKE '%123%' AND skb.Adresse IS NOT NULL)  ) and ( skb.art = 2))"))) << code.toStdString();
    EXPECT_TRUE(code.contains(QStringLiteral(":SchulgliederungId")));
}

// The program's read-only account: a script without temporary tables runs,
// one that needs them fails with the server's message.
TEST_F(FilterLaufTest, OnTheReadOnlyAccountOnlyScriptsWithoutTemporaryTablesRun)
{
    useReadOnlyAccount();
    TFilter& f = ApplicationData().EigenerFilter();
    ApplicationData().Filter = &f;
    f.Clear();
    // The surname is in the person row, so this script needs no temporary table.
    setze(f, 0, "SchuelerNachname", opGleich, QStringLiteral("Da"));
    ApplicationData().SetFilterAktiv(true);
    TSchulgliederung sg;
    sg.OID() = TtiOID(100);
    sg.SetObjectState(posClean);
    sg.Gruppen().Read();
    ASSERT_EQ(sg.Gruppen().Count(), 1);
    // Slot 0 is overwritten, so the place name is now the only clause, and it needs the address
    // table that this account can't create.
    setze(f, 0, "SchuelerOrtsname", opGleich, QStringLiteral("Nordstadt"));
    TSchulgliederung zweite;
    zweite.OID() = TtiOID(100);
    zweite.SetObjectState(posClean);
    const QString fehler = fehlerVon([&] { zweite.Gruppen().Read(); });
    EXPECT_TRUE(fehler.contains(QStringLiteral("CREATE TEMPORARY TABLE temp_adr"))) << fehler.toStdString();
}

} // namespace

} // namespace orvik::test
