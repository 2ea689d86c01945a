#include "abirmfixture.h"
#include "exchange/abirm/dnoten.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

// Five pupils of the example with exam rows of our own and no other rows.
class GruppenTest : public AbiRMDBTest {
protected:
    void SetUp() override
    {
        AbiRMDBTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ersteSchueler(5);
        if (HasFatalFailure())
            return;
        sql(QStringLiteral("DELETE FROM pkurse"));
        sql(QStringLiteral("DELETE FROM sld"));
        for (const char* kurs : {"DE-L1", "MA-G2", "EK-1"})
            sql(QStringLiteral("INSERT IGNORE INTO kurse (Kuerzel, Fach) VALUES ('%1', '%2')")
                    .arg(QLatin1String(kurs), QLatin1String(kurs).left(2)));
        const char* geschlecht[] = {"M", "W", "W", "M", "M"};
        for (int i = 0; i < 5; ++i)
            sql(QStringLiteral("UPDATE schueler SET Geschlecht = '%1' WHERE SchuelerNr = '%2'")
                    .arg(QLatin1String(geschlecht[i]), nr[i]));
        // A, B: DE in the course DE-L1; C: DE without a matching choice, MA (P4, basic level 2 against
        // choice type 5), EK (P5) with A; D: exam codes of the 2002 rules; E: no result at all
        pk(0, "DE", 6, 0, "10", "9", "8");
        pk(1, "DE", 7, 0, "12", "11", "NULL");
        pk(2, "DE", 8, 0, "6", "7", "6");
        pk(2, "MA", 9, 6, "9", "8.5", "7");
        pk(2, "EK", 10, 3, "NULL", "NULL", "NULL", "11", "10");
        pk(0, "EK", 10, 3, "NULL", "NULL", "NULL", "NULL", "9");
        pk(3, "DE", 0, 0, "10", "9", "9");
        pk(4, "DE", 6, 0, "NULL", "9", "9");
        pk(4, "EK", 10, 3, "NULL", "NULL", "NULL", "NULL", "9");
        wahl(0, "DE", 0, "DE-L1");
        wahl(1, "DE", 0, "DE-L1");
        wahl(2, "DE", 0, "DE-L1", 1, 3);   // ends before the fourth half-year
        wahl(2, "MA", 5, "MA-G2");
        wahl(2, "EK", 3, "EK-1");
        wahl(0, "EK", 3, "EK-1");
        wahl(4, "DE", 0, "DE-L1");
        wahl(3, "DE", 0, "DE-L1");
        TDNotenGruppen::ErzeugeTabelle(tabelle);
    }
    void pk(int i, const char* fach, int kennung, int kurstyp, const char* klausur, const char* durchschnitt,
            const char* abiBed, const char* mdl = "NULL", const char* sem = "NULL")
    {
        sql(QStringLiteral("INSERT INTO pkurse (SchuelerNr, Fach, Kennung, KursTyp, Klausur, KlausurDurchschnitt, "
                           "KlausurAbiBed, Mdl, SemDurchschnitt) VALUES ('%1', '%2', %3, %4, %5, %6, %7, %8, %9)")
                .arg(nr[i], QLatin1String(fach))
                .arg(kennung)
                .arg(kurstyp)
                .arg(QLatin1String(klausur), QLatin1String(durchschnitt), QLatin1String(abiBed), QLatin1String(mdl),
                     QLatin1String(sem)));
    }
    void wahl(int i, const char* fach, int typ, const char* kurs, int von = 1, int bis = 4)
    {
        sql(QStringLiteral("INSERT INTO sld (SchuelerNr, Fach, Typ, Von, Bis, Funktion, Art, Kurs) "
                           "VALUES ('%1', '%2', %3, %4, %5, 0, 0, '%6')")
                .arg(nr[i], QLatin1String(fach))
                .arg(typ)
                .arg(von)
                .arg(bis)
                .arg(QLatin1String(kurs)));
    }
    MemoryTable tabelle;
};

TEST_F(GruppenTest, OneRowPerSubjectCourseAndKindWithAveragesOnlyWhenComplete)
{
    TDNotenGruppen::BerechneGruppen(db, tabelle);
    const QStringList erwartet{
        // no boys: the boys' average is 0
        QStringLiteral("|Gruppe 1|DE|P1/P2/P3|1|1|0|7.0|6.0|6.0|6.0|0.0"),
        // one exam under Abitur conditions missing: no average of them
        QStringLiteral("DE-L1|Gruppe 2|DE|P1/P2/P3|2|1|1|10.0||11.0|12.0|10.0"),
        // a row without points is counted among the boys but adds nothing
        QStringLiteral("EK-1|Gruppe 1|EK|P5|2|1|1|9.5||11.0|11.0|0.0"),
        QStringLiteral("MA-G2|Gruppe 1|MA|P4|1|1|0|8.5|7.0|9.0|9.0|0.0"),
    };
    EXPECT_EQ(alleZeilen(tabelle), erwartet);
    tabelle.first();
    EXPECT_EQ(tabelle.recNo(), 1);

    // a second run gives the same and drops a row typed by hand
    fuegeAn(tabelle, {{}, QStringLiteral("Hand"), QStringLiteral("BI"), QStringLiteral("P4"), 1, 0, 1, {}, {}, {}, {}, {}});
    TDNotenGruppen::BerechneGruppen(db, tabelle);
    EXPECT_EQ(alleZeilen(tabelle), erwartet);
}

TEST_F(GruppenTest, ComputedTableIsSavedAndValidated)
{
    TDNotenGruppen::BerechneGruppen(db, tabelle);
    QTemporaryDir dir;
    TDNoten::Save(tabelle, dir.path());
    const QByteArray text = dateiInhalt(dir.filePath(QStringLiteral("dnoten.xml")));
    EXPECT_TRUE(text.contains("name=\"Gruppe 1\" fach=\"DE\" kurs=\"P1/P2/P3\" schueler=\"1\" schueler_m=\"0\" "
                              "schueler_w=\"1\" punkte_vorabi=\"6.0\" punkte_quali=\"7.0\" punkte_abi=\"6.0\" "
                              "punkte_abi_m=\"0.0\" punkte_abi_w=\"6.0\"/>"))
        << text.toStdString();
    MemoryTable wieder;
    TDNotenGruppen::ErzeugeTabelle(wieder);
    TDNoten::Load(wieder, dir.path(), {}, QStringLiteral(ORVIK_DNOTEN_XSD));
    EXPECT_EQ(alleZeilen(wieder), alleZeilen(tabelle));
}

} // namespace
