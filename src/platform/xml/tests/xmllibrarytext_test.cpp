// libxml2's own texts reach the user inside a German sentence.
#include "platform/xml/validatexml.h"
#include "platform/xml/xmllibrarytext.h"

#include <gtest/gtest.h>

#include <libxml/xmlerror.h>

using namespace orvik;

namespace {

// Tests that go through reasonOf are checked against this one schema file.
const QString libraryProbeXsd = QStringLiteral(ORVIK_XML_TESTDATA "/probe.xsd");

// Returns the reason of the EValidateXMLError that refuses the text, or an empty string when the
// text is accepted. An exception of another type is not caught here and fails the calling test. A
// refusal must also leave the fresh document inactive.
QString reasonOf(const QByteArray& text)
{
    XmlDocument doc;
    try {
        ValidateXMLStreamAgainstSchema(doc, text, libraryProbeXsd);
    } catch (const EValidateXMLError& e) {
        EXPECT_FALSE(doc.isActive());
        return e.Reason();
    }
    return {};
}

TEST(XmlLibraryText, HostileDocumentsAreRefusedInGerman)
{
    // The 60000 opening and closing tags balance, so the nesting depth is what the parser objects
    // to, not broken markup.
    const QByteArray deep = "<probe xmlns=\"http://probe.test/P\">" + QByteArray("<item>").repeated(60000)
        + QByteArray("</item>").repeated(60000) + "</probe>";
    const QString r = reasonOf(deep);
    EXPECT_TRUE(r.startsWith(QStringLiteral("Die XML-Datei ist zu tief verschachtelt und wird nicht gelesen.")))
        << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("(Meldung der XML-Bibliothek: Excessive depth"))) << r.toStdString();

    // an entity the schema check cannot walk ("Internal error: xmlSchemaVDocWalk"),
    // unless the document is refused for its DTD before
    const QByteArray entity = "<!DOCTYPE probe [<!ENTITY e \"4\">]><probe xmlns=\"http://probe.test/P\"><item><n>&e;"
                              "</n></item></probe>";
    const QString e = reasonOf(entity);
    EXPECT_FALSE(e.isEmpty());
    // A refusal for the DTD carries its own German reason and skips this check; what counts in
    // both cases is that some reason came back.
    if (e.contains(QStringLiteral("Internal error"))) {
        EXPECT_TRUE(e.startsWith(QStringLiteral("Die XML-Bibliothek konnte die Datei nicht prüfen (interner Fehler).")))
            << e.toStdString();
    }
}

TEST(XmlLibraryText, LibraryTextsInAGermanSentence)
{
    // XML_ERR_INTERNAL_ERROR stands in two rows with different sentences, which pins down that the
    // library's wording is looked at before the code.
    const struct {
        int code;
        const char* library;
        const char* german; // empty: unchanged
    } cases[] = {
        {XML_SCHEMAV_INTERNAL,
         "Internal error: xmlSchemaVDocWalk, there is at least one entity reference in the node-tree",
         "Die XML-Bibliothek konnte die Datei nicht prüfen (interner Fehler)."},
        {XML_ERR_INTERNAL_ERROR, "Excessive depth in document: 256 use XML_PARSE_HUGE option",
         "Die XML-Datei ist zu tief verschachtelt und wird nicht gelesen."},
        {XML_ERR_NO_MEMORY, "Memory allocation failed : building node",
         "Für das Lesen der XML-Datei reicht der Arbeitsspeicher nicht aus."},
        {XML_ERR_INTERNAL_ERROR, "xmlSAX2Characters: huge text node",
         "Die XML-Datei enthält einen zu großen Text und wird nicht gelesen."},
        {XML_ERR_TAG_NAME_MISMATCH, "Opening and ending tag mismatch: item line 2 and probe", ""},
    };
    for (const auto& c : cases) {
        const QString lib = QString::fromUtf8(c.library);
        // The added newline imitates how libxml2 ends its messages; the comparisons below use the
        // text without it, so the trimming is tested too.
        const QString m = XmlLibraryText::german(c.code, lib + QStringLiteral("\n"));
        if (!*c.german) {
            EXPECT_EQ(m, lib);
            continue;
        }
        // Beginning and end are compared separately because advice for the user stands between
        // them.
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.german))) << m.toStdString();
        EXPECT_TRUE(m.endsWith(QStringLiteral(" (Meldung der XML-Bibliothek: %1)").arg(lib))) << m.toStdString();
    }
}

} // namespace
