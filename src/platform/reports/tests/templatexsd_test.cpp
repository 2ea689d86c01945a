/*
 * Validates the templates of both folders against the XSD with libxml2, then checks that a foreign
 * document is rejected, which shows that the schema does refuse something. The schema is parsed
 * once and shared, while each file gets its own validation context and error text.
 */
#include "reporttestdata.h"

#include <QDir>

#include <libxml/xmlschemas.h>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Serves as libxml2's printf-style callback for errors and warnings. ctx is the std::string given
// to xmlSchemaSetValidErrors; messages are appended, each cut to 511 characters by the buffer.
void collect(void* ctx, const char* msg, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, msg);
    vsnprintf(buf, sizeof buf, msg, ap);
    va_end(ap);
    static_cast<std::string*>(ctx)->append(buf);
}

// Every test template and every shipped standard template passes the XSD.
TEST(TemplateSchema, EveryTemplateIsValid)
{
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(ORVIK_REPORT_XSD);
    ASSERT_NE(pc, nullptr);
    xmlSchemaPtr schema = xmlSchemaParse(pc);
    // The parsed schema does not need its parser context, which is freed before the check so that
    // a failure does not leak it.
    xmlSchemaFreeParserCtxt(pc);
    ASSERT_NE(schema, nullptr) << "cannot read " << ORVIK_REPORT_XSD;
    QStringList files;
    for (const char* dir : {ORVIK_REPORT_TESTDATA, ORVIK_STANDARD_LAYOUTS})
        for (const QString& f : QDir(QString::fromUtf8(dir)).entryList({QStringLiteral("*.fr3")}))
            files << QDir(QString::fromUtf8(dir)).filePath(f);
    EXPECT_GE(files.size(), 5);
    for (const QString& f : files) {
        std::string errors;
        xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
        xmlSchemaSetValidErrors(vc, collect, collect, &errors);
        // The result is 0 for a valid file, positive for a validation error and negative for an
        // internal one.
        const int rc = xmlSchemaValidateFile(vc, f.toUtf8().constData(), 0);
        xmlSchemaFreeValidCtxt(vc);
        EXPECT_EQ(rc, 0) << f.toStdString() << ": " << errors;
    }
    // a foreign file fails
    std::string errors;
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidErrors(vc, collect, collect, &errors);
    const char foreign[] = "<TfrxReport Version=\"6.3\"/>";
    xmlDocPtr doc = xmlReadMemory(foreign, int(sizeof foreign - 1), "x.fr3", nullptr, 0);
    EXPECT_NE(xmlSchemaValidateDoc(vc, doc), 0);
    xmlFreeDoc(doc);
    xmlSchemaFreeValidCtxt(vc);
    // The validation contexts refer to the schema, so it is freed last.
    xmlSchemaFree(schema);
}

} // namespace
} // namespace orvik::testing
