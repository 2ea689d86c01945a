/*
 * Tests the conversion between typed values and element text in both directions, and the exact
 * messages of failed reads. Sink offers an empty element to write into and returns the serialised
 * result; Source parses a fragment and offers its children for reading. The write and error tests
 * are tables whose rows hold a lambda and the expected text, and each row gets a fresh Sink or
 * Source, so no row sees the nodes of another.
 */
#include "exchangefixture.h"

#include "exchange/econverterror.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// A fresh export element "e" to write values into.
struct Sink
{
    XmlDocument doc;
    XmlNode e;
    Sink() { e = doc.createDocumentElement("e", QString()); }
    XmlNodeList list() const { return XmlNodeList::childElements(e); }
    QByteArray body() const
    {
        // The first output line is cut off so that the comparison starts at <e>. Without a line
        // break indexOf gives -1, and removing 0 bytes changes nothing.
        QByteArray all = doc.saveToBytes();
        all.remove(0, all.indexOf('\n') + 1);
        return all.trimmed();
    }
};

struct Source
{
    XmlDocument doc;
    explicit Source(const QByteArray& inner)
    {
        doc.loadFromBytes("<e>" + inner + "</e>");
        // Reads must leave the document as it was parsed, so that asking for a missing name gives
        // the default and not a newly made empty element.
        doc.setCreateNodesOnAccess(false);
    }
    XmlNodeList list() const { return XmlNodeList::childElements(doc.documentElement()); }
};

} // namespace

TEST(ValueHelper, WritesTheTextFormsAndLeavesOutEmptyOptionalValues)
{
    using H = TKolViSValueHelper;
    struct Case
    {
        // Takes the list as const, yet changes the document: the list only gives access to the
        // nodes of the element.
        std::function<void(const XmlNodeList&)> write;
        const char* body;
    };
    // Currency counts in ten-thousandths, so raw 125000 is written as 12.5 and raw -1 as -0.0001.
    // The rows with false as last argument show which value counts as empty for each type:
    // baUnbekannt is left out, while baKeine is a real value and is written.
    const Case cases[] = {
        {[](auto& l) { H::SetDateTimeValue(l, "d", QDate(2001, 2, 3), false); }, "<e><d>2001-02-03</d></e>"},
        {[](auto& l) { H::SetDateTimeValue(l, "d", emptyDate(), true); }, "<e><d>1899-12-30</d></e>"},
        {[](auto& l) { H::SetDateTimeValue(l, "d", emptyDate(), false); }, "<e/>"},
        {[](auto& l) { H::SetCurrencyValue(l, "c", Currency::fromRaw(125000), false); }, "<e><c>12.5</c></e>"},
        {[](auto& l) { H::SetCurrencyValue(l, "c", Currency::fromUnits(3), false); }, "<e><c>3</c></e>"},
        {[](auto& l) { H::SetCurrencyValue(l, "c", Currency::fromRaw(-1), false); }, "<e><c>-0.0001</c></e>"},
        {[](auto& l) { H::SetCurrencyValue(l, "c", Currency(), false); }, "<e/>"},
        {[](auto& l) { H::SetBooleanValue(l, "b", true, false); }, "<e><b>true</b></e>"},
        {[](auto& l) { H::SetBooleanValue(l, "b", false, false); }, "<e/>"},
        {[](auto& l) { H::SetIntegerValue(l, "i", -1234567, false); }, "<e><i>-1234567</i></e>"},
        {[](auto& l) { H::SetIntegerValue(l, "i", 0, true); }, "<e><i>0</i></e>"},
        {[](auto& l) { H::SetCardinalValue(l, "u", 4294967295u, false); }, "<e><u>4294967295</u></e>"},
        {[](auto& l) { H::SetStringValue(l, "s", QString(), true); }, "<e><s/></e>"},
        {[](auto& l) { H::SetStringValue(l, "s", QString(), false); }, "<e/>"},
        {[](auto& l) { H::SetGeschlechtValue(l, "g", gUnbestimmt, true); }, "<e><g>gUnbestimmt</g></e>"},
        {[](auto& l) { H::SetGeschlechtValue(l, "g", gUnbestimmt, false); }, "<e/>"},
        {[](auto& l) { H::SetVerantwortlichenArtValue(l, "a", vaMutter, false); }, "<e><a>vaMutter</a></e>"},
        {[](auto& l) { H::SetVerantwortlichenArtValue(l, "a", vaSonstige, false); }, "<e/>"},
        {[](auto& l) { H::SetBewertungsArtValue(l, "a", baKeine, false); }, "<e><a>baKeine</a></e>"},
        {[](auto& l) { H::SetBewertungsArtValue(l, "a", baUnbekannt, false); }, "<e/>"},
    };
    // German number formatting uses a decimal comma and grouping dots, so a conversion that
    // followed the default locale would show up as 12,5 or -1.234.567.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));   // no effect on the forms
    for (const Case& c : cases) {
        Sink sink;
        c.write(sink.list());
        EXPECT_EQ(sink.body().toStdString(), std::string(c.body));
    }
    // The default locale belongs to the whole process and would otherwise carry over into the
    // tests that run later.
    QLocale::setDefault(QLocale::c());
}

TEST(ValueHelper, ReadsValuesAndDefaults)
{
    using H = TKolViSValueHelper;
    // Holds one element per case under its own name, since a read takes the first node of a name.
    // The mixed-case TRUE and GWEIBLICH check that case is ignored, and the blanks around "a b"
    // that strings are not trimmed.
    Source s("<c>12.5</c><d>2001-02-03</d><i>4294967297</i><n>-1</n><u>-1</u><b1>TRUE</b1>"
             "<b2>false</b2><b3>2</b3><b4>0</b4><g>GWEIBLICH</g><x>gNiemand</x><t> a b </t>");
    const XmlNodeList l = s.list();
    EXPECT_EQ(H::GetCurrencyValue(l, "c"), Currency::fromRaw(125000));
    EXPECT_EQ(H::GetDateTimeValue(l, "d"), QDate(2001, 2, 3));
    EXPECT_EQ(H::GetIntegerValue(l, "i"), 1);        // low 32 bits of a 64-bit read
    EXPECT_EQ(H::GetIntegerValue(l, "n"), -1);
    // The 64-bit value -1 has all bits set, and its low 32 bits read as unsigned give 4294967295.
    EXPECT_EQ(H::GetCardinalValue(l, "u"), 4294967295u);
    EXPECT_TRUE(H::GetBooleanValue(l, "b1"));
    EXPECT_FALSE(H::GetBooleanValue(l, "b2"));
    // Any number other than zero counts as true, not just 1.
    EXPECT_TRUE(H::GetBooleanValue(l, "b3"));
    EXPECT_FALSE(H::GetBooleanValue(l, "b4"));
    EXPECT_EQ(H::GetGeschlechtValue(l, "g"), gWeiblich);
    // An unknown member name is no conversion error, unlike a bad number or date; it comes back as
    // -1.
    EXPECT_EQ(int(H::GetGeschlechtValue(l, "x")), -1);
    EXPECT_EQ(H::GetStringValue(l, "t"), QStringLiteral(" a b "));
    // missing elements give the defaults
    EXPECT_EQ(H::GetDateTimeValue(l, "fehlt"), emptyDate());
    // A missing element gives the default, whereas an element that is present but empty is an
    // error for currency, as the next test shows.
    EXPECT_EQ(H::GetCurrencyValue(l, "fehlt"), Currency());
    EXPECT_EQ(H::GetIntegerValue(l, "fehlt"), 0);
    EXPECT_FALSE(H::GetBooleanValue(l, "fehlt"));
    EXPECT_EQ(H::GetStringValue(l, "fehlt"), QString());
    EXPECT_EQ(H::GetVerantwortlichenArtValue(l, "fehlt"), vaSonstige);
    EXPECT_EQ(H::GetBewertungsArtValue(l, "fehlt"), baUnbekannt);
    EXPECT_EQ(H::GetJahrgangsdatenStatusValue(l, "fehlt"), jgdsNormal);
}

TEST(ValueHelper, EmptyOrBadTextsOfTypedValuesAreConversionErrors)
{
    using H = TKolViSValueHelper;
    struct Case
    {
        const char* inner;
        std::function<void(const XmlNodeList&)> read;
        const char* message;
    };
    // Empty elements fail here although missing ones give defaults. 2001-02-30 has the right form
    // but is no calendar day, and 99999999999999999999 is beyond the signed 64-bit range, whereas
    // 4294967297 above still fits and is cut to 32 bits.
    const Case cases[] = {
        {"<wert/>", [](auto& l) { H::GetIntegerValue(l, "wert"); },
         "Der Text \"\" im Element \"wert\" ist keine gültige ganze Zahl."},
        {"<von></von>", [](auto& l) { H::GetDateTimeValue(l, "von"); },
         "Der Text \"\" im Element \"von\" ist kein gültiges Datum."},
        {"<von>2001-02-30</von>", [](auto& l) { H::GetDateTimeValue(l, "von"); },
         "Der Text \"2001-02-30\" im Element \"von\" ist kein gültiges Datum."},
        {"<c/>", [](auto& l) { H::GetCurrencyValue(l, "c"); },
         "Der Text \"\" im Element \"c\" ist kein gültiger Geldbetrag."},
        {"<c>12,5</c>", [](auto& l) { H::GetCurrencyValue(l, "c"); },
         "Der Text \"12,5\" im Element \"c\" ist kein gültiger Geldbetrag."},
        {"<b/>", [](auto& l) { H::GetBooleanValue(l, "b"); },
         "Der Text \"\" im Element \"b\" ist kein gültiger Wahrheitswert."},
        {"<u>99999999999999999999</u>", [](auto& l) { H::GetCardinalValue(l, "u"); },
         "Der Text \"99999999999999999999\" im Element \"u\" ist keine gültige ganze Zahl."},
    };
    for (const Case& c : cases) {
        Source s(c.inner);
        try {
            c.read(s.list());
            // Adds a failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << c.inner;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message().toStdString(), std::string(c.message));
        }
    }
}

TEST(ValueHelper, ElementWithChildrenWhereTextIsExpected)
{
    // The element holds a child element and no text. The error comes from reading the node as
    // XmlError, before any conversion to a type begins.
    Source s("<vorname><x/></vorname>");
    try {
        TKolViSValueHelper::GetStringValue(s.list(), "vorname");
        FAIL();
    } catch (const XmlError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Element \"vorname\" enthält keinen einzelnen Textknoten"));
    }
}
