/*
 * Validates XML texts against small schemas and checks the result or the error raised. Most tests
 * go through ValidateXMLAgainstSchema for a file or ValidateXMLStreamAgainstSchema for bytes; both
 * fill an XmlDocument on success. A faulty document gives EValidateXMLError with position and
 * source line, an unusable schema an Exception with a fixed message. Several tests put an element
 * into the document first, to see that a failure leaves it alone. The later tests cover external
 * entities, document type declarations, schema hints and the size limit. Schemas are compiled
 * through a cache shared by the process.
 */
#include "platform/xml/validatexml.h"
#include "platform/xml/xmlsafeparser.h"
#include "platform/xml/xmlschemacache.h"
#include "testsupport/hostilexml.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

const QString probeXsd = QStringLiteral(ORVIK_XML_TESTDATA "/probe.xsd");

// The file is closed when f goes out of scope, so its content is on disk before a caller uses the
// path. EXPECT is used because ASSERT cannot return from a function with a result.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
}

QByteArray probe(const QByteArray& items, const char* ns = "http://probe.test/P")
{
    return "<?xml version=\"1.0\"?>\n<probe xmlns=\"" + QByteArray(ns) + "\">\n" + items + "</probe>\n";
}

} // namespace

TEST(ValidateXML, ValidFileFillsTheDocument)
{
    QTemporaryDir dir;
    const QString file = write(dir, "ok.xml", probe("  <item><n>4</n></item>\n"));
    XmlDocument doc;
    ValidateXMLAgainstSchema(doc, file, probeXsd);
    EXPECT_EQ(doc.documentElement().firstChild("item").firstChild("n").text(), QStringLiteral("4"));
}

TEST(ValidateXML, UnknownElementIsReportedAtItsStartTag)
{
    QTemporaryDir dir;
    const QString file =
        write(dir, "bad.xml", probe("  <item><n>1</n></item>\n  <item><n>2</n>  <fremd/></item>\n"));
    XmlDocument doc;
    // Stands for earlier content; the last check of this test finds it still there after the
    // failure.
    doc.createDocumentElement("before", QString());
    try {
        ValidateXMLAgainstSchema(doc, file, probeXsd);
        FAIL();
    } catch (const EValidateXMLError& e) {
        EXPECT_EQ(e.URL(), file);
        EXPECT_EQ(e.Line(), 4);
        // Columns count from 1: two blanks, <item> in 3 to 8, <n> in 9 to 11, the digit in 12,
        // </n> in 13 to 16, two blanks, then the "<" of the unknown element in 19.
        EXPECT_EQ(e.LinePos(), 19);
        EXPECT_EQ(e.SrcText(), QStringLiteral("  <item><n>2</n>  <fremd/></item>"));
        EXPECT_TRUE(e.Reason().contains(QStringLiteral("fremd")));
        EXPECT_GT(e.FilePos(), 0);
        EXPECT_EQ(e.message(),
                  QStringLiteral("Fehler beim Parsen der XML-Datei \"%1\"\r\n  Ursache: %2\r\n"
                                 "  Quelle:   <item><n>2</n>  <fremd/></item>\r\n  Zeile 4, Spalte 19")
                      .arg(file, e.Reason()));
    }
    EXPECT_EQ(doc.documentElement().localName(), QStringLiteral("before"));
}

TEST(ValidateXML, TypeErrorsAndMalformedStreamsFail)
{
    // In order: a word where the schema wants another type, an item that is never closed, and a
    // root element in a namespace the schema does not describe. The second is not even well
    // formed, yet raises the same exception type.
    const QByteArray cases[] = {
        probe("  <item><n>zwei</n></item>\n"),
        probe("  <item><n>2</n>\n"),
        probe("  <item/>\n", "http://other.test/P"),
    };
    for (const QByteArray& text : cases) {
        XmlDocument doc;
        EXPECT_THROW(ValidateXMLStreamAgainstSchema(doc, text, probeXsd), EValidateXMLError)
            << text.constData();
        // The document was empty before, and a failed call must not leave a partly filled one.
        EXPECT_FALSE(doc.isActive());
    }
}

TEST(ValidateXML, LineNumbersBeyond65535)
{
    QByteArray items;
    for (int i = 0; i < 70000; ++i)
        items += "  <item><n>" + QByteArray::number(i) + "</n></item>\n";
    items += "  <item><t/><n>1</n></item>\n";   // wrong order, line 70003
    XmlDocument doc;
    try {
        ValidateXMLStreamAgainstSchema(doc, probe(items), probeXsd);
        FAIL();
    } catch (const EValidateXMLError& e) {
        EXPECT_EQ(e.Line(), 70003);
        // The error is placed at <n>, which follows <t/>: two blanks, <item> to column 8, <t/> to
        // column 12.
        EXPECT_EQ(e.LinePos(), 13);
        EXPECT_EQ(e.SrcText(), QStringLiteral("  <item><t/><n>1</n></item>"));
    }
}

TEST(ValidateXML, HttpsFormValidatesLikeTheHttpForm)
{
    XmlDocument doc;
    ValidateXMLStreamAgainstSchema(doc, probe("  <item/>\n", "https://probe.test/P"), probeXsd);
    // The document keeps the namespace it was written with, although the schema names the http
    // form.
    EXPECT_EQ(doc.documentElement().namespaceUri(), QStringLiteral("https://probe.test/P"));
    // An unknown element still fails, so the https form is really validated and not just let
    // through.
    EXPECT_THROW(ValidateXMLStreamAgainstSchema(doc, probe("  <x/>\n", "https://probe.test/P"),
                                                probeXsd),
                 EValidateXMLError);
}

TEST(ValidateXML, SchemaWithoutTargetNamespaceServesDocumentsWithoutNamespace)
{
    XmlDocument doc;
    const QString xsd = QStringLiteral(ORVIK_XML_TESTDATA "/nonamespace.xsd");
    ValidateXMLStreamAgainstSchema(doc, "<plain><n>1</n></plain>", xsd);
    // The schema declares its element without a namespace, so the same name inside one does not
    // match.
    EXPECT_THROW(ValidateXMLStreamAgainstSchema(doc, "<plain xmlns='urn:x'/>", xsd),
                 EValidateXMLError);
}

TEST(ValidateXML, UnusableSchemaGivesTheSchemaMessageAndLeavesTheDocument)
{
    QTemporaryDir dir;
    // One file is missing, one is cut off before its end tag, and one is well formed but refers to
    // a type that does not exist.
    const QString schemas[] = {
        dir.filePath("fehlt.xsd"),
        write(dir, "kaputt.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"),
        write(dir, "falsch.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                                 "<xs:element name='a' type='xs:gibtesnicht'/></xs:schema>"),
    };
    for (const QString& xsd : schemas) {
        XmlDocument doc;
        doc.createDocumentElement("before", QString());
        try {
            ValidateXMLStreamAgainstSchema(doc, probe(""), xsd);
            FAIL() << xsd.toStdString();
        } catch (const EValidateXMLError&) {
            // A schema fault must not be reported as a fault of the document. This handler stands
            // before the one for Exception so that the two kinds are told apart.
            FAIL() << xsd.toStdString();
        } catch (const Exception& e) {
            // The text is the same for all three, even though two of the files exist.
            EXPECT_EQ(e.message(),
                      QString::fromUtf8("Die XML-Schemadatei %1 konnte nicht gefunden werden. Ihre "
                                        "KolViS-Installation scheint beschädigt zu sein.").arg(xsd));
        }
        EXPECT_EQ(doc.documentElement().localName(), QStringLiteral("before"));
    }
}

TEST(ValidateXML, SchemaIsCompiledAgainOnlyWhenItChanges)
{
    QTemporaryDir dir;
    // Works on a copy, because its file time is changed below and the shared schema must stay as
    // it is.
    QFile::copy(probeXsd, dir.filePath("c.xsd"));
    const QString xsd = dir.filePath("c.xsd");
    XmlDocument doc;
    // The counter belongs to the process-wide cache and other tests raise it too, so only
    // differences are compared.
    const int before = XmlSchemaCache::instance().compileCount();
    // The first round compiles; the other two must find the compiled schema in the cache.
    for (int i = 0; i < 3; ++i)
        ValidateXMLStreamAgainstSchema(doc, probe(""), xsd);
    EXPECT_EQ(XmlSchemaCache::instance().compileCount(), before + 1);
    QFile f(xsd);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Ten seconds ahead is a clear difference even where file times are coarse. The content stays
    // the same, so the time alone must cause the new compilation.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
    f.close();
    ValidateXMLStreamAgainstSchema(doc, probe(""), xsd);
    EXPECT_EQ(XmlSchemaCache::instance().compileCount(), before + 2);
}

TEST(ValidateXML, ExternalEntitiesAndDtdsAreNeverRead)
{
    QTemporaryDir dir;
    write(dir, "geheim.txt", "GEHEIMNIS");
    write(dir, "geheim.dtd", "<!ENTITY leak 'GEHEIMNIS'>");
    QTcpServer server;   // an http address that would notice a request
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QByteArray http = "http://127.0.0.1:" + QByteArray::number(server.serverPort());
    // The first text tries a local DTD, a local file and a network address; the second fetches its
    // DTD over the network.
    const QByteArray texts[] = {
        "<!DOCTYPE probe SYSTEM \"" + dir.filePath("geheim.dtd").toUtf8() + "\" [\n"
        "  <!ENTITY datei SYSTEM \"file://" + dir.filePath("geheim.txt").toUtf8() + "\">\n"
        "  <!ENTITY netz SYSTEM \"" + http + "/geheim.txt\">\n"
        "]>\n"
        "<probe xmlns=\"http://probe.test/P\"><item><t>&datei;&netz;&leak;</t></item></probe>\n",
        "<!DOCTYPE probe SYSTEM \"" + http + "/geheim.dtd\">\n"
        "<probe xmlns=\"http://probe.test/P\"><item><t>&leak;</t></item></probe>\n",
    };
    // Both outcomes are accepted, a loaded document or a refusal. Neither the saved document nor
    // the error message may contain the secret word.
    for (const QByteArray& text : texts) {
        try {
            XmlDocument plain;
            plain.loadFromBytes(text);
            EXPECT_FALSE(plain.saveToBytes().contains("GEHEIMNIS"));
        } catch (const EValidateXMLError& e) {
            EXPECT_FALSE(e.message().contains(QStringLiteral("GEHEIMNIS")));
        }
        XmlDocument doc;
        try {
            ValidateXMLStreamAgainstSchema(doc, text, probeXsd);
            EXPECT_FALSE(doc.saveToBytes().contains("GEHEIMNIS"));
        } catch (const EValidateXMLError& e) {
            EXPECT_FALSE(e.message().contains(QStringLiteral("GEHEIMNIS")));
        }
    }
    // The system queues connections for a listening socket, so a request made during the loop
    // would still be found here.
    EXPECT_FALSE(server.waitForNewConnection(200));
}

TEST(ValidateXML, NestedEntitiesDoNotBlowUp)
{
    QByteArray dtd = "<!ENTITY e0 \"hahahahahahahahahaha\">\n";
    // Each entity holds the one before it ten times, so e11 would unfold to 10^11 copies of e0.
    for (int i = 1; i < 12; ++i)
        dtd += "<!ENTITY e" + QByteArray::number(i) + " \"" +
               QByteArray("&e" + QByteArray::number(i - 1) + ";").repeated(10) + "\">\n";
    const QByteArray text = "<!DOCTYPE probe [\n" + dtd + "]>\n"
                            "<probe xmlns=\"http://probe.test/P\"><item><t>&e11;</t></item></probe>";
    QElapsedTimer timer;
    timer.start();
    XmlDocument doc;
    try {
        ValidateXMLStreamAgainstSchema(doc, text, probeXsd);
        // A result is allowed as long as it stays small; a refusal is just as good. The time limit
        // below holds for both.
        EXPECT_LT(doc.saveToBytes().size(), 100000);
    } catch (const EValidateXMLError&) {
    }
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST(ValidateXML, SchemaLocationHintsAreNotFollowed)
{
    QTemporaryDir dir;
    // This schema declares the same root element as a plain integer. If the hint were followed,
    // the <item/> child would be an error, so success shows that only the given schema counts.
    const QString other = write(dir, "anders.xsd",
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='http://probe.test/P'>"
        "<xs:element name='probe' type='xs:int'/></xs:schema>");
    const QByteArray text =
        "<probe xmlns=\"http://probe.test/P\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xsi:schemaLocation=\"http://probe.test/P " + other.toUtf8() + "\"><item/></probe>";
    XmlDocument doc;
    ValidateXMLStreamAgainstSchema(doc, text, probeXsd);
    EXPECT_TRUE(doc.isActive());
}

TEST(ValidateXML, DocumentTypeDeclarationsAreRefusedBeforeTheirEntities)
{
    QTemporaryDir dir;
    const QByteArray attributeBomb = orvik::testing::withEntityInAttribute(probe("<item/>"), "probe", 30000);
    struct Case {
        const char* name;
        QByteArray text;
        int line;
    };
    const Case cases[] = {
        {"internal subset with an entity in an attribute", attributeBomb, 2},
        {"external subset", "<?xml version=\"1.0\"?>\n<!DOCTYPE probe SYSTEM \"probe.dtd\">\n" + probe("<item/>"), 2},
        {"empty declaration", "<!DOCTYPE probe>" + probe("<item/>").mid(22), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = write(dir, "dtd.xml", c.text);
        XmlDocument doc;
        doc.createDocumentElement("vorher", QString());
        try {
            ValidateXMLAgainstSchema(doc, file, probeXsd);
            ADD_FAILURE() << "not refused";
        } catch (const EValidateXMLError& e) {
            // All cases give this one reason, so the refusal is for the declaration itself and not
            // for what its entities contain.
            EXPECT_EQ(e.Reason(), QStringLiteral("Die Datei enthält eine Dokumenttyp-Deklaration (DTD); solche "
                                                 "Dateien werden nicht gelesen."));
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Fehler beim Parsen der XML-Datei \"%1\"").arg(file)));
        }
        EXPECT_EQ(doc.documentElement().name(), QStringLiteral("vorher"));
        XmlDocument plain;
        // Loading without a schema has to refuse the same texts.
        EXPECT_THROW(plain.loadFromBytes(c.text), EValidateXMLError);
    }
}

TEST(ValidateXML, FilesOverTheSizeLimitAreRefusedUnread)
{
    QTemporaryDir dir;
    const QString file = write(dir, "gross.xml", probe("<item/>"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(XmlSafeParser::MaxDocumentSize + 1)); // sparse: nothing is written
    }
    XmlDocument doc;
    try {
        ValidateXMLAgainstSchema(doc, file, probeXsd);
        FAIL();
    } catch (const EValidateXMLError& e) {
        // One byte over the limit already reads 201 MB, so the size is rounded up. Comparing the
        // reason also tells this refusal from a syntax error over the zero bytes that resize
        // added.
        EXPECT_EQ(e.Reason(), QStringLiteral("Die Datei ist 201 MB groß; gelesen werden XML-Dateien bis 200 MB."));
        EXPECT_EQ(e.URL(), file);
    }
    EXPECT_FALSE(doc.isActive());
}
