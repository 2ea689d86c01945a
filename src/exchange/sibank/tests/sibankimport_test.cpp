// The SIBANK runs against a scratch copy of the example year group.
#include "sibankfixture.h"

#include "dm_fixture.h"
#include "exchange/kolvisimport/kolvisschuelerschreiber.h"
#include "exchange/sibank/sibankimport.h"
#include "exchange/sibank/sibanktabelle.h"
#include "platform/util/fehlersammler.h"

#include <QTemporaryDir>

namespace orvik::testing {
namespace {

// Holds the tables, selection, years and error list as members, so a test changes them before
// calling lauf() and inspects them afterwards. They live for one test but across its runs: fragen
// and begonnen keep growing until the test resets them.
class SibankImport : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        // RS, SA and IT are left out on purpose, so digits 4, 5 and 8 start with an empty code.
        // The language tests rely on that for item "24".
        sprachen.Fuellen({QStringLiteral("EN"), QStringLiteral("FR"), QStringLiteral("LA"), QStringLiteral("NL"),
                          QStringLiteral("GR")});
    }
    // Each call overwrites the same file. That is harmless to tables returned earlier, since their
    // records are already in memory.
    TSibankTabelle tabelle(const std::vector<SibankZeile>& zeilen)
    {
        writeSibank(dir.filePath(QStringLiteral("S_1970.dbf")), zeilen);
        return TSibankTabelle(dir.filePath(QStringLiteral("S_1970.dbf")));
    }
    // Runs the whole import as a caller would. The result tells three endings apart: -1 when a
    // translation question was refused, no value when the delete question was refused, otherwise
    // the number of pupils imported.
    std::optional<int> lauf(const std::vector<SibankZeile>& zeilen, bool zusammenstellen = true,
                            TSibankImportModus modus = simAnfuegen)
    {
        const TSibankTabelle t = tabelle(zeilen);
        // Without this step in a fresh fixture the tables stay empty and Zusammengestellt() false,
        // the state of a user who never opened the translation.
        if (zusammenstellen) {
            std::vector<const TSibankSatz*> alle;
            for (const TSibankSatz& s : t.Saetze())
                alle.push_back(&s);
            uebers.Zusammenstellen(alle);
        }
        TSibankSchuelerImport w(*dm, uebers, sprachen, fehler);
        // Records each question and gives the same answer to every one, so a test sees both which
        // questions came and in what order.
        w.Frage = [this](const QString& f) {
            fragen << f;
            return antwort;
        };
        w.Begonnen = [this] { ++begonnen; };
        if (!w.PruefeUebersetzungen())
            return -1;
        return w.Lauf(t, auswahl, modus, jahre);
    }
    // Reads one column of the pupil with the highest number under that surname, so after several
    // runs the newest import counts. SQL NULL comes back as "<null>", which keeps it apart from an
    // empty text. The column name is put into the statement because it cannot be bound as a
    // parameter.
    QString wert(const QString& spalte, const QString& nachname)
    {
        return text(QStringLiteral("SELECT COALESCE(%1, '<null>') FROM schueler WHERE Nachname = ? ORDER BY SchuelerNr DESC LIMIT 1")
                        .arg(spalte),
                    {nachname});
    }
    // One "Fach/Typ/Von/Bis" entry per language in order of id, such as "EN/2/5/11", and an empty
    // text when there are none. It joins by surname, so a test needs surnames that occur once.
    QString sprachenVon(const QString& nachname)
    {
        return text(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('/', sp.Fach, sp.Typ, sp.Von, sp.Bis) "
                                   "ORDER BY sp.id SEPARATOR ','), '') FROM sprachen sp JOIN schueler s USING (SchuelerNr) "
                                   "WHERE s.Nachname = ?"),
                    {nachname});
    }
    int anzahl() { return number(QStringLiteral("SELECT COUNT(*) FROM schueler")); }
    // One string per error row with the cells joined by a bar, so whole lists can be compared at
    // once.
    QStringList meldungen() const
    {
        QStringList r;
        for (const QStringList& z : fehler.zeilen)
            r << z.join(u'|');
        return r;
    }

    QTemporaryDir dir;
    TSibankUebersetzung uebers;
    TSibankSprachTabelle sprachen;
    TSibankAuswahl auswahl;
    TSibankSprachJahre jahre;
    TFehlerSammler fehler;
    QStringList fragen;
    bool antwort = true;
    int begonnen = 0;
};

// The texts differ in case from the presets ("deutschland", "Evangelisch") and must still give DE
// and EV. The sex "w" is expected back as "W".
TEST_F(SibankImport, WritesThePupilsColumnsWithTranslationsAndGuardians)
{
    SibankZeile z;
    z.name = QStringLiteral("Zöllner");
    z.staat = QStringLiteral("deutschland");
    z.konfession = QStringLiteral("Evangelisch");
    z.nameW = QStringLiteral("Berg");
    z.vornameW = QStringLiteral("Eva");
    z.nameM = QStringLiteral("Zöllner");
    z.vornameM = QStringLiteral("Tom");
    z.ident = QStringLiteral("4711");
    SibankZeile m = z;
    m.name = QStringLiteral("Mutterlos");
    // Clears only the surname and leaves VornameW as "Eva", which proves that the surname decides:
    // the guardian must be "Tom Zöllner" alone.
    m.nameW.clear();
    m.ident = QStringLiteral("4712");
    const int vorher = anzahl();
    ASSERT_EQ(lauf({z, m}), 2);
    EXPECT_EQ(anzahl(), vorher + 2);
    EXPECT_EQ(begonnen, 1);
    EXPECT_EQ(fehler.titel, QStringLiteral("Import aus einer SibWin-Tabelle"));
    EXPECT_EQ(fehler.spalten, (QStringList{QStringLiteral("Schüler"), QStringLiteral("Fehlermeldung")}));
    EXPECT_TRUE(fehler.zeilen.isEmpty()) << meldungen().join(u'\n').toStdString();
    const QList<std::pair<const char*, const char*>> erwartet{
        {"Vorname", "Anna"}, {"ZeugnisVorname", "Anna"}, {"Geburtsdatum", "2008-03-04"}, {"Geburtsort", "Celle"},
        {"Geschlecht", "W"}, {"Religion", "EV"}, {"Nation", "DE"}, {"Strasse", "Weg 1"}, {"PLZ", "29221"},
        {"Wohnort", "Celle"}, {"Telefon", "05141 1"}, {"Erziehungsberechtigt", "Eva Berg, Tom Zöllner"},
        {"SibankIdent", "4711"}};
    for (const auto& [spalte, w] : erwartet)
        EXPECT_EQ(wert(QString::fromLatin1(spalte), QStringLiteral("Zöllner")), QString::fromUtf8(w)) << spalte;
    EXPECT_EQ(wert(QStringLiteral("Erziehungsberechtigt"), QStringLiteral("Mutterlos")), QStringLiteral("Tom Zöllner"));
    // The automatic insert flag must be off again once the run is over.
    EXPECT_FALSE(dm->AutomaticInsert());
}

// Texts that would have preset codes still import as NULL here, because nobody put the tables
// together, and the missing codes raise no question.
TEST_F(SibankImport, TablesNeverPutTogetherAskNothingAndLeaveNationAndReligionEmpty)
{
    SibankZeile z;
    z.name = QStringLiteral("Ohnetab");
    z.staat = QStringLiteral("Deutschland");
    z.konfession = QStringLiteral("evangelisch");
    ASSERT_EQ(lauf({z}, false), 1);
    EXPECT_TRUE(fragen.isEmpty());
    EXPECT_EQ(wert(QStringLiteral("Nation"), z.name), QStringLiteral("<null>"));
    EXPECT_EQ(wert(QStringLiteral("Religion"), z.name), QStringLiteral("<null>"));
}

// Both texts lack a code, but refusing the nation question must end the check: the list holds
// exactly one question and no pupil is added. With Yes the religion question follows as the
// second, and the untranslated nation is stored as NULL.
TEST_F(SibankImport, UntranslatedTextsAskAndNoEndsTheRunWithNothingChanged)
{
    SibankZeile z;
    z.name = QStringLiteral("Frage");
    z.staat = QStringLiteral("Atlantis");
    z.konfession = QStringLiteral("Neptunisch");
    const int vorher = anzahl();
    antwort = false;
    EXPECT_EQ(lauf({z}), -1);
    EXPECT_EQ(fragen, QStringList{QStringLiteral(
                          "Nicht allen vorkommenden Nationen wurden Sevrano-Kürzel zugeordnet\r\nWollen Sie fortfahren?")});
    EXPECT_EQ(anzahl(), vorher);
    antwort = true;
    fragen.clear();
    EXPECT_EQ(lauf({z}), 1);
    EXPECT_EQ(fragen.value(1), QStringLiteral(
                                  "Nicht allen vorkommenden Religionen wurden Sevrano-Kürzel zugeordnet\r\nWollen Sie fortfahren?"));
    EXPECT_EQ(wert(QStringLiteral("Nation"), z.name), QStringLiteral("<null>"));
}

// Covers the class text as a substring, the empty class text and the marked pupil, counting the
// added pupils over four runs.
TEST_F(SibankImport, SelectionByMarkedPupilAndByClassText)
{
    std::vector<SibankZeile> zeilen(4);
    const char* klassen[] = {"10a", "110", "10", "9b"};
    for (int i = 0; i < 4; ++i) {
        zeilen[size_t(i)].name = QStringLiteral("Klasse%1").arg(i);
        zeilen[size_t(i)].klasse = QString::fromLatin1(klassen[i]);
        zeilen[size_t(i)].ident = QString::number(100 + i);
    }
    const int vorher = anzahl();
    // "10" is contained in "10a", "110" and "10" but not in "9b", so three of the four come in and
    // Klasse3 stays out.
    EXPECT_EQ(lauf(zeilen), 3);
    EXPECT_EQ(wert(QStringLiteral("Nachname"), QStringLiteral("Klasse3")), QStringLiteral("<none>"));
    auswahl.klassenText.clear();
    EXPECT_EQ(lauf(zeilen), 4);
    // Three from the first run and four from the second. The marked pupil adds one more, which
    // makes eight at the end.
    EXPECT_EQ(anzahl(), vorher + 7);
    auswahl.nurMarkierter = true;
    auswahl.markierterIdent = QStringLiteral("103");
    EXPECT_EQ(lauf(zeilen), 1);
    // Klasse3 was imported once with the empty class text and once as the marked pupil: a run in
    // append mode adds a pupil again rather than matching the existing one.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Nachname = 'Klasse3'")), 2);
    auswahl.markierterIdent = QStringLiteral("999");
    EXPECT_EQ(lauf(zeilen), 0);
    EXPECT_EQ(anzahl(), vorher + 8);
}

// Uses years that differ from the defaults, so a run that ignored jahre would show up in the
// expected rows.
TEST_F(SibankImport, LanguagesFromTheLanguageField)
{
    jahre.von = {5, 6, 8, 9};
    jahre.bis = 11;
    // In "11 27 43" the item 27 is place 2, digit 7: NL from von[1], which is 6, to 11 with type
    // 2. Item 43 is place 4, so LA gets type 0 and starts in 9. In "11 52" place 5 is passed over
    // without a message. In "11 22 19 33" the digit 9 stops the pupil, so 33 is not written
    // although it is valid.
    const struct {
        const char *name, *fremdspr, *sprachen, *meldung;
    } faelle[] = {
        {"Drei", "11 27 43", "EN/2/5/11,NL/2/6/11,LA/0/9/11", nullptr},
        {"Fuenf", "11 52", "EN/2/5/11", nullptr},
        {"Neun", "11 22 19 33", "EN/2/5/11,FR/2/6/11", "Kein Sevrano-Fach-Kürzel für Sprach-Eintrag 19 gefunden"},
        {"Null", "10", "", "Kein Sevrano-Fach-Kürzel für Sprach-Eintrag 10 gefunden"},
        // Russian has no code in this year group: the same failure
        {"Leer", "11 24", "EN/2/5/11", "Kein Sevrano-Fach-Kürzel für Sprach-Eintrag 24 gefunden"},
        {"Keine", "", "", nullptr},
    };
    std::vector<SibankZeile> zeilen;
    for (const auto& f : faelle) {
        SibankZeile z;
        z.name = QString::fromLatin1(f.name);
        z.fremdspr = QString::fromLatin1(f.fremdspr);
        z.ident = z.name;
        zeilen.push_back(z);
    }
    // Every pupil counts as imported, even those whose languages failed: a language error is
    // listed but does not undo the pupil or the rows before it.
    ASSERT_EQ(lauf(zeilen), int(zeilen.size()));
    QStringList erwarteteMeldungen;
    for (const auto& f : faelle) {
        EXPECT_EQ(sprachenVon(QString::fromLatin1(f.name)), QString::fromLatin1(f.sprachen)) << f.name;
        if (f.meldung)
            erwarteteMeldungen << QStringLiteral("Anna ") + QString::fromLatin1(f.name) + u'|' + QString::fromUtf8(f.meldung);
    }
    EXPECT_EQ(meldungen(), erwarteteMeldungen);
}

// Marking takes the pupil whatever the class, but the languages still depend on the class text:
// "9b" does not contain "10", so "11" is not written and the pupil has no language rows.
TEST_F(SibankImport, AMarkedPupilOutsideTheClassTextGetsNoLanguages)
{
    SibankZeile z;
    z.name = QStringLiteral("Neunte");
    z.klasse = QStringLiteral("9b");
    z.fremdspr = QStringLiteral("11");
    auswahl.nurMarkierter = true;
    auswahl.markierterIdent = z.ident;
    ASSERT_EQ(lauf({z}), 1);
    EXPECT_EQ(sprachenVon(z.name), QString());
}

// The bad record comes first, so the good one after it proves that undoing a record leaves the run
// able to go on. The count returned leaves out the failed pupil.
TEST_F(SibankImport, AnInvalidSexFailsThatPupilAlone)
{
    SibankZeile a, b;
    a.name = QStringLiteral("Falsch");
    a.geschlecht = QStringLiteral("x");
    b.name = QStringLiteral("Richtig");
    b.geschlecht = QStringLiteral("m");
    const int vorher = anzahl();
    ASSERT_EQ(lauf({a, b}), 1);
    EXPECT_EQ(anzahl(), vorher + 1);
    EXPECT_EQ(wert(QStringLiteral("Geschlecht"), b.name), QStringLiteral("M"));
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Anna Falsch|Bitte geben Sie ein gültiges Geschlecht (M oder W) an")});
}

// The record has neither nation nor religion, so the delete question is the first one asked.
// Refusing it gives no value and leaves the pupils as they were.
TEST_F(SibankImport, ReplaceModesDeleteAndRenumber)
{
    SibankZeile z;
    z.name = QStringLiteral("Ersatz");
    antwort = false;
    const int vorher = anzahl();
    EXPECT_FALSE(lauf({z}, true, simErsetzen).has_value());
    EXPECT_EQ(anzahl(), vorher);
    EXPECT_EQ(fragen.value(0), QStringLiteral("Mit dieser Operation löschen Sie alle bisherigen Schülerdaten\r\nWollen Sie das wirklich?"));
    antwort = true;
    // The same record twice gives two pupils, because the run does not look for duplicate idents.
    ASSERT_EQ(lauf({z, z}, true, simNummerErsetzen), 2);
    EXPECT_EQ(anzahl(), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(SchuelerNr ORDER BY SchuelerNr) FROM schueler")),
              QStringLiteral("12001,12002"));
    // This run deletes both pupils too, yet the new one gets 12003 and not 12001: simErsetzen
    // carries on the numbering where simNummerErsetzen had left it.
    ASSERT_EQ(lauf({z}, true, simErsetzen), 1);
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT SchuelerNr FROM schueler")), QStringLiteral("12003"));
    EXPECT_FALSE(dm->AutomaticDelete());
}

// A trigger blocks the deletion of the second pupil while the filter shows only the first. The
// error must name the second, which proves that the run deletes beyond the filter. Afterwards the
// pupil count, the filter and the automatic delete flag must be as before.
TEST_F(SibankImport, AFailedDeletionUndoesTheWholeRunAndRestoresTheFilter)
{
    const int vorher = anzahl();
    const QString erster = text(QStringLiteral("SELECT MIN(SchuelerNr) FROM schueler"));
    const QString zweiter = text(QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr LIMIT 1 OFFSET 1"));
    QSqlQuery q(ctx.db);
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER nicht_loeschen BEFORE DELETE ON schueler FOR EACH ROW "
                                      "IF OLD.SchuelerNr = '%1' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'; END IF")
                           .arg(zweiter)))
        << q.lastError().text().toStdString();
    // Set before the run so that there is an active filter to restore; one visible pupil confirms
    // that it took hold.
    ctx.filterGesetzt = true;
    ctx.filter = {erster};
    dm->ReactivateSchuelerFilter();
    ASSERT_EQ(dm->SchuelerTable()->recordCount(), 1);
    try {
        lauf({SibankZeile{}}, true, simErsetzen);
        FAIL() << "no error";
    } catch (const Exception& e) {
        // Only the start is compared, because the text after the number comes from the database.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Löschen von Schüler ") + zweiter + QStringLiteral(": ")))
            << e.message().toStdString();
    }
    EXPECT_EQ(anzahl(), vorher);
    EXPECT_FALSE(dm->AutomaticDelete());
    EXPECT_TRUE(dm->IsSchuelerFilterActive());
    EXPECT_EQ(dm->SchuelerTable()->recordCount(), 1);
}

// ------------------------------------------------------------ languages

class SibankSprachenLauf : public SibankImport {
protected:
    // The codes come from the fixture's language table through the callback, so a test can change
    // a cell and see the effect. The end year is fixed at 10; the member jahre plays no part here.
    int sprachLauf(const std::vector<SibankZeile>& zeilen, const QString& klasse = QStringLiteral("10"))
    {
        const TSibankTabelle t = tabelle(zeilen);
        TSibankSprachenImport w(*dm, fehler);
        return w.Lauf(t, klasse, [this](int id) { return sprachen.Kuerzel(id); }, 10);
    }
    // A pupil of the year group without languages: first name, surname, birth date.
    std::tuple<QString, QString, QDate, QString> ohneSprachen()
    {
        // A birth date is required because the run matches on it; a pupil without one could not be
        // found.
        const QString nr = text(QStringLiteral("SELECT MIN(SchuelerNr) FROM schueler WHERE Geburtsdatum IS NOT NULL"));
        QSqlQuery q(ctx.db);
        EXPECT_TRUE(q.exec(QStringLiteral("DELETE FROM sprachen WHERE SchuelerNr = '%1'").arg(nr)));
        // The rows were deleted by SQL behind the dataset's back. Without the refresh it could
        // still hold them, and the pupil would be skipped as having languages.
        dm->dataset(QStringLiteral("SprachenTable"))->refresh();
        return {text(QStringLiteral("SELECT Vorname FROM schueler WHERE SchuelerNr = ?"), {nr}),
                text(QStringLiteral("SELECT Nachname FROM schueler WHERE SchuelerNr = ?"), {nr}),
                QDate::fromString(text(QStringLiteral("SELECT Geburtsdatum FROM schueler WHERE SchuelerNr = ?"), {nr}),
                                  Qt::ISODate),
                nr};
    }
    // Same format as sprachenVon, but by pupil number, since these pupils come from the example
    // year group and their surnames may repeat.
    QString sprachenNr(const QString& nr)
    {
        return text(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('/', Fach, Typ, Von, Bis) ORDER BY id SEPARATOR ','), '') "
                                   "FROM sprachen WHERE SchuelerNr = ?"),
                    {nr});
    }
    // The class keeps its default "10a", so the record passes the default class text "10".
    SibankZeile zeile(const QString& vorname, const QString& name, const QDate& geboren, const char* fremdspr)
    {
        SibankZeile z;
        z.vorname = vorname;
        z.name = name;
        z.geboren = geboren;
        z.fremdspr = QString::fromLatin1(fremdspr);
        return z;
    }
};

// The first record differs only in the case of the first name and the second only by one day in
// the birth date; both must be reported as not found. The third matches and gets the start years
// 5, 7 and 9 for its places 1, 2 and 3.
TEST_F(SibankSprachenLauf, FindsThePupilExactlyAndWritesFixedYears)
{
    const auto [vorname, nachname, geboren, nr] = ohneSprachen();
    ASSERT_TRUE(geboren.isValid());
    const std::vector<SibankZeile> zeilen{zeile(vorname.toUpper(), nachname, geboren, "11"),
                                          zeile(vorname, nachname, geboren.addDays(1), "11"),
                                          zeile(vorname, nachname, geboren, "11 27 33")};
    EXPECT_EQ(sprachLauf(zeilen), 1);
    EXPECT_EQ(sprachenNr(nr), QStringLiteral("EN/2/5/10,NL/2/7/10,LA/2/9/10"));
    EXPECT_EQ(fehler.titel, QStringLiteral("Sprachen-Import aus einer SibWin-Tabelle"));
    const QString nicht = QStringLiteral("SchülerIn konnte in Sevrano nicht gefunden werden");
    EXPECT_EQ(meldungen(), (QStringList{vorname.toUpper() + u' ' + nachname + u'|' + nicht,
                                        vorname + u' ' + nachname + u'|' + nicht}));
    // a second run finds languages there
    fehler.zeilen.clear();
    // The same record again now meets the languages just written, so it is listed and not counted.
    EXPECT_EQ(sprachLauf({zeilen[2]}), 0);
    EXPECT_EQ(meldungen(), QStringList{vorname + u' ' + nachname +
                                       QStringLiteral("|Es sind bereits Sprach-Informationen vorhanden. Schüler wird übersprungen")});
}

// The pupil exists throughout, and three things decide in turn. With the filter on another pupil
// it counts as not found. With the right filter the class "9b" fails the text "10" and nothing is
// written. An empty class text then takes the record and writes EN.
TEST_F(SibankSprachenLauf, OnlyInsideThePupilFilterAndTheClassText)
{
    const auto [vorname, nachname, geboren, nr] = ohneSprachen();
    const QString andere = text(QStringLiteral("SELECT MAX(SchuelerNr) FROM schueler WHERE SchuelerNr <> ?"), {nr});
    ctx.filterGesetzt = true;
    ctx.filter = {andere};
    dm->ReactivateSchuelerFilter();
    SibankZeile z = zeile(vorname, nachname, geboren, "11");
    EXPECT_EQ(sprachLauf({z}), 0);
    EXPECT_EQ(meldungen(), QStringList{vorname + u' ' + nachname + QStringLiteral("|SchülerIn konnte in Sevrano nicht gefunden werden")});
    ctx.filter = {nr};
    dm->ReactivateSchuelerFilter();
    z.klasse = QStringLiteral("9b");
    EXPECT_EQ(sprachLauf({z}), 0);
    EXPECT_EQ(sprachenNr(nr), QString());
    EXPECT_EQ(sprachLauf({z}, QString()), 1);
    EXPECT_EQ(sprachenNr(nr), QStringLiteral("EN/2/5/10"));
}

// Three ways to have no code: digit 9, digit 0 and a digit whose cell was emptied. Each stands
// second, so the NL row from "27" must remain while the message names the second item.
TEST_F(SibankSprachenLauf, DigitsZeroAndNineOrAClearedCellFailAfterTheEarlierItems)
{
    const auto [vorname, nachname, geboren, nr] = ohneSprachen();
    // The first row is digit 1, because Fuellen adds the rows in digit order.
    sprachen.Tabelle().first();
    sprachen.Tabelle().edit();
    sprachen.Tabelle().setValue(QStringLiteral("Nach"), QString());
    sprachen.Tabelle().post();   // English cleared
    for (const char* fremdspr : {"27 19", "27 10", "27 11"}) {
        QSqlQuery q(ctx.db);
        // Removes the NL row of the previous pass; otherwise the pupil would be refused for having
        // languages before any item is read.
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM sprachen WHERE SchuelerNr = '%1'").arg(nr)));
        dm->dataset(QStringLiteral("SprachenTable"))->refresh();
        fehler.zeilen.clear();
        sprachLauf({zeile(vorname, nachname, geboren, fremdspr)});
        EXPECT_EQ(sprachenNr(nr), QStringLiteral("NL/2/7/10")) << fremdspr;
        ASSERT_EQ(fehler.zeilen.size(), 1) << fremdspr;
        // mid(3) cuts the second item out of the text: "27 19" gives "19".
        EXPECT_EQ(fehler.zeilen[0].value(1), QStringLiteral("Kein Sevrano-Fach-Kürzel für Sprach-Eintrag ") +
                                                 QString::fromLatin1(fremdspr).mid(3) + QStringLiteral(" gefunden"));
    }
}

// ------------------------------------------------------- reconciliation

TEST_F(SibankImport, ReconciliationUpdatesByIdentAndReportsTheRest)
{
    // The two lowest numbers play the two cases with an ident: a gets one that is in the file, b
    // one that is not.
    const QString a = text(QStringLiteral("SELECT MIN(SchuelerNr) FROM schueler"));
    const QString b = text(QStringLiteral("SELECT MIN(SchuelerNr) FROM schueler WHERE SchuelerNr > ?"), {a});
    QSqlQuery q(ctx.db);
    // Clearing every ident first gives the other pupils a known state, so each of them must be
    // reported as having no reference.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE schueler SET SibankIdent = NULL")));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE schueler SET SibankIdent = 'A1', Religion = 'EV', Nation = 'DE' WHERE SchuelerNr = '%1'").arg(a)));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE schueler SET SibankIdent = 'B2' WHERE SchuelerNr = '%1'").arg(b)));
    dm->SchuelerTable()->refresh();
    const QString klasseVorher = text(QStringLiteral("SELECT COALESCE(Klasse11, '') FROM schueler WHERE SchuelerNr = ?"), {a});
    SibankZeile z;
    z.ident = QStringLiteral("A1");
    z.name = QStringLiteral("Neuname");
    z.vorname = QStringLiteral("Jörg");
    z.geschlecht = QStringLiteral("m");
    z.geboren = QDate(2007, 1, 2);
    z.ort = QStringLiteral("Uelzen");
    // These would translate to RK and PO. The row is expected to keep EV and DE, so any
    // overwriting of religion or nation would show.
    z.konfession = QStringLiteral("katholisch");
    z.staat = QStringLiteral("Polen");
    z.nameM = QStringLiteral("Neuname");
    z.vornameM = QStringLiteral("Udo");
    const TSibankTabelle t = tabelle({z});
    TSibankAbgleich abgleich(*dm, fehler);
    EXPECT_EQ(abgleich.Lauf(t), 1);
    // CONCAT_WS leaves out NULL values, which would shift the columns after them; the class may be
    // NULL, so it is turned into an empty text, as in klasseVorher.
    const QString zeile = text(QStringLiteral("SELECT CONCAT_WS('|', Vorname, ZeugnisVorname, Nachname, Geburtsdatum, Geschlecht, "
                                              "Wohnort, Erziehungsberechtigt, Religion, Nation, SibankIdent, COALESCE(Klasse11, '')) "
                                              "FROM schueler WHERE SchuelerNr = ?"),
                               {a});
    EXPECT_EQ(zeile, QStringLiteral("Jörg|Jörg|Neuname|2007-01-02|M|Uelzen|Udo Neuname|EV|DE|A1|") + klasseVorher);
    EXPECT_EQ(fehler.titel, QStringLiteral("Abgleich mit SibWin-Tabelle"));
    const int ohne = number(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE SibankIdent IS NULL"));
    // One row for each pupil without an ident plus one for b, whose ident is not in the file.
    // Pupil a was updated and must not be listed.
    ASSERT_EQ(fehler.zeilen.size(), ohne + 1);
    // This run lists pupils as number, colon, first name and surname, unlike the imports, which
    // list the record's name alone.
    const QString bName = text(QStringLiteral("SELECT CONCAT(SchuelerNr, ':', Vorname, ' ', Nachname) FROM schueler WHERE SchuelerNr = ?"), {b});
    EXPECT_TRUE(meldungen().contains(bName + QStringLiteral("|Schüler befindet sich nicht in angegebener Sibank-Datei")));
    EXPECT_EQ(meldungen().filter(QStringLiteral("|Schüler besitzt keine Referenz auf Sibank-Datei; Abgleich nicht möglich")).size(), ohne);
    EXPECT_TRUE(dm->SchuelerFilterActivatable());
}

} // namespace
} // namespace orvik::testing
