#pragma once

#include "datamodel/tiobjectlist.h"

namespace orvik {

// Base of every list of the model.
class TBaseObjectList : public TtiObjectList {
    ORVIK_MODEL_CLASS(TBaseObjectList, TtiObjectList)
public:
    TBaseObjectList() = default;
    explicit TBaseObjectList(TtiObject* owner) : TtiObjectList(owner) {}

    void SetDeleted(bool value) override;
    virtual void Read();
    virtual void ReadPK();
    // Needs the same write right as TBaseObject::Save.
    virtual void Save();
    // The platform's list assignment, then the source's state.
    void Assign(const TtiObject& source) override;
    // A list to be deleted is valid; otherwise its items' errors.
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;

    // The captions of all items as one comma text.
    QString Captions() const;
    // False for no items, true for one; else whether all identifiers agree.
    bool AllEqualAndNotEmpty() const;

protected:
    virtual QString ReadTaskName() const { return QStringLiteral("StandardTask_Read"); }
    virtual QString SaveTaskName() const { return QStringLiteral("StandardTask_Save"); }
};

} // namespace orvik
