/*
 * Pins down how the exchange binding reads and writes its XML. Import tests parse a small text
 * with parseKolvis() and check the getters; export tests start a document with Newkolvis(), write
 * through the setters and mostly compare the saved bytes below the root, cut out by bodyOf(). The
 * two sides treat a missing element differently: import leaves the document as it is and answers
 * with null, an empty value or an error, while export creates elements as objects are asked for
 * and values set.
 */
#include "exchangefixture.h"

#include "exchange/eintfcasterror.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {
// Holds some odd input for the import: a second identnummer, the extra element neu, and an item
// under befristetevorgaenge that the list does not count.
const QByteArray onePupil =
    "<schueler><identnummer>42</identnummer><identnummer>43</identnummer><neu>x</neu>"
    "<person><vorname>Ada</vorname></person>"
    "<befristetevorgaenge><befristetervorgang><vorgang>a</vorgang></befristetervorgang>"
    "</befristetevorgaenge>"
    "<jahrgangsdatenliste><jahrgangsdaten><sonderpaedbedarfe><sonderpaedbedarf>Lernen"
    "</sonderpaedbedarf></sonderpaedbedarfe><jahrgangsstufe>7</jahrgangsstufe></jahrgangsdaten>"
    "</jahrgangsdatenliste></schueler>";

QByteArray bodyOf(const XmlDocument& doc)
{
    QByteArray all = doc.saveToBytes();
    // Starts after the first closing bracket that follows the root's name, which skips the
    // declaration and the root's attributes. The end is searched from the back, so the root needs
    // a closing tag of its own.
    const qsizetype open = all.indexOf('>', all.indexOf("<kolvis")) + 1;
    return all.mid(open, all.lastIndexOf("</kolvis>") - open);
}
} // namespace

TEST(KolvisBinding, ImportReadsTheHttpAndTheHttpsFormAlike)
{
    // The third form mixes upper and lower case, so the import must not compare namespaces letter
    // for letter.
    for (const QString& ns : {kolvisNamespace(), kolvisNamespaceHttps(),
                              QStringLiteral("HTTPS://Schema.KolViS.de/kolvis")}) {
        ParsedKolvis p = parseKolvis(kolvisText(onePupil, ns), KolvisVariant::Import);
        ASSERT_EQ(p.root.Count(), 1) << ns.toStdString();
        const TXMLSchueler s = p.root.Items(0);
        EXPECT_EQ(s.Identnummer(), QStringLiteral("42"));            // the first of two
        EXPECT_EQ(s.Person().Vorname(), QStringLiteral("Ada"));
        EXPECT_EQ(s.Befristetevorgaenge().Count(), 0);                 // wrong item name
        EXPECT_EQ(s.Jahrgangsdatenliste().Items(0).Jahrgangsstufe(), 7u);
        // The text does hold such an element, yet the import getter gives null for it.
        EXPECT_TRUE(s.Jahrgangsdatenliste().Items(0).Sonderpaedbedarfe().isNull());
    }
}

TEST(KolvisBinding, OtherRootsAreNoExchangeFile)
{
    // A foreign namespace, a root name with a capital K, and no namespace. The case of the root
    // name matters, although that of the namespace does not.
    const QByteArray texts[] = {
        kolvisText(onePupil, QStringLiteral("http://schema.kolvis.de/Andere")),
        "<Kolvis xmlns=\"" + kolvisNamespace().toUtf8() + "\"/>",
        "<kolvis/>",
    };
    for (const QByteArray& text : texts)
        EXPECT_THROW(parseKolvis(text, KolvisVariant::Import), EIntfCastError) << text.constData();
    // The export variant refuses the https form that the import takes.
    EXPECT_THROW(parseKolvis(kolvisText(onePupil, kolvisNamespaceHttps()), KolvisVariant::Export),
                 EIntfCastError);
}

TEST(KolvisBinding, ComplexGettersCreateOnlyOnTheExportSide)
{
    ParsedKolvis imported = parseKolvis(kolvisText(onePupil), KolvisVariant::Import);
    // Comparing the bytes before and after shows that the getters added nothing.
    const QByteArray before = imported.document.saveToBytes();
    const TXMLSchueler s = imported.root.Items(0);
    EXPECT_TRUE(s.Person().Bild().isNull());
    EXPECT_TRUE(s.Nachschulform().isNull());
    EXPECT_EQ(s.Elternentscheidung(), QString());
    EXPECT_EQ(s.Elternwunsch(), QString());
    EXPECT_EQ(imported.document.saveToBytes(), before);

    XmlDocument doc;
    const TXMLKolViS root = Newkolvis(doc);
    const TXMLSchueler e = root.Add();
    // Asking for the picture creates both person and bild, while the text getter after it creates
    // nothing, as the saved body shows.
    EXPECT_FALSE(e.Person().Bild().isNull());
    EXPECT_EQ(e.Elternwunsch(), QString());
    EXPECT_EQ(bodyOf(doc), QByteArray("<schueler><person><bild/></person></schueler>"));
}

TEST(KolvisBinding, ImportSetterOnAMissingElementFails)
{
    ParsedKolvis p = parseKolvis(kolvisText(onePupil), KolvisVariant::Import);
    const TXMLPerson person = p.root.Items(0).Person();
    try {
        person.SetNachname(QStringLiteral("Lovelace"));
        // Reached only when the setter did not throw. FAIL() returns from the test and throws no
        // XmlError, so the catch below does not swallow it.
        FAIL();
    } catch (const XmlError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Knoten \"nachname\" nicht gefunden"));
    }
    person.SetVorname(QStringLiteral("Augusta"));   // an existing element is written
    EXPECT_EQ(person.Vorname(), QStringLiteral("Augusta"));
}

TEST(KolvisBinding, ListsAddInsertAndBadIndex)
{
    XmlDocument doc;
    const TXMLKontakte kontakte = Newkolvis(doc).Add().Person().Kontakte();
    kontakte.Add().SetText(QStringLiteral("b"));
    kontakte.Add().SetText(QStringLiteral("c"));
    // Index 0 lies before the two items already added, so b, c becomes a, b, c.
    kontakte.Insert(0).SetText(QStringLiteral("a"));
    ASSERT_EQ(kontakte.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(kontakte.Items(i).Text(), QString(QChar('a' + i)));
    // No type was set here, and it reads as kaTelefon.
    EXPECT_EQ(kontakte.Items(0).Typ(), kaTelefon);
    for (int bad : {-1, 3})
        EXPECT_THROW(kontakte.Items(bad), XmlError) << bad;
    try {
        kontakte.Insert(5);
        FAIL();
    } catch (const XmlError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Listenindex außerhalb des gültigen Bereichs (5)"));
    }
}

TEST(KolvisBinding, SpecialNeedsTextsComeBackInTheOrderOfAdding)
{
    XmlDocument doc;
    const TXMLJahrgangsdaten j = Newkolvis(doc).Add().Jahrgangsdatenliste().Add();
    const TXMLJahrgangsdaten_sonderpaedbedarfe list = j.Sonderpaedbedarfe();
    list.Add(QStringLiteral("Lernen"));
    list.Add(QStringLiteral("Sprache"));
    // Index 1 puts this text between the first two, so the expected order is that of the
    // positions, not of the calls.
    list.Insert(1, QStringLiteral("Sehen"));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0), QStringLiteral("Lernen"));
    EXPECT_EQ(list.Items(1), QStringLiteral("Sehen"));
    EXPECT_EQ(list.Items(2), QStringLiteral("Sprache"));
}

TEST(KolvisBinding, EmptyOptionalRemovesAndWritingAgainAppends)
{
    XmlDocument doc;
    const TXMLPerson p = Newkolvis(doc).Add().Person();
    p.SetTitel(QStringLiteral("Dr."));
    p.SetNachname(QStringLiteral("Noether"));
    // An empty title removes its element. Written again, it goes to the end and so follows
    // nachname, although it was set first; an empty nachname keeps both its element and its place.
    p.SetTitel(QString());
    EXPECT_EQ(bodyOf(doc), QByteArray("<schueler><person><nachname>Noether</nachname></person></schueler>"));
    p.SetTitel(QStringLiteral("Prof."));
    p.SetNachname(QString());   // always written
    EXPECT_EQ(bodyOf(doc),
              QByteArray("<schueler><person><nachname/><titel>Prof.</titel></person></schueler>"));
}

TEST(KolvisBinding, RequiredValuesOfAMinimalPupil)
{
    XmlDocument doc;
    doc.setIndent(false);
    const TXMLSchueler s = Newkolvis(doc).Add();
    const TXMLPerson p = s.Person();
    p.SetVorname(QString());
    p.SetVornamen(QString());
    p.SetNachname(QString());
    // The empty date is written out as 1899-12-30, not left out.
    p.SetGeburtsdatum(emptyDate());
    p.SetGeschlecht(gUnbestimmt);
    s.SetIdentnummer(QString());
    const TXMLVerantwortlicher v = s.Verantwortliche().Add();
    v.SetArt(vaSonstige);
    // False leaves no element of its own in the expected text, unlike the empty names above.
    v.SetErziehungsberechtigt(false);
    EXPECT_EQ(bodyOf(doc),
              QByteArray("<schueler><person><vorname/><vornamen/><nachname/>"
                         "<geburtsdatum>1899-12-30</geburtsdatum><geschlecht>gUnbestimmt</geschlecht>"
                         "</person><identnummer/><verantwortliche><verantwortlicher>"
                         "<art>vaSonstige</art></verantwortlicher></verantwortliche></schueler>"));
}

TEST(KolvisBinding, SchoolFormNameIsCutAtItsFirstBlankBothWays)
{
    XmlDocument doc;
    const TXMLSchueler s = Newkolvis(doc).Add();
    // The cut happens while writing: what follows the first blank does not reach the document.
    s.Elternentscheidungneu().SetSchulformname(QStringLiteral("Integrierte Gesamtschule"));
    EXPECT_EQ(bodyOf(doc), QByteArray("<schueler><elternentscheidungneu><schulformname>Integrierte"
                                      "</schulformname></elternentscheidungneu></schueler>"));
    ParsedKolvis p = parseKolvis(
        kolvisText("<schueler><elternwunschneu><schulformname>Freie Waldorfschule</schulformname>"
                   "</elternwunschneu></schueler>"),
        KolvisVariant::Import);
    EXPECT_EQ(p.root.Items(0).Elternwunschneu().Schulformname(), QStringLiteral("Freie"));
    // The text has no elternwunsch element; the getter takes the name from elternwunschneu, with
    // the same cut.
    EXPECT_EQ(p.root.Items(0).Elternwunsch(), QStringLiteral("Freie"));
}

TEST(KolvisBinding, ReadingCodedTextsAndAttributes)
{
    // The extra attribute fremd does not disturb the reading. KAFAX matches kaFax regardless of
    // case, and a contact without a typ attribute reads as kaTelefon.
    ParsedKolvis p = parseKolvis(
        kolvisText("<schueler><konfession kennzahl=\"EV\" fremd=\"1\">evangelisch</konfession>"
                   "<geburtslandiso code=\"PL\">Polen</geburtslandiso><person><kontakte>"
                   "<kontakt typ=\"KAFAX\"/><kontakt/></kontakte></person></schueler>"),
        KolvisVariant::Import);
    const TXMLSchueler s = p.root.Items(0);
    EXPECT_EQ(s.Konfession().Kennzahl(), QStringLiteral("EV"));
    EXPECT_EQ(s.Konfession().Text(), QStringLiteral("evangelisch"));
    EXPECT_EQ(s.Geburtslandiso().Code(), QStringLiteral("PL"));
    EXPECT_EQ(s.Person().Kontakte().Items(0).Typ(), kaFax);
    EXPECT_EQ(s.Person().Kontakte().Items(1).Typ(), kaTelefon);
}
