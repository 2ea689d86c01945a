/*
 * Checks how the base data schema is brought up to version 7 on a real server. The tests build an
 * installation without a year group and then look at the tables with plain SQL, so they do not
 * depend on the module's own view of them. InfoDMCreate runs the upgrade as part of starting up;
 * CheckUpdate runs it again and returns the number of steps done, and the key DatenVersionBase
 * records how far it got.
 */
#include "infodm_fixture.h"
#include "platform/dataset/sqldataset.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

TEST(InfoDMSchema, BaseDataGoesFromVersionOneToSeven)
{
    InstallationFixture inst(false);
    RecordingMessages messages;
    TInfoDM dm(inst, nullptr);
    ASSERT_TRUE(dm.InfoDMCreate());
    // The default is 1, so a missing version entry fails here and does not look like a finished
    // upgrade.
    EXPECT_EQ(dm.GetAllgInfoInteger(QStringLiteral("DatenVersionBase"), 1), 7);
    QSqlDatabase b = inst.base;
    // None of these four tables may be left after the upgrade. Note that rollerecht is a different
    // table from rolle_recht, which is queried below.
    EXPECT_EQ(inst.exec(b, QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                          "DATABASE() AND table_name IN ('faecher', 'schueler', 'sperre', 'rollerecht')")),
              0);
    // the 14 default rights and the one for data-changing queries
    EXPECT_EQ(inst.exec(b, QStringLiteral("SELECT COUNT(*) FROM recht")), 15);
    EXPECT_EQ(inst.exec(b, QStringLiteral("SELECT COUNT(*) FROM rolle")), 6);
    EXPECT_EQ(inst.exec(b, QStringLiteral("SELECT COUNT(*) FROM benutzer")), 5);
    EXPECT_EQ(inst.exec(b, QStringLiteral("SELECT COUNT(*) FROM benutzer_rolle")), 11);
    EXPECT_EQ(inst.exec(b, QStringLiteral("SELECT COUNT(*) FROM rolle_recht WHERE rolle_id = 2")), 12);
    // GROUP_CONCAT sorts the ids, so the text does not depend on the order in which the rows were
    // inserted.
    EXPECT_EQ(inst.text(b, QStringLiteral("SELECT GROUP_CONCAT(rolle_id ORDER BY rolle_id) FROM rolle_recht WHERE recht_id = 14")),
              QStringLiteral("1,2"));
    EXPECT_EQ(inst.text(b, QStringLiteral("SELECT recht_id FROM recht_item WHERE item = 'DatenveraenderndeAbfragen'")),
              QStringLiteral("14"));
    EXPECT_EQ(inst.exec(b, QStringLiteral("SELECT COUNT(*) FROM benutzer_recht")), 0);
    EXPECT_EQ(inst.exec(b, QStringLiteral("SELECT COUNT(*) FROM recht_item WHERE recht_id = 13")) >= 125, true);
    EXPECT_EQ(inst.text(b, QStringLiteral("SELECT recht_id FROM recht_item WHERE item = 'JahrgangLoeschenItem'")),
              QStringLiteral("12"));
    EXPECT_EQ(inst.text(b, QStringLiteral("SELECT caption FROM recht_item WHERE item = 'KurskarteiItem'")),
              QStringLiteral("Kurs-Kartei"));
    // Items form a tree through parent_id; the join goes from the child to its parent and reads
    // the parent's name.
    EXPECT_EQ(inst.text(b, QStringLiteral("SELECT p.item FROM recht_item c JOIN recht_item p ON p.id = c.parent_id "
                                          "WHERE c.item = 'KurskarteiItem'")),
              QStringLiteral("BearbeitenItem"));
    EXPECT_EQ(inst.text(b, QStringLiteral("SELECT engine FROM information_schema.tables WHERE table_schema = "
                                          "DATABASE() AND table_name = 'log'")),
              QStringLiteral("MyISAM"));
    // user 5 holds role 1, which holds right 1 of "Benutzerverwaltung1"
    EXPECT_GE(inst.exec(b, QStringLiteral("SELECT COUNT(*) FROM benutzerrechteview WHERE Element = "
                                          "'Benutzerverwaltung1' AND Benutzer = 'Koordination' AND Gruppierung = "
                                          "'Rechte durch Rollen'")),
              1);
    // A second run on a finished schema has nothing to do.
    EXPECT_EQ(dm.CheckUpdate(), 0);
}

TEST(InfoDMSchema, VersionFourRunsTheLastThreeStepsAndAFailingStepStopsTheRun)
{
    InstallationFixture inst(false);
    RecordingMessages messages;
    TInfoDM dm(inst, nullptr);
    ASSERT_TRUE(dm.InfoDMCreate());
    QSqlQuery q(inst.base);
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO benutzer (name, passwort) VALUES ('Schulleitung', 'x')")));
    // Only the version number goes back; the tables keep their final form. The steps to 5, 6 and 7
    // therefore run on a schema that already has their changes, and must cope with that.
    dm.SetAllgInfoInteger(QStringLiteral("DatenVersionBase"), 4);
    EXPECT_EQ(dm.CheckUpdate(), 3);
    EXPECT_EQ(dm.GetAllgInfoInteger(QStringLiteral("DatenVersionBase"), 1), 7);
    // Five default users plus the one inserted above: running the steps again neither adds the
    // defaults twice nor removes the extra user.
    EXPECT_EQ(inst.exec(inst.base, QStringLiteral("SELECT COUNT(*) FROM benutzer")), 6); // the school's user stays

    // The view and the linking tables go before benutzer, so that nothing built on it is left when
    // it is dropped.
    ASSERT_TRUE(q.exec(QStringLiteral("DROP VIEW benutzerrechteview")));
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE benutzer_rolle, benutzer_recht")));
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE benutzer")));
    dm.SetAllgInfoInteger(QStringLiteral("DatenVersionBase"), 4);
    // Starting up has already shown messages, which would spoil the count below.
    messages.texts.clear();
    // The step from 4 to 5 fails, so no step is counted. A single message and the unchanged
    // version 4 show that the later steps were not tried, and the next run begins at the same step
    // again.
    EXPECT_EQ(dm.CheckUpdate(), 0);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("Fehler:"))) << messages.texts[0].toStdString();
    EXPECT_EQ(dm.GetAllgInfoInteger(QStringLiteral("DatenVersionBase"), 1), 4);
}

TEST(InfoDMSchema, LegacyValueColumnsAreTakenOver)
{
    InstallationFixture inst(false);
    QSqlQuery q(inst.base);
    // Replaces the table with one that has the older column names, before a TInfoDM exists that
    // could read it.
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE info")));
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE info (KeyValue varchar(50) PRIMARY KEY, Inhalt1 text, Inhalt2 "
                                      "text, Inhalt3 text)")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO info VALUES ('SchulArt', '3', 'b', 'c')")));
    TInfoDM::checkLegacyColumns(inst.base);
    // CONCAT returns NULL as soon as one part is NULL, so "3bc" proves that all three columns
    // arrived in order.
    EXPECT_EQ(inst.text(inst.base, QStringLiteral("SELECT CONCAT(Memo1, Memo2, Memo3) FROM info")), QStringLiteral("3bc"));
    // The old column must be gone: the values are moved, not copied beside it.
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT Inhalt1 FROM info")));
}

} // namespace
