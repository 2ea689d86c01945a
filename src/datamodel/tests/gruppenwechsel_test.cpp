// Taking back a pupil's last group change on the test server: the rows and
// memberships before and after, the repeated levels, the statement log and
// the rollback of a failed step.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/gruppenwechselruecknahme.h"
#include "datamodel/schueler.h"

namespace orvik::test {

namespace {

// School years 2024/25 (div 5: 6b id 3, 9a id 5, 10a id 6) and 2025/26
// (div 6: 7b id 4); pupils 1 to 4, guardian 11 of pupil 1.
class GruppenwechselTest : public KolvisFixture {
protected:
    // The order follows the references again: persons come before the pupils and the guardian that
    // use their ids, and the link between pupil 1 and guardian 11 comes last. Records in
    // jahrgangsdaten are left to the tests, since each needs its own history of groups.
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        exec(QStringLiteral("INSERT INTO schulform (Id, Bezeichnung, Kennzahl, Kuerzel) VALUES (2, 'Gymnasium', 15, 'GY')"));
        exec(QStringLiteral("INSERT INTO schuljahr (Id, Bezeichnung, Aktuell) VALUES (19, '2024/25', 0), (20, '2025/26', 1)"));
        exec(QStringLiteral("INSERT INTO schulgliederung (Id, SchulformId, SchuljahrId) VALUES (5, 2, 19), (6, 2, 20)"));
        exec(QStringLiteral("INSERT INTO gruppe (Id, SchulgliederungId, Bezeichnung, Jahrgangsstufe) VALUES (3, 5, '6b', 6), (5, 5, '9a', 9), "
                            "(6, 5, '10a', 10), (4, 6, '7b', 7)"));
        exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geschlecht) VALUES (1, 'A', 'Eins', 'w'), (2, 'B', 'Zwei', 'm'), "
                            "(3, 'C', 'Drei', 'w'), (4, 'D', 'Vier', 'm'), (11, 'E', 'Eins', 'w')"));
        // Pupil 3 already has a leaving date, and pupil 4 has two repeated levels stored as a
        // comma-separated text. The tests on leaving and on repetition start from these values.
        exec(QStringLiteral("INSERT INTO schueler (id, Abgangsdatum, Wiederholer) VALUES (1, NULL, ''), (2, NULL, ''), (3, '2025-07-31', ''), "
                            "(4, NULL, '10,9')"));
        exec(QStringLiteral("INSERT INTO verantwortlicher (id) VALUES (11)"));
        // This link ties guardian 11 to pupil 1. The first test expects the guardian's memberships
        // to be treated along with the pupil's.
        exec(QStringLiteral("INSERT INTO schuelerverantwortlicher (Id, SchuelerId, VerantwortlicherId) VALUES (500, 1, 11)"));
    }
    // A NULL turns into 0 here, so checks that must tell NULL from 0 use scalar() with isNull()
    // instead.
    int zahl(const QString& sql) { return scalar(sql).toInt(); }
};

TEST_F(GruppenwechselTest, ModeZeroReopensThePreviousClass)
{
    // Row 100 in 6b is closed with Status 1 and an end date, row 101 in 7b is the open one. Taking
    // the change back means removing 101 and opening 100 again.
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status, EndDatum) VALUES (100, 1, 3, 1, '2025-07-31'), "
                        "(101, 1, 4, 0, NULL)"));
    // This row and the next hang on record 101 and have to go with it, or they would point to a
    // record that no longer exists.
    exec(QStringLiteral("INSERT INTO belegung (Id, JahrgangsdatenId) VALUES (900, 101)"));
    exec(QStringLiteral("INSERT INTO jgdsonderpaed (Id, JahrgangsdatenId, SonderpaedID) VALUES (910, 101, 1)"));
    // Four cases for the memberships: 70 is the pupil's open one in 7b and is deleted; 71 ended on
    // the same day as record 100 and is reopened; 72 ended on another day and keeps its date; 73
    // is like 71 but belongs to the guardian.
    exec(QStringLiteral("INSERT INTO klassenkonferenz (Id, PersonId, GruppeId, Bis) VALUES (70, 1, 4, NULL), (71, 1, 3, '2025-07-31'), "
                        "(72, 1, 3, '2025-06-30'), (73, 11, 3, '2025-07-31')"));
    // The guardian's membership in 7b is removed only because no other child of theirs is in that
    // group.
    exec(QStringLiteral("INSERT INTO elternschaft (Id, VerantwortlicherId, GruppeId) VALUES (80, 11, 4)"));

    TMyJGDList zeilen;
    // Loads the pupil's rows directly by id, without a pupil object. The newest row comes first,
    // which is the opposite of the pupil's own list, where the current one is last.
    JahrgangsdatenZeilenLaden(1, zeilen);
    ASSERT_EQ(zeilen.MyCount(), 2);
    EXPECT_EQ(zeilen.Items(0)->jgdID, 101) << "newest first";
    EXPECT_EQ(zeilen.CountExtern(), 0);

    // The pupil's id is passed as text. The result still holds a literal %s for the name, which
    // this function does not fill in; the tests through TSchueler further down show the finished
    // text.
    const QString m = GruppenwechselRuecknahmeAusfuehren(QStringLiteral("1"), 0, false);
    EXPECT_EQ(m, QStringLiteral("\"%s\" ist nun in der Gruppe 6b [2024/25 - GY]"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE Id = 101")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM belegung WHERE Id = 900")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM jgdsonderpaed WHERE Id = 910")), 0);
    // The row goes from Status 1 back to 0, the value of a current record.
    EXPECT_EQ(zahl(QStringLiteral("SELECT Status FROM jahrgangsdaten WHERE Id = 100")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM klassenkonferenz WHERE Id = 70")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM elternschaft WHERE Id = 80")), 0) << "no sibling in 7b";
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Bis FROM klassenkonferenz WHERE Id = 71")).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Bis FROM klassenkonferenz WHERE Id = 73")).isNull()) << "the guardian's too";
    EXPECT_FALSE(scalar(QStringLiteral("SELECT Bis FROM klassenkonferenz WHERE Id = 72")).isNull()) << "another end date stays";
    // Each logged statement begins with the user's name and id. The exact number is left open, so
    // one more step in the process does not break the test.
    EXPECT_GT(zahl(QStringLiteral("SELECT COUNT(*) FROM log WHERE Statment LIKE 'Benutzer: Verwaltung [ID=1]%'")), 5);
    // Parameters are logged apart from the statement text, as name := value. The deletion of the
    // record must show up exactly once.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM log WHERE Statment LIKE '%Delete from jahrgangsdaten%' AND Params LIKE '%ID := 101%'")), 1);
}

TEST_F(GruppenwechselTest, ModeTwoKeepsTheRowWithoutGroup)
{
    // A single record with no earlier one, so there is no previous class that could be reopened.
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status, Jahrgangsstufe) VALUES (200, 2, 4, 0, 7)"));
    exec(QStringLiteral("INSERT INTO belegung (Id, JahrgangsdatenId) VALUES (901, 200)"));
    EXPECT_EQ(GruppenwechselRuecknahmeAusfuehren(QStringLiteral("2"), 2, false),
              QStringLiteral("\"%s\" ist nun in der Liste \"Ohne Gruppenzuordnung\""));
    // Mode 2 keeps the record but takes it out of the group: GroupId becomes -1, not NULL, while
    // the level becomes NULL. What hangs on the record is deleted just as in mode 0.
    EXPECT_EQ(zahl(QStringLiteral("SELECT GruppeId FROM jahrgangsdaten WHERE Id = 200")), -1);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Jahrgangsstufe FROM jahrgangsdaten WHERE Id = 200")).isNull());
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM belegung WHERE Id = 901")), 0);
}

TEST_F(GruppenwechselTest, LeavingIsUndoneWithoutDeleting)
{
    // Here the last record is itself the closed one, with Status 4 for leaving. Mode 0 therefore
    // has no newer record to delete and opens this one again.
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status, EndDatum) VALUES (300, 3, 3, 4, '2025-07-31')"));
    exec(QStringLiteral("UPDATE schueler SET Nachschule = 'Berufsschule', NachSchulformID = 2 WHERE id = 3"));
    EXPECT_EQ(GruppenwechselRuecknahmeAusfuehren(QStringLiteral("3"), 0, false), QStringLiteral("\"%s\" ist nun in der Gruppe 6b [2024/25 - GY]"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Status FROM jahrgangsdaten WHERE Id = 300")), 0);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Abgangsdatum FROM schueler WHERE id = 3")).isNull());
    // An SQL NULL and an empty text both pass this comparison. The leaving date and the next
    // school type are tested for NULL itself.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nachschule FROM schueler WHERE id = 3")).toString(), QString());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT NachSchulformID FROM schueler WHERE id = 3")).isNull());
}

TEST_F(GruppenwechselTest, TheReopenedRepetitionLeavesTheRepeatedLevels)
{
    // Three steps: 9a with Status 6, 10a with Status 5, then the open record in 7b. Undoing the
    // last change removes 402 and reopens 401 in level 10, so "10,9" loses its 10 and keeps the 9.
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status, EndDatum) VALUES (400, 4, 5, 6, '2023-07-31'), "
                        "(401, 4, 6, 5, '2024-07-31'), (402, 4, 4, 0, NULL)"));
    GruppenwechselRuecknahmeAusfuehren(QStringLiteral("4"), 0, false);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wiederholer FROM schueler WHERE id = 4")).toString(), QStringLiteral("9"))
        << "the repetition in 10 is taken back, the one in 9 stays";
}

TEST_F(GruppenwechselTest, AFailedStepRollsEverythingBack)
{
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status, EndDatum) VALUES (100, 1, 3, 1, '2025-07-31'), "
                        "(101, 1, 4, 0, NULL)"));
    exec(QStringLiteral("INSERT INTO klassenkonferenz (Id, PersonId, GruppeId) VALUES (70, 1, 4)"));
    // Renaming the table makes the statement on jgdsonderpaed fail on the server in the middle of
    // the process. The rows of the first test would not do, since there each step succeeds.
    exec(QStringLiteral("RENAME TABLE jgdsonderpaed TO jgdsonderpaed_weg"));
    // The error is caught and kept as text, so the table gets its old name back on the next line
    // before any expectation is checked.
    const QString fehler = fehlerVon([] { GruppenwechselRuecknahmeAusfuehren(QStringLiteral("1"), 0, false); });
    exec(QStringLiteral("RENAME TABLE jgdsonderpaed_weg TO jgdsonderpaed"));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Rücknahme des Gruppenwechsels ist fehlgeschlagen:"))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("jgdsonderpaed"))) << "the server's text";
    // The membership and the record must both be there as before, whether their own step had
    // already run or not.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM klassenkonferenz WHERE Id = 70")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE Id = 101")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM log")), 0) << "the log is part of the transaction";
}

TEST_F(GruppenwechselTest, ThePupilAsksRefusesAndReports)
{
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status, EndDatum) VALUES (100, 1, 3, 1, '2025-07-31'), "
                        "(101, 1, 4, 0, NULL)"));
    TSchueler s;
    s.OID() = TtiOID(1);
    s.Read();
    s.Jahrgangsdaten().Read();
    ASSERT_EQ(s.Jahrgangsdaten().Count(), 2);
    bool aktualisieren = false;
    QStringList texte;
    // The first record is the closed one in 6b, not the current one, so the request is refused
    // before anything is changed. With a list passed in, the messages are collected there instead
    // of being shown.
    s.GruppenwechselZuruecknehmen(s.Jahrgangsdaten().GetItems(0), aktualisieren, &texte);
    EXPECT_EQ(texte, QStringList{QStringLiteral("Gruppenwechsel-Rücknahme nur aus aktueller Gruppe heraus möglich: \"Eins, A\" bleibt in seiner Gruppe")});
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE SchuelerId = 1")), 2);

    QStringList fragen;
    QStringList meldungen;
    // The hook holds a reference to this variable, so setting it to true later changes the answer
    // without installing the hook again.
    bool antwort = false;
    // The hooks outlive the test body, while these functions refer to its local variables. They
    // have to be reset before the test ends, or a later call would reach variables that are gone.
    GruppenwechselHooks().Frage = [&](const QString& titel, const QString& frage) {
        fragen << titel + QLatin1Char('|') + frage;
        return antwort;
    };
    GruppenwechselHooks().Meldung = [&](const QString& titel, const QString& text) { meldungen << titel + QLatin1Char('|') + text; };
    // Without a list for the texts, the question and the message go through the hooks. The first
    // answer is No, so both records must remain.
    s.GruppenwechselZuruecknehmen(s.GetLast(), aktualisieren);
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Bestätigen|Wollen Sie wirklich den Gruppenwechsel von \"Eins, A\" zurücknehmen?")});
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE SchuelerId = 1")), 2) << "No changes nothing";
    antwort = true;
    // The same call again, now with Yes. It must not matter that the first attempt was broken off.
    s.GruppenwechselZuruecknehmen(s.GetLast(), aktualisieren);
    GruppenwechselHooks() = {};
    EXPECT_TRUE(aktualisieren);
    // The name now stands where the plain function leaves its %s. After a refusal there was no
    // message, so the list holds just this one.
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Gruppenwechsel zurückgenommen|\"Eins, A\" ist nun in der Gruppe 6b [2024/25 - GY]")});
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE SchuelerId = 1")), 1);
}

TEST_F(GruppenwechselTest, ThePupilTakesBackItsLeaving)
{
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status, EndDatum) VALUES (300, 3, 3, 4, '2025-07-31')"));
    exec(QStringLiteral("UPDATE schueler SET Nachschule = 'Berufsschule' WHERE id = 3"));
    TSchueler s;
    s.OID() = TtiOID(3);
    s.Read();
    // Starts as true so that the false expected below must have been set by the call itself.
    bool aktualisieren = true;
    QStringList texte;
    // GetLast() needs a filled list. If the records are not loaded yet, the comma expression reads
    // them first and then takes the last one; otherwise the last one is taken directly.
    s.GruppenwechselZuruecknehmen(s.Jahrgangsdaten().IsEmpty() ? (s.Jahrgangsdaten().Read(), s.GetLast()) : s.GetLast(), aktualisieren,
                                  &texte);
    EXPECT_FALSE(aktualisieren) << "the list is read again";
    ASSERT_EQ(texte.size(), 1);
    // Title and message stand in one text here, joined by a colon without a blank. The comparison
    // stops at the bracket and leaves the year and school type open.
    EXPECT_TRUE(texte.first().startsWith(QStringLiteral("Abgang zurückgenommen:\"Drei, C\" ist nun in der Gruppe 6b ["))) << texte.first().toStdString();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Abgangsdatum FROM schueler WHERE id = 3")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nachschule FROM schueler WHERE id = 3")).toString(), QString());
    EXPECT_EQ(zahl(QStringLiteral("SELECT Status FROM jahrgangsdaten WHERE Id = 300")), 0);
    // The end date has to go together with the status, or the reopened record would still look
    // finished.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT EndDatum FROM jahrgangsdaten WHERE Id = 300")).isNull());
}

} // namespace

} // namespace orvik::test
