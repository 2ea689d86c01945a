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
            // the pupils after it were checked and stored
            EXPECT_FALSE(schueler(letzter, "Ueberprueft").isNull());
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

} // namespace
} // namespace orvik::testing
