#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

// Makes the ident number of a new pupil: "1000", the school number padded
// to five digits, the two-digit year and the next sequence number of that
// year from the database.
class TIdentFactory : public TBaseObject {
    ORVIK_MODEL_CLASS(TIdentFactory, TBaseObject)
public:
    TIdentFactory();

    // The current year as two digits.
    QString Jahr() const { return FJahr; }
    QString IdentCount() const { return FIdentCount; }
    void SetIdentCount(const QString& v) { FIdentCount = v; }

    // Only digits, 14 or 16 of them.
    static bool IsValidIdentNummer(const QString& text);
    static QString GetUniqueIdent();
    // "1000" and the school number of the options padded to five digits.
    static QString IdentPraefix();

private:
    QString FJahr;
    QString FIdentCount = QStringLiteral("0");
};

} // namespace orvik
