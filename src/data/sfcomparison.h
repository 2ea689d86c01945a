#pragma once

#include "data/sfoperator.h"

#include <QVariant>

namespace orvik {

// Compares one column of table schueler with a value. The value is kept as
// written (strings with their quotes) but reaches the server only bound.
class TSFComparison : public TSFOperator {
public:
    void writeXML(QXmlStreamWriter& parent) const override;
    void readXML(const SFXmlNode& element) override;
    QString getDisplayText() const override;
    void calcFilterResult(QStringList& list, const QSqlDatabase& jahrgang) const override;
    QString className() const override { return QStringLiteral("TSFComparison"); }

    QString FieldName = QStringLiteral("SchuelerNr");
    int Relation = crEquals; // one byte in the stored form
    QString Value = QStringLiteral("\"95000\"");

    struct Statement {
        QString sql;   // the value as parameter ":Wert"
        QVariant value; // null for IS NULL and IS NOT NULL
    };
    // The statement for the columns of schueler; throws Exception for an
    // unknown field, a bad relation or a value that is no literal.
    Statement statement(const QStringList& columns) const;
    // The value of a literal: quoted text (a doubled quote inside), a
    // number, TRUE or FALSE; false for anything else.
    static bool parseLiteral(const QString& literal, QVariant& value);
};

} // namespace orvik
