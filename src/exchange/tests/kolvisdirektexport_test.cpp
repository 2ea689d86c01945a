// The direct import's export from a KolViS database on the test server.
#include "kolvisexportfixture.h"
#include "kolvisimport_fixture.h"

#include "exchange/kolvisimport/kolvisdirektexport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

class KolvisDirektExportTest : public KolvisExportTest {};

TEST_F(KolvisDirektExportTest, WritesThePupilsOfTheChosenSchoolFormsAndYearLevels)
{
    seedDreiSchueler();
    exec("INSERT INTO schuljahr (Id, Bezeichnung, Aktuell) VALUES (900, '2024/25', 1)");
    exec("UPDATE schulform SET Kennzahl = 14 WHERE Id = 70");
    exec("INSERT INTO schulgliederung (Id, SchulformId, SchuljahrId) VALUES (910, 70, 900), (911, 71, 900)");
    exec("INSERT INTO gruppe (Id, SchulgliederungId, Bezeichnung, Jahrgangsstufe) VALUES "
         "(920, 910, '10a', 10), (921, 910, '8a', 8), (922, 911, '10o', 10)");
    exec("UPDATE jahrgangsdaten SET GruppeId = 920 WHERE Id = 301");   // pupil 1: SEK I, level 10, normal
    exec("UPDATE jahrgangsdaten SET GruppeId = 921 WHERE Id = 310");   // pupil 3: level 8
    const QString ziel = dir.filePath(QStringLiteral("KolvisSchuelerExport.xml"));
    KolvisDirektExport(QStringLiteral("(14,13,18,19)"), QStringLiteral("(10,11,12)"), ziel);
    ASSERT_TRUE(QFile::exists(ziel));
    Geladen g;
    g.laden(ziel);
    ASSERT_EQ(g.items.size(), 1u);
    EXPECT_EQ(g.items[0]->text(ksName), QStringLiteral("Gärtner"));
    EXPECT_TRUE(oberflaeche.log.contains(QStringLiteral("art %1").arg(int(ieaImportProgress)))) << oberflaeche.log.join(u'\n').toStdString();

    // SEK II takes level 8 of no listed form: nobody, an empty file
    KolvisDirektExport(QStringLiteral("(23,24,28,29,30,31,43,90)"), QStringLiteral("(9,10,11)"), ziel);
    Geladen leer;
    leer.laden(ziel);
    EXPECT_TRUE(leer.items.empty());
}

} // namespace
} // namespace orvik::testing
