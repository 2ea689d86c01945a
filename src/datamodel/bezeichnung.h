#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

// An entry of a small lookup table: a name. Read and saved by the lookup
// tasks.
class TBezeichnung : public TBaseObject {
    ORVIK_MODEL_CLASS(TBezeichnung, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    QString Bezeichnung() const { return FBezeichnung; }
    void SetBezeichnung(const QString& v);

    virtual bool IsEmpty() const { return FBezeichnung.trimmed().isEmpty(); }
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    // A name-only entry marked for deletion raises: its delete runs only
    // with the standard save.
    void Save() override;
    QString GetCaption() const override { return FBezeichnung; }
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

protected:
    QString ReadTaskName() const override { return QStringLiteral("BezeichnungTask_Read"); }
    QString SaveTaskName() const override { return QStringLiteral("BezeichnungTask_Save"); }

private:
    QString FBezeichnung;
};

// Raises when a name-only entry is to be deleted through the lookup save.
void PruefeBezeichnungLoeschen(const TtiObject& entry);

} // namespace orvik
