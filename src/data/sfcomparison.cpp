/*
 * Compares one pupil column with a literal and turns that into a parameterised SELECT of pupil
 * numbers. The user's text is never put into the SQL: statement() takes the column name from the
 * given list and binds the value that parseLiteral produced. Reading XML accepts any content;
 * errors in field, relation or value come up when the statement is built.
 */
#include "data/sfcomparison.h"

#include "platform/util/exception.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace orvik {

namespace {

// Indexed by Relation, so the order must match the relation numbers. The two null tests need no
// entry, as statement() returns before the lookup.
const char* const kOperators[] = {"=", "<>", "<", ">", "<=", ">="};


} // namespace

void TSFComparison::writeXML(QXmlStreamWriter& parent) const
{
    parent.writeStartElement(className());
    parent.writeTextElement(QStringLiteral("FieldName"), FieldName);
    parent.writeTextElement(QStringLiteral("Relation"), QString::number(Relation));
    parent.writeTextElement(QStringLiteral("Value"), Value);
    parent.writeEndElement();
}

// The cast keeps the low byte, so 300 becomes 44; text that is not a number gives 0.
void TSFComparison::readXML(const SFXmlNode& element)
{
    FieldName = element.childText(QStringLiteral("FieldName"));
    // stored in one byte
    Relation = std::uint8_t(element.childText(QStringLiteral("Relation")).trimmed().toInt());
    Value = element.childText(QStringLiteral("Value"));
}

QString TSFComparison::getDisplayText() const
{
    QString relation = compareRelationText(Relation);
    // An unknown relation stays visible, for example as "?44?".
    if (relation.isEmpty())
        relation = QStringLiteral("?%1?").arg(Relation);
    if (Relation == crIsNull || Relation == crIsNotNull)
        return FieldName + u' ' + relation;
    return FieldName + u' ' + relation + u' ' + Value;
}

bool TSFComparison::parseLiteral(const QString& literal, QVariant& value)
{
    const QString t = literal.trimmed();
    // The length check keeps a single quote character from serving as both opening and closing
    // quote.
    if (t.size() >= 2 && (t.front() == u'"' || t.front() == u'\'') && t.back() == t.front()) {
        const QChar q = t.front();
        QString inner;
        const qsizetype end = t.size() - 1;
        for (qsizetype i = 1; i < end; ++i) {
            if (t[i] == q) {
                // A doubled quote stands for one: 'a''b' gives a'b, while 'a'b' is refused.
                if (i + 1 >= end || t[i + 1] != q)
                    return false; // a lone quote ends the literal early
                ++i;
            }
            inner += t[i];
        }
        value = inner;
        return true;
    }
    // Eighteen digits always fit into 64 bits; longer whole numbers match the next pattern and
    // become doubles.
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d{1,18}$"));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (integer.match(t).hasMatch()) {
        value = t.toLongLong();
        return true;
    }
    if (number.match(t).hasMatch()) {
        value = t.toDouble();
        return true;
    }
    if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
        value = t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        return true;
    }
    return false;
}

TSFComparison::Statement TSFComparison::statement(const QStringList& columns) const
{
    if (Relation < 0 || Relation >= kCompareRelationCount)
        throw Exception(QStringLiteral("Ungültiger Operator in Schüler-Filter-Vergleich"));
    QString column;
    // Case is ignored, but the list's spelling is used: "wohnort" with relation 0 and value 'Kiel'
    // gives Wohnort=:Wert, bound to Kiel.
    for (const QString& c : columns)
        if (c.compare(FieldName.trimmed(), Qt::CaseInsensitive) == 0)
            column = c;
    if (column.isEmpty())
        throw Exception(QStringLiteral("Das Feld \"%1\" ist keine Spalte der Schülerdaten.").arg(FieldName));
    Statement s;
    s.sql = QStringLiteral("SELECT SchuelerNr FROM schueler WHERE \n") + column;
    if (Relation == crIsNull) {
        s.sql += QStringLiteral(" IS NULL");
        return s;
    }
    if (Relation == crIsNotNull) {
        s.sql += QStringLiteral(" IS NOT NULL");
        return s;
    }
    QVariant v;
    if (!parseLiteral(Value, v))
        throw Exception(QStringLiteral("Ungültiger Vergleichswert für das Feld \"%1\": %2\n"
                                       "Erlaubt sind Texte in Anführungszeichen, Zahlen, TRUE und FALSE.")
                            .arg(FieldName, Value));
    s.sql += QString::fromLatin1(kOperators[Relation]) + QStringLiteral(":Wert");
    s.value = v;
    return s;
}

} // namespace orvik
