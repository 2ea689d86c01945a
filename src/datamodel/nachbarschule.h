#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

// A neighbouring school pupils come from or go to.
class tNachbarschule : public TBaseObject {
    ORVIK_MODEL_CLASS(tNachbarschule, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    // Plain fields: writing them does not mark the school changed.
    QString SchulFormName() const { return FSchulFormName; }
    void SetSchulFormName(const QString& v) { FSchulFormName = v; }
    QString VonNach() const { return FVonNach; }
    void SetVonNach(const QString& v) { FVonNach = v; }

    QString GetCaption() const override { return FSchulFormName; }
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QString FSchulFormName;
    QString FVonNach;
};

} // namespace orvik
