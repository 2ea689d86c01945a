#pragma once

// XML documents made hostile for tests and benchmarks.

#include <QByteArray>

namespace orvik::testing {

// The document with a document type declaration before its root element
// that defines one entity of 200 bytes, and an attribute "a" on the root
// that uses it `repeats` times: a parser that expands it needs minutes.
inline QByteArray withEntityInAttribute(const QByteArray& document, const QByteArray& rootName, int repeats)
{
    QByteArray text = document;
    const qsizetype root = text.indexOf("<" + rootName);
    if (root < 0)
        return {};
    text.insert(root + 1 + rootName.size(), " a=\"" + QByteArray("&e;").repeated(repeats) + "\"");
    text.insert(root, "<!DOCTYPE " + rootName + " [<!ENTITY e \"" + QByteArray(200, 'x') + "\">]>\n");
    return text;
}

} // namespace orvik::testing
