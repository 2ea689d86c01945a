#include "abirmfixture.h"
#include "checkdm_fixture.h"
#include "exchange/abirm/abidata.h"
#include "exchange/abirm/dnoten.h"
#include "exchange/abirm/rueckmeldung.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

// The example year group walked through the year with the collective check,
// then both files of the return at its end.
class AbiRMGolden : public CheckDMTest {
protected:
    static QByteArray golden(const QString& name)
    {
        return mitHost(dateiInhalt(QStringLiteral(ORVIK_ABIRM_TESTDATA "/") + name));
    }
    // Compares with the golden file; the actual file is kept beside the test program.
    static void vergleiche(const QString& name, const QByteArray& ist)
    {
        const QString kopie = QDir::current().filePath(QStringLiteral("ist_") + name);
        QFile f(kopie);
        if (f.open(QIODevice::WriteOnly))
            f.write(ist);
        EXPECT_EQ(QString::fromUtf8(ist), QString::fromUtf8(golden(name))) << "actual in " << kopie.toStdString();
    }
};

TEST_F(AbiRMGolden, DNotenAndRueckmeldungOfTheExampleAtTheEnd)
{
    oeffnen(zpWahlen);
    dm->SammelSchuelerCheck(CheckStaendeSet{csPositiv, csNegativ, csUnbekannt}, false);
    for (ZeitPunkte zp : {zpSem1, zpZulassung, zpAngesetzteP, zpAbgeschlossen})
        dm->ChangeAktZP(zp, true);
    MemoryTable gruppen;
    TDNotenGruppen::ErzeugeTabelle(gruppen);
    TDNotenGruppen::BerechneGruppen(ctx.db, gruppen);
    QTemporaryDir dir;
    TDNoten::Save(gruppen, dir.path());
    vergleiche(QStringLiteral("dnoten.xml"), dateiInhalt(dir.filePath(QStringLiteral("dnoten.xml"))));

    TAbiData daten;
    TAbiDataAggregation a(ctx.db);
    a.heute = [] { return QDate(2018, 7, 1); };
    a.Fuelle(daten);
    XmlDocument doc;
    TRueckmeldung::Erzeuge(doc, daten, gruppen, ctx.db, QStringLiteral("99999"), saGymnasium);
    const QString datei = dir.filePath(QStringLiteral("Rueckmld.xml"));
    TRueckmeldung::Speichere(doc, datei);
    vergleiche(QStringLiteral("Rueckmld.xml"), dateiInhalt(datei));
    // the file of the averages reads back against its schema
    MemoryTable wieder;
    TDNotenGruppen::ErzeugeTabelle(wieder);
    TDNoten::Load(wieder, dir.path(), {}, QStringLiteral(ORVIK_DNOTEN_XSD));
    EXPECT_EQ(alleZeilen(wieder), alleZeilen(gruppen));
}

} // namespace
