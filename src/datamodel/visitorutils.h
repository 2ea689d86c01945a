#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orvik {

class TVisQuery;

// Parameter and enumeration helpers of the visitors. A name table holds
// the stored text of each ordinal of an enumeration.

// Binds the text of the ordinal, or NULL for an empty entry.
void AssignEnumParam(TVisQuery& query, const QString& paramName, const QStringList& names, int index);
// The ordinal whose text equals the field's exactly; NULL gives the first
// empty entry; no match raises "Die Datenbank enthält den ungültigen Wert ...".
int EnumFromFieldByName(const TVisQuery& query, const QString& fieldName, const QStringList& names);
int EnumFromFieldByIndex(const TVisQuery& query, int fieldIndex, const QStringList& names);
// Binds the day of the date, or a NULL date for none.
void AssignDateOrNullParam(TVisQuery& query, const QString& paramName, const QDateTime& value);
// Binds the value, or NULL when it is exactly 0.
void AssignFloatOrNullParam(TVisQuery& query, const QString& paramName, double value);

} // namespace orvik
