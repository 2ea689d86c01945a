/*
 * Stores a user-written query with its parameters as XML and builds the text that is run.
 * Parameters have no names of their own: their position in the list ties them to the macros that
 * SqlText finds in QueryText.
 */
#include "data/sfquery.h"

#include "platform/dataset/sqltext.h"

#include <QHash>
#include <QXmlStreamWriter>

namespace orvik {

void TSFQuery::writeXML(QXmlStreamWriter& parent) const
{
    parent.writeStartElement(className());
    parent.writeTextElement(QStringLiteral("QueryName"), QueryName);
    parent.writeTextElement(QStringLiteral("QueryText"), QueryText);
    parent.writeStartElement(QStringLiteral("Parameters"));
    // The elements are numbered from 0, as in Parameter0, Parameter1; readXML goes by their order
    // and ignores the names.
    for (int i = 0; i < Parameters.size(); ++i)
        parent.writeTextElement(QStringLiteral("Parameter") + QString::number(i), Parameters[i]);
    parent.writeEndElement();
    parent.writeEndElement();
}

void TSFQuery::readXML(const SFXmlNode& element)
{
    QueryName = element.childText(QStringLiteral("QueryName"));
    QueryText = element.childText(QStringLiteral("QueryText"));
    Parameters.clear();
    if (const SFXmlNode* p = element.child(QStringLiteral("Parameters")))
        for (const SFXmlNode& c : p->children)
            Parameters << c.text;
}

void TSFQuery::getParameterNames(QStringList& list) const
{
    list = SqlText::macroNames(QueryText);
}

QString TSFQuery::expandedText() const
{
    QHash<QString, QString> values;
    const QStringList names = SqlText::macroNames(QueryText);
    // With three macros and two parameters the third macro gets an empty text; surplus parameters
    // are ignored.
    for (int i = 0; i < names.size(); ++i)
        values.insert(names[i].toLower(), i < Parameters.size() ? Parameters[i] : QString());
    return SqlText::substituteMacros(QueryText, values);
}

} // namespace orvik
