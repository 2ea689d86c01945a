// Pupils of the administration database into the exchange file.
#include "kolvisexportfixture.h"
#include "kolvisexportseed.h"
#include "kolvisgenerator.h"

#include "exchangefixture.h"

#include "datamodel/schueler.h"
#include "exchange/kolvisexport/schuelerxmlmapper.h"
#include "platform/settings/versionstrings.h"
#include "datamodel/visquery.h"
#include "platform/xml/validatexml.h"
#include "testsupport/externaltool.h"

#include <QFile>
#include <QRegularExpression>

using namespace orvik;
using namespace orvik::testing;

namespace {

const QString exportGoldenFile = QStringLiteral(ORVIK_EXCHANGE_TESTDATA "/golden-export.xml");

// Keeps order and duplicates, which the progress tests rely on when they pass an id twice.
QList<TtiOID> ids(std::initializer_list<int> l)
{
    QList<TtiOID> out;
    for (int i : l)
        out << TtiOID(i);
    return out;
}

// The program's version is that of the program file, which tests lack.
QByteArray ohneProgrammversion(QByteArray text)
{
    // The pattern stops at the next quote, so just this attribute is blanked. The golden file is
    // stored blanked as well, and both sides are masked again before comparing.
    static const QRegularExpression version(QStringLiteral("programmversion=\"[^\"]*\""));
    return QString::fromUtf8(text).replace(version, QStringLiteral("programmversion=\"\"")).toUtf8();
}

// The text between the start tag of the n-th <tag> and its end tag.
QByteArray element(const QByteArray& text, const QByteArray& tag, int n = 0)
{
    // Starting at -1 makes the first search begin at position 0, and each further round continues
    // one character after the previous hit.
    qsizetype at = -1;
    for (int i = 0; i <= n; ++i) {
        // Only a start tag without attributes matches. If there are fewer than n + 1 of them, the
        // result is empty.
        at = text.indexOf("<" + tag + ">", at + 1);
        if (at < 0)
            return QByteArray();
    }
    const qsizetype end = text.indexOf("</" + tag + ">", at);
    // The result includes both tags. The end tag is three characters longer than its name, as
    // "</bild>" has 7 characters for a name of 4.
    return text.mid(at, end - at + tag.size() + 3);
}

} // namespace

// Compares the file with the golden text and then validates it twice, with the program's own
// validation and with xmllint, so an error in one validator does not hide a bad file.
TEST_F(KolvisExportTest, ThreePupilsGiveTheGoldenFile)
{
    seedDreiSchueler();
    QString meldung;
    const QByteArray text = schreibe(ids({1, 2, 3}), true, ieaImportProgress, &meldung);
    EXPECT_EQ(meldung, QString::fromUtf8("Export abgeschlossen. Es wurden 3 Schüler(innen) exportiert."));
    EXPECT_TRUE(oberflaeche.fehler.isEmpty()) << oberflaeche.fehler.join(QLatin1Char('\n')).toStdString();
    if (qEnvironmentVariableIsSet("ORVIK_UPDATE_GOLDEN")) {
        QFile g(exportGoldenFile);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(ohneProgrammversion(text));
    }
    QFile g(exportGoldenFile);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(ohneProgrammversion(text).toStdString(), ohneProgrammversion(g.readAll()).toStdString());
    XmlDocument doc;
    EXPECT_NO_THROW(ValidateXMLAgainstSchema(doc, datei(), schemaFile()));
    // Only the owner may read and write the file, which contains personal data of pupils.
    EXPECT_EQ(fileMode(datei()), 0600);
    const ToolRun lint = runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), schemaFile(), datei()});
    // A missing tool fails the test instead of skipping it, so the second validation cannot drop
    // out unnoticed.
    if (lint.found)
        EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
    else
        ADD_FAILURE() << "xmllint is missing (libxml2-utils)";
}

// An empty selection is not an error: the message reports 0 pupils, and the root is written as a
// self-closing element with its attributes.
TEST_F(KolvisExportTest, NoIdsWriteARootWithoutPupils)
{
    QString meldung;
    const QByteArray text = schreibe({}, true, ieaImportProgress, &meldung);
    EXPECT_EQ(meldung, QString::fromUtf8("Export abgeschlossen. Es wurden 0 Schüler(innen) exportiert."));
    EXPECT_FALSE(text.contains("schueler"));
    // The program version is asked for at run time on the expected side too, so this comparison
    // needs no masking.
    EXPECT_EQ(text.toStdString(),
              ("<?xml version=\"1.0\"?>\n<kolvis xmlns=\"http://schema.kolvis.de/KolViS\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
               "xsi:schemaLocation=\"http://schema.kolvis.de/KolViS kolvis.xsd\" version=\"1.5\" programmversion=\"" +
               GetExeVersionAsString(false).toUtf8() + "\" dbversion=\"3.12\"/>\n")
                  .toStdString());
}

TEST_F(KolvisExportTest, MappingEdgeCases)
{
    seedDreiSchueler();
    const QByteArray text = schreibe(ids({1, 2, 3}), false);
    // Pupils appear in the file in the order of the ids, so the index picks the pupil: 0 for id 1,
    // 1 for id 2 and 2 for id 3.
    const QByteArray voll = element(text, "schueler", 0);
    const QByteArray minimal = element(text, "schueler", 1);
    const QByteArray seltsam = element(text, "schueler", 2);

    // containers: always, or only with items
    for (const QByteArray& s : {minimal}) {
        EXPECT_TRUE(s.contains("<adressen/>")) << s.toStdString();
        EXPECT_TRUE(s.contains("<kontakte/>"));
        EXPECT_TRUE(s.contains("<befristetevorgaenge/>"));
        EXPECT_FALSE(s.contains("verantwortliche"));
        EXPECT_FALSE(s.contains("jahrgangsdatenliste"));
        EXPECT_TRUE(s.contains("<identnummer/>"));
        // Birth date and sex are expected as elements even for this sparse pupil. 1899-12-30 is
        // day zero of the OLE date count.
        EXPECT_TRUE(s.contains("<geburtsdatum>1899-12-30</geburtsdatum>"));
        EXPECT_TRUE(s.contains("<geschlecht>gUnbestimmt</geschlecht>"));
    }
    EXPECT_EQ(voll.count("<verantwortlicher>"), 2);

    // never written, and "vorname" always empty
    for (const char* nie : {"<titel>", "<vorschuleempf>", "<geburtsland>", "<staatsangehoerigkeit>", "<vonschulform>"})
        EXPECT_FALSE(text.contains(nie)) << nie;
    // Comparing the counts covers the person elements of guardians as well as those of the pupils.
    EXPECT_EQ(text.count("<vorname/>"), text.count("<person>"));
    EXPECT_TRUE(voll.contains("<adelstitel>Freiin</adelstitel>"));

    // residence flags, an address without place
    const QByteArray ohneFlag = element(seltsam, "adresse", 0);
    // The shared ending of both flag names is searched, so one check rules out main and second
    // residence alike.
    EXPECT_FALSE(ohneFlag.contains("wohnsitz")) << ohneFlag.toStdString();
    EXPECT_TRUE(ohneFlag.contains("<strasse>Weg 3</strasse>"));
    const QByteArray ohneOrt = element(seltsam, "adresse", 1);
    EXPECT_TRUE(ohneOrt.contains("<ort/>")) << ohneOrt.toStdString();
    EXPECT_TRUE(ohneOrt.contains("<strasse/>"));
    EXPECT_TRUE(element(voll, "adresse", 1).contains("<zweitwohnsitz>true</zweitwohnsitz>"));

    // picture: ceil(4n/3) characters of the picture text, none without one
    EXPECT_FALSE(minimal.contains("<bild>"));
    // The picture is read from the database, so the expected text follows whatever bytes the seed
    // has stored.
    const QByteArray jpeg = scalar(QStringLiteral("SELECT Data FROM bild WHERE Id = 1")).toByteArray();
    EXPECT_TRUE(element(voll, "bild").contains("<text>" + jpeg.toBase64(QByteArray::OmitTrailingEquals) + "</text>"));

    // neighbouring school, school form code, deputy speaker, loan, enrolment
    EXPECT_TRUE(seltsam.contains("<elternwunschneu>\n      <schulformname>Integrierte</schulformname>")) << seltsam.toStdString();
    EXPECT_TRUE(voll.contains("<schulform kennzahl=\"7\">Gymnasium</schulform>"));
    const QByteArray jgd = element(voll, "jahrgangsdaten", 0);
    // A deputy gets no plain flag, only the enumerated value. The second year record below shows
    // the plain flag being written.
    EXPECT_FALSE(jgd.contains("<klassensprecher>"));
    EXPECT_TRUE(jgd.contains("<jgdklassensprecher>jgkStellvertreter</jgdklassensprecher>"));
    EXPECT_TRUE(jgd.contains("<schuelersprecher>true</schuelersprecher>"));
    EXPECT_TRUE(jgd.contains("<lehrmittelgezahlterbetrag>12.5</lehrmittelgezahlterbetrag>"));
    EXPECT_TRUE(element(voll, "jahrgangsdaten", 1).contains("<klassensprecher>true</klassensprecher>"));
    const QByteArray ohneLeihe = element(seltsam, "jahrgangsdaten");
    // The bare names are searched without brackets, so an empty element such as
    // "<lehrmittelbezahlt/>" would fail the check too.
    for (const char* l : {"lehrmittelausleiheart", "lehrmittelbezahlt", "lehrmittelgezahlterbetrag", "lehrmittelausleiheDatum"})
        EXPECT_FALSE(ohneLeihe.contains(l)) << l;
    EXPECT_TRUE(ohneLeihe.contains("<fach/>")) << "without subject: its own (empty) designation, no code";
    EXPECT_TRUE(ohneLeihe.contains("<kurs>AG Theater</kurs>"));
    EXPECT_TRUE(ohneLeihe.contains("<sonderpaedbedarfe/>"));
    EXPECT_TRUE(element(voll, "jahrgangsdaten", 1).contains("<belegungen/>"));
    EXPECT_TRUE(jgd.contains("<fach kennzahl=\"EN\">Englisch</fach>"));
    EXPECT_EQ(jgd.count("<sonderpaedbedarf>"), 2) << "a focus that cannot be resolved adds nothing";
}

// The interface double logs its calls in order, so the log shows how the window is opened, fed and
// released. Locking and unlocking must enclose the work, and no progress object may remain
// afterwards.
TEST_F(KolvisExportTest, ProgressWindowOfTheImportKinds)
{
    seedDreiSchueler();
    schreibe(ids({1, 2, 3}), true, ieaImportProgress);
    // Eight entries are the five opening ones, at least one progress step and the two closing
    // ones. The check comes first because fixed positions are read below.
    ASSERT_GE(oberflaeche.log.size(), 8);
    EXPECT_EQ(oberflaeche.log.mid(0, 5),
              (QStringList{"fenster 1", "sperren", "art 2", "zeigen", "max 3"}));
    EXPECT_EQ(oberflaeche.log.at(5), QString::fromUtf8("progress2 0 Gärtner, Anna, von, Freiin, Dr.|"));
    EXPECT_EQ(oberflaeche.log.mid(oberflaeche.log.size() - 2), (QStringList{"entsperren", "frei"}));
    EXPECT_FALSE(oberflaeche.log.contains("zeiger aus"));
    EXPECT_EQ(AktuellerExportFortschritt(), nullptr);

    oberflaeche.log.clear();
    // Repeated ids count separately, so five ids give "max 5". The whole log is compared here,
    // which also proves that this kind reports no steps for single pupils.
    schreibe(ids({1, 2, 3, 1, 2}), true, ieaImportNoProgress);
    EXPECT_EQ(oberflaeche.log, (QStringList{"fenster 1", "sperren", "art 0", "zeigen", "max 5", "zeiger aus",
                                            "zeiger an", "entsperren", "frei"}));

    oberflaeche.log.clear();
    QString meldung;
    schreibe(ids({2}), true, ieaExportProgress, &meldung);
    EXPECT_FALSE(oberflaeche.log.contains("zeigen")) << "one id: the window stays hidden";
    EXPECT_EQ(meldung, QString::fromUtf8("Export abgeschlossen. Es wurden 1 Schüler(innen) exportiert."));
}

TEST_F(KolvisExportTest, ObjToXMLWithAndWithoutProgress)
{
    seedDreiSchueler();
    XmlDocument doc;
    const TXMLKolViS root = Newkolvis(doc);
    // With both switches off the window is never touched, so the log must stay empty.
    TKolViSXMLMapper::ObjToXML(root, ids({2, 3}), false, false);
    EXPECT_EQ(root.Count(), 2);
    EXPECT_TRUE(oberflaeche.log.isEmpty());
    TKolViSXMLMapper::ObjToXML(root, ids({1, 2}), true, true);
    // The pupils are appended to the two already in the root, and id 2 is written a second time
    // instead of being merged.
    EXPECT_EQ(root.Count(), 4);
    EXPECT_EQ(oberflaeche.log.mid(0, 4), (QStringList{"fenster 1", "sperren", "zeigen", "max 2"}));
    // Four opening entries, one fewer than in the full export because "art" is missing, put the
    // first pupil at index 4 and the second at index 5.
    EXPECT_EQ(oberflaeche.log.at(5), QStringLiteral("progress2 1 Bauer, Ben|"));
}

// An invalid pupil raises an error that names the pupil and the reason. No file may exist
// afterwards and the window must still be released, whichever way the pupils are read.
TEST_F(KolvisExportTest, AFailingPupilEndsTheExportWithoutFile)
{
    seedDreiSchueler();
    // Under this schema the first pupil passes and the second one fails, so the export breaks off
    // with work already done.
    TKolViSXMLMapper::SetSchemaDatei(strengeresSchema(dir.path()));
    QStringList texte;
    for (const auto weg : {TKolViSXMLMapper::TWeg::Gebuendelt, TKolViSXMLMapper::TWeg::Einzeln}) {
        TKolViSXMLMapper::SetWeg(weg);
        oberflaeche.log.clear();
        const QString f = test::fehlerVon([&] { schreibe(ids({1, 2, 3})); });
        texte << f;
        EXPECT_TRUE(f.startsWith(QString::fromUtf8("Fehler bei XML-Analyse der/des Schüler(in/s) 'Bauer, Ben'\r\nGrund:\t")))
            << f.toStdString();
        EXPECT_TRUE(f.contains(QStringLiteral("berufswunsch"))) << f.toStdString();
        EXPECT_FALSE(QFile::exists(datei()));
        EXPECT_EQ(oberflaeche.log.mid(oberflaeche.log.size() - 2), (QStringList{"entsperren", "frei"}));
    }
    EXPECT_EQ(texte.at(0), texte.at(1)) << "the same verdict on both ways";
}

// Here the pupils pass one by one and the finished file fails as a whole. That raises no error: an
// error box appears, the message is emptied and the file remains.
TEST_F(KolvisExportTest, AFailingFileShowsTheErrorBoxAndStaysWritten)
{
    seedDreiSchueler();
    TKolViSXMLMapper::SetSchemaDatei(einSchuelerSchema(dir.path()));
    QStringList boxen;
    for (const auto weg : {TKolViSXMLMapper::TWeg::Gebuendelt, TKolViSXMLMapper::TWeg::Einzeln}) {
        TKolViSXMLMapper::SetWeg(weg);
        oberflaeche.fehler.clear();
        // Starting with an old text proves that the export really clears the message instead of
        // leaving it untouched.
        QString meldung = QStringLiteral("alt");
        const QByteArray text = schreibe(ids({2, 3}), true, ieaImportProgress, &meldung);
        EXPECT_TRUE(meldung.isEmpty());
        EXPECT_TRUE(text.contains("<schueler>"));
        ASSERT_EQ(oberflaeche.fehler.size(), 1);
        boxen << oberflaeche.fehler.first();
    }
    EXPECT_EQ(boxen.at(0), boxen.at(1)) << "the same verdict and position on both ways";
    const QString box = boxen.at(0);
    EXPECT_TRUE(box.startsWith(QString::fromUtf8(
        "Beim Schreiben der XML-Datei ist ein Fehler aufgetreten.\rDiese Datei kann daher nicht in KolViS "
        "importiert werden.\rBitte melden Sie den Fehler im KolViS-Forum.\r\rDatei:\t") + datei() + QStringLiteral("\rZeile:\t")))
        << box.toStdString();
    // The box separates its fields with bare carriage returns. The groups capture line, column,
    // text and reason in that order.
    const QRegularExpression form(QStringLiteral("\rZeile:\t(\\d+)\rSpalte:\t(\\d+)\rText:\t(.*)\rGrund:\t(.+)$"));
    const auto m = form.match(box);
    ASSERT_TRUE(m.hasMatch()) << box.toStdString();
    // The file is written once more to look up the reported line in its text.
    const QByteArray text = schreibe(ids({2, 3}), false);
    const QList<QByteArray> zeilen = text.split('\n');
    const int zeile = m.captured(1).toInt();
    ASSERT_GE(zeile, 1);
    // The box counts lines from 1 and the list from 0, hence the subtraction. The check before it
    // rules out a negative index.
    EXPECT_TRUE(zeilen.at(zeile - 1).contains("<schueler>")) << "the second pupil's line: " << zeile;
    EXPECT_TRUE(m.captured(3).contains(QStringLiteral("schueler")));
}

// Validates a pupil that exists only in memory. The last argument picks how a failure is reported:
// true raises an error, false returns false and puts the same text into the message.
TEST_F(KolvisExportTest, DoValidateMapsThePupilObjectItIsGiven)
{
    std::unique_ptr<TSchueler> s(TBaseObject::CreateNew<TSchueler>());
    s->SetNachname(QStringLiteral("Neu"));
    s->SetRufname(QStringLiteral("Nina"));
    // a link without guardian writes nothing
    s->Verantwortliche().Add(new TSchuelerVerantwortlicher);
    QString meldung = QStringLiteral("alt");
    EXPECT_TRUE(TKolViSXMLMapper::DoValidate(s.get(), meldung, true));
    EXPECT_TRUE(meldung.isEmpty());
    // Remembers the running count of database statements. It must be unchanged after the mapping
    // and the validations below, which shows that they work without the database.
    const qint64 vor = TVisQuery::StatementCount();
    {
        XmlDocument doc;
        const TXMLKolViS root = Newkolvis(doc);
        // Maps the same object directly to look at its text: a container for guardians is left out
        // when nothing would go into it, while the one for temporary matters is written empty.
        TSchuelerXMLMapper::ObjToXML(root.Add(), s.get());
        const QByteArray text = doc.saveToBytes();
        EXPECT_FALSE(text.contains("verantwortliche")) << text.toStdString();
        EXPECT_TRUE(text.contains("<befristetevorgaenge/>"));
    }

    TKolViSXMLMapper::SetSchemaDatei(strengeresSchema(dir.path()));
    EXPECT_FALSE(TKolViSXMLMapper::DoValidate(s.get(), meldung, false));
    EXPECT_TRUE(meldung.startsWith(QString::fromUtf8("Fehler bei XML-Analyse der/des Schüler(in/s) 'Neu, Nina'\r\nGrund:\t")))
        << meldung.toStdString();
    EXPECT_EQ(test::fehlerVon([&] { TKolViSXMLMapper::DoValidate(s.get(), meldung, true); }), meldung);
    // Filling in the one element the stricter schema complained about is enough to make the same
    // object pass.
    s->SetBerufswunsch(QStringLiteral("Tischlerin"));
    EXPECT_TRUE(TKolViSXMLMapper::DoValidate(s.get(), meldung, false)) << "the object's own values, no read by id";
    EXPECT_EQ(TVisQuery::StatementCount(), vor);
    // Four validations have run by now, one of them ending in an error, and that one must count as
    // well.
    EXPECT_GE(oberflaeche.standardzeiger, 4);

    // A schema that cannot be loaded is an error of its own, raised even when the last argument is
    // false. An export without ids fails with the same text, so the schema is needed even when no
    // pupil is.
    TKolViSXMLMapper::SetSchemaDatei(dir.filePath(QStringLiteral("fehlt.xsd")));
    const QString f = test::fehlerVon([&] { TKolViSXMLMapper::DoValidate(s.get(), meldung, false); });
    EXPECT_TRUE(f.startsWith(QStringLiteral("Fehler beim Analysieren der Datendatei:\r"))) << f.toStdString();
    EXPECT_EQ(test::fehlerVon([&] { schreibe({}); }), f);
}

TEST_F(KolvisExportTest, AReadFailingMidExportPassesThroughAndEndsTheWindow)
{
    seedDreiSchueler();
    TKolViSXMLMapper::SetWeg(TKolViSXMLMapper::TWeg::Einzeln);
    // Steps count from 0, so the bad contact is inserted at the second pupil, when the export is
    // already running. Reading one by one then meets it at a later read.
    oberflaeche.beimSchritt = [this](int i) {
        if (i == 1)
            exec(QStringLiteral("INSERT INTO kontakt (personId, Art, Adresse) VALUES (3, 7, 'seltsam')"));
    };
    // The text of the failed read must arrive unchanged, without the heading that is put before a
    // validation error.
    EXPECT_EQ(test::fehlerVon([&] { schreibe(ids({1, 2, 3})); }), QStringLiteral("Unbekannte Kontaktart 7 für Kontakt seltsam"));
    EXPECT_TRUE(oberflaeche.log.contains(QStringLiteral("progress2 1 Bauer, Ben|")));
    EXPECT_EQ(oberflaeche.log.mid(oberflaeche.log.size() - 2), (QStringList{"entsperren", "frei"}));
    EXPECT_EQ(AktuellerExportFortschritt(), nullptr);
    EXPECT_FALSE(QFile::exists(datei()));

    // batches: the failing read comes with the batch
    oberflaeche.beimSchritt = nullptr;
    // The bad contact from the first run is still in the database, so this run needs no callback
    // to fail.
    oberflaeche.log.clear();
    TKolViSXMLMapper::SetWeg(TKolViSXMLMapper::TWeg::Gebuendelt);
    EXPECT_EQ(test::fehlerVon([&] { schreibe(ids({1, 2, 3})); }), QStringLiteral("Unbekannte Kontaktart 7 für Kontakt seltsam"));
    EXPECT_EQ(oberflaeche.log.mid(oberflaeche.log.size() - 2), (QStringList{"entsperren", "frei"}));
}

// Reading in batches is meant to save statements without changing the result, so both the bytes
// and the number of statements are compared.
TEST_F(KolvisExportTest, BatchedWayGivesTheSameFileAsOneByOne)
{
    // The seeding functions return an error text, and an empty one means success. Without the data
    // the comparison would say nothing, so the test stops here.
    ASSERT_EQ(test::SeedKolvisPopulation(scratch->db(), 50, 100, 17), QString());
    ASSERT_EQ(SeedKolvisSchuljahre(scratch->db(), 50, 17), QString());
    QList<TtiOID> alle;
    // The ids run downwards from 50 to 1, so the batched way cannot get by with rows in ascending
    // order.
    for (int i = 50; i >= 1; --i)
        alle << TtiOID(i);

    TKolViSXMLMapper::SetWeg(TKolViSXMLMapper::TWeg::Einzeln);
    qint64 vor = TVisQuery::StatementCount();
    const QByteArray einzeln = schreibe(alle);
    // The counter keeps running, so the cost of one export is the difference before and after it.
    const qint64 einzelnAnweisungen = TVisQuery::StatementCount() - vor;

    TKolViSXMLMapper::SetWeg(TKolViSXMLMapper::TWeg::Gebuendelt);
    vor = TVisQuery::StatementCount();
    const QByteArray gebuendelt = schreibe(alle);
    const qint64 gebuendeltAnweisungen = TVisQuery::StatementCount() - vor;

    // These counts make sure that there is something to compare, since two equally empty files
    // would also be identical.
    ASSERT_EQ(einzeln.count("<schueler>"), 50);
    EXPECT_EQ(einzeln.count("<belegung>"), 50 * 6 * 12);
    EXPECT_EQ(einzeln.count("<bild>"), 16);
    // Comparing inside EXPECT_TRUE keeps two large files out of the output when they differ.
    EXPECT_TRUE(einzeln == gebuendelt) << "the files differ";
    // One by one must need at least ten times as many statements: 1000 against 100 would pass,
    // 1000 against 101 would not.
    EXPECT_GE(einzelnAnweisungen, 10 * gebuendeltAnweisungen) << einzelnAnweisungen << " / " << gebuendeltAnweisungen;
    EXPECT_TRUE(oberflaeche.fehler.isEmpty());
}

