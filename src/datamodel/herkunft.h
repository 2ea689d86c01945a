#pragma once

#include "datamodel/kennzahlbezeichnung.h"

namespace orvik {

// A origin of a pupil.
class THerkunft : public TKennzahlBezeichnung {
    ORVIK_MODEL_CLASS(THerkunft, TKennzahlBezeichnung)
public:
    using TKennzahlBezeichnung::TKennzahlBezeichnung;

protected:
    // Single origins run the standard tasks, like their own visitors.
    QString ReadTaskName() const override { return QStringLiteral("StandardTask_Read"); }
    QString SaveTaskName() const override { return QStringLiteral("StandardTask_Save"); }
};

} // namespace orvik
