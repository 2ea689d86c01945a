// The stored report filter: written order, reading back, the converted
// denomination code, refused versions and roots, validation failures.
#include "kolvisfixture.h"

#include "data/usermessages.h"
#include "datamodel/filter.h"
#include "datamodel/filterxml.h"

#include <QFile>

namespace orvik::test {

namespace {

// Replaces the message boxes and gathers the texts of all three kinds in one list, without their
// titles. An empty list therefore means that no box of any kind was shown.
class BoxenSammler : public UserMessages {
public:
    void ShowInformation(const QString&, const QString& text) override { boxen << text; }
    void ShowWarning(const QString&, const QString& text) override { boxen << text; }
    void ShowError(const QString& text) override { boxen << text; }
    QStringList boxen;
};

class FilterDateiTest : public ::testing::Test {
protected:
    void SetUp() override { setUserMessages(&sammler); }
    // The collector is a member of the fixture, so the global pointer has to be reset before the
    // fixture is destroyed; otherwise it would point to a dead object.
    void TearDown() override { setUserMessages(nullptr); }
    void laden(TFilter& f, const QByteArray& xml) { f.LoadFromStream(xml, QStringLiteral(ORVIK_FILTER_XSD)); }
    // mitabgaengern is fixed at true, the opposite of a new filter's setting, so a document that
    // was applied by mistake shows up in unveraendert.
    static QByteArray dokument(const char* version, const char* verknuepfung, const QByteArray& bedingungen)
    {
        return QByteArray("<?xml version=\"1.0\"?>\n<filter xmlns=\"urn:orvik:kolvis:berichtsfilter\" version=\"") + version +
               "\"><mitabgaengern>true</mitabgaengern><verknuepfung>" + verknuepfung + "</verknuepfung>" + bedingungen + "</filter>";
    }
    // The content also serves as the display value. Neither is escaped, so callers must pass text
    // that is already valid in XML.
    static QByteArray bedingung(const char* feld, const char* vergleich, const char* inhalt)
    {
        return QByteArray("<bedingung><feldname>") + feld + "</feldname><feldtyp>fftString</feldtyp><vergleich>" + vergleich +
               "</vergleich><inhalt>" + inhalt + "</inhalt><anzeigewert>" + inhalt + "</anzeigewert></bedingung>";
    }
    // A filter with one clause that loading must keep when it refuses.
    static void vorher(TFilter& f)
    {
        // AND is the opposite of the "oder" in most refused documents, so a connective taken over
        // from one of them would be noticed.
        f.SetUnd(true);
        f.GetFilterKlausel(0).SetFeldname(QStringLiteral("SchuelerNachname"));
        f.GetFilterKlausel(0).SetVergleich(opGleich);
        f.GetFilterKlausel(0).SetInhalt(QStringLiteral("Alt"));
    }
    // Counterpart of vorher: checks the connective, the Abgaenger flag and the content of clause
    // 0. All three must survive, so a refusal has to come before the first value is assigned.
    static void unveraendert(const TFilter& f)
    {
        EXPECT_TRUE(f.Und());
        EXPECT_FALSE(f.MitAbgaengern());
        EXPECT_EQ(f.GetFilterKlausel(0).GetInhalt(), QStringLiteral("Alt"));
    }

    BoxenSammler sammler;
};

TEST_F(FilterDateiTest, WrittenIndentedInOrderAndReadBack)
{
    TFilter f;
    f.SetMitAbgaengern(true);
    f.SetUnd(false);
    TFilterKlausel& a = f.GetFilterKlausel(0);
    a.SetFeldname(QStringLiteral("SchuelerNachname"));
    a.SetFeldTyp(fftString);
    a.SetVergleich(opBeginntMit);
    // These three characters must be escaped when written and come back unchanged when read.
    a.SetInhalt(QStringLiteral("M<&>"));
    a.SetAnzeigeWert(QStringLiteral("M<&>"));
    TFilterKlausel& c = f.GetFilterKlausel(2);
    c.SetFeldname(QStringLiteral("SchuelerGeburtsdatum"));
    c.SetFeldTyp(fftDatum);
    c.SetVergleich(opKleinerAls);
    c.SetInhalt(QStringLiteral("01.01.2010"));
    f.GetFilterKlausel(1).SetFeldname(QStringLiteral("SchuelerRufname")); // no comparison: not written
    const QByteArray xml = f.SaveToStream();
    // The text is compared character by character, so indentation, element order and attributes
    // are all part of the format. An empty display value is written as an empty element, not left
    // out.
    EXPECT_EQ(QString::fromUtf8(xml),
              QStringLiteral("<?xml version=\"1.0\"?>\n"
                             "<filter xmlns=\"urn:orvik:kolvis:berichtsfilter\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xsi:schemaLocation=\"urn:orvik:kolvis:berichtsfilter filter.xsd\" version=\"1.0\">\n"
                             "  <mitabgaengern>true</mitabgaengern>\n"
                             "  <verknuepfung>oder</verknuepfung>\n"
                             "  <bedingung>\n"
                             "    <feldname>SchuelerNachname</feldname>\n"
                             "    <feldtyp>fftString</feldtyp>\n"
                             "    <vergleich>opBeginntMit</vergleich>\n"
                             "    <inhalt>M&lt;&amp;&gt;</inhalt>\n"
                             "    <anzeigewert>M&lt;&amp;&gt;</anzeigewert>\n"
                             "  </bedingung>\n"
                             "  <bedingung>\n"
                             "    <feldname>SchuelerGeburtsdatum</feldname>\n"
                             "    <feldtyp>fftDatum</feldtyp>\n"
                             "    <vergleich>opKleinerAls</vergleich>\n"
                             "    <inhalt>01.01.2010</inhalt>\n"
                             "    <anzeigewert/>\n"
                             "  </bedingung>\n"
                             "</filter>\n"));

    TFilter g;
    // Leftover from an earlier use: clause 3 is not covered by the document, so loading has to
    // clear it.
    g.GetFilterKlausel(3).SetFeldname(QStringLiteral("Rest"));
    g.GetFilterKlausel(3).SetVergleich(opGleich);
    laden(g, xml);
    EXPECT_TRUE(sammler.boxen.isEmpty()) << sammler.boxen.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(g.MitAbgaengern());
    EXPECT_FALSE(g.Und());
    EXPECT_EQ(g.GetFilterKlausel(0).Feldname(), QStringLiteral("SchuelerNachname"));
    EXPECT_EQ(g.GetFilterKlausel(0).GetInhalt(), QStringLiteral("M<&>"));
    // The gap closes on the way through the file. Clause 2 was the second one written and is read
    // back as clause 1, while clauses 2 and 3 end up empty with type fftUnbekannt.
    EXPECT_EQ(g.GetFilterKlausel(1).Feldname(), QStringLiteral("SchuelerGeburtsdatum"));
    EXPECT_EQ(g.GetFilterKlausel(1).FeldTyp(), fftDatum);
    EXPECT_EQ(g.GetFilterKlausel(1).Vergleich(), opKleinerAls);
    for (int i : {2, 3}) {
        EXPECT_TRUE(g.GetFilterKlausel(i).IsEmpty()) << i;
        EXPECT_EQ(g.GetFilterKlausel(i).Feldname(), QString()) << i;
        EXPECT_EQ(g.GetFilterKlausel(i).FeldTyp(), fftUnbekannt) << i;
    }
    // Saving again gives the same bytes although the clauses have moved up, because empty
    // positions leave no trace in the file.
    EXPECT_EQ(g.SaveToStream(), xml);
}

TEST_F(FilterDateiTest, ReadingRules)
{
    TFilter f;
    // Five conditions meet four clauses. The one with opOhne takes up position 1 although its
    // content is discarded, so C lands at 3 and D is dropped without a message box.
    laden(f, dokument("1.0", "UND",
                      bedingung("SchuelerKonfessionKennzahl", "opGleich", "A") + bedingung("A", "opOhne", "x") +
                          bedingung("B", "opGleich", "2") + bedingung("C", "opGleich", "3") + bedingung("D", "opGleich", "4")));
    EXPECT_TRUE(sammler.boxen.isEmpty()) << sammler.boxen.join(QStringLiteral("\n")).toStdString();
    EXPECT_FALSE(f.Und()) << "only \"und\" means AND";
    EXPECT_TRUE(f.IslamFilter());
    // The code "A" of this field is converted to "5" while loading, in the content and the display
    // value alike, and IslamFilter is set.
    EXPECT_EQ(f.GetFilterKlausel(0).GetInhalt(), QStringLiteral("5"));
    EXPECT_EQ(f.GetFilterKlausel(0).AnzeigeWert(), QStringLiteral("5"));
    EXPECT_EQ(f.GetFilterKlausel(1).GetInhalt(), QString()) << "a clause without comparison loses its value";
    EXPECT_EQ(f.GetFilterKlausel(1).FeldTyp(), fftUnbekannt);
    EXPECT_EQ(f.GetFilterKlausel(3).Feldname(), QStringLiteral("C")) << "the fifth condition is dropped";

    TFilter g;
    // A document without conditions is valid, and "und" in lower case is read as AND.
    laden(g, dokument("1.0", "und", {}));
    EXPECT_TRUE(g.Und());
    EXPECT_FALSE(g.IslamFilter());
}

TEST_F(FilterDateiTest, RefusedDocumentsChangeNothing)
{
    {
        TFilter f;
        vorher(f);
        // An unsupported version is reported in a box and the call returns normally.
        laden(f, dokument("1.1", "oder", bedingung("B", "opGleich", "2")));
        EXPECT_EQ(sammler.boxen, QStringList{QStringLiteral("Die Version der Filterdefinition wird nicht unterstützt (Version 1.1).")});
        unveraendert(f);
    }
    {
        TFilter f;
        vorher(f);
        // A foreign root element is reported by an exception instead of a box.
        EXPECT_EQ(fehlerVon([&] { laden(f, "<?xml version=\"1.0\"?><kolvis version=\"1.0\"/>"); }),
                  QStringLiteral("Die gespeicherten Daten enthalten keinen KolViS-Berichtsfilter."));
        unveraendert(f);
    }
    sammler.boxen.clear();
    {
        TFilter f;
        vorher(f);
        // feldtyp missing: the schema refuses it
        laden(f, QByteArray("<?xml version=\"1.0\"?>\n<filter xmlns=\"urn:orvik:kolvis:berichtsfilter\" version=\"1.0\">\n"
                            "<mitabgaengern>true</mitabgaengern><verknuepfung>oder</verknuepfung>\n"
                            "<bedingung><feldname>x</feldname><vergleich>opGleich</vergleich></bedingung></filter>"));
        // Must be an ASSERT, since the next line reads the first entry.
        ASSERT_EQ(sammler.boxen.size(), 1);
        const QString box = sammler.boxen[0];
        EXPECT_TRUE(box.startsWith(QStringLiteral("Beim Einlesen der XML-Daten ist ein Fehler aufgetreten.\rEntweder sind die Daten beschädigt, "
                                                  "oder Sie verwenden möglicherweise nicht die aktuelle Version von KolViS.\r\rDatei:\t")))
            << box.toStdString();
        // The condition with the missing element stands on the fourth line of the text, after
        // three line breaks. The column is left open.
        EXPECT_TRUE(box.contains(QStringLiteral("\rZeile:\t4\rSpalte:\t"))) << box.toStdString();
        EXPECT_TRUE(box.contains(QStringLiteral("\rGrund:\t"))) << box.toStdString();
        unveraendert(f);
    }
    sammler.boxen.clear();
    {
        TFilter f;
        vorher(f);
        laden(f, "<filter");
        EXPECT_EQ(sammler.boxen.size(), 1) << "a document that is not well-formed";
        unveraendert(f);
    }
    {
        TFilter f;
        // Faults in the document end in a box, but a schema that cannot be read throws, even
        // though the document itself is valid.
        EXPECT_FALSE(fehlerVon([&] { f.LoadFromStream(dokument("1.0", "und", {}), QStringLiteral("/nicht/da/filter.xsd")); }).isEmpty())
            << "a missing schema file reaches the caller";
    }
}

TEST_F(FilterDateiTest, SchemaLiesBesideTheProgram)
{
    // Checks that the file at the configured path is the schema for the namespace used in the
    // documents above.
    QFile beside(QStringLiteral(ORVIK_FILTER_XSD));
    ASSERT_TRUE(beside.open(QIODevice::ReadOnly));
    EXPECT_TRUE(beside.readAll().contains("targetNamespace=\"urn:orvik:kolvis:berichtsfilter\""));
    // the elements in another order are refused
    TFilter f;
    vorher(f);
    // Both elements are present and valid on their own; only their order is wrong, so the schema
    // demands a fixed sequence.
    laden(f, QByteArray("<?xml version=\"1.0\"?><filter xmlns=\"urn:orvik:kolvis:berichtsfilter\" version=\"1.0\">"
                        "<verknuepfung>oder</verknuepfung><mitabgaengern>true</mitabgaengern></filter>"));
    EXPECT_EQ(sammler.boxen.size(), 1);
    unveraendert(f);
}

} // namespace

} // namespace orvik::test
