// Writing imported pupils into a scratch copy of the example year group.
#include "kolvisimport_fixture.h"

#include "data/tests/dm_fixture.h"
#include "exchange/kolvisimport/kolvisschuelerschreiber.h"
#include "exchange/kolvisimport/kolvisuebersetzung.h"
#include "platform/dataset/memorytable.h"
#include "platform/util/fehlersammler.h"

namespace orvik::testing {
namespace {

// Takes pupils through the whole import: lauf writes them to a file, loads it, builds the
// translations and runs the writer, after which the tests query the database. The translations,
// the error list and the recorded questions are members, so they carry over when a test calls lauf
// more than once.
class KolvisSchreiber : public DMTest {
protected:
    // Returns the number of pupils written, or no value when the user declines the question asked
    // before a deletion. Comparing the result with a number therefore also fails on a declined
    // run.
    std::optional<int> lauf(const QList<Schueler>& schueler, TKolViSImportOptionen o = {}, bool uebersetzen = true)
    {
        geladen.laden(dateien.datei(schueler));
        if (uebersetzen) {
            // The tables of occurring entries have to exist before OrdneKuerzelZu can assign codes
            // to them.
            uebers.ErstelleUebersetzungstabellen(geladen.alle(), dm->dataset(QStringLiteral("NationenTable")));
            // A separate collector keeps messages of the assignment out of fehler, whose rows the
            // tests compare exactly.
            TFehlerSammler zuordnung;
            uebers.OrdneKuerzelZu(dm->dataset(QStringLiteral("NationenTable")), dm->dataset(QStringLiteral("ReligionenTable")),
                                  dm->FaecherTable(), zuordnung);
        }
        TKolViSSchuelerSchreiber w(*dm, uebers, o, fehler);
        // The callback reads antwort at the moment of the question, so a test sets it before
        // calling lauf. It must be in place before Lauf, which may ask.
        w.Frage = [this](const QString& t) {
            fragen << t;
            return antwort;
        };
        return w.Lauf(geladen.alle());
    }
    QString wert(const QString& spalte, const QString& nachname)
    {
        return text(QStringLiteral("SELECT COALESCE(%1, '<null>') FROM schueler WHERE Nachname = ? ORDER BY SchuelerNr DESC LIMIT 1")
                        .arg(spalte),
                    {nachname});
    }
    // Gives one entry per language row in the order of insertion, as Fach/Typ/Von/Bis/Note10. The
    // grade needs its COALESCE because CONCAT_WS skips NULL, which would leave the entry one field
    // short.
    QString sprachen(const QString& nachname)
    {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', sp.Fach, sp.Typ, sp.Von, sp.Bis, COALESCE(sp.Note10, '-')) "
                                   "ORDER BY sp.id SEPARATOR ',') FROM sprachen sp JOIN schueler s USING (SchuelerNr) "
                                   "WHERE s.Nachname = ?"),
                    {nachname});
    }
    // Counts in the table itself, so a pupil filter set in dm does not affect the number.
    int anzahl() { return number(QStringLiteral("SELECT COUNT(*) FROM schueler")); }
    QStringList meldungen() const
    {
        QStringList r;
        for (const QStringList& z : fehler.zeilen)
            r << z.join(u'|');
        return r;
    }

    KolvisImportDateien dateien;
    Geladen geladen;
    TKolViSUebersetzung uebers;
    TFehlerSammler fehler;
    QStringList fragen;
    bool antwort = true;
};

// Covers a pupil whose values can all be translated, so the error list must stay empty. The flags
// checked at the end show that the run leaves dm in its normal state.
TEST_F(KolvisSchreiber, WritesThePupilsColumns)
{
    Schueler s;
    s.nachname = QStringLiteral("Zander");
    s.konfession = QStringLiteral("evangelisch");
    s.konfessionKz = QStringLiteral("1");
    s.staat = QStringLiteral("Italien");
    s.staatCode = QStringLiteral("IT");
    // The two numbers end up in different columns, "0511 1" in Telefon and "0170 2" in
    // TelefonMobil.
    s.telefone = {QStringLiteral("0511 1"), QStringLiteral("0170 2")};
    s.emails = {QStringLiteral("z@x.de")};
    // Tom has no custody, so the expected Erziehungsberechtigt names only Eva and Udo, in file
    // order.
    s.eltern = {{QStringLiteral("Eva"), QStringLiteral("Zander"), true}, {QStringLiteral("Tom"), QStringLiteral("Ohne"), false},
                {QStringLiteral("Udo"), QStringLiteral("Zander"), true}};
    const int vorher = anzahl();
    TKolViSImportOptionen o;
    o.bildungsgang = 12;
    o.herkunft = 3;
    ASSERT_EQ(lauf({s}, o), 1);
    EXPECT_EQ(anzahl(), vorher + 1);
    const QList<std::pair<const char*, const char*>> erwartet{
        {"Vorname", "Anna"}, {"ZeugnisVorname", "Anna"}, {"Geburtsdatum", "2008-03-04"}, {"Geburtsort", "Celle"},
        {"Geschlecht", "W"}, {"Religion", "EV"}, {"Religionsunterricht", "1"}, {"DauerBildungsgang", "12"},
        {"Jahrgang11Teilgenommen", "1"}, {"Nation", "IT"}, {"Strasse", "Weg 1"}, {"PLZ", "29221"}, {"Wohnort", "Celle"},
        {"Telefon", "0511 1"}, {"TelefonMobil", "0170 2"}, {"EMail", "z@x.de"}, {"SibankIdent", "20080304000017"},
        {"Herkunft", "3"}, {"Erziehungsberechtigt", "Eva Zander, Udo Zander"}};
    for (const auto& [spalte, w] : erwartet)
        EXPECT_EQ(wert(QString::fromLatin1(spalte), QStringLiteral("Zander")), QString::fromUtf8(w)) << spalte;
    EXPECT_TRUE(fehler.zeilen.isEmpty()) << meldungen().join(u'\n').toStdString();
    EXPECT_EQ(fehler.titel, QStringLiteral("Import aus einer KolViS-Datei"));
    EXPECT_EQ(fehler.spalten, (QStringList{QStringLiteral("Schüler"), QStringLiteral("Fehlermeldung")}));
    EXPECT_FALSE(dm->AutomaticInsert());
    EXPECT_TRUE(dm->AllowDirectCheck());
}

// Separates two cases that look alike: a pupil without a confession keeps the column's default,
// whereas one whose confession has no translation gets NULL.
TEST_F(KolvisSchreiber, UntranslatedValuesAreNullAndOptionsAreHonoured)
{
    Schueler ohne;   // no konfession: the default religion of a new row stays
    ohne.nachname = QStringLiteral("Ohne");
    // The second number would go to TelefonMobil; with mobilTelefon off that column has to stay
    // NULL.
    ohne.telefone = {QStringLiteral("1"), QStringLiteral("2")};
    Schueler fremd;
    fremd.nachname = QStringLiteral("Fremd");
    fremd.konfession = QStringLiteral("unbekannt");
    fremd.konfessionKz = QStringLiteral("77");
    fremd.staat = QStringLiteral("Nirgendwo");
    fremd.staatCode = QStringLiteral("QQ");
    fremd.telefone = {QStringLiteral("1")};
    TKolViSImportOptionen o;
    o.mobilTelefon = false;
    ASSERT_EQ(lauf({ohne, fremd}, o), 2);
    // The default is read from the table definition, so the test does not depend on its value.
    const QString standard = text(QStringLiteral("SELECT COALESCE(DEFAULT(Religion), '<null>') FROM schueler LIMIT 1"));
    EXPECT_EQ(wert(QStringLiteral("Religion"), QStringLiteral("Ohne")), standard);
    EXPECT_EQ(wert(QStringLiteral("TelefonMobil"), QStringLiteral("Ohne")), QStringLiteral("<null>"));
    EXPECT_EQ(wert(QStringLiteral("Religion"), QStringLiteral("Fremd")), QStringLiteral("<null>"));
    EXPECT_EQ(wert(QStringLiteral("Nation"), QStringLiteral("Fremd")), QStringLiteral("<null>"));
    EXPECT_EQ(wert(QStringLiteral("Erziehungsberechtigt"), QStringLiteral("Fremd")), QStringLiteral("<null>"));
}

// The file has two year records per language, and each pair must become a single row running from
// its first to its last year, unless an option sets the start.
TEST_F(KolvisSchreiber, LanguagesTakeTypeStartAndEnd)
{
    Schueler s;
    s.nachname = QStringLiteral("Sprach");
    s.sprachen = {{QStringLiteral("Englisch"), QStringLiteral("EN"), 5, fstErste, baPflicht},
                  {QStringLiteral("Englisch"), QStringLiteral("EN"), 9, fstErste, baPflicht, 3},
                  {QStringLiteral("Französisch"), QStringLiteral("FR"), 7, fstZweite, baWahlpflicht},
                  {QStringLiteral("Französisch"), QStringLiteral("FR"), 10, fstZweite, baWahlpflicht, 2},
                  {QStringLiteral("Spanisch"), QStringLiteral("SN"), 8, fstSonstige, baWahlfrei},
                  {QStringLiteral("Spanisch"), QStringLiteral("SN"), 9, fstSonstige, baWahlfrei}};
    TKolViSImportOptionen o;
    o.ersteFS = 10;   // after the language's last year: Bis := Von
    o.zweiteFS = -1;  // auto: the first year in the file
    ASSERT_EQ(lauf({s}, o), 1);
    // English is in the file for years 5 and 9, but ersteFS moves the start to 10; the end 9 would
    // lie before it and is raised to 10, which gives 10/10 and one message. The grade 3 of year 9
    // does not appear in the row. French keeps its years 7 to 10 and the grade 2, Spanish 8 to 9
    // without a grade.
    EXPECT_EQ(sprachen(QStringLiteral("Sprach")), QStringLiteral("EN/2/10/10/-,FR/1/7/10/2,SN/0/8/9/-"));
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Anna Sprach|Das Ende der Fremdsprachenbelegung für EN würde vor deren "
                                                      "Anfang liegen und wurde deshalb auf das Anfangsschuljahr festgelegt.")});
}

// French could be translated but comes after the unknown language, so it is skipped as well. The
// order of entries in the file thus decides what gets written. The pupil still counts as imported
// and keeps the languages before the gap.
TEST_F(KolvisSchreiber, AnUntranslatedLanguageStopsThePupilsFurtherLanguages)
{
    Schueler s;
    s.nachname = QStringLiteral("Luecke");
    s.sprachen = {{QStringLiteral("Englisch"), QStringLiteral("EN"), 10},
                  {QStringLiteral("Klingonisch"), QStringLiteral("KL"), 10, fstZweite},
                  {QStringLiteral("Französisch"), QStringLiteral("FR"), 10, fstDritte}};
    ASSERT_EQ(lauf({s}), 1);
    // Von is 3 although the file has English in year 10 only, so the start does not come from the
    // file here.
    EXPECT_EQ(sprachen(QStringLiteral("Luecke")), QStringLiteral("EN/2/3/10/-"));
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Anna Luecke|Kein Sevrano-Fach-Kürzel für Sprach-Eintrag Klingonisch (KL) gefunden.")});
}

// The failing pupil stands first, which shows that the run goes on after an error and that undoing
// one pupil leaves the next one unharmed.
TEST_F(KolvisSchreiber, AFailingPupilIsRolledBackAloneAndListed)
{
    Schueler gut;
    gut.nachname = QStringLiteral("Gut");
    Schueler schlecht;
    schlecht.nachname = QStringLiteral("Schlecht");
    schlecht.ident = QString(200, u'9');   // longer than the column
    const int vorher = anzahl();
    ASSERT_EQ(lauf({schlecht, gut}), 1);
    EXPECT_EQ(anzahl(), vorher + 1);
    EXPECT_EQ(wert(QStringLiteral("Vorname"), QStringLiteral("Schlecht")), QStringLiteral("<none>"));
    ASSERT_EQ(fehler.zeilen.size(), 1);
    EXPECT_EQ(fehler.zeilen[0][0], QStringLiteral("Anna Schlecht"));
    EXPECT_TRUE(fehler.angezeigt);
}

// A run in which each pupil fails still returns 0, not an empty value; the latter stands for a
// declined question.
TEST_F(KolvisSchreiber, EveryPupilFailingCountsZero)
{
    Schueler a;
    a.ident = QString(200, u'9');
    Schueler b = a;
    b.nachname = QStringLiteral("Zweite");
    // b is a copy of a and brings along the ident that is too long, so both are refused.
    ASSERT_EQ(lauf({a, b}), 0);
    EXPECT_EQ(fehler.zeilen.size(), 2);
}

// Runs the modes one after another on the same data, so each step starts from the state the
// previous one left.
TEST_F(KolvisSchreiber, ModesAppendReplaceAndRenumber)
{
    const int vorher = anzahl();
    ASSERT_GT(vorher, 0);
    Schueler s;
    s.nachname = QStringLiteral("Modus");
    // appended twice: two rows with new numbers
    ASSERT_EQ(lauf({s, s}), 2);
    EXPECT_EQ(anzahl(), vorher + 2);
    // Appending deletes nothing and therefore asks nothing. This also makes the question below the
    // first entry in fragen.
    EXPECT_TRUE(fragen.isEmpty());

    TKolViSImportOptionen ersetzen;
    ersetzen.modus = kimErsetzen;
    antwort = false;   // No: nothing changes
    // Declining gives no value rather than 0, and the row count must not have moved.
    EXPECT_FALSE(lauf({s}, ersetzen).has_value());
    EXPECT_EQ(anzahl(), vorher + 2);
    EXPECT_EQ(fragen.value(0), TKolViSSchuelerSchreiber::LoeschFrage());
    EXPECT_EQ(fragen.value(0), QStringLiteral("Mit dieser Operation löschen Sie alle bisherigen Schülerdaten\r\nWollen Sie das wirklich?"));

    antwort = true;
    // The highest number is taken before the deletion, since the new pupil has to be numbered
    // beyond the old ones even though these are gone. Both values are strings, so the comparison
    // goes character by character and relies on numbers of equal length.
    const QString vorErsetzen = text(QStringLiteral("SELECT MAX(SchuelerNr) FROM schueler"));
    ASSERT_EQ(lauf({s}, ersetzen), 1);
    EXPECT_EQ(anzahl(), 1);
    EXPECT_GT(text(QStringLiteral("SELECT MAX(SchuelerNr) FROM schueler")), vorErsetzen);

    TKolViSImportOptionen neu;
    neu.modus = kimNummerErsetzen;
    ASSERT_EQ(lauf({s}, neu), 1);
    EXPECT_EQ(anzahl(), 1);
    // In this mode the one remaining pupil gets the fixed number 12001 instead of the next free
    // one.
    EXPECT_EQ(text(QStringLiteral("SELECT SchuelerNr FROM schueler")), QStringLiteral("12001"));
    EXPECT_FALSE(dm->AutomaticDelete());
}

// An error while deleting is treated differently from a pupil that cannot be imported: it is not
// listed but thrown, and the run is undone as a whole.
TEST_F(KolvisSchreiber, AFailedDeletionUndoesTheWholeRun)
{
    const int vorher = anzahl();
    // a trigger refuses the deletion of the second pupil
    const QString zweiter = text(QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr LIMIT 1 OFFSET 1"));
    QSqlQuery q(ctx.db);
    // The trigger refuses the second number, not the first, so other deletions may already have
    // been made when the error comes; these have to be undone as well.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER nicht_loeschen BEFORE DELETE ON schueler FOR EACH ROW "
                                      "IF OLD.SchuelerNr = '%1' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'; END IF")
                           .arg(zweiter)))
        << q.lastError().text().toStdString();
    TKolViSImportOptionen ersetzen;
    ersetzen.modus = kimErsetzen;
    Schueler s;
    try {
        lauf({s}, ersetzen);
        // Reached only when lauf returns without an exception, which would mean the refused
        // deletion went unnoticed.
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Löschen von Schüler ") + zweiter + QStringLiteral(": ")))
            << e.message().toStdString();
    }
    // The full count shows that the rollback worked. The automatic flags must be off again even
    // though the run ended in an exception.
    EXPECT_EQ(anzahl(), vorher);
    EXPECT_FALSE(dm->AutomaticDelete());
    EXPECT_FALSE(dm->AutomaticInsert());
}

// Checks that the filter comes back after a completed run and after a declined one.
TEST_F(KolvisSchreiber, ThePupilFilterIsOffDuringTheRunAndBackAfterwards)
{
    const QString eine = text(QStringLiteral("SELECT MIN(SchuelerNr) FROM schueler"));
    ctx.filterGesetzt = true;
    ctx.filter = {eine};
    // Filter and flag in ctx must be set before this call, which applies them to the table.
    dm->ReactivateSchuelerFilter();
    ASSERT_TRUE(dm->IsSchuelerFilterActive());
    ASSERT_EQ(dm->SchuelerTable()->recordCount(), 1);
    const int vorher = anzahl();
    Schueler s;
    EXPECT_EQ(lauf({s}), 1);   // appending is refused while the filter is on
    EXPECT_EQ(anzahl(), vorher + 1);
    EXPECT_TRUE(dm->IsSchuelerFilterActive());
    // The new pupil is in the database, as the count above shows, but the restored filter on the
    // single number hides it from the table.
    EXPECT_EQ(dm->SchuelerTable()->recordCount(), 1);
    TKolViSImportOptionen ersetzen;
    ersetzen.modus = kimErsetzen;
    antwort = false;
    // The declined replacement ends the run early, and this way out has to restore the filter too.
    EXPECT_FALSE(lauf({s}, ersetzen).has_value());
    EXPECT_TRUE(dm->IsSchuelerFilterActive());
    EXPECT_EQ(anzahl(), vorher + 1);
}

// Calls PruefeUebersetzungen directly, because lauf would go on to write the pupil. Only the
// question about religions is exercised here.
TEST_F(KolvisSchreiber, TheThreeQuestionsAboutUntranslatedEntries)
{
    Schueler s;
    s.konfession = QStringLiteral("unbekannt");
    s.konfessionKz = QStringLiteral("77");
    geladen.laden(dateien.datei({s}));
    // OrdneKuerzelZu is left out on purpose of the case: without it the confession has no code,
    // which is what triggers the question. The pupil has no nationality, so no nations table is
    // passed.
    uebers.ErstelleUebersetzungstabellen(geladen.alle(), nullptr);
    TKolViSSchuelerSchreiber w(*dm, uebers, {}, fehler);
    w.Frage = [this](const QString& t) {
        fragen << t;
        return antwort;
    };
    antwort = false;
    EXPECT_FALSE(w.PruefeUebersetzungen());
    // Comparing the whole list also proves that no second question was asked.
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Nicht allen vorkommenden Religionen wurden Sevrano-Kürzel zugeordnet\r\n"
                                                 "Wollen Sie fortfahren?")});
    antwort = true;
    // With yes as the answer the same open entry no longer stops the import.
    EXPECT_TRUE(w.PruefeUebersetzungen());
}

} // namespace
} // namespace orvik::testing
