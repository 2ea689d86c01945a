/*
 * Combines the pupil lists of child operators into an intersection or a union, and writes and
 * reads such nodes as XML. Both kinds evaluate their first child straight into the result and the
 * others into a scratch list, which each child empties before filling. Numbers are matched through
 * lower-cased sets, while the result keeps the spelling found first.
 */
#include "data/sfjunction.h"

#include <QSet>
#include <QXmlStreamWriter>

namespace orvik {

namespace {

void writeJunction(const TSFOperator& op, QXmlStreamWriter& w)
{
    w.writeStartElement(op.className());
    for (int i = 0; i < op.childCount(); ++i)
        op.getChild(i)->writeXML(w);
    w.writeEndElement();
}

QSet<QString> lowerSet(const QStringList& list)
{
    QSet<QString> s;
    s.reserve(list.size());
    for (const QString& v : list)
        s.insert(v.toLower());
    return s;
}

} // namespace

void TSFAND::writeXML(QXmlStreamWriter& parent) const { writeJunction(*this, parent); }

void TSFAND::readXML(const SFXmlNode& element) { readChildOperators(element); }

void TSFAND::calcFilterResult(QStringList& list, const QSqlDatabase& jahrgang) const
{
    list.clear();
    // A junction without children selects no pupils, not all of them.
    if (childCount() == 0)
        return;
    getChild(0)->calcFilterResult(list, jahrgang);
    QStringList scratch;
    for (int i = 1; i < childCount(); ++i) {
        getChild(i)->calcFilterResult(scratch, jahrgang);
        const QSet<QString> keep = lowerSet(scratch);
        // Removing in place keeps the first child's order: 1, 2, 3 against 3, 2 leaves 2, 3.
        list.removeIf([&](const QString& v) { return !keep.contains(v.toLower()); });
    }
}

void TSFOR::writeXML(QXmlStreamWriter& parent) const { writeJunction(*this, parent); }

void TSFOR::readXML(const SFXmlNode& element) { readChildOperators(element); }

void TSFOR::calcFilterResult(QStringList& list, const QSqlDatabase& jahrgang) const
{
    list.clear();
    if (childCount() == 0)
        return;
    getChild(0)->calcFilterResult(list, jahrgang);
    QSet<QString> seen = lowerSet(list);
    QStringList scratch;
    for (int i = 1; i < childCount(); ++i) {
        getChild(i)->calcFilterResult(scratch, jahrgang);
        for (const QString& v : scratch)
            if (!seen.contains(v.toLower())) {
                // Recording the number at once also drops repeats within the same child's list.
                seen.insert(v.toLower());
                list << v;
            }
    }
}

} // namespace orvik
