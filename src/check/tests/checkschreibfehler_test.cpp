// A write the server refuses for one pupil: that pupil is stored as failed
// with the server's text, every other pupil is checked and stored, and the
// collective check ends as any other.
#include "checkdm_fixture.h"

namespace orvik::testing {
namespace {

const CheckStaendeSet alleStaende{csPositiv, csNegativ, csUnbekannt};
const QString cAbgelehnt = QStringLiteral("Ergebnis abgelehnt");
const QString cVorspann = QStringLiteral("Die Ergebnisse konnten nicht gespeichert werden: ");

class CheckSchreibfehlerTest : public CheckDMTest {
protected:
    // the table refuses every write of the pupil's rows but the one that records the failure
    void verweigern(const QString& tabelle, const QString& nr)
    {
        for (const char* art : {"INSERT", "UPDATE"})
            sql(QStringLiteral("CREATE TRIGGER `verweigert_%1_%2` BEFORE %2 ON `%1` FOR EACH ROW "
                               "IF NEW.SchuelerNr = '%3' AND (NEW.Fehlertext IS NULL OR NEW.Fehlertext NOT LIKE "
                               "'Die Ergebnisse konnten nicht gespeichert werden%%') THEN "
                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '%4'; END IF")
                    .arg(tabelle, QLatin1String(art), nr, cAbgelehnt));
    }
};

TEST_F(CheckSchreibfehlerTest, RefusedWriteFailsOnlyThatPupil)
{
    const QString nr = wert("SELECT MIN(SchuelerNr) FROM schueler WHERE SchuelerNr > (SELECT MIN(SchuelerNr) FROM "
                            "schueler)").toString();
    const QString letzter = wert("SELECT MAX(SchuelerNr) FROM schueler").toString();
    for (const char* tabelle : {"schueler", "schueler_punkte"}) {
        SCOPED_TRACE(tabelle);
        sql("UPDATE schueler SET Ueberprueft = NULL, Fehlertext = NULL, Fehlercode = NULL");
        verweigern(QString::fromLatin1(tabelle), nr);
        meldungen.clear();
        ctx.ereignisse.clear();
        for (int zp : {int(zpSem1), int(zpZulassung)}) {
            SCOPED_TRACE(zp);
            oeffnen(zp);
            dm->SammelSchuelerCheck(alleStaende, false);
            EXPECT_EQ(schueler(nr, "Ueberprueft").toInt(), 0);
            EXPECT_EQ(schueler(nr, "Fehlercode").toInt(), int(fcSonstiges));
            EXPECT_EQ(schueler(nr, "Fehlertext").toString(), cVorspann + cAbgelehnt + QLatin1Char('.'));
            EXPECT_EQ(wert("SELECT Fehlertext FROM schueler_punkte WHERE SchuelerNr = ? AND KurseEingebracht = "
                           "(SELECT kurse_eingebracht FROM schueler WHERE SchuelerNr = ?)",
                           {nr, nr})
                          .toString(),
                      cVorspann + cAbgelehnt);
            // the pupils after it were checked and stored, the others' result rows once each
            EXPECT_FALSE(schueler(letzter, "Ueberprueft").isNull());
            EXPECT_EQ(wert("SELECT COUNT(*) FROM (SELECT SchuelerNr FROM schueler_punkte GROUP BY SchuelerNr, "
                           "KurseEingebracht HAVING COUNT(*) > 1) AS d").toInt(), 0);
            EXPECT_EQ(wert("SELECT COUNT(*) FROM schueler s WHERE s.SchuelerNr <> ? AND NOT EXISTS (SELECT 1 FROM "
                           "schueler_punkte p WHERE p.SchuelerNr = s.SchuelerNr AND p.KurseEingebracht = s.kurse_eingebracht)",
                           {nr}).toInt(), 0);
            EXPECT_EQ(wert("SELECT COUNT(*) FROM schueler WHERE Ueberprueft IS NULL").toInt(), 0);
            EXPECT_EQ(meldungen.mid(meldungen.size() - 2),
                      (QStringList{QStringLiteral("<Übersicht>"), QStringLiteral("Es wurden Schüler negativ überprüft")}));
            EXPECT_EQ(ctx.ereignisse.mid(ctx.ereignisse.size() - 2),
                      (QStringList{QStringLiteral("2036"), QStringLiteral("2035")}));
            // the overview lists it with the server's text
            bool gelistet = false;
            for (int i : dm->NegSchueler())
                gelistet = gelistet || dm->Daten().schueler.zeile(i).value(QStringLiteral("SchuelerNr")) == nr;
            EXPECT_TRUE(gelistet);
        }
        for (const char* art : {"INSERT", "UPDATE"})
            sql(QStringLiteral("DROP TRIGGER `verweigert_%1_%2`").arg(QLatin1String(tabelle), QLatin1String(art)));
    }
}

TEST_F(CheckSchreibfehlerTest, RefusedInsertOfABundleKeepsTheRowsStoredBeforeOnce)
{
    // no result rows yet: every pupil's go in with the bundle of pupils, the
    // table without transactions keeps those inserted before the refusal
    const QString nr = wert("SELECT MIN(SchuelerNr) FROM schueler WHERE SchuelerNr > (SELECT MIN(SchuelerNr) FROM "
                            "schueler)").toString();
    sql("DELETE FROM schueler_punkte");
    sql("UPDATE schueler SET Ueberprueft = NULL, Fehlertext = NULL, Fehlercode = NULL");
    verweigern(QStringLiteral("schueler_punkte"), nr);
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        oeffnen(zpSem1);
        dm->SammelSchuelerCheck(alleStaende, false);
        EXPECT_EQ(schueler(nr, "Fehlercode").toInt(), int(fcSonstiges));
        EXPECT_EQ(schueler(nr, "Fehlertext").toString(), cVorspann + cAbgelehnt + QLatin1Char('.'));
        EXPECT_EQ(wert("SELECT COUNT(*) FROM schueler WHERE Ueberprueft IS NULL").toInt(), 0);
        EXPECT_EQ(wert("SELECT COUNT(*) FROM (SELECT SchuelerNr FROM schueler_punkte GROUP BY SchuelerNr, "
                       "KurseEingebracht HAVING COUNT(*) > 1) AS d").toInt(), 0);
        EXPECT_EQ(wert("SELECT COUNT(*) FROM schueler s WHERE s.SchuelerNr <> ? AND NOT EXISTS (SELECT 1 FROM "
                       "schueler_punkte p WHERE p.SchuelerNr = s.SchuelerNr AND p.KurseEingebracht = s.kurse_eingebracht)",
                       {nr}).toInt(), 0);
        // what the module holds is what is stored
        dm->RefreshAllTables();
        EXPECT_EQ(dm->Daten().schuelerPunkte.anzahl(), wert("SELECT COUNT(*) FROM schueler_punkte").toInt());
    }
}

} // namespace
} // namespace orvik::testing
