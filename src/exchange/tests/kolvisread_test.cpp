// Reading exchange files back into the administration database: the
// catalogue entry finder, the picture text, the version check and whole
// pupils through Read on the scratch KolViS database.

#include "kolvisreadfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/befristetervorgang.h"
#include "datamodel/belegungenliste.h"
#include "datamodel/bild.h"
#include "datamodel/jgdsonderpaed.h"
#include "datamodel/konfessionenliste.h"
#include "datamodel/krankenkassenliste.h"
#include "datamodel/orteliste.h"
#include "datamodel/schueler.h"
#include "datamodel/schuelerverantwortlicher.h"
#include "datamodel/schulformenliste.h"
#include "datamodel/sprachenliste.h"
#include "datamodel/verantwortlicher.h"
#include "exchange/kolvisexport/bildtext.h"
#include "exchange/kolvisread/bilddekoder.h"
#include "exchange/kolvisread/kolvisversion.h"
#include "exchange/kolvisread/leseoberflaeche.h"
#include "exchange/kolvisread/listfinder.h"
#include "exchange/txmlschulform.h"
#include "platform/log/logger.h"

#include <QFile>
#include <QRegularExpression>

#include <deque>

namespace orvik::testing {

// Pins the picture text in both directions: one, two and three bytes, that is both partial groups
// and a full one, survive the round trip, and a foreign character ends the decoding early without
// an error.
TEST(KolvisBildText, DecodesTheEncodingAndStopsOutsideTheAlphabet)
{
    const QString alphabet = TBildText::StandardAlphabet();
    for (const QByteArray& bytes : {QByteArray("\x01"), QByteArray("\x01\xFE"), QByteArray("\x01\xFE\x7F")}) {
        const QString text = TBildText::Encode(bytes, alphabet);
        // A character carries six bits and no padding is written: 8 bits take 2 characters, 16
        // take 3 and 24 take 4, one more than the byte count for these lengths.
        EXPECT_EQ(text.size(), bytes.size() + 1);
        EXPECT_EQ(DecodeBildText(text, alphabet), bytes);
    }
    const QString text = TBildText::Encode(QByteArray("abcdef"), alphabet);
    // Six bytes give eight characters, so the '*' sits exactly between the group of "abc" and that
    // of "def". The decoder keeps the first group and drops the rest; skipping the '*' would give
    // "abcdef" again.
    EXPECT_EQ(DecodeBildText(text.left(4) + QLatin1Char('*') + text.mid(4), alphabet), QByteArray("abc"));
}

TEST(KolvisVersion, AcceptsTheSevenVersionsAndWordsTheRefusal)
{
    for (const char* v : {"0.9", "1.0", "1.1", "1.2", "1.3", "1.4", "1.5"})
        EXPECT_TRUE(KolvisVersionAkzeptiert(QString::fromLatin1(v))) << v;
    // Versions are compared as exact text: a trailing dot, a leading blank and the empty string
    // are refused, where a lenient reading could let "1.2." or " 1.5" pass.
    for (const char* v : {"1.2.", "2.0", "", "1.6", " 1.5"})
        EXPECT_FALSE(KolvisVersionAkzeptiert(QString::fromLatin1(v))) << v;
    EXPECT_EQ(KolvisVersionsFehlertext(QStringLiteral("1.2."), QString(), TKolvisVersionsMeldung::Mapper),
              QStringLiteral("Die Version der Import-Datei wird nicht unterstützt (Version 1.2.).\r"
                             "Möglicherweise verwenden Sie nicht die aktuelle Version von KolViS."));
    EXPECT_TRUE(KolvisVersionsFehlertext(QStringLiteral("2.0"), QStringLiteral("7.0"), TKolvisVersionsMeldung::Mapper)
                    .startsWith(QStringLiteral("Die Import-Datei wurde mit der KolViS-Version 7.0\rerstellt und wird "
                                               "von Ihrer verwendeten Version\r")));
    // Same versions as in the check before; the two kinds differ in where the first line breaks,
    // before "erstellt" for Mapper and after it for CsvImport.
    EXPECT_TRUE(KolvisVersionsFehlertext(QStringLiteral("2.0"), QStringLiteral("7.0"), TKolvisVersionsMeldung::CsvImport)
                    .startsWith(QStringLiteral("Die Import-Datei wurde mit der KolViS-Version 7.0 erstellt \r")));
}

// The lookups build on one another: the entry for code 9 that the Yes answer creates has to be
// found without a question afterwards, and konf is not used again once the lists have been
// flushed.
TEST_F(KolvisReadTest, CatalogueFinderMatchesAsksAndCreates)
{
    seedDreiSchueler();
    TKonfessionenListe* konfListe = ApplicationData().Konfessionen();
    TKonfessionenListe& konf = *konfListe;
    EXPECT_EQ(TListFinder::Artname(konf), QStringLiteral("Konfessionen"));
    // no code: never created; known code wins over the text
    EXPECT_EQ(TListFinder::Find(QString(), QStringLiteral("BKK"), *ApplicationData().Krankenkassen(), true, nfoCreate),
              nullptr);
    EXPECT_EQ(TListFinder::Find(QStringLiteral("05"), QStringLiteral("Deutsch (anders)"), *ApplicationData().Sprachen(),
                                true, nfoCreate)->Bezeichnung(),
              QStringLiteral("Deutsch"));
    TBezeichnung* tr = TListFinder::Find(QStringLiteral("77"), QStringLiteral("Türkisch"), *ApplicationData().Sprachen(),
                                         true, nfoCreate);
    ASSERT_NE(tr, nullptr);
    // Counted by SQL, so an entry that exists in the list in memory alone would not pass.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM sprache WHERE Kennzahl='77' AND Bezeichnung='Türkisch'")), 1);
    EXPECT_TRUE(fragen.fragen.isEmpty());
    // No asks again; No to all raises; Yes creates and is found next time
    EXPECT_EQ(TListFinder::Find(QStringLiteral("9"), QStringLiteral("neu"), konf, true, nfoAskUser), nullptr);
    EXPECT_EQ(TListFinder::Find(QStringLiteral("9"), QStringLiteral("neu"), konf, true, nfoAskUser), nullptr);
    // Two questions for two identical lookups show that a plain No is not remembered. The size is
    // asserted because fragen[0] is read next.
    ASSERT_EQ(fragen.fragen.size(), 2);
    EXPECT_EQ(fragen.fragen[0], QStringLiteral("Der folgende Listeneintrag kann nicht zugeordnet werden:\r"
                                               "   Typ:         Konfessionen\r   Kennzahl:    9\r"
                                               "   Bezeichnung: neu\rSoll der Eintrag angelegt werden?"));
    fragen.antwort = TBestaetigung::NeinAlle;
    // No to all arrives as an exception instead of nullptr, which lets a caller tell it from a
    // single No.
    EXPECT_THROW(TListFinder::Find(QStringLiteral("9"), QStringLiteral("neu"), konf, true, nfoAskWithNoToAll),
                 EDontAskAgain);
    fragen.antwort = TBestaetigung::Ja;
    EXPECT_NE(TListFinder::Find(QStringLiteral("9"), QStringLiteral("neu"), konf, true, nfoAskUser), nullptr);
    EXPECT_NE(TListFinder::Find(QStringLiteral("9"), QStringLiteral("neu"), konf, true, nfoAskUser), nullptr);
    // Two questions for the No answers, one for No to all and one for Yes make four; the fifth
    // lookup finds the new entry and adds none.
    EXPECT_EQ(fragen.fragen.size(), 4);
    // "A" is looked up as "5"; a school form needs name and code
    exec("INSERT INTO konfession (Id, Kennzahl, Bezeichnung) VALUES (11, '5', 'römisch-katholisch')");
    // The row was inserted past the object layer, so the lists are flushed and then fetched again
    // through ApplicationData().
    ApplicationData().Flush(false);
    const TXMLSchueler x = neuesElement(QStringLiteral("Katalog"));
    x.Konfession().SetKennzahl(QStringLiteral("A"));
    x.Konfession().SetText(QStringLiteral("rk"));
    x.Nachschulform().SetBezeichnung(QStringLiteral("gymnasium"));
    x.Nachschulform().SetKennzahl(7);
    const TXMLSchueler y = neuesElement(QStringLiteral("Katalog2"));
    y.Nachschulform().SetBezeichnung(QStringLiteral("Gymnasium"));
    y.Nachschulform().SetKennzahl(8);
    // Filling x and y relies on nodes being created on access. The lookups just read, so creation
    // is switched off first, as einlesen() does before an import.
    dok.setCreateNodesOnAccess(false);
    // The element says "A" and "rk", neither of which stands in the inserted row; the hit on Id 11
    // therefore comes from the code.
    TBezeichnung* rk = TListFinder::Find(x.Konfession(), *ApplicationData().Konfessionen(), true, nfoIgnore);
    ASSERT_NE(rk, nullptr);
    EXPECT_EQ(rk->OID(), TtiOID(11));
    TSchulformenListe& formen = *ApplicationData().Schulformen();
    ASSERT_NE(TListFinder::Find(x.Nachschulform(), formen, true, nfoIgnore), nullptr);
    EXPECT_EQ(TListFinder::Find(x.Nachschulform(), formen, true, nfoIgnore)->OID(), TtiOID(70));
    // The name equals that of x apart from case, but the code is 8 instead of 7, so the name alone
    // does not find an entry.
    EXPECT_EQ(TListFinder::Find(y.Nachschulform(), formen, true, nfoIgnore), nullptr);
    fragen.antwort = TBestaetigung::Nein;
    EXPECT_EQ(TListFinder::Find(y.Nachschulform(), formen, true, nfoAskUser), nullptr);
    EXPECT_EQ(fragen.fragen.last(), QStringLiteral("Der folgende Schulform kann nicht zugeordnet werden:\r"
                                                   "   Bezeichnung:    Gymnasium\rSoll der Eintrag angelegt werden?"));
    // places: postcode exact, names without case, districts part of the place
    TOrteListe& orte = *ApplicationData().Orte();
    EXPECT_NE(TListFinder::Find(QStringLiteral("31785"), QStringLiteral("HAMELN"), QStringLiteral("mitte"),
                                QStringLiteral("hameln-pyrmont"), orte, true, nfoIgnore), nullptr);
    // Apart from case, the Ortsteil is the one value that differs from the lookup before, and it
    // is enough to make this another place.
    EXPECT_EQ(TListFinder::Find(QStringLiteral("31785"), QStringLiteral("Hameln"), QStringLiteral("Nord"),
                                QStringLiteral("Hameln-Pyrmont"), orte, true, nfoIgnore), nullptr);
    fragen.antwort = TBestaetigung::Nein;
    EXPECT_EQ(TListFinder::Find(QStringLiteral("31785"), QStringLiteral("Hameln"), QStringLiteral("Nord"),
                                QStringLiteral("Hameln-Pyrmont"), orte, true, nfoAskUser), nullptr);
    EXPECT_EQ(fragen.fragen.last(), QStringLiteral("Der folgende Ortseintrag kann nicht zugeordnet werden:\r\r"
                                                   "   PLZ:\t\t31785\r   Name:\tHameln\r   Ortsteil:\tNord\r"
                                                   "   Landkreis:\tHameln-Pyrmont\r\rSoll der Eintrag angelegt werden?"));
}

// Exports pupil 1, imports the file as a new pupil and compares the two. The original stays in the
// database, so both can be read side by side.
TEST_F(KolvisReadTest, RoundTripAsNewPupilKeepsPhotoYearDataAndGuardians)
{
    seedDreiSchueler();
    schreibe({TtiOID(1)});
    fragen.schueler = {vbNeuerSchueler};
    // Counted after the export and before Read, so the later difference is the import's doing
    // alone.
    const int verantwortlicheVorher = anzahl(QStringLiteral("SELECT COUNT(*) FROM verantwortlicher"));
    exec("UPDATE person SET UpdateCount = 5 WHERE Id = 11");
    TKolViSXMLMapper::Read(nullptr, datei());
    // the found guardian, linked to the new pupil, keeps its person data
    EXPECT_EQ(scalar("SELECT Nachname FROM person WHERE Id = 11").toString(), QStringLiteral("Gärtner"));
    EXPECT_EQ(scalar("SELECT Geburtsdatum FROM person WHERE Id = 11").toDate(), QDate(1978, 5, 6));
    ASSERT_EQ(fragen.boxen, QStringList{QStringLiteral("I:Import von 1 Schüler(in) abgeschlossen.")});
    // one element: the progress window exists but stays hidden
    EXPECT_TRUE(oberflaeche.log.contains(QStringLiteral("fenster 0")));
    EXPECT_FALSE(oberflaeche.log.contains(QStringLiteral("zeigen")));
    EXPECT_EQ(fragen.gefragt, QStringList{QStringLiteral("1000123451234567")});
    const auto alt = lies(TtiOID(1));
    const auto neu = lies(neuester());
    // neuester() takes the highest Id. Had no pupil been created, it would return an existing one
    // and the comparisons below would say nothing about the import, so the test stops here.
    ASSERT_NE(neu->OID(), alt->OID());
    EXPECT_NE(neu->IdentNummer(), alt->IdentNummer());
    EXPECT_EQ(neu->Nachname(), alt->Nachname());
    EXPECT_EQ(neu->AdelsTitel(), alt->AdelsTitel());
    // Asserted before the optional is dereferenced, since a failed EXPECT would carry on into an
    // empty value.
    ASSERT_TRUE(neu->Bild().Data().has_value());
    EXPECT_EQ(neu->Bild().Data()->Bytes(), alt->Bild().Data()->Bytes());
    EXPECT_EQ(neu->Adressen().Count(), 2);
    EXPECT_EQ(neu->Kontakte().Count(), 4);
    neu->BefristeteVorgaenge().Read();
    EXPECT_EQ(neu->BefristeteVorgaenge().Count(), 1);
    // Maria found by name and address, Paul (no address) created anew
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM verantwortlicher")), verantwortlicheVorher + 1);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM schuelerverantwortlicher WHERE VerantwortlicherId=11")), 2);
    // two records of the file and the new current one
    TSchuelerJahrgangsdatenListe& jgd = neu->Jahrgangsdaten();
    jgd.Read();
    ASSERT_EQ(jgd.Count(), 3);
    int mitBelegungen = 0;
    for (int i = 0; i < jgd.Count(); ++i) {
        TSchuelerJahrgangsdaten* j = jgd.GetItems(i);
        // The record is picked by its group name, so the order of the list does not matter. The
        // counter is checked after the loop because without a match the inner checks would not run
        // at all.
        if (j->Gruppenbezeichnung() == QLatin1String("9a")) {
            ++mitBelegungen;
            EXPECT_EQ(j->Schulname(), QStringLiteral("Gymnasium Hameln"));
            j->Belegungen().Read();
            EXPECT_EQ(j->Belegungen().Count(), 2);
            EXPECT_EQ(j->EndDatum().date(), QDate(2023, 7, 5));
        }
    }
    EXPECT_EQ(mitBelegungen, 1);
    // Joined through the year records to the new pupil, so the rows of the original do not count.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM jgdsonderpaed s JOIN jahrgangsdaten j ON j.Id=s.JahrgangsdatenId "
                                    "WHERE j.SchuelerId=%1").arg(neu->OID().AsVariant().toString())),
              2);
}

TEST_F(KolvisReadTest, SkippedAndAbortedPupilsAreCountedAsThePartSays)
{
    seedDreiSchueler();
    schreibe({TtiOID(1), TtiOID(2), TtiOID(3), TtiOID(1), TtiOID(3)});
    // Four answers serve five elements because Ben is created without a question. Anna and Cem are
    // skipped at their first element and imported as new at their second, which together with Ben
    // makes 3 of 5.
    fragen.schueler = {vbUeberspringen, vbUeberspringen, vbNeuerSchueler, vbNeuerSchueler};
    const QString logFile = dir.filePath(QStringLiteral("mapper.log"));
    {
        QFile props(dir.filePath(QStringLiteral("log.props")));
        ASSERT_TRUE(props.open(QIODevice::WriteOnly));
        // The pattern writes the bare message, without time or level, so the lines can be compared
        // literally.
        props.write(("log4d.rootLogger=OFF\nlog4cplus.logger.KolViSXMLMapper=INFO, A\n"
                     "log4d.appender.A=log4cplus::FileAppender\nlog4d.appender.A.File=" + logFile +
                     "\nlog4d.appender.A.layout=log4cplus::PatternLayout\n"
                     "log4d.appender.A.layout.ConversionPattern=%m%n\n").toUtf8());
        props.close();
        configureLoggingFromFile(props.fileName());
    }
    TKolViSXMLMapper::Read(nullptr, datei());
    // Logging is silenced before the file is read, and the second import below adds nothing to it.
    configureSilentLogging();
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(zeilen.mid(0, 6), (QStringList{QStringLiteral("Importiere Schueler:Anna Gärtner"),
                                             QStringLiteral("Schueler ueberspringen"),
                                             QStringLiteral("Importiere Schueler:Ben Bauer"),
                                             QStringLiteral("Schueler neu anlegen"),
                                             QStringLiteral("Schueler Ben Bauer wurde gespeichert"),
                                             QStringLiteral("Importiere Schueler:Cem Yilmaz")}));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Schueler als neu angelegten Schüler importieren")));
    EXPECT_EQ(fragen.boxen,
              QStringList{QStringLiteral("I:Import abgeschlossen. Es wurden insgesamt 3 (von 5) Schüler(innen) importiert.")});
    EXPECT_TRUE(oberflaeche.log.contains(QStringLiteral("zeigen")) && oberflaeche.log.contains(QStringLiteral("max 5")));
    EXPECT_TRUE(oberflaeche.log.contains(QStringLiteral("progress 3 ")));
    const int schueler = anzahl(QStringLiteral("SELECT COUNT(*) FROM schueler"));
    fragen.boxen.clear();
    // Anna is created anew, Ben again without a question, and the question about Cem aborts: hence
    // the 2 in the warning. Both pupils stay stored, so an abort does not undo those before it.
    fragen.schueler = {vbNeuerSchueler, vbAbort};
    TKolViSXMLMapper::Read(nullptr, datei());
    EXPECT_EQ(fragen.boxen, QStringList{QStringLiteral("W:Der Import wurde nach 2 Schüler(inne)n abgebrochen.")});
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM schueler")), schueler + 2);
}

// Takes one file through four spoiled states and expects no new pupil from them. The edits build
// on one another, so their order matters.
TEST_F(KolvisReadTest, BrokenFileAndWrongVersionImportNothing)
{
    seedDreiSchueler();
    schreibe({TtiOID(2)});
    const int schueler = anzahl(QStringLiteral("SELECT COUNT(*) FROM schueler"));
    // The leading blank keeps the pattern from matching inside programmversion, which ends in the
    // same letters.
    ersetze(" version=\"1.5\"", " version=\"2.0\"");
    ersetze(" programmversion=\"[^\"]*\"", " programmversion=\"7.3\"");
    TKolViSXMLMapper::Read(nullptr, datei());
    // With this attribute gone the refusal can no longer name the program version and falls back
    // to the file's own version, the second wording checked below.
    ersetze(" programmversion=\"[^\"]*\"", "");
    ersetze(" version=\"2.0\"", " version=\"1.2.\"");
    TKolViSXMLMapper::Read(nullptr, datei());
    ASSERT_EQ(fragen.boxen.size(), 2);
    EXPECT_TRUE(fragen.boxen[0].startsWith(QStringLiteral("F:Die Import-Datei wurde mit der KolViS-Version 7.3\r")))
        << fragen.boxen[0].toStdString();
    EXPECT_EQ(fragen.boxen[1], QStringLiteral("F:Die Version der Import-Datei wird nicht unterstützt (Version 1.2.).\r"
                                              "Möglicherweise verwenden Sie nicht die aktuelle Version von KolViS."));
    // An absent version is raised to the caller as an exception, whose text fehlerVon hands back;
    // the box count therefore stays at two.
    ersetze(" version=\"1.2.\"", "");
    EXPECT_EQ(test::fehlerVon([&] { TKolViSXMLMapper::Read(nullptr, datei()); }),
              QStringLiteral("Die Import-Datei enthält keine Versionsangabe (Attribut \"version\"). "
                             "Sie kann nicht eingelesen werden."));
    EXPECT_EQ(fragen.boxen.size(), 2);
    // Just the opening tag is renamed, so it no longer fits its closing tag and the XML is not
    // well formed. The version is still absent here, yet the parse error is what gets reported.
    ersetze("<nachname>", "<nachnahme>");
    TKolViSXMLMapper::Read(nullptr, datei());
    ASSERT_EQ(fragen.boxen.size(), 3);
    EXPECT_TRUE(fragen.boxen[2].startsWith(QStringLiteral("F:Beim Einlesen der XML-Datei ist ein Fehler aufgetreten.\r")));
    EXPECT_TRUE(fragen.boxen[2].contains(QStringLiteral("\rZeile:\t")) && fragen.boxen[2].contains(QStringLiteral("\rGrund:\t")));
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM schueler")), schueler);
}

// Imports one file twice over pupil 1 to tell replaced data from added data: replaced rows keep
// their count, added rows grow with the runs.
TEST_F(KolvisReadTest, OverwritingTwiceReplacesAddressesAndAddsEventsAndYearData)
{
    seedDreiSchueler();
    schreibe({TtiOID(1)});
    // One answer per Read is queued here, while the year-data answer on the next line stands for
    // as many questions as come.
    fragen.schueler = {vbUeberschreiben, vbUeberschreiben};
    fragen.jahrgangsdaten = jdUeberschreiben;
    const int verantwortliche = anzahl(QStringLiteral("SELECT COUNT(*) FROM verantwortlicher"));
    TKolViSXMLMapper::Read(nullptr, datei());
    TKolViSXMLMapper::Read(nullptr, datei());
    // Paul has no address: a new guardian and link each time; Maria is found
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM verantwortlicher")), verantwortliche + 2);
    // Pupil 1 starts with links to Maria and Paul, and each of the two runs adds one for a new
    // Paul: 2 + 1 + 1.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM schuelerverantwortlicher WHERE SchuelerId=1")), 4);
    // Adding instead of replacing would give 2 + 2 + 2 = 6 addresses after two runs.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM adresse WHERE personId=1")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM kontakt WHERE personId=1")), 4);
    // The file carries one event: one at the start and one more per run make three.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM befristetervorgang WHERE SchuelerId=1")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE SchuelerId=1")), 4);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM schuelerverantwortlicher WHERE SchuelerId=1 AND VerantwortlicherId=11")), 1);
}

} // namespace orvik::testing
