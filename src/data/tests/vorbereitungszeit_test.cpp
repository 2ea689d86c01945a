/*
 * Tests the run that writes one preparation time into the pkurse rows, and the parsing of the
 * minutes. The database tests compare what Abgleichen returns with counts read by separate
 * queries, and look at the error list for its heading, rows and whether it was shown. Refusals
 * come from a database trigger, so they pass through the same path as a real server error. That
 * lets the tests set the run with an error list, which goes on, against the run without one, which
 * is undone.
 */
#include "dm_fixture.h"

#include "data/vorbereitungszeit.h"
#include "platform/util/fehlersammler.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

class VorbereitungszeitTest : public DMTest {
protected:
    int rowsWith(int minuten)
    {
        // Comparing this with rows() works only if no row held the chosen value before the run, so
        // the tests write values they then expect to find only as a result of it.
        return number(QStringLiteral("SELECT COUNT(*) FROM pkurse WHERE Vorbereitungszeit = ?"), {minuten});
    }
    int rows() { return number(QStringLiteral("SELECT COUNT(*) FROM pkurse")); }
    // A trigger that refuses the update of one pupil's rows.
    void refuse(const QString& schuelerNr)
    {
        QSqlQuery q(ctx.db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER vz_sperre BEFORE UPDATE ON pkurse FOR EACH ROW "
                                          "IF NEW.SchuelerNr = '%1' THEN "
                                          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'; END IF")
                               .arg(schuelerNr)))
            << q.lastError().text().toStdString();
    }
    TFehlerSammler fehler;
};

TEST_F(VorbereitungszeitTest, EveryRowGetsTheMinutesAndTheOpenDatasetsShowThem)
{
    ASSERT_GT(rows(), 0);
    Dataset* pk = dm->PKurseTable();
    ASSERT_FALSE(pk->isEmpty());
    TVorbereitungszeit vz(*dm, &fehler);
    // With no refusals the return value equals the row count, as each stored row counts once.
    EXPECT_EQ(vz.Abgleichen(40), rows());
    EXPECT_EQ(rowsWith(40), rows());
    EXPECT_EQ(pk->value(QStringLiteral("Vorbereitungszeit")).toInt(), 40);
    // This second dataset over pkurse must show the new value without the test refreshing it.
    EXPECT_EQ(dm->table(QStringLiteral("PKurseUpdateTable"))->value(QStringLiteral("Vorbereitungszeit")).toInt(), 40);
    EXPECT_EQ(fehler.titel, QStringLiteral("Abgleich der Vorbereitungszeit"));
    EXPECT_EQ(fehler.spalten, (QStringList{QStringLiteral("Schüler-Nr."), QStringLiteral("Kurs-Typ"),
                                           QStringLiteral("Fehlermeldung")}));
    // The run sets title and columns even when nothing fails, but an error list without rows isn't
    // shown.
    EXPECT_TRUE(fehler.zeilen.isEmpty());
    EXPECT_FALSE(fehler.angezeigt);
}

TEST_F(VorbereitungszeitTest, RefusedRowsAreListedAndTheOthersStored)
{
    const QString nr = text(QStringLiteral("SELECT SchuelerNr FROM pkurse ORDER BY SchuelerNr LIMIT 1"));
    const int seine = number(QStringLiteral("SELECT COUNT(*) FROM pkurse WHERE SchuelerNr = ?"), {nr});
    // Kennung is read before the run, so the short text expected in the error list is worked out
    // independently of it.
    const QString kennung = text(QStringLiteral("SELECT MIN(Kennung) FROM pkurse WHERE SchuelerNr = ?"), {nr});
    refuse(nr);
    TVorbereitungszeit vz(*dm, &fehler);
    // With 12 rows, 4 of them this pupil's, the run would return 8 and list 4 errors.
    EXPECT_EQ(vz.Abgleichen(25), rows() - seine);
    EXPECT_EQ(rowsWith(25), rows() - seine);
    ASSERT_EQ(fehler.zeilen.size(), seine);
    EXPECT_TRUE(fehler.angezeigt);
    bool gefunden = false;
    for (const QStringList& z : fehler.zeilen) {
        EXPECT_EQ(z.value(0), nr);
        EXPECT_TRUE(z.value(2).contains(QStringLiteral("gesperrt"))) << z.value(2).toStdString();
        gefunden |= z.value(1) == abiText(PKennungenKurzText[std::size_t(kennung.toInt())]);
    }
    EXPECT_TRUE(gefunden);
}

TEST_F(VorbereitungszeitTest, WithoutAnErrorListAFailureUndoesTheWholeRun)
{
    // The pupil of the highest id is refused, so a run in id order can have written other rows
    // before it fails, and the rollback has something to undo.
    const QString nr = text(QStringLiteral("SELECT SchuelerNr FROM pkurse ORDER BY id DESC LIMIT 1"));
    refuse(nr);
    TVorbereitungszeit vz(*dm);
    EXPECT_THROW(vz.Abgleichen(55), Exception);
    EXPECT_EQ(rowsWith(55), 0);
}

TEST_F(VorbereitungszeitTest, NothingHappensWithoutAnOpenYearGroup)
{
    dm->CloseTables();
    TVorbereitungszeit vz(*dm, &fehler);
    EXPECT_EQ(vz.Abgleichen(40), 0);
    EXPECT_EQ(rowsWith(40), 0);
    EXPECT_TRUE(fehler.titel.isEmpty());
}

TEST(Vorbereitungszeit, MinutesMustBeAWholeNumber)
{
    EXPECT_EQ(TVorbereitungszeit::Minuten(QStringLiteral("40")), 40);
    EXPECT_EQ(TVorbereitungszeit::Minuten(QStringLiteral(" 15 ")), 15);
    // The empty text, letters and a decimal comma must all fail, with the typed text quoted in the
    // message.
    for (const char* bad : {"", "abc", "4,5"}) {
        try {
            TVorbereitungszeit::Minuten(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("\"%1\" ist kein gültiger Integerwert").arg(QString::fromLatin1(bad)));
        }
    }
}

} // namespace
