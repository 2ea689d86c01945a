// The bundled write-back against the former one (referenzschreiber.cpp),
// which also composes every run of a pupil afresh: the example year group
// and its clone of 250 pupils are checked through a series of time points
// by both, and every stored row must agree. The
// valence search, which leaves out combinations, stores what trying every
// combination stores.
#include "checkdm_fixture.h"
#include "jahrgangklon.h"
#include "referenzschreiber.h"
#include "rules/checkschueler.h"

#include <iterator>

namespace orvik::testing {
namespace {

const QStringList cErgebnisTabellen = {QStringLiteral("schueler"), QStringLiteral("schueler_punkte"),
                                       QStringLiteral("pkurse"), QStringLiteral("sld"), QStringLiteral("sprachen")};

struct Lauf {
    int zeitpunkt;
    bool valenzen;
};
// new rows at 6, rows taken over at 11, deleted rows at 3
const Lauf cLaeufe[] = {{zpWahlen, false}, {zpSem1, false}, {zpSem1, true}, {zpZulassung, false},
                        {zpAbgeschlossen, false}, {zp11Kurse, false}};

class CheckVergleichTest : public CheckDMTest {
protected:
    // every row of the result tables, without generated ids and time stamps
    // (and without the rows of pupil `ohne` when given)
    QStringList stand(const QString& ohne = {})
    {
        QStringList out;
        for (const QString& t : cErgebnisTabellen) {
            QSqlQuery c(ctx.db);
            c.prepare(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                     "AND TABLE_NAME = ? AND COLUMN_NAME NOT IN ('lastmodified', 'id') "
                                     "ORDER BY ORDINAL_POSITION"));
            c.addBindValue(t);
            EXPECT_TRUE(c.exec());
            QStringList spalten;
            while (c.next())
                spalten << QLatin1Char('`') + c.value(0).toString() + QLatin1Char('`');
            QStringList zeilen;
            QSqlQuery q(ctx.db);
            q.prepare(QStringLiteral("SELECT %1 FROM `%2` WHERE SchuelerNr <> ?").arg(spalten.join(u','), t));
            q.addBindValue(ohne);
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
            while (q.next()) {
                QStringList werte{t};
                for (int i = 0; i < spalten.size(); ++i)
                    werte << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
                zeilen << werte.join(u'|');
            }
            zeilen.sort();
            out << zeilen;
        }
        return out;
    }
    // the table refuses the pupil's writes of that kind, but the one that records the failure
    void verweigern(const char* art, const QString& tabelle, const QString& nr, const QString& text)
    {
        sql(QStringLiteral("CREATE TRIGGER `verweigert` BEFORE %1 ON `%2` FOR EACH ROW "
                           "IF NEW.SchuelerNr = '%3' AND (NEW.Fehlertext IS NULL OR NEW.Fehlertext NOT LIKE "
                           "'Die Ergebnisse konnten nicht gespeichert werden%%') THEN "
                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '%4'; END IF")
                .arg(QLatin1String(art), tabelle, nr, text));
    }
    void sichern()
    {
        for (const QString& t : cErgebnisTabellen) {
            sql(QStringLiteral("CREATE TABLE `sicher_%1` LIKE `%1`").arg(t));
            sql(QStringLiteral("INSERT INTO `sicher_%1` SELECT * FROM `%1`").arg(t));
        }
    }
    void zuruecksetzen()
    {
        // without the checks the deletes reach no other table
        sql(QStringLiteral("SET SESSION foreign_key_checks = 0"));
        for (const QString& t : cErgebnisTabellen) {
            sql(QStringLiteral("DELETE FROM `%1`").arg(t));
            sql(QStringLiteral("INSERT INTO `%1` SELECT * FROM `sicher_%1`").arg(t));
        }
        sql(QStringLiteral("SET SESSION foreign_key_checks = 1"));
    }
    // the state after each run of cLaeufe
    QList<QStringList> pruefen(bool referenz, long long* statements = nullptr)
    {
        QList<QStringList> out;
        for (const Lauf& l : cLaeufe) {
            oeffnen(l.zeitpunkt);
            if (referenz) {
                dm->Daten().setzeSchreiber(&referenzSchreiben);
                dm->setzeVorlageNutzen(false);
            }
            dm->ZaehlerZuruecksetzen();
            dm->SammelSchuelerCheck(CheckStaendeSet{csPositiv, csNegativ, csUnbekannt}, l.valenzen);
            if (statements)
                *statements += dm->AnzahlStatements();
            out << stand();
        }
        return out;
    }
    void vergleiche(int anzahl)
    {
        if (anzahl > 0) {
            ASSERT_EQ(klonen(ctx.db, anzahl), QString());
        }
        sichern();
        const QList<QStringList> alt = pruefen(true);
        zuruecksetzen();
        long long statements = 0;
        const QList<QStringList> neu = pruefen(false, &statements);
        ASSERT_EQ(alt.size(), neu.size());
        for (int i = 0; i < alt.size(); ++i) {
            ASSERT_EQ(alt[i].size(), neu[i].size()) << "run " << i;
            for (int j = 0; j < alt[i].size(); ++j)
                ASSERT_EQ(alt[i][j].toStdString(), neu[i][j].toStdString()) << "run " << i;
        }
        const int schueler = dm->Daten().schueler.anzahl();
        EXPECT_LE(double(statements) / (schueler * int(std::size(cLaeufe))), 4.0);
    }
};

// Results are written for many pupils together: a pupil whose write the
// server refuses in the middle of such a write fails alone, and every other
// pupil's rows are as in a run without the refusal (also for the table that
// cannot roll back).
TEST_F(CheckVergleichTest, RefusedPupilAmongManyLeavesTheOthersUnchanged)
{
    ASSERT_EQ(klonen(ctx.db, 130), QString());
    const CheckStaendeSet alle{csPositiv, csNegativ, csUnbekannt};
    oeffnen(zpSem1);
    dm->SammelSchuelerCheck(alle, false);
    // every pupil's rows change in the next run
    sql("UPDATE schueler SET Ueberprueft = NULL");
    sql("UPDATE schueler_punkte SET Block2 = Block2 + 1");
    sichern();
    const QString nr = wert("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr LIMIT 1 OFFSET 70").toString();
    oeffnen(zpSem1);
    dm->SammelSchuelerCheck(alle, false);
    const QStringList erwartet = stand(nr);
    const QString text = QStringLiteral("Ergebnis abgelehnt");
    for (const char* tabelle : {"schueler", "schueler_punkte"}) {
        SCOPED_TRACE(tabelle);
        zuruecksetzen();
        verweigern("UPDATE", QLatin1String(tabelle), nr, text);
        oeffnen(zpSem1);
        dm->ZaehlerZuruecksetzen();
        dm->SammelSchuelerCheck(alle, false);
        sql(QStringLiteral("DROP TRIGGER `verweigert`"));
        const QStringList neu = stand(nr);
        ASSERT_EQ(erwartet.size(), neu.size());
        for (int i = 0; i < neu.size(); ++i)
            ASSERT_EQ(erwartet[i].toStdString(), neu[i].toStdString());
        EXPECT_EQ(wert("SELECT Fehlertext FROM schueler WHERE SchuelerNr = ?", {nr}).toString(),
                  QStringLiteral("Die Ergebnisse konnten nicht gespeichert werden: ") + text + QLatin1Char('.'));
        EXPECT_EQ(wert("SELECT Ueberprueft FROM schueler WHERE SchuelerNr = ?", {nr}).toInt(), 0);
        EXPECT_EQ(meldungen.last(), QStringLiteral("Es wurden Schüler negativ überprüft"));
        EXPECT_LE(dm->AnzahlStatements(), 4 * dm->Daten().schueler.anzahl());
    }
}

// The same for new rows: their INSERT into the table without transactions is
// refused for one pupil of a bundle written on the side; the rows inserted
// before stay, once.
TEST_F(CheckVergleichTest, RefusedInsertAmongManyLeavesTheOthersUnchanged)
{
    ASSERT_EQ(klonen(ctx.db, 130), QString());
    const CheckStaendeSet alle{csPositiv, csNegativ, csUnbekannt};
    sql("DELETE FROM schueler_punkte");
    sql("UPDATE schueler SET Ueberprueft = NULL");
    sichern();
    const QString nr = wert("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr LIMIT 1 OFFSET 30").toString();
    oeffnen(zpSem1);
    dm->SammelSchuelerCheck(alle, false);
    const QStringList erwartet = stand(nr);
    zuruecksetzen();
    const QString text = QStringLiteral("Ergebnis abgelehnt");
    verweigern("INSERT", QStringLiteral("schueler_punkte"), nr, text);
    oeffnen(zpSem1);
    dm->SammelSchuelerCheck(alle, false);
    sql(QStringLiteral("DROP TRIGGER `verweigert`"));
    EXPECT_GT(dm->Daten().buendelNebenher, 0);
    const QStringList neu = stand(nr);
    ASSERT_EQ(erwartet.size(), neu.size());
    for (int i = 0; i < neu.size(); ++i)
        ASSERT_EQ(erwartet[i].toStdString(), neu[i].toStdString());
    EXPECT_EQ(wert("SELECT Fehlertext FROM schueler WHERE SchuelerNr = ?", {nr}).toString(),
              QStringLiteral("Die Ergebnisse konnten nicht gespeichert werden: ") + text + QLatin1Char('.'));
    // the rows held are the rows stored, with their keys
    const QList<int> gehalten = dm->Daten().schuelerPunkte.alle();
    EXPECT_EQ(gehalten.size(), wert("SELECT COUNT(*) FROM schueler_punkte").toInt());
    for (int i : gehalten)
        ASSERT_FALSE(dm->Daten().schuelerPunkte.zeile(i).value(QStringLiteral("id")).isNull()) << i;
    // a second run changes nothing
    const QStringList vorher = stand();
    oeffnen(zpSem1);
    dm->SammelSchuelerCheck(alle, false);
    EXPECT_EQ(stand(), vorher);
}

TEST_F(CheckVergleichTest, ExampleYearGroupStoresTheSameRows) { vergleiche(0); }

// Second valences on courses outside most pupils' exam subjects (Latin as
// French, sport as art, the second politics course as religion in the first
// year): most combinations fail the obligations; pupils who fail whatever
// the valences (no sport in the last half-year, weak marks) keep the blocks
// the last combination left. Checked with valence optimisation at 11 and 16.
TEST_F(CheckVergleichTest, ValenceSearchStoresWhatEveryCombinationStores)
{
    const struct {
        const char* kurs;
        const char* fach;
        int ende;
    } zweite[] = {{"la1", "FR", 4}, {"sp2", "KU", 4}, {"po3", "RE", 2}};
    for (const auto& z : zweite) {
        sql(QStringLiteral("INSERT INTO valenzen (KursID, Fach, Anfang, Ende, SortKey, Verwend1, Verwend2, Verwend3, "
                           "Verwend4) SELECT ID, ?, 1, ?, 'test', ?, ?, ?, ? FROM kurse WHERE Kuerzel = ?"),
            {QString::fromLatin1(z.fach), z.ende, int(vwPolyvalent), int(vwPolyvalent), int(vwPolyvalent),
             int(vwPolyvalent), QString::fromLatin1(z.kurs)});
    }
    QSqlQuery n(ctx.db);
    ASSERT_TRUE(n.exec(QStringLiteral("SELECT COUNT(*) FROM valenzen WHERE SortKey = 'test'")) && n.next());
    ASSERT_EQ(n.value(0).toInt(), 3);
    sichern();
    const auto laeufe = [this](bool alle) {
        TCheckSchueler::AlleKombinationenVorgabe = alle;
        QList<QStringList> out;
        for (int zp : {int(zpSem1), int(zpZulassung)}) {
            oeffnen(zp);
            // (the full search also composes every run afresh)
            dm->setzeVorlageNutzen(!alle);
            dm->SammelSchuelerCheck(CheckStaendeSet{csPositiv, csNegativ, csUnbekannt}, true);
            out << stand();
        }
        TCheckSchueler::AlleKombinationenVorgabe = false;
        return out;
    };
    const QList<QStringList> voll = laeufe(true);
    zuruecksetzen();
    const QList<QStringList> beschnitten = laeufe(false);
    ASSERT_EQ(voll.size(), beschnitten.size());
    for (int i = 0; i < voll.size(); ++i) {
        ASSERT_EQ(voll[i].size(), beschnitten[i].size()) << "run " << i;
        for (int j = 0; j < voll[i].size(); ++j)
            ASSERT_EQ(voll[i][j].toStdString(), beschnitten[i][j].toStdString()) << "run " << i;
    }
}

TEST_F(CheckVergleichTest, ExampleGrownTo250PupilsStoresTheSameRows) { vergleiche(250); }

} // namespace
} // namespace orvik::testing
