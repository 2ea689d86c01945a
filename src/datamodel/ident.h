#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

// The highest sequence number of one two-digit year (table ident).
class TIdent : public TBaseObject {
    ORVIK_MODEL_CLASS(TIdent, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    int Sequenz() const { return FSequenz; }
    void SetSequenz(int v);
    int Jahr() const { return FJahr; }
    void SetJahr(int v) { FJahr = v; }

    void Read() override;
    // An update of an existing year row or an insert of a new one.
    void Save() override;
    // No visitor does this: raises the unknown-task error.
    void UpdateSequence();
    // Raises the stored sequence of the number's year past an imported
    // ident number of this school; one transaction with the year's row
    // locked. Another school's number or a non-numeric part changes nothing.
    static void UpdateSequenceByIdentnummer(const QString& identNummer);

    QVariant GetPropValue(const QString& name) const override;

private:
    int FSequenz = 0;
    int FJahr = 0;
};

} // namespace orvik
