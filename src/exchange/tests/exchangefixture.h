#pragma once

#include "exchange/kolvisxml.h"

#include <QByteArray>
#include <QString>

namespace orvik::testing {

// An exchange document read from text, bound through the given variant; the
// import side does not create nodes on access.
struct ParsedKolvis
{
    XmlDocument document;
    TXMLKolViS root;
};
ParsedKolvis parseKolvis(const QByteArray& text, KolvisVariant variant);

// "<kolvis xmlns=ns>" + body + "</kolvis>" with the export namespace.
QByteArray kolvisText(const QByteArray& body, const QString& ns = kolvisNamespace());

// Fills one pupil using every element and attribute once (golden file).
void fillFullPupil(const TXMLSchueler& s);

QString schemaFile();

} // namespace orvik::testing
