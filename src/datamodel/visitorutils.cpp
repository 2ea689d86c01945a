/*
 * Translates between values of the model and nullable query parameters or fields. Enumerations
 * pass through a name table in both directions, and both field readers end in the same lookup,
 * which throws on an unknown text. Zero amounts and invalid dates are bound as typed NULLs.
 */
#include "datamodel/visitorutils.h"

#include "datamodel/modelerrors.h"
#include "datamodel/visquery.h"

namespace orvik {

namespace {

int enumFromValue(const QVariant& value, const QString& fieldName, const QStringList& names)
{
    if (value.isNull()) {
        // With the names {"", "A", "B"}, NULL gives 0 and "B" gives 2. Without an empty entry,
        // NULL falls through to the exception.
        const qsizetype i = names.indexOf(QString());
        if (i >= 0)
            return int(i);
    } else {
        const QString text = value.toString();
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names[i] == text)
                return int(i);
    }
    throw EModelError(QStringLiteral("Die Datenbank enthält den ungültigen Wert \"%1\" für Feld \"%2\".")
                          .arg(value.toString(), fieldName));
}

} // namespace

void AssignEnumParam(TVisQuery& query, const QString& paramName, const QStringList& names, int index)
{
    // An ordinal outside the table is bound as NULL like an empty entry, without an error.
    const QString text = index >= 0 && index < names.size() ? names[index] : QString();
    if (text.isEmpty())
        query.SetParamNull(paramName);
    else
        query.SetParamString(paramName, text);
}

int EnumFromFieldByName(const TVisQuery& query, const QString& fieldName, const QStringList& names)
{
    return enumFromValue(query.FieldValue(fieldName), fieldName, names);
}

int EnumFromFieldByIndex(const TVisQuery& query, int fieldIndex, const QStringList& names)
{
    return enumFromValue(query.FieldValue(fieldIndex), query.FieldName(fieldIndex), names);
}

void AssignFloatOrNullParam(TVisQuery& query, const QString& paramName, double value)
{
    if (value == 0.0)
        query.SetParamNull(paramName, QMetaType::Double);
    else
        query.SetParamFloat(paramName, value);
}

void AssignDateOrNullParam(TVisQuery& query, const QString& paramName, const QDateTime& value)
{
    if (value.isValid())
        query.SetParam(paramName, value.date());
    else
        query.SetParamNull(paramName, QMetaType::QDate);
}

} // namespace orvik
