/*
 * Guards the written form of the exchange file with one completely filled pupil. The export text
 * is built in memory by a single helper, compared with the stored golden file, checked at its
 * start for the root attributes, and read back through the import binding. Setting
 * ORVIK_UPDATE_GOLDEN rewrites the stored file first, so that run compares against its own output.
 */
#include "exchangefixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {
const QString goldenFile = QStringLiteral(ORVIK_EXCHANGE_TESTDATA "/golden-schueler.xml");

// Versions are passed as fixed strings, so the bytes do not depend on the program build and need
// no masking.
QByteArray exportFullPupil()
{
    XmlDocument doc;
    const TXMLKolViS root = Newkolvis(doc);
    doc.setIndent(true);
    WriteKolvisRootAttributes(root, QStringLiteral("9.1"), QStringLiteral("3.2"));
    fillFullPupil(root.Add());
    return doc.saveToBytes();
}
} // namespace

TEST(ExchangeGolden, FullPupilIsWrittenByteForByte)
{
    const QByteArray written = exportFullPupil();
    // The inner block closes the file before it is opened again for reading, so the new content is
    // complete by then.
    if (qEnvironmentVariableIsSet("ORVIK_UPDATE_GOLDEN")) {
        QFile out(goldenFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(written);
    }
    QFile golden(goldenFile);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.toStdString(), golden.readAll().toStdString());
}

TEST(ExchangeGolden, RootDeclaresNamespaceAndAttributesInOrder)
{
    const QByteArray written = exportFullPupil();
    const QByteArray expected =
        "<?xml version=\"1.0\"?>\n<kolvis xmlns=\"http://schema.kolvis.de/KolViS\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://schema.kolvis.de/KolViS kolvis.xsd\" version=\"1.5\" "
        "programmversion=\"9.1\" dbversion=\"3.2\">\n  <schueler>\n    <person>\n";
    // Only the beginning is compared, up to the first "person" tag, which also pins the order of
    // the attributes and the indentation.
    EXPECT_EQ(written.left(expected.size()).toStdString(), expected.toStdString());
}

TEST(ExchangeGolden, FullPupilReadsBackThroughTheImportBinding)
{
    ParsedKolvis p = parseKolvis(exportFullPupil(), KolvisVariant::Import);
    ASSERT_EQ(p.root.Count(), 1);
    const TXMLSchueler s = p.root.Items(0);
    EXPECT_EQ(p.root.Version(), QStringLiteral("1.5"));
    EXPECT_EQ(s.Person().Geburtsdatum(), QDate(2001, 2, 3));
    EXPECT_EQ(s.Person().Geschlecht(), gWeiblich);
    EXPECT_EQ(s.Person().Kontakte().Items(0).Typ(), kaEMail);
    EXPECT_EQ(s.Verantwortliche().Items(0).Person().Vorname(), QStringLiteral("Berta"));
    EXPECT_EQ(s.Nachschulform().Kennzahl(), -12);
    // Written through the "neu" accessors of the export binding, read here under the older names.
    EXPECT_EQ(s.Elternentscheidung(), QStringLiteral("Gymnasium"));
    EXPECT_EQ(s.Elternwunsch(), QStringLiteral("IGS"));
    const TXMLJahrgangsdaten j = s.Jahrgangsdatenliste().Items(0);
    EXPECT_EQ(j.Lehrmittelgezahlterbetrag(), Currency::fromRaw(125000));
    EXPECT_EQ(j.Jgdkreisschuelerrat(), jskrStellvertreter);
    EXPECT_EQ(j.Belegungen().Items(0).Bewertung2().Art(), baBefreit);
    // No value was written for this assessment, so the binding answers 0.
    EXPECT_EQ(j.Belegungen().Items(0).Bewertung2().Wert(), 0);
    // The fixture does add one entry to this list, but the import binding is expected not to
    // deliver it.
    EXPECT_TRUE(j.Sonderpaedbedarfe().isNull());
}
