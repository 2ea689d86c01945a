/*
 * Checks the schema of the exchange file by running texts through the validation and looking at
 * whether EValidateXMLError comes out and which position it names. The texts are the golden file,
 * generator output and small fragments wrapped by kolvisText. In-memory texts go through
 * validate(), which throws on refusal, so a plain return means the text was accepted. The golden
 * file is also given to xmllint, so that a second validator has to agree.
 */
#include "exchangefixture.h"

#include "exchange/testing/kolvisgenerator.h"
#include "platform/xml/validatexml.h"
#include "platform/xml/xmlschemacache.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

const QString schemaGoldenFile = QStringLiteral(ORVIK_EXCHANGE_TESTDATA "/golden-schueler.xml");

QByteArray golden()
{
    QFile f(schemaGoldenFile);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns a QByteArray.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void validate(const QByteArray& text)
{
    XmlDocument doc;
    ValidateXMLStreamAgainstSchema(doc, text, schemaFile());
}

QByteArray pupil(const QByteArray& inner)
{
    return kolvisText("<schueler><person/>" + inner + "</schueler>");
}

} // namespace

TEST(KolvisSchema, AcceptsGoldenAndGeneratedExports)
{
    XmlDocument doc;
    // A refusal leaves the test by exception, which gtest counts as a failure; the generated text
    // is then not tried.
    ValidateXMLAgainstSchema(doc, schemaGoldenFile, schemaFile());
    EXPECT_NO_THROW(validate(KolvisGenerator(7).file({20, 2, 6, 8})));
}

TEST(KolvisSchema, TargetNamespaceIsTheExportNamespace)
{
    EXPECT_EQ(XmlSchemaCache::instance().schema(schemaFile())->targetNamespace(), kolvisNamespace());
}

TEST(KolvisSchema, UnknownAttributeIsReportedAtItsElement)
{
    const QByteArray text = kolvisText("\n<schueler>\n  <person/>\n  <konfession fremd=\"1\">ev</konfession>\n</schueler>");
    try {
        validate(text);
        FAIL();
    } catch (const EValidateXMLError& e) {
        EXPECT_EQ(e.Line(), 5);
        EXPECT_EQ(e.LinePos(), 3);
    }
}

TEST(KolvisSchema, XmllintAgreesOnTheGoldenFile)
{
    QProcess lint;
    lint.start(QStringLiteral("xmllint"),
               {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                schemaFile(), schemaGoldenFile});
    // Also false when the program could not be started, so the exit code below is read only from a
    // finished run.
    ASSERT_TRUE(lint.waitForFinished(30000)) << "xmllint (libxml2-utils) is needed";
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

TEST(KolvisSchema, HttpsFormValidatesLikeTheHttpForm)
{
    QByteArray https = golden();
    https.replace("xmlns=\"http://schema", "xmlns=\"https://schema");
    EXPECT_NO_THROW(validate(https));
}

TEST(KolvisSchema, AcceptsAnyChildOrderAndTheMinimalPupil)
{
    EXPECT_NO_THROW(validate(kolvisText("")));
    EXPECT_NO_THROW(validate(pupil("")));
    EXPECT_NO_THROW(validate(kolvisText(
        "<schueler><identnummer>1</identnummer><person><rufname>A</rufname><vorname>A</vorname>"
        "</person></schueler>")));
}

TEST(KolvisSchema, RefusesWhatTheFormatDoesNotAllow)
{
    // The cases that need a pupil without the ready-made <person/>, or another namespace, call
    // kolvisText directly, as pupil() always adds one. The guardian case keeps the pupil's own
    // person, so that only the guardian's is missing.
    const QByteArray cases[] = {
        kolvisText("<schueler><identnummer>1</identnummer></schueler>"),          // no person
        kolvisText("<schueler><person/><verantwortliche><verantwortlicher/>"
                   "</verantwortliche></schueler>"),                              // guardian without person
        pupil("<unbekannt/>"),
        pupil("<aufnahmedatum>3.2.2001</aufnahmedatum>"),
        pupil("<zuzugsjahr>-1</zuzugsjahr>"),
        pupil("<jahrgangsdatenliste><jahrgangsdaten><lehrmittelgezahlterbetrag>1.23456"
              "</lehrmittelgezahlterbetrag></jahrgangsdaten></jahrgangsdatenliste>"),
        pupil("<identnummer>1</identnummer><identnummer>2</identnummer>"),
        kolvisText("<schueler><person/></schueler>", QStringLiteral("http://other.test/KolViS")),
    };
    for (const QByteArray& text : cases)
        EXPECT_THROW(validate(text), EValidateXMLError) << text.constData();
}

TEST(KolvisSchema, UnknownElementIsReportedAtLineAndColumn)
{
    QByteArray text = golden();
    text.replace("      <rufname>Lu</rufname>\n    </person>",
                 "      <rufname>Lu</rufname>\n    </person>\n    <fremd>x</fremd>");
    // Counted from the text, so the golden file may grow: with 11 line breaks before the element
    // the result is 12.
    const int line = text.left(text.indexOf("<fremd>")).count('\n') + 1;
    try {
        validate(text);
        FAIL();
    } catch (const EValidateXMLError& e) {
        EXPECT_EQ(e.Line(), line);
        EXPECT_EQ(e.LinePos(), 5);
        // The source text is the whole line with its indent, though the column points at the tag.
        EXPECT_EQ(e.SrcText(), QStringLiteral("    <fremd>x</fremd>"));
    }
}

TEST(KolvisSchema, IsCopiedBesideTheProgram)
{
    QFile source(schemaFile());
    QFile beside(QStringLiteral(ORVIK_KOLVIS_XSD_BESIDE_PROGRAM));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    ASSERT_TRUE(beside.open(QIODevice::ReadOnly));
    // Both files are opened without text mode, so a difference in line endings alone fails too.
    EXPECT_EQ(source.readAll(), beside.readAll());
}
