/*
 * Parses XML bytes into a libxml2 tree and turns failures into EValidateXMLError with a position
 * in the source. During a parse, callbacks record the first error and any document type
 * declaration in a ParseState hung on the parser context. After it, parse either returns the tree,
 * which the caller then owns, or frees it and throws. errorFor works out line, column and source
 * text from the bytes, for parser errors and for those of the schema validation alike.
 */
#include "platform/xml/xmlsafeparser.h"

#include "platform/xml/xmllibrarytext.h"
#include "platform/xml/xmlnode.h"

#include <libxml/parser.h>

#include <climits>

namespace orvik {

void XmlFirstError::take(const xmlError* e)
{
    // Warnings are skipped and later errors ignored, as they often just follow from the first. The
    // error is copied because libxml2 reuses its own structure.
    if (!present && e && e->level >= XML_ERR_ERROR) {
        xmlCopyError(const_cast<xmlErrorPtr>(e), &error);
        present = true;
    }
}

void XmlFirstError::handler(void* self, xmlErrorPtr e) { static_cast<XmlFirstError*>(self)->take(e); }

namespace {

struct ParseState
{
    XmlFirstError first;
    long doctypeLine = 0;   // the line of a document type declaration, 0: none
};

void parserHandler(void* userData, xmlErrorPtr e)
{
    // the parser hands its context as user data; ours hangs in _private
    auto* ctxt = static_cast<xmlParserCtxtPtr>(userData);
    static_cast<ParseState*>(ctxt->_private)->first.take(e);
}

// Called when the parser has read "<!DOCTYPE name ...", before the
// declarations in brackets: the parse stops there.
void refuseDoctype(void* userData, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(userData);
    auto* state = static_cast<ParseState*>(ctxt->_private);
    // The line is at least 1 even without a usable input position, because 0 means that no
    // declaration was seen.
    if (state->doctypeLine == 0)
        state->doctypeLine = ctxt->input ? qMax(1, ctxt->input->line) : 1;
    xmlStopParser(ctxt);
}

// Byte offsets of the start of line `line` (from 1) and of its end.
bool lineBounds(const QByteArray& source, long line, qsizetype& begin, qsizetype& end)
{
    begin = 0;
    for (long l = 1; l < line; ++l) {
        const qsizetype nl = source.indexOf('\n', begin);
        if (nl < 0)
            return false;
        begin = nl + 1;
    }
    end = source.indexOf('\n', begin);
    if (end < 0)
        end = source.size();
    if (end > begin && source[end - 1] == '\r')
        --end;
    return true;
}

// Index (bytes) of the start tag "<qname" in the line, -1 when not there.
qsizetype findStartTag(const QByteArray& lineText, const QByteArray& qname)
{
    // The character after the name must end it: in "<items><item>" a search for "item" rejects the
    // match at 0 because of the "s" and returns 7. A tag name at the end of the line counts, as
    // its attributes may follow on the next one.
    const QByteArray tag = '<' + qname;
    for (qsizetype at = lineText.indexOf(tag); at >= 0; at = lineText.indexOf(tag, at + 1)) {
        const qsizetype after = at + tag.size();
        if (after >= lineText.size())
            return at;
        const char c = lineText[after];
        if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
            return at;
    }
    return -1;
}

// Positions beyond the int range are pinned to INT_MAX instead of wrapping to a negative number.
int clampInt(qsizetype v) { return v > INT_MAX ? INT_MAX : int(v); }

} // namespace

void XmlSafeParser::checkSize(qint64 size, const QString& url)
{
    // The shown size is rounded up, so 3 MB and one byte reads as 4 MB.
    if (size > MaxDocumentSize)
        throw EValidateXMLError(
            XML_ERR_NO_MEMORY, url,
            QString::fromUtf8("Die Datei ist %1 MB groß; gelesen werden XML-Dateien bis %2 MB.")
                .arg((size + 1024 * 1024 - 1) / (1024 * 1024))
                .arg(MaxDocumentSize / (1024 * 1024)),
            {}, 0, 0, 0);
}

xmlDocPtr XmlSafeParser::parse(const QByteArray& source, const QString& url)
{
    checkSize(source.size(), url);
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        throw EValidateXMLError(XML_ERR_NO_MEMORY, url, QStringLiteral("Kein Speicher"), {}, 0, 0, 0);
    ParseState state;
    // The state lives on this stack frame, so the context must not be used after this function; it
    // is freed below before any return or throw.
    ctxt->_private = &state;
    ctxt->sax->serror = parserHandler;
    ctxt->sax->internalSubset = refuseDoctype;
    const QByteArray urlUtf8 = url.toUtf8();
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, source.constData(), int(source.size()),
                                      url.isEmpty() ? nullptr : urlUtf8.constData(), nullptr,
                                      Options);
    // A returned tree alone proves little: namespace errors, for instance, clear nsWellFormed but
    // leave wellFormed set.
    const bool ok = doc && ctxt->wellFormed && ctxt->nsWellFormed && !state.first.present
                    && state.doctypeLine == 0;
    xmlFreeParserCtxt(ctxt);
    if (ok)
        return doc;
    if (doc)
        xmlFreeDoc(doc);
    // Asked before the recorded error, so that the user hears about the DTD and not about some
    // error from the stopped parse.
    if (state.doctypeLine > 0) {
        qsizetype begin = 0;
        qsizetype end = 0;
        const QString srcText = lineBounds(source, state.doctypeLine, begin, end)
                                    ? QString::fromUtf8(source.constData() + begin, end - begin)
                                    : QString();
        throw EValidateXMLError(
            XML_ERR_USER_STOP, url,
            QString::fromUtf8("Die Datei enthält eine Dokumenttyp-Deklaration (DTD); solche Dateien "
                              "werden nicht gelesen."),
            srcText, clampInt(state.doctypeLine), 1, 0);
    }
    const XmlFirstError& first = state.first;
    if (first.present)
        throw errorFor(first.error, source, url);
    // Reached when the parse failed without any recorded error.
    throw EValidateXMLError(XML_ERR_DOCUMENT_EMPTY, url,
                            QString::fromUtf8("Das Dokument ist leer oder nicht wohlgeformt"), {},
                            0, 0, 0);
}

EValidateXMLError XmlSafeParser::errorFor(const xmlError& error, const QByteArray& source,
                                          const QString& url)
{
    const QString reason =
        XmlLibraryText::german(error.code, fromXml(reinterpret_cast<const xmlChar*>(error.message)));
    // Schema errors name the node they concern, so its tree has to be alive when this is called
    // for them.
    auto* node = static_cast<xmlNodePtr>(error.node);
    if (node && node->type == XML_ATTRIBUTE_NODE)
        node = node->parent;   // an attribute is placed at its element's start tag
    long line = error.line;
    qsizetype column = error.int2;     // the parser's column, from 1
    qsizetype begin = 0;
    qsizetype end = 0;
    if (node && node->type == XML_ELEMENT_NODE) {
        // libxml2 gives the line of the element only: find its start tag there,
        // or above when the tag spans lines
        line = xmlGetLineNo(node);
        const QByteArray qname = XmlNode(node).name().toUtf8();
        column = 0;
        for (long l = line; l >= 1 && l > line - 50; --l) {
            if (!lineBounds(source, l, begin, end))
                break;
            const qsizetype at = findStartTag(source.mid(begin, end - begin), qname);
            if (at >= 0) {
                line = l;
                // The bytes before the tag are decoded to count characters: in "ü<item>" the tag
                // starts at byte 2, but its column is 2 because "ü" is one character.
                column = QString::fromUtf8(source.constData() + begin, at).size() + 1;
                break;
            }
        }
    }
    QString srcText;
    int filePos = 0;
    // The bounds are determined again, since the search above may have left them at a different
    // line.
    if (line >= 1 && lineBounds(source, line, begin, end)) {
        srcText = QString::fromUtf8(source.constData() + begin, end - begin);
        const qsizetype before = QString::fromUtf8(source.constData(), begin).size();
        filePos = clampInt(before + (column > 0 ? column - 1 : 0));
    }
    return EValidateXMLError(error.code, url, reason, srcText, clampInt(line), clampInt(column),
                             filePos);
}

} // namespace orvik
