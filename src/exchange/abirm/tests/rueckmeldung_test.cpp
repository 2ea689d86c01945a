/*
 * Checks the Abitur return file from database rows to the bytes on disk. Tests that need special
 * data first change rows through sql, then erzeuge aggregates them, builds the document, saves it
 * and returns the saved text, so the expectations cover the writer's exact output as well as the
 * figures. The aggregation has to run after the SQL changes, otherwise they would not show up in
 * the file. One test calls the building steps itself because it needs saving to fail, and the last
 * one checks two static conversions without any database.
 */
#include "abidatafixture.h"
#include "exchange/abirm/rueckmeldung.h"
#include "exchange/abirm/zabirmxml.h"
#include "testsupport/externaltool.h"
#include "platform/util/exception.h"
#include "platform/xml/validatexml.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

const QString RueckmeldungXsd = QStringLiteral(ORVIK_ZABIRM_XSD);

class RueckmeldungTest : public AbiDataTest {
protected:
    // A fatal assertion or a skip in the base class only leaves the base SetUp, not this one.
    // Without the check the code below would go on with a fixture that is only half set up.
    void SetUp() override
    {
        AbiDataTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        TDNotenGruppen::ErzeugeTabelle(gruppen);
        ASSERT_TRUE(dir.isValid());
    }
    // Reads the text back from the saved file instead of serialising the document in memory, so
    // encoding, indentation and the XML declaration are under test too. The file stays in dir,
    // where tests validate it again by name.
    QString erzeuge(int schulart = 0)
    {
        aggregation.Fuelle(daten);
        XmlDocument doc;
        TRueckmeldung::Erzeuge(doc, daten, gruppen, db, QStringLiteral("12345"), schulart);
        const QString datei = dir.filePath(QStringLiteral("Rueckmld.xml"));
        TRueckmeldung::Speichere(doc, datei);
        return QString::fromUtf8(dateiInhalt(datei));
    }
    // Returns the first stretch from von up to and including bis, or an empty string when either
    // is missing. The search for bis starts at von, so an earlier bis is not picked up.
    static QString zwischen(const QString& text, const QString& von, const QString& bis)
    {
        const int a = text.indexOf(von);
        const int b = text.indexOf(bis, a);
        return a < 0 || b < 0 ? QString() : text.mid(a, b + bis.size() - a);
    }
    MemoryTable gruppen;
    QTemporaryDir dir;
};

// Covers the full file with data in each optional block. Six pupils get points of 800, 700, 650,
// 650, 600 and 500, so the third place has to be decided between two equal scores.
TEST_F(RueckmeldungTest, ElementOrderCountersBestThreeAndValidAgainstTheSchema)
{
    sql(QStringLiteral("UPDATE schueler SET Ueberprueft = 1 WHERE SchuelerNr = '%1'").arg(nr[2]));
    const struct {
        int i;
        int punkte;
        const char* nachname;
    } beste[] = {{0, 800, "O'Neill-Smith"}, {1, 700, "Berg"}, {2, 650, "Zander"}, {3, 650, "Abel"}, {4, 600, "Cramer"}, {6, 500, "Dorn"}};
    // The apostrophe in O'Neill-Smith is doubled because it would otherwise end the SQL literal.
    // The last arg call fills %2 and %3 in one pass, so text inside a name is not taken for a
    // placeholder.
    for (const auto& b : beste)
        sql(QStringLiteral("UPDATE schueler SET GesamtPunkte = %1, Nachname = '%2' WHERE SchuelerNr = '%3'")
                .arg(b.punkte)
                .arg(QString::fromUtf8(b.nachname).replace(QLatin1String("'"), QLatin1String("''")), nr[b.i]));
    // Each value carries characters that the export drops, such as dots, quotes, brackets, the
    // slash and the section sign, next to hyphens and spaces that it keeps. The dot in the postal
    // code stays, as the check on plz below shows.
    sql(QStringLiteral("UPDATE schueler SET Vorname = 'Anna.', Strasse = 'Haupt-Str. 5 \"a\"', PLZ = '01.234', "
                       "Wohnort = 'Bad (Ems)/Lahn §1' WHERE SchuelerNr = '%1'").arg(nr[0]));
    // Two pupils with PO and one with DE. The file is expected to list DE first with 1, then PO
    // under the code POWI with 2.
    sql(QStringLiteral("UPDATE schueler SET BesondLL = 1, BLLFach = 'PO' WHERE SchuelerNr IN ('%1', '%2')").arg(nr[0], nr[5]));
    sql(QStringLiteral("UPDATE schueler SET BesondLL = 1, BLLFach = 'DE' WHERE SchuelerNr = '%1'").arg(nr[3]));
    // The empty value after 9.0 is the score before the Abitur. It must lead to a missing
    // punkte_vorabi attribute, not to a zero. The next row has that score, 8.0, and leaves its
    // first column empty instead, yet still has to appear as a group.
    fuegeAn(gruppen, {QStringLiteral("PO-1"), QStringLiteral("Gruppe 1"), QStringLiteral("PO"), QStringLiteral("P5"), 2, 1, 1,
                      9.0, {}, 10.0, 11.0, 9.0});
    fuegeAn(gruppen, {{}, QStringLiteral("Gruppe 1"), QStringLiteral("DE"), QStringLiteral("P1/P2/P3"), 2, 1, 1, 9.0, 8.0, 10.0,
                      11.0, 9.0});
    const QString text = erzeuge(3);

    XmlDocument doc;
    // Also loads the file into doc, which the walk over the root's children below relies on.
    ASSERT_NO_THROW(ValidateXMLAgainstSchema(doc, dir.filePath(QStringLiteral("Rueckmld.xml")), RueckmeldungXsd));
    // Only the owner may read or write the file, which holds names and addresses of pupils.
    EXPECT_EQ(fileMode(dir.filePath(QStringLiteral("Rueckmld.xml"))), 0600);
    // A second validation in a separate process. A missing xmllint counts as a failure here, while
    // the test with the negative counter merely skips its last check.
    const ToolRun lint = runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                                              RueckmeldungXsd, dir.filePath(QStringLiteral("Rueckmld.xml"))});
    if (lint.found)
        EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
    else
        ADD_FAILURE() << "xmllint is missing (libxml2-utils)";
    // Indentation puts text nodes between the elements, so only element nodes are collected.
    // Joining the names checks order and number in one comparison, including one gruppe for each
    // row added above.
    QStringList kinder;
    for (xmlNodePtr n = xmlDocGetRootElement(doc.raw())->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            kinder << fromXml(n->name);
    EXPECT_EQ(kinder.join(u' '), QStringLiteral("schulnummer schulart durchschnittsnote bestanden nichtbestanden zugelassen "
                                                "teilgenommen geburtsjahrgaenge besonderelernleistung zensurenspiegel "
                                                "gruppe gruppe besteteilnehmer"));
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(mitHost(
        "<?xml version=\"1.0\"?>\n<rueckmeldung xmlns=\"https://@HOST@/ZAbiRM\" xmlns:xpath=\"http://www.w3.org/TR/xpath\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"http://@HOST@/ZAbiRM zabirm.xsd\" "
        "version=\"1.0\">\n  <schulnummer>12345</schulnummer>\n  <schulart>FachGYM</schulart>\n"
        "  <durchschnittsnote>1.458000</durchschnittsnote>\n"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("  <bestanden>\n    <auslGesamt>1</auslGesamt>\n    <auslWeiblich>1</auslWeiblich>\n"
                                             "    <gesamt>5</gesamt>\n    <weiblich>2</weiblich>\n  </bestanden>\n"
                                             "  <nichtbestanden>\n    <auslGesamt>0</auslGesamt>\n    <auslWeiblich>0</auslWeiblich>\n"
                                             "    <gesamt>0</gesamt>\n    <weiblich>0</weiblich>\n  </nichtbestanden>\n")))
        << text.toStdString();
    // Birth years appear in a two-digit form in which 2004 becomes 94. The conversion happens on
    // writing only, so the aggregated entry still has to say 2004.
    EXPECT_TRUE(text.contains(QStringLiteral("<geburtsjahrgang jahrgang=\"90\">0</geburtsjahrgang>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<geburtsjahrgang jahrgang=\"94\">1</geburtsjahrgang>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<geburtsjahrgang jahrgang=\"99\">1</geburtsjahrgang>")));
    EXPECT_EQ(daten.FJahrgangsAnzahlen[4].Jahrgang(), 2004) << "the entry keeps the true year";
    EXPECT_EQ(zwischen(text, QStringLiteral("<besonderelernleistung>"), QStringLiteral("</besonderelernleistung>")),
              QStringLiteral("<besonderelernleistung>\n    <bllitem fachkuerzel=\"DE\" anzahl=\"1\"/>\n"
                             "    <bllitem fachkuerzel=\"POWI\" anzahl=\"2\"/>\n  </besonderelernleistung>"));
    // The grades run from 1.0 to 4.0 in steps of 0.1, which makes 31 entries. Grades that nobody
    // reached are written with 0 instead of being left out.
    EXPECT_TRUE(text.contains(QStringLiteral("<prueflinge zensur=\"1.0\" anzahl=\"1\"/>\n    <prueflinge zensur=\"1.1\" anzahl=\"0\"/>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<prueflinge zensur=\"2.3\" anzahl=\"1\"/>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<prueflinge zensur=\"4.0\" anzahl=\"1\"/>\n  </zensurenspiegel>")));
    EXPECT_EQ(text.count(QStringLiteral("<prueflinge ")), 31);
    EXPECT_TRUE(text.contains(QStringLiteral("<gruppe name=\"Gruppe 1\" fach=\"POWI\" kurs=\"P5\" schueler=\"2\" schueler_w=\"1\" "
                                             "schueler_m=\"1\" punkte_quali=\"9.0\" punkte_abi=\"10.0\" punkte_abi_w=\"11.0\" "
                                             "punkte_abi_m=\"9.0\"/>")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<gruppe name=\"Gruppe 1\" fach=\"DE\" kurs=\"P1/P2/P3\" schueler=\"2\" schueler_w=\"1\" "
                                             "schueler_m=\"1\" punkte_vorabi=\"8.0\" punkte_quali=\"9.0\"")));
    EXPECT_EQ(text.count(QStringLiteral("<teilnehmer>")), 3);
    // The first participant is the one with 800 points, whose name and address were filled with
    // special characters above. Removed characters leave no space behind, so "(Ems)/Lahn" becomes
    // "EmsLahn".
    const QString erster = zwischen(text, QStringLiteral("<teilnehmer>"), QStringLiteral("</teilnehmer>"));
    EXPECT_TRUE(erster.contains(QStringLiteral("<nachname>ONeill-Smith</nachname>"))) << erster.toStdString();
    EXPECT_TRUE(erster.contains(QStringLiteral("<vorname>Anna</vorname>")));
    EXPECT_TRUE(erster.contains(QStringLiteral("<strasse>Haupt-Str 5 a</strasse>")));
    EXPECT_TRUE(erster.contains(QStringLiteral("<plz>01.234</plz>")));
    EXPECT_TRUE(erster.contains(QStringLiteral("<ort>Bad EmsLahn 1</ort>"))) << erster.toStdString();
    EXPECT_TRUE(erster.contains(QStringLiteral("<zensur>2.3</zensur>\n      <punkte>800</punkte>"))) << erster.toStdString();
    // of the tie at places three and four the surname that sorts first
    EXPECT_TRUE(text.contains(QStringLiteral("<nachname>Abel</nachname>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<nachname>Zander</nachname>")));
}

// With no pupil passed there is no average, so the element is marked nil instead of showing 0. The
// grade and birth year lists keep all their entries at zero, while the blocks for best
// participants, special achievements and groups disappear entirely.
TEST_F(RueckmeldungTest, NobodyPassedGivesNilAverageAndZeroCounters)
{
    sql(QStringLiteral("UPDATE schueler SET Ueberprueft = 0"));
    const QString text = erzeuge();
    EXPECT_TRUE(text.contains(QStringLiteral("<schulart>Gym</schulart>\n  <durchschnittsnote xsi:nil=\"true\"/>")))
        << text.toStdString();
    // An item for a special achievement would match this pattern too, but that block is absent, so
    // the 31 hits all come from the grade list.
    EXPECT_EQ(text.count(QStringLiteral("anzahl=\"0\"/>")), 31);
    EXPECT_EQ(text.count(QStringLiteral("\">0</geburtsjahrgang>")), 10);
    EXPECT_FALSE(text.contains(QStringLiteral("besteteilnehmer")));
    EXPECT_FALSE(text.contains(QStringLiteral("besonderelernleistung")));
    EXPECT_FALSE(text.contains(QStringLiteral("<gruppe")));
}

// The failed count is the number who took part minus the number who passed. It must come out as -1
// and not be raised to 0.
TEST_F(RueckmeldungTest, ANegativeCounterIsWrittenAsItIs)
{
    // the fixture's girl who passed without an exam result, with everyone else
    // who took part passing: one pupil more passed than took part
    sql(QStringLiteral("UPDATE schueler SET Ueberprueft = 1 WHERE SchuelerNr = '%1'").arg(nr[2]));
    sql(QStringLiteral("DELETE FROM pkurse WHERE SchuelerNr = '%1'").arg(nr[5]));
    const QString text = erzeuge();
    EXPECT_TRUE(text.contains(QStringLiteral("  <nichtbestanden>\n    <auslGesamt>0</auslGesamt>\n    <auslWeiblich>0</auslWeiblich>\n"
                                             "    <gesamt>-1</gesamt>\n    <weiblich>-1</weiblich>\n  </nichtbestanden>\n")))
        << text.toStdString();
    // Called without a schema, so this only shows that the file is well-formed XML.
    const ToolRun lint = runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), dir.filePath(QStringLiteral("Rueckmld.xml"))});
    if (!lint.found)
        GTEST_SKIP() << "xmllint is missing (libxml2-utils)";
    EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
}

// Saving must either replace the file completely or leave it alone. The old content "alt" shows
// whether it was touched.
TEST_F(RueckmeldungTest, AFailedWriteNamesTheFileAndLeavesTheOldOne)
{
    const QString datei = dir.filePath(QStringLiteral("Rueckmld.xml"));
    schreibeDatei(datei, "alt");
    aggregation.Fuelle(daten);
    XmlDocument doc;
    TRueckmeldung::Erzeuge(doc, daten, gruppen, db, QStringLiteral("12345"), 0);
    // A read-only folder blocks creating and renaming files in it, but not overwriting an existing
    // writable one. A version of Speichere that wrote straight into the old file would therefore
    // get through and reach ADD_FAILURE.
    schreibschutz(dir.path(), true);
    try {
        TRueckmeldung::Speichere(doc, datei);
        ADD_FAILURE() << "written into a read-only folder";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden").arg(datei)))
            << e.message().toStdString();
    }
    // Write access has to come back before dir goes out of scope, since the temporary folder could
    // not be emptied otherwise. The checks in the catch block are non-fatal, so a wrong message
    // does not prevent this step.
    schreibschutz(dir.path(), false);
    EXPECT_EQ(dateiInhalt(datei), QByteArray("alt"));
    // Hidden files are listed as well, so a temporary file left behind under a dot name would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Rueckmld.xml")});
}

// Needs neither fixture nor database, as both functions are static and depend on their argument
// alone.
TEST(RueckmeldungFormat, SchoolKindsAndBirthYears)
{
    // The position in the array is the number of the school kind, and several numbers share one
    // code. Number 3, used in the first test, gives FachGYM.
    const char* codes[] = {"Gym", "FachGYM", "FachGYM", "FachGYM", "FachGYM", "IGS", "KGS", "KGS", "AbendGym", "Kolleg"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(TRueckmeldung::GetSchulartText(i), QLatin1String(codes[i])) << i;
    // The years 2000, 2004 and 2009 turn into 90, 94 and 99, while 1994, 1999 and 2010 keep their
    // last two digits. Different years can thus share a value, as 1999 and 2009 do.
    const std::pair<int, int> jahre[] = {{2004, 94}, {1999, 99}, {2010, 10}, {2000, 90}, {2009, 99}, {1994, 94}};
    for (const auto& [jahr, format] : jahre)
        EXPECT_EQ(TRueckmeldung::JahrgangImFormat(jahr), format) << jahr;
}

} // namespace
