/*
 * Exercises the session rows and the KolViS reconciliation that go with opening a year group. The
 * cases share the data module dm and the context ctx of the fixture. They first change ctx or the
 * tables and then, where the opening itself matters, call CloseTables and OpenJahrgang so that it
 * meets the prepared state. The outcome is read back by SQL, through the two difference datasets,
 * or from the warnings collected in ctx.
 */
#include "kolvisabgleich_fixture.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

class DMSessionsTest : public KolvisAbgleichTest {};

} // namespace

TEST_F(DMSessionsTest, HeartbeatKeepsOneRowPerAddressAndUser)
{
    exec(QStringLiteral("DELETE FROM sessions"));
    // Called twice on purpose: the sessions table has id as its only key, so the server itself
    // would accept a second row for the same address and user.
    dm->WriteSessionEntry();
    dm->WriteSessionEntry();
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ip, '/', userid, '/', active)) FROM sessions")),
              QStringLiteral("10.0.0.5/1/1"));
    // written with the server's clock
    EXPECT_LE(number(QStringLiteral("SELECT ABS(TIMESTAMPDIFF(SECOND, `timestamp`, NOW())) FROM sessions")), 2);

    ctx.userid = 2;
    dm->WriteSessionEntry();
    ctx.ip = QStringLiteral("10.0.0.6");
    dm->WriteSessionEntry();
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ip, '/', userid) ORDER BY id) FROM sessions")),
              QStringLiteral("10.0.0.5/1,10.0.0.5/2,10.0.0.6/2"));

    // An old row of the pair is brought up to date, not doubled.
    exec(QStringLiteral("UPDATE sessions SET `timestamp` = NOW() - INTERVAL 1 DAY, active = 0 WHERE userid = 1"));
    // Back to the first pair, whose row was just aged by a day and marked inactive.
    ctx.ip = QStringLiteral("10.0.0.5");
    ctx.userid = 1;
    dm->WriteSessionEntry();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sessions")), 3);
    // Counts the row only if both the flag and the time were renewed; the total of 3 above rules
    // out an extra insert.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sessions WHERE userid = 1 AND active = 1 AND "
                                    "`timestamp` > NOW() - INTERVAL 10 SECOND")),
              1);
}

TEST_F(DMSessionsTest, OtherSessionIsActiveWhenWrittenInTheLastMinute)
{
    exec(QStringLiteral("DELETE FROM sessions"));
    dm->WriteSessionEntry();
    // The row just written is fresh and active, so a false result here means that the own pair is
    // left out of the search.
    EXPECT_FALSE(dm->IsSessionActive(true)) << "only this instance's own row";

    struct Case {
        const char* ip;
        int userid;
        // Age of the row in seconds, subtracted from the server's NOW(), so the clock of the test
        // machine plays no part.
        int alterSekunden;
        bool aktiv;
    };
    // A row counts as foreign as soon as address or user differs. The ages 59 and 61 enclose the
    // limit of 60 seconds; exactly 60 is not covered.
    const Case cases[] = {
        {"10.0.0.5", 2, 5, true},   // another user on this computer
        {"10.0.0.9", 1, 5, true},   // this user on another computer
        {"10.0.0.9", 2, 50, true},  // still within the minute across a minute boundary
        {"10.0.0.9", 2, 59, true},
        {"10.0.0.9", 2, 61, false}, // ended
        {"10.0.0.9", 2, 3600, false},
        {"10.0.0.5", 1, 5, false},  // a second row of the own pair
    };
    for (const Case& c : cases) {
        // Spares the own row written before the loop, so each case starts with that row and adds
        // one more. The row of the last case has the same pair and would survive this DELETE too.
        exec(QStringLiteral("DELETE FROM sessions WHERE NOT (ip = '10.0.0.5' AND userid = 1)"));
        exec(QStringLiteral("INSERT INTO sessions (ip, userid, `timestamp`, active) VALUES (?, ?, NOW() - INTERVAL ? SECOND, 1)"),
             {QString::fromLatin1(c.ip), c.userid, c.alterSekunden});
        EXPECT_EQ(dm->IsSessionActive(true), c.aktiv) << c.ip << " " << c.userid << " " << c.alterSekunden;
    }
}

TEST_F(DMSessionsTest, WithoutYearGroupNothingIsWrittenOrAsked)
{
    exec(QStringLiteral("DELETE FROM sessions"));
    // Fresh, active and of a foreign pair: with an open year group such a row makes
    // IsSessionActive return true.
    exec(QStringLiteral("INSERT INTO sessions (ip, userid, `timestamp`, active) VALUES ('10.0.0.9', 7, NOW(), 1)"));
    dm->CloseTables();
    dm->WriteSessionEntry();
    EXPECT_FALSE(dm->IsSessionActive(true));
    // A heartbeat written despite the closed tables would make this 2.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sessions")), 1);
}

TEST_F(DMSessionsTest, OpeningWritesTheHeartbeat)
{
    exec(QStringLiteral("DELETE FROM sessions"));
    // The fixture hands over an open year group, so it has to be closed before the opening can be
    // observed.
    dm->CloseTables();
    dm->OpenJahrgang();
    EXPECT_TRUE(dm->isOpen());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sessions WHERE ip = '10.0.0.5' AND userid = 1")), 1);
    EXPECT_FALSE(dm->DiffDataSevranoQuery()->isActive()) << "no KolViS link configured";
}

TEST_F(DMSessionsTest, LeavingDatesComeFromKolvisByGuidAndStayWithoutCounterpart)
{
    kolvisAnlegen();
    const QString g1 = QStringLiteral("11111111-1111-1111-1111-111111111111");
    const QString g2 = QStringLiteral("22222222-2222-2222-2222-222222222222");
    kolvisSchueler(501, QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"), QStringLiteral("Celle"),
                   QStringLiteral("Weg 1"), g1, QStringLiteral("2026-07-01"));
    kolvisSchueler(502, QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2008-03-04"), QStringLiteral("Peine"),
                   QStringLiteral("Weg 2"), g2);
    // Common starting point: no pupil has a guid and all have the same leaving date. The next
    // three statements then single out 12001 to 12003, and 12004 stays as it is.
    exec(QStringLiteral("UPDATE schueler SET guid = NULL, Abgangsdatum = '2025-12-24'"));
    exec(QStringLiteral("UPDATE schueler SET guid = ?, Abgangsdatum = NULL WHERE SchuelerNr = '12001'"), {g1});
    exec(QStringLiteral("UPDATE schueler SET guid = ? WHERE SchuelerNr = '12002'"), {g2});
    exec(QStringLiteral("UPDATE schueler SET guid = '99999999-9999-9999-9999-999999999999' WHERE SchuelerNr = '12003'"));

    // Switched off: nothing is copied and the queries stay closed.
    ctx.allg.insert(QStringLiteral("KolvisDataConnectionIsActive"), false);
    dm->CloseTables();
    dm->OpenJahrgang();
    // Only 12001 was set to NULL; a copy from KolViS would have given it a date and cleared the
    // one of 12002.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Abgangsdatum IS NULL")), QStringLiteral("1"));
    EXPECT_FALSE(dm->DiffDataSevranoQuery()->isActive());
    EXPECT_EQ(ctx.tiopf, 0);

    ctx.allg.insert(QStringLiteral("KolvisDataConnectionIsActive"), true);
    dm->CloseTables();
    dm->OpenJahrgang();
    // COALESCE makes a NULL date visible as "-", so a cleared date can be compared as text.
    const QString sql = QStringLiteral("SELECT COALESCE(Abgangsdatum, '-') FROM schueler WHERE SchuelerNr = ?");
    EXPECT_EQ(text(sql, {QStringLiteral("12001")}), QStringLiteral("2026-07-01"));
    // 12002 held 2025-12-24 before the opening. A matching guid therefore also carries an empty
    // KolViS date over, whereas pupils without a match keep theirs.
    EXPECT_EQ(text(sql, {QStringLiteral("12002")}), QStringLiteral("-")) << "KolViS has no leaving date";
    EXPECT_EQ(text(sql, {QStringLiteral("12003")}), QStringLiteral("2025-12-24")) << "no counterpart: kept";
    EXPECT_EQ(text(sql, {QStringLiteral("12004")}), QStringLiteral("2025-12-24")) << "no guid: kept";
    EXPECT_EQ(ctx.tiopf, 1);
    EXPECT_TRUE(dm->DiffDataSevranoQuery()->isActive());
    EXPECT_TRUE(dm->DiffDataKolvisQuery()->isActive());
    EXPECT_TRUE(ctx.warnungen.isEmpty()) << ctx.warnungen.join(u'\n').toStdString();

    // The connection itself stays switched on; this second setting alone keeps the difference
    // query closed.
    ctx.allg.insert(QStringLiteral("KolvisDataConnectionSyncData"), false);
    dm->CloseTables();
    dm->OpenJahrgang();
    EXPECT_FALSE(dm->DiffDataSevranoQuery()->isActive());
}

TEST_F(DMSessionsTest, DifferenceQueriesListPupilsWhoseDataDiffer)
{
    kolvisAnlegen();
    const QString g1 = QStringLiteral("11111111-1111-1111-1111-111111111111");
    // identical on both sides, with telephone, mobile (second number) and e-mail
    kolvisSchueler(501, QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"), QStringLiteral("Celle"),
                   QStringLiteral("Weg 1"), g1, {}, {QStringLiteral("0511 123"), QStringLiteral("4711")},
                   QStringLiteral("anna@example.org"));
    // the street differs; a second KolViS pupil born the same day at the same place
    kolvisSchueler(502, QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2008-03-04"), QStringLiteral("Peine"),
                   QStringLiteral("Weg 2"), {}, {}, {QStringLiteral("0170 555")});
    // Shares birth date and place with Bork but not the name, so it must turn up as a second
    // candidate for 12002, which has no guid.
    kolvisSchueler(503, QStringLiteral("Cleo"), QStringLiteral("Cram"), QStringLiteral("2008-03-04"), QStringLiteral("Peine"),
                   QStringLiteral("Weg 3"), {});
    kolvisSchueler(504, QStringLiteral("Dora"), QStringLiteral("Dorn"), QStringLiteral("2007-05-06"), QStringLiteral("Goslar"),
                   QStringLiteral("Weg 4"), {});
    // pupils of the year group that match nobody are never listed
    jahrgangOhneTreffer();
    jahrgangSchueler(QStringLiteral("12001"), QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"),
                     QStringLiteral("Celle"), QStringLiteral("Weg 1"), g1, {}, QStringLiteral("0511 123"), QStringLiteral("4711"),
                     QStringLiteral("anna@example.org"));
    jahrgangSchueler(QStringLiteral("12002"), QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2008-03-04"),
                     QStringLiteral("Peine"), QStringLiteral("Andere Str. 9"), {}, {}, {}, QStringLiteral("0170 555"));

    // The difference queries are filled during the opening, so it has to come after all pupils are
    // inserted.
    dm->CloseTables();
    dm->OpenJahrgang();
    SqlDataset* sevrano = dm->DiffDataSevranoQuery();
    SqlDataset* kolvis = dm->DiffDataKolvisQuery();
    ASSERT_TRUE(sevrano->isActive()) << ctx.warnungen.join(u'\n').toStdString();
    EXPECT_EQ(rows(sevrano, QStringLiteral("SchuelerNr;Nachname;Strasse;DB")),
              QStringList{QStringLiteral("12002|Bork|Andere Str. 9|Sevrano")});
    // Puts the dataset back on Bork before the KolViS candidates are read.
    sevrano->first();
    EXPECT_EQ(rows(kolvis, QStringLiteral("SchuelerNr;Nachname;Geburtsort;DB")),
              (QStringList{QStringLiteral("502|Bork|Peine|Kolvis"), QStringLiteral("503|Cram|Peine|Kolvis")}));

    // The contact columns of a KolViS pupil.
    sevrano->setFiltered(false);
    // The dataset also holds rows of the KolViS side, which its filter hid above; with the filter
    // off they can be located by the DB column.
    ASSERT_TRUE(sevrano->locate(QStringLiteral("Nachname;DB"), {QStringLiteral("Bork"), QStringLiteral("Kolvis")}));
    EXPECT_EQ(sevrano->value(QStringLiteral("Telefon")).toString(), QStringLiteral("0170 555")) << "its only number";
    EXPECT_EQ(sevrano->value(QStringLiteral("TelefonMobil")).toString(), QStringLiteral("0170 555"));
    EXPECT_EQ(sevrano->value(QStringLiteral("Geschlecht")).toString(), QStringLiteral("W"));
    // As the filter is off, a miss means that neither side has a row for this name.
    EXPECT_FALSE(sevrano->locate(QStringLiteral("Nachname"), QStringLiteral("Abel"))) << "identical on both sides";
    EXPECT_FALSE(sevrano->locate(QStringLiteral("Nachname"), QStringLiteral("Dorn"))) << "matches no pupil";
}

TEST_F(DMSessionsTest, FailingDifferenceQueriesSwitchAutomaticReconciliationOff)
{
    kolvisAnlegen();
    // Breaks the difference queries but not the copying of leaving dates, which gets by without
    // this table.
    exec(QStringLiteral("DROP TABLE kontakt"), {}, ctx.kolvisDb);
    ctx.allg.insert(QStringLiteral("AutoKolvisAbgleich"), true);
    dm->CloseTables();
    dm->OpenJahrgang();
    EXPECT_TRUE(dm->isOpen()) << "the year group stays open";
    EXPECT_FALSE(dm->DiffDataSevranoQuery()->isActive());
    EXPECT_FALSE(dm->DiffDataKolvisQuery()->isActive());
    EXPECT_FALSE(ctx.allg.value(QStringLiteral("AutoKolvisAbgleich")));
    // One warning is expected although both queries stay closed. The ASSERT also guards the index
    // access below.
    ASSERT_EQ(ctx.warnungen.size(), 1);
    EXPECT_TRUE(ctx.warnungen[0].startsWith(QStringLiteral("Es ist ein Fehler beim Kolvis-Datenabgleich aufgetreten:")));
    EXPECT_TRUE(ctx.warnungen[0].contains(QStringLiteral("kontakt"))) << ctx.warnungen[0].toStdString();
}

TEST_F(DMSessionsTest, FailingLeavingDateScriptEndsTheOpening)
{
    kolvisAnlegen();
    exec(QStringLiteral("DROP TABLE person"), {}, ctx.kolvisDb);
    exec(QStringLiteral("DELETE FROM sessions"));
    dm->CloseTables();
    // Unlike a failing difference query, which only warns, an error while copying leaving dates
    // leaves OpenJahrgang as an exception.
    EXPECT_THROW(dm->OpenJahrgang(), Exception);
    EXPECT_FALSE(dm->isOpen());
    // The rows were deleted beforehand, so a count of 0 shows that the heartbeat comes after the
    // copying of the dates.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sessions")), 0) << "no heartbeat after the failure";
    EXPECT_EQ(ctx.tiopf, 0);
}
