/*
 * Saves the planning tables of a year-group database into separate databases and loads them back,
 * comparing both sides as sorted text rows. A saved state is a database whose name is the prefix
 * followed by the state's name; Speichern takes the short name, Laden and Loeschen the full one.
 * The usual path is to save, change the live tables by SQL, load and compare. Further tests make a
 * save or load fail, or hold the planner lock on another connection, and check that the earlier
 * rows are still there.
 */
#include "dm_fixture.h"
#include "data/datensicherungdm.h"
#include "data/mysqldbtoolssevrano.h"
#include "platform/files/ziparchive.h"
#include "plannerlink/kwplanungsstand.h"
#include "plannerlink/kwserversperre.h"

#include <QSqlRecord>
#include <QTemporaryDir>

namespace orvik::testing {
namespace {

class KWPlanungsstand : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        jg = tools->names.jahrgangDBName(1612);
        prefix = jg + QStringLiteral("_kw_");
        // Takes the connection's name rather than its handle, because the object sets up a
        // connection of its own from it.
        stand = std::make_unique<TKWPlanungsstand>(ctx.db.connectionName(), prefix);
    }
    void TearDown() override
    {
        stand.reset();
        DMTest::TearDown();
    }
    void run(const QString& sql)
    {
        QSqlQuery q(ctx.db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    // Every row of the table as text, in key order.
    QStringList rows(const QString& db, const QString& table, const QString& columns = QStringLiteral("*"))
    {
        QSqlQuery q(ctx.db);
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM `%2`.`%3`").arg(columns, db, table)))
            << q.lastError().text().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList r;
            // NULL gets a mark of its own; as plain text it would look the same as an empty
            // string.
            for (int i = 0; i < q.record().count(); ++i)
                r << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << r.join(u'|');
        }
        // The SELECT has no ORDER BY and so promises no order; sorting the finished text makes two
        // dumps comparable.
        out.sort();
        return out;
    }
    // Pupils are compared by these columns because a saved state holds no surnames, so whole rows
    // would differ.
    static QString pupilColumns() { return QStringLiteral("SchuelerNr, Ueberprueft"); }
    // The CREATE statements are passed in from outside, which lets a test hand over a broken one
    // to make a save fail.
    void speichern(const QString& name) { stand->Speichern(name, tMySQLDBToolsSevrano::GetSevranoCreateStatement()); }
    QStringList datenbanken()
    {
        QStringList out;
        // One "name=database" string per state, so a wrongly cut name shows up beside the real
        // database.
        for (const TKWPlanungsstandEintrag& e : stand->Staende())
            out << e.Anzeige + u'=' + e.Datenbank;
        return out;
    }

    QString jg, prefix;
    std::unique_ptr<TKWPlanungsstand> stand;
};

TEST_F(KWPlanungsstand, NameRule)
{
    // MySQL limits a database name to 64 characters, and prefix and name share them. This prefix
    // has 24, which leaves 40 for the name.
    const QString p = QStringLiteral("sevrano_12345_jg2019_kw_");
    const struct {
        const char* name;
        bool gut;
    } faelle[] = {{"a", true}, {"stand_2", true}, {"", false}, {"A", false}, {"a-b", false},
                  {"a`b", false}, {"a b", false}, {"x;drop", false}, {"ä", false},
                  {"abcdefghijabcdefghijabcdefghijabcdefghij", true},   // 24 + 40 = 64
                  {"abcdefghijabcdefghijabcdefghijabcdefghijk", false}}; // 65
    // An empty error text means that the name is accepted.
    for (const auto& f : faelle)
        EXPECT_EQ(TKWPlanungsstand::NamensFehler(QString::fromUtf8(f.name), p).isEmpty(), f.gut) << f.name;
    EXPECT_EQ(TKWPlanungsstand::NamensFehler({}, p), QStringLiteral("Sie müssen einen nicht-leeren Namen angeben"));
    EXPECT_TRUE(TKWPlanungsstand::NamensFehler(QStringLiteral("A"), p).contains(QStringLiteral("Kleinbuchstaben")));
}

// The load must restore what belongs to the state and leave the rest of the live database alone: a
// surname changed since and a course added since both have to survive it.
TEST_F(KWPlanungsstand, SaveChangeLoadGivesBackEveryTable)
{
    speichern(QStringLiteral("a"));
    const QString db = prefix + QStringLiteral("a");
    EXPECT_EQ(datenbanken(), QStringList{QStringLiteral("a=") + db});
    EXPECT_EQ(rows(db, QStringLiteral("schueler"), pupilColumns()), rows(jg, QStringLiteral("schueler"), pupilColumns()));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE Nachname IS NOT NULL").arg(db)), 0);
    QHash<QString, QStringList> gesichert;
    for (const QString& t : TKWPlanungsstand::SicherungsTabellen()) {
        // The pupils are saved only in part and were compared by their own columns above.
        if (t == QStringLiteral("schueler"))
            continue;
        gesichert.insert(t, rows(jg, t));
        EXPECT_EQ(rows(db, t), gesichert.value(t)) << t.toStdString();
    }
    // With no choices saved, the UPDATE on sld below would change nothing and the comparison after
    // the load would prove nothing.
    ASSERT_FALSE(gesichert.value(QStringLiteral("sld")).isEmpty());

    // bars and choices change; a pupil's name and a new course are not part of the state
    run(QStringLiteral("UPDATE kurse SET Leiste1 = NULL, Leiste2 = NULL"));
    run(QStringLiteral("UPDATE sld SET Kurs = NULL"));
    // 1 - Ueberprueft turns 0 into 1 and 1 into 0, so a set value certainly differs from the saved
    // one; NULL stays NULL.
    run(QStringLiteral("UPDATE schueler SET Ueberprueft = 1 - Ueberprueft, Nachname = 'Neu' WHERE SchuelerNr = '12001'"));
    run(QStringLiteral("INSERT INTO kurse (Kuerzel, Fach) SELECT 'neuK', Fach FROM kurse LIMIT 1"));

    // Laden returns a message for each row it could not bring back; an empty list means there were
    // none.
    EXPECT_TRUE(stand->Laden(db).isEmpty());
    for (const QString& t : {QStringLiteral("sld"), QStringLiteral("pkurse"), QStringLiteral("valenzen"),
                             QStringLiteral("lehrersperren"), QStringLiteral("leisten"), QStringLiteral("stunden"),
                             QStringLiteral("wahlinfo")})
        EXPECT_EQ(rows(jg, t), gesichert.value(t)) << t.toStdString();
    EXPECT_EQ(rows(jg, QStringLiteral("schueler"), pupilColumns()), rows(db, QStringLiteral("schueler"), pupilColumns()));
    EXPECT_EQ(text(QStringLiteral("SELECT Nachname FROM schueler WHERE SchuelerNr = '12001'")), QStringLiteral("Neu"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE Kuerzel = 'neuK'")), 1);
    QStringList kurse = rows(jg, QStringLiteral("kurse"));
    // The new course is taken out before comparing, as it was not there at the save. The test on
    // the start of the text relies on Kuerzel being the first column of kurse.
    kurse.removeIf([](const QString& r) { return r.startsWith(QStringLiteral("neuK|")); });
    EXPECT_EQ(kurse, gesichert.value(QStringLiteral("kurse")));
}

TEST_F(KWPlanungsstand, FailedSaveKeepsTheEarlierStateAndNoScratch)
{
    speichern(QStringLiteral("a"));
    const QString db = prefix + QStringLiteral("a");
    const QStringList vorher = rows(db, QStringLiteral("sld"));
    // Makes the live choices differ from the saved ones, so a save that had got halfway would show
    // in the rows compared below.
    run(QStringLiteral("UPDATE sld SET Kurs = NULL"));
    EXPECT_THROW(stand->Speichern(QStringLiteral("a"), QStringLiteral("CREATE TABLE kaputt (;")), Exception);
    EXPECT_EQ(rows(db, QStringLiteral("sld")), vorher);
    // The pattern ends at _kw, without the prefix's last underscore, so it also counts databases
    // named a little differently from a finished state. The one expected is the state "a". The
    // backslash makes that underscore literal, as a bare one matches any character in LIKE.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE ?"),
                     {jg + QStringLiteral("\\_kw%")}),
              1);
    // a save over it replaces it completely
    speichern(QStringLiteral("a"));
    // The live choices are all without a course by now, so equality shows the new rows replaced
    // the earlier ones.
    EXPECT_EQ(rows(db, QStringLiteral("sld")), rows(jg, QStringLiteral("sld")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE ?"),
                     {jg + QStringLiteral("\\_kw%")}),
              1);
}

TEST_F(KWPlanungsstand, ListKeepsRealNamesAndDeleteHitsOnlyThatState)
{
    // a name that holds the prefix text again
    const QString doppelt = QStringLiteral("x") + prefix;
    speichern(QStringLiteral("a"));
    speichern(doppelt);
    QStringList erwartet{QStringLiteral("a=") + prefix + QStringLiteral("a"), doppelt + u'=' + prefix + doppelt};
    QStringList liste = datenbanken();
    // Both lists are sorted, so the order in which states are listed is left open.
    liste.sort();
    erwartet.sort();
    EXPECT_EQ(liste, erwartet);
    EXPECT_TRUE(stand->Loeschen(prefix + doppelt));
    EXPECT_EQ(datenbanken(), QStringList{QStringLiteral("a=") + prefix + QStringLiteral("a")});
    // A state that is already gone gives false, while a name without the prefix throws, which
    // keeps the live year-group database from being dropped.
    EXPECT_FALSE(stand->Loeschen(prefix + doppelt));
    EXPECT_THROW(stand->Loeschen(jg), Exception);
}

// A pupil deleted after the save must not return through the load, and the saved choices of that
// pupil have no parent row any more. They are left out and reported one by one while the load goes
// on.
TEST_F(KWPlanungsstand, LoadRefusesRowsWithoutParentsAndBringsNoPupilBack)
{
    speichern(QStringLiteral("a"));
    const QString db = prefix + QStringLiteral("a");
    // Read from sld, so the chosen pupil is sure to have at least one choice.
    const QString weg = text(QStringLiteral("SELECT SchuelerNr FROM sld ORDER BY SchuelerNr DESC LIMIT 1"));
    const int wahlen = number(QStringLiteral("SELECT COUNT(*) FROM `%1`.sld WHERE SchuelerNr = ?").arg(db), {weg});
    ASSERT_GT(wahlen, 0);
    run(QStringLiteral("DELETE FROM schueler WHERE SchuelerNr = '%1'").arg(weg));
    const QStringList meldungen = stand->Laden(db);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE SchuelerNr = ?"), {weg}), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sld WHERE SchuelerNr = ?"), {weg}), 0);
    // One message per refused choice: the count must equal the number of that pupil's rows in the
    // saved state.
    EXPECT_EQ(meldungen.filter(QStringLiteral("Fehlerdatensatz (sld): ")).size(), wahlen);
    EXPECT_EQ(meldungen.filter(QStringLiteral("Fehlerdatensatz (schueler): ") + weg).size(), 1);
    EXPECT_TRUE(meldungen.filter(QStringLiteral("Fehlerdatensatz (sld): ")).first().contains(weg));
}

TEST_F(KWPlanungsstand, LoadFailureRollsEverythingBack)
{
    speichern(QStringLiteral("a"));
    const QString db = prefix + QStringLiteral("a");
    run(QStringLiteral("UPDATE wahlinfo SET SchuelerNr = SchuelerNr")); // keep wahlinfo as is
    run(QStringLiteral("UPDATE kurse SET Leiste1 = NULL"));
    // Holds the emptied bars, not the saved ones; courses restored before the failure would show
    // as a difference.
    const QStringList kurse = rows(jg, QStringLiteral("kurse"));
    // Removes the table from the saved state alone, so the load finds the state but cannot
    // complete it.
    run(QStringLiteral("DROP TABLE `%1`.sld").arg(db));
    EXPECT_THROW(stand->Laden(db), EKWPlanLadeFehler);
    EXPECT_EQ(rows(jg, QStringLiteral("kurse")), kurse);
}

TEST_F(KWPlanungsstand, LoadIsRefusedWhileAnotherWorkstationPlans)
{
    speichern(QStringLiteral("a"));
    // The live rows must differ from the saved ones, or a load that ran in spite of the lock would
    // go unnoticed.
    run(QStringLiteral("UPDATE kurse SET Leiste1 = NULL"));
    const QStringList kurse = rows(jg, QStringLiteral("kurse"));
    QSqlDatabase andere = connect(QStringLiteral("andere"));
    TKWServerSperre::Nehmen(andere);
    try {
        stand->Laden(prefix + QStringLiteral("a"));
        // ADD_FAILURE goes on where FAIL would return, so the lock is still released below.
        ADD_FAILURE() << "load ran beside another planner";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(TKWServerSperre::Verweigert));
    }
    TKWServerSperre::Freigeben(andere);
    EXPECT_EQ(rows(jg, QStringLiteral("kurse")), kurse);
}

TEST_F(KWPlanungsstand, NextBackupOfTheYearGroupHoldsTheNewState)
{
    speichern(QStringLiteral("a"));
    QTemporaryDir dir;
    TDatensicherungDM::Namen namen;
    namen.jahrgangDB = jg;
    namen.ablageDB = tools->names.ablageDBName();
    namen.kursWahlenPrefix = prefix;
    TDatensicherungDM::Hooks hooks;
    // The hooks answer in place of the user: both parts are chosen, no password is set and the
    // file goes into the temporary directory.
    hooks.auswahl = [](TBackupTypeSet& s) {
        s = {bupJahrgang, bupPlanungsstand};
        return true;
    };
    hooks.passwort = [](TZipModus, const QString&, QString&) { return TPasswortErgebnis::Ohne; };
    hooks.speichern = [&](int, const QString&, QString& datei) {
        datei = dir.filePath(QStringLiteral("jahrgang.sv9m"));
        return true;
    };
    // Errors reach the caller through the hook, so they are collected here and must be none.
    QStringList fehler;
    hooks.fehler = [&](const QString& t) { fehler << t; };
    hooks.tempDir = dir.path();
    TDatensicherungDM(namen, hooks).Save(*tools->tools, 1612);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
    // The saved state sits in the archive as an entry named after its full database name.
    EXPECT_TRUE(ZipArchive::entryNames(dir.filePath(QStringLiteral("jahrgang.sv9m")))
                    .contains(prefix + QStringLiteral("a.sql")));
}

TEST_F(KWPlanungsstand, OwnConnectionTakesServerAndAccountOnly)
{
    // The false keeps Qt from opening the connection, as just its settings are read.
    const QSqlDatabase own = QSqlDatabase::database(stand->Verbindung(), false);
    EXPECT_EQ(own.hostName(), ctx.db.hostName());
    EXPECT_EQ(own.port(), ctx.db.port());
    EXPECT_EQ(own.userName(), ctx.db.userName());
    EXPECT_EQ(own.password(), ctx.db.password());
    EXPECT_TRUE(own.connectOptions().contains(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=360")));
}

} // namespace
} // namespace orvik::testing
