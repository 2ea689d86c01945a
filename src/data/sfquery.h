#pragma once

#include "data/sfoperator.h"

namespace orvik {

// A statement written by the user that yields column SchuelerNr. It runs as
// a TAbiQuery on the restricted connection (UserSqlConnection); its macros
// take the parameters by position.
class TSFQuery : public TSFOperator {
public:
    void writeXML(QXmlStreamWriter& parent) const override;
    void readXML(const SFXmlNode& element) override;
    QString getDisplayText() const override { return QStringLiteral("Abfrage ") + QueryName; }
    void calcFilterResult(QStringList& list, const QSqlDatabase& jahrgang) const override;
    QString className() const override { return QStringLiteral("TSFQuery"); }

    // The macro names of QueryText in order, without "&".
    void getParameterNames(QStringList& list) const;
    // QueryText with macro i replaced by parameter i (nothing where none).
    QString expandedText() const;

    QString QueryName = QStringLiteral("Alle Personen");
    QString QueryText = QStringLiteral("SELECT SchuelerNr FROM schueler");
    QStringList Parameters;
};

} // namespace orvik
