/*
 * Checks XmlDocument and its nodes without a schema: the saved form, the search by name, node
 * creation on access, and the errors. Most tests parse a short text through parsed() and then work
 * on nodes of that document. Parse failures arrive as EValidateXMLError, wrong use of nodes as
 * XmlError.
 */
#include "platform/xml/validatexmlerror.h"
#include "platform/xml/xmldocument.h"
#include "platform/xml/xmlerror.h"
#include "platform/xml/xmlnodelist.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {
XmlDocument parsed(const char* text)
{
    XmlDocument doc;
    doc.loadFromBytes(QByteArray(text));
    return doc;
}
} // namespace

TEST(XmlDocument, SavesPrologWithoutEncodingUtf8AndTwoBlankIndent)
{
    XmlDocument doc;
    doc.setIndent(true);
    XmlNode root = doc.createDocumentElement("r", QStringLiteral("http://x.test/N"));
    XmlNode a = root.appendChild("a");
    // The special characters are escaped on saving, while the umlauts stay as plain UTF-8 bytes,
    // the default when the prolog names no encoding.
    a.appendChild("b").setText(QString::fromUtf8("Müller & <Söhne>"));
    root.appendChild("c");
    EXPECT_EQ(doc.saveToBytes(),
              QByteArray("<?xml version=\"1.0\"?>\n"
                         "<r xmlns=\"http://x.test/N\">\n"
                         "  <a>\n"
                         "    <b>M\xc3\xbcller &amp; &lt;S\xc3\xb6hne&gt;</b>\n"
                         "  </a>\n"
                         "  <c/>\n"
                         "</r>\n"));
}

TEST(XmlDocument, ChildrenAreFoundByNameInTheParentsNamespace)
{
    // The first child is also called k, but in the other namespace, so it is neither counted nor
    // returned.
    XmlDocument doc = parsed("<r xmlns='urn:a' xmlns:o='urn:b'><o:k>x</o:k><k>1</k><k>2</k></r>");
    XmlNode root = doc.documentElement();
    EXPECT_EQ(root.childCount("k"), 2);
    EXPECT_EQ(root.firstChild("k").text(), QStringLiteral("1"));
    // Indexes start at 0, so 2 is past the end and gives a null node instead of an error.
    EXPECT_TRUE(root.child("k", 2).isNull());
}

TEST(XmlDocument, TextOfAnElementWithChildrenIsAnError)
{
    XmlDocument doc = parsed("<r><a><b/></a><e/></r>");
    XmlNode root = doc.documentElement();
    EXPECT_EQ(root.firstChild("e").text(), QString());
    try {
        root.firstChild("a").text();
        FAIL();
    } catch (const XmlError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Element \"a\" enthält keinen einzelnen Textknoten"));
    }
}

TEST(XmlDocument, NodeListCreatesOnlyWhenTheDocumentDoes)
{
    XmlDocument doc = parsed("<r a='1'/>");
    // Both lists are made before the option changes, so get must look it up at each call.
    const XmlNodeList children = XmlNodeList::childElements(doc.documentElement());
    const XmlNodeList attributes = XmlNodeList::attributes(doc.documentElement());
    EXPECT_EQ(attributes.find("a").text(), QStringLiteral("1"));
    doc.setCreateNodesOnAccess(false);
    try {
        children.get("x");
        FAIL();
    } catch (const XmlError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Knoten \"x\" nicht gefunden"));
    }
    doc.setCreateNodesOnAccess(true);
    // With the option on, get creates the missing element or attribute, and both appear in the
    // saved text.
    children.get("x").setText(QStringLiteral("v"));
    attributes.get("b").setText(QStringLiteral("w"));
    attributes.remove("a");
    EXPECT_EQ(doc.saveToBytes(), QByteArray("<?xml version=\"1.0\"?>\n<r b=\"w\"><x>v</x></r>\n"));
}

TEST(XmlDocument, MalformedTextGivesPositionAndSourceLine)
{
    try {
        parsed("<r>\n  <a></b>\n</r>");
        FAIL();
    } catch (const EValidateXMLError& e) {
        EXPECT_EQ(e.Line(), 2);
        EXPECT_EQ(e.SrcText(), QStringLiteral("  <a></b>"));
        EXPECT_GT(e.LinePos(), 0);
        EXPECT_NE(e.ErrorCode(), 0);
        EXPECT_FALSE(e.Reason().isEmpty());
    }
}

TEST(XmlDocument, UndeclaredPrefixIsAnError)
{
    // The tags are balanced; only the missing namespace declaration makes this fail.
    EXPECT_THROW(parsed("<r><p:a/></r>"), EValidateXMLError);
}

TEST(XmlDocument, MoveKeepsOptionsReachableFromNodes)
{
    XmlDocument a;
    a.createDocumentElement("r", QString());
    a.setCreateNodesOnAccess(false);
    XmlDocument b(std::move(a));
    // The option was set before the move. Changing it afterwards through b must reach b's nodes
    // too, so they may not keep looking at the moved-from object.
    EXPECT_FALSE(b.documentElement().createsNodesOnAccess());
    b.setCreateNodesOnAccess(true);
    EXPECT_TRUE(b.documentElement().createsNodesOnAccess());
}
