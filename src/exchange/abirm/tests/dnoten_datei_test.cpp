/*
 * Tests the path of the averages between a group table and dnoten.xml: saving, loading, the schema
 * check, and the checks the table makes on its own. Most tests write a file by hand, load it into
 * the fixture's table and compare the rows or the exact error text. Load reports problems in
 * different ways, and the tests keep them apart: an unsupported version goes to the message
 * callback, while a broken structure, rejected rows and a missing schema each arrive as an
 * exception. All work happens in a temporary folder, without a database.
 */
#include "abirmfixture.h"
#include "exchange/abirm/dnoten.h"
#include "exchange/abirm/dnotenxml.h"
#include "platform/xml/validatexml.h"
#include "platform/xml/xmlschemacache.h"

#include <QLocale>

using namespace orvik;
using namespace orvik::testing;

namespace {

const QString Xsd = QStringLiteral(ORVIK_DNOTEN_XSD);

// Gives each test an empty table with the group columns, a folder of its own and a list that
// collects the messages of Load.
class DNotenDatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        // German writes decimals with a comma, so number formatting that followed the locale would
        // show up in the file. The default holds for the whole process and is therefore set back
        // in TearDown.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TDNotenGruppen::ErzeugeTabelle(tabelle);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    QString datei() const { return dir.filePath(QStringLiteral("dnoten.xml")); }
    void laden()
    {
        // Load is given the folder, not the file, and finds dnoten.xml in it.
        TDNoten::Load(tabelle, dir.path(), [this](const QString& m) { meldungen << m; }, Xsd);
    }
    // Wraps the given groups in a root element; an empty version leaves the attribute out
    // altogether.
    void schreibe(const QByteArray& gruppen, const QByteArray& version = "version=\"2.2\"")
    {
        schreibeDatei(datei(), mitHost("<?xml version=\"1.0\"?>\n<dnoten xmlns=\"https://@HOST@/DNoten\" " + version +
                                       ">" + gruppen + "</dnoten>\n"));
    }
    MemoryTable tabelle;
    QTemporaryDir dir;
    QStringList meldungen;
};

TEST_F(DNotenDatei, SavesVersion22InAttributeOrderWithOneDigitAndReadsItBack)
{
    // The values test the rounding to one digit: 8.3333 becomes 8.3 and 10.25 becomes 10.3. The
    // second row has no group code and no vorabi average; the file shows the first as an empty
    // attribute and leaves the second out.
    fuegeAn(tabelle, {QStringLiteral("DE-1"), QStringLiteral("Gruppe 1"), QStringLiteral("DE"), QStringLiteral("P1/P2/P3"), 3, 2, 1,
                      8.3333, 9.0, 10.25, 11.0, 0.0});
    fuegeAn(tabelle, {{}, QStringLiteral("Gruppe 1"), QStringLiteral("EK"), QStringLiteral("P5"), 2, 0, 2, 7.5, {}, 12.0, 0.0, 12.0});
    tabelle.first();
    tabelle.next();
    // The subfolder does not exist yet, so Save has to create it.
    TDNoten::Save(tabelle, dir.filePath(QStringLiteral("jg1612")));
    EXPECT_EQ(tabelle.recNo(), 2) << "the current row is kept";
    // Compared byte for byte, which pins the attribute order, the indentation and the final line
    // break as well.
    const QByteArray erwartet = mitHost(
        "<?xml version=\"1.0\"?>\n"
        "<dnoten xmlns=\"https://@HOST@/DNoten\" xmlns:xpath=\"http://www.w3.org/TR/xpath\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://@HOST@/DNoten dnoten.xsd\" version=\"2.2\">\n"
        "  <gruppe gruppe=\"DE-1\" name=\"Gruppe 1\" fach=\"DE\" kurs=\"P1/P2/P3\" schueler=\"3\" schueler_m=\"1\" "
        "schueler_w=\"2\" punkte_vorabi=\"9.0\" punkte_quali=\"8.3\" punkte_abi=\"10.3\" punkte_abi_m=\"0.0\" "
        "punkte_abi_w=\"11.0\"/>\n"
        "  <gruppe gruppe=\"\" name=\"Gruppe 1\" fach=\"EK\" kurs=\"P5\" schueler=\"2\" schueler_m=\"2\" schueler_w=\"0\" "
        "punkte_quali=\"7.5\" punkte_abi=\"12.0\" punkte_abi_m=\"12.0\" punkte_abi_w=\"0.0\"/>\n"
        "</dnoten>\n");
    const QString gespeichert = dir.filePath(QStringLiteral("jg1612/dnoten.xml"));
    EXPECT_EQ(dateiInhalt(gespeichert), erwartet);
    XmlDocument doc;
    EXPECT_NO_THROW(ValidateXMLAgainstSchema(doc, gespeichert, Xsd));

    MemoryTable wieder;
    TDNotenGruppen::ErzeugeTabelle(wieder);
    TDNoten::Load(wieder, dir.filePath(QStringLiteral("jg1612")), {}, Xsd);
    // The rounded values come back, not the stored ones: 10.25 was saved as 10.3 and stays so.
    EXPECT_EQ(alleZeilen(wieder), (QStringList{QStringLiteral("DE-1|Gruppe 1|DE|P1/P2/P3|3|2|1|8.3|9.0|10.3|11.0|0.0"),
                                               QStringLiteral("|Gruppe 1|EK|P5|2|0|2|7.5||12.0|0.0|12.0")}));
}

TEST_F(DNotenDatei, Version20IsReadWithoutCourseAndSavedBackAs22)
{
    schreibe("<gruppe gruppe=\"alt\" name=\"G\" fach=\"MA\" kurs=\"P4\" schueler=\"1\" schueler_m=\"1\" schueler_w=\"0\" "
             "punkte_abi=\"3.5\"/>",
             "version=\"2.0\"");
    laden();
    EXPECT_TRUE(meldungen.isEmpty());
    // The group code "alt" of the older version is dropped on loading, so the first cell is empty.
    // Saving then writes the current version.
    EXPECT_EQ(alleZeilen(tabelle), QStringList{QStringLiteral("|G|MA|P4|1|0|1|||3.5||")});
    TDNoten::Save(tabelle, dir.path());
    const QByteArray neu = dateiInhalt(datei());
    EXPECT_TRUE(neu.contains("version=\"2.2\""));
    EXPECT_TRUE(neu.contains("<gruppe gruppe=\"\" name=\"G\""));
}

TEST_F(DNotenDatei, UnsupportedVersionShowsTheMessageAndLeavesTheTableEmpty)
{
    // The second round has no version attribute at all, which must be treated like an unknown
    // version.
    for (const QByteArray& version : {QByteArray("version=\"2.1\""), QByteArray()}) {
        SCOPED_TRACE(version.toStdString());
        // The list would otherwise carry the message of the first round into the second.
        meldungen.clear();
        schreibe("<gruppe name=\"G\" fach=\"MA\" kurs=\"P4\" schueler=\"1\" schueler_m=\"1\" schueler_w=\"0\"/>", version);
        laden();
        const QString v = version.isEmpty() ? QString() : QStringLiteral("2.1");
        EXPECT_EQ(meldungen, QStringList{TDNoten::VersionsMeldung(v)});
        // Spells out the start of the text, since comparing with VersionsMeldung alone would not
        // notice a change of wording. value(0) gives an empty string if no message came.
        EXPECT_TRUE(meldungen.value(0).startsWith(
            QString::fromUtf8("Die Version der Durchschnittsnoten-Datei wird nicht unterstützt (Version %1).\r").arg(v)));
        EXPECT_TRUE(tabelle.isEmpty());
    }
}

TEST_F(DNotenDatei, DuplicateAndBadRowsAreNamedAfterTheOthersAreIn)
{
    // The second row repeats the first in other letter case, the third has a course kind that does
    // not exist, and the fourth a blank subject. The valid last row shows that loading goes on
    // after an error.
    schreibe("<gruppe name=\"Gruppe 1\" fach=\"MA\" kurs=\"P4\" schueler=\"1\" schueler_m=\"1\" schueler_w=\"0\"/>"
             "<gruppe name=\"gruppe 1\" fach=\"ma\" kurs=\"P5\" schueler=\"2\" schueler_m=\"1\" schueler_w=\"1\"/>"
             "<gruppe name=\"Gruppe 2\" fach=\"MA\" kurs=\"P6\" schueler=\"2\" schueler_m=\"1\" schueler_w=\"1\"/>"
             "<gruppe name=\"Gruppe 3\" fach=\" \" kurs=\"P5\" schueler=\"2\" schueler_m=\"1\" schueler_w=\"1\"/>"
             "<gruppe name=\"Gruppe 4\" fach=\"DE\" kurs=\"P5\" schueler=\"2\" schueler_m=\"1\" schueler_w=\"1\"/>");
    try {
        laden();
        FAIL() << "no error";
    } catch (const EDNotenSyncException& e) {
        // One exception at the end names the rejected rows in file order.
        EXPECT_EQ(e.message(),
                  QString::fromUtf8("Es konnten nicht alle gespeicherten Durchschnittsnoten der Gruppen gelesen werden.\n"
                                    "Gruppe gruppe 1: Die Kombination aus Name und Fach muss eindeutig sein.\n"
                                    "Gruppe Gruppe 2: Als Kursart sind nur P1/P2/P3, P4 oder P5 erlaubt.\n"
                                    "Gruppe Gruppe 3: Feld 'Fach' muss einen Wert haben."));
    }
    // Of two rows with the same name and subject, the first one stays.
    EXPECT_EQ(alleZeilen(tabelle), (QStringList{QStringLiteral("|Gruppe 1|MA|P4|1|0|1|||||"),
                                                QStringLiteral("|Gruppe 4|DE|P5|2|1|1|||||")}));
}

TEST_F(DNotenDatei, BrokenOrInvalidFileRaisesTheStructureMessage)
{
    struct Fall {
        QByteArray inhalt;
        int zeile;
    };
    const Fall faelle[] = {
        {mitHost("<?xml version=\"1.0\"?>\n<dnoten xmlns=\"https://@HOST@/DNoten\" version=\"2.2\">\n<gruppe name=\"x\"\n"), 4},
        {mitHost("<?xml version=\"1.0\"?>\n<dnoten xmlns=\"https://@HOST@/DNoten\" version=\"2.2\">\n"
                 "<gruppe name=\"G\" fach=\"MA\" kurs=\"P4\" schueler=\"x\" schueler_m=\"1\" schueler_w=\"0\"/>\n</dnoten>\n"),
         3},
    };
    for (const Fall& f : faelle) {
        schreibeDatei(datei(), f.inhalt);
        try {
            laden();
            // Does not leave the test, so the remaining case still runs.
            ADD_FAILURE() << "no error";
        } catch (const EDNotenLoadXMLException& e) {
            const QString m = e.message();
            EXPECT_TRUE(m.startsWith(QString::fromUtf8("Die Struktur der XML-Datei ist fehlerhaft.\r\rDatei:\t") + datei() +
                                     QStringLiteral("\rZeile:\t%1\rSpalte:\t").arg(f.zeile)))
                << m.toStdString();
            // Column, text and reason are only checked for presence, not for their content.
            EXPECT_TRUE(m.contains(QStringLiteral("\rText:\t")) && m.contains(QStringLiteral("\rGrund:\t"))) << m.toStdString();
        }
        EXPECT_TRUE(tabelle.isEmpty());
    }
}

TEST_F(DNotenDatei, MissingFileDoesNothingAndMissingSchemaNamesTheSchema)
{
    // Nothing has been saved yet: no message, no exception, no rows.
    laden();
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(tabelle.isEmpty());
    // From here on a file exists, so Load gets as far as needing the schema.
    schreibe("");
    const QString fehlt = dir.filePath(QStringLiteral("nirgends.xsd"));
    try {
        TDNoten::Load(tabelle, dir.path(), {}, fehlt);
        FAIL() << "no error";
    } catch (const EDNotenLoadXMLException&) {
        // Reached if the missing schema were reported as a fault of the XML file.
        FAIL() << "the schema message passes unchanged";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Die XML-Schemadatei %1 konnte nicht gefunden werden. Ihre "
                                                 "KolViS-Installation scheint beschädigt zu sein.")
                                   .arg(fehlt));
    }
}

TEST_F(DNotenDatei, FailedSaveLeavesTheOldFile)
{
    schreibe("");
    const QByteArray vorher = dateiInhalt(datei());
    fuegeAn(tabelle, {{}, QStringLiteral("G"), QStringLiteral("MA"), QStringLiteral("P4"), 1, 0, 1, {}, {}, 3.0, {}, {}});
    // The old file itself is not protected, only its folder. That Save fails all the same shows
    // that it needs to create or replace an entry there instead of writing over the file in place.
    schreibschutz(dir.path(), true);
    EXPECT_THROW(TDNoten::Save(tabelle, dir.path()), Exception);
    // Comes before the comparisons and is reached even if the expectation above fails, so the
    // folder can be removed at the end.
    schreibschutz(dir.path(), false);
    EXPECT_EQ(dateiInhalt(datei()), vorher);
    // The failed attempt must not leave a second file beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("dnoten.xml")});
}

TEST_F(DNotenDatei, TableChecks)
{
    struct Fall {
        const char* spalte;
        QVariant wert;
        QString meldung;
    };
    // These checks act on setValue already, before the row is posted. Course kinds must match
    // exactly: "p4" fails because of its case and "P1" because only the combined form is known.
    const Fall faelle[] = {
        {"fach", QStringLiteral("  "), QStringLiteral("Feld 'Fach' muss einen Wert haben.")},
        {"fach", QString(), QStringLiteral("Feld 'Fach' muss einen Wert haben.")},
        {"kurs", QStringLiteral("p4"), QStringLiteral("Als Kursart sind nur P1/P2/P3, P4 oder P5 erlaubt.")},
        {"kurs", QStringLiteral("P1"), QStringLiteral("Als Kursart sind nur P1/P2/P3, P4 oder P5 erlaubt.")},
    };
    tabelle.append();
    for (const Fall& f : faelle) {
        try {
            tabelle.setValue(QString::fromLatin1(f.spalte), f.wert);
            ADD_FAILURE() << f.spalte;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), f.meldung);
        }
    }
    // Discards the row opened for the rejected values, so it does not take part in the check for
    // duplicates.
    tabelle.cancel();
    fuegeAn(tabelle, {{}, QStringLiteral("Gruppe 1"), QStringLiteral("MA"), QStringLiteral("P4"), 1, 0, 1, {}, {}, {}, {}, {}});
    tabelle.append();
    // Name and subject match the first row except for letter case. The course differs, P5 against
    // P4, but is not part of the key.
    tabelle.setValue(QStringLiteral("name"), QStringLiteral("GRUPPE 1"));
    tabelle.setValue(QStringLiteral("fach"), QStringLiteral("Ma"));
    tabelle.setValue(QStringLiteral("kurs"), QStringLiteral("P5"));
    tabelle.setValue(QStringLiteral("schueler"), 2);
    EXPECT_THROW(tabelle.post(), EGruppeNichtEindeutig);
    EXPECT_TRUE(tabelle.isEditing()) << "the row stays in edit";
    // The rejected row can be corrected and posted without entering it again.
    tabelle.setValue(QStringLiteral("name"), QStringLiteral("Gruppe 2"));
    EXPECT_NO_THROW(tabelle.post());
    // editing a row against itself is no duplicate
    tabelle.first();
    tabelle.edit();
    tabelle.setValue(QStringLiteral("schueler"), 5);
    EXPECT_NO_THROW(tabelle.post());
    EXPECT_EQ(TDNotenGruppen::KennungToKurs(6), QStringLiteral("P1/P2/P3"));
    EXPECT_EQ(TDNotenGruppen::KennungToKurs(8), QStringLiteral("P1/P2/P3"));
    EXPECT_EQ(TDNotenGruppen::KennungToKurs(9), QStringLiteral("P4"));
    EXPECT_EQ(TDNotenGruppen::KennungToKurs(10), QStringLiteral("P5"));
    // 0 is treated like 10 and gives P5.
    EXPECT_EQ(TDNotenGruppen::KennungToKurs(0), QStringLiteral("P5"));
}

TEST(DNotenVersion, OnlyTwoVersionsAreSupported)
{
    for (const char* v : {"2.0", "2.2"})
        EXPECT_TRUE(TDNoten::IsVersionSupported(QString::fromLatin1(v)));
    // The comparison is exact: neither the number 2.20 nor a leading blank is accepted as 2.2.
    for (const char* v : {"", "2.1", "2.20", " 2.2", "1.0"})
        EXPECT_FALSE(TDNoten::IsVersionSupported(QString::fromLatin1(v)));
}

} // namespace
