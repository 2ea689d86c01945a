#pragma once

#include "datamodel/tiobject.h"

#include <QDateTime>

namespace orvik {

// Base of every entity of the model: the change counter of its row, the
// assignment flags, and reading and saving through the model's tasks.
class TBaseObject : public TtiObject {
    ORVIK_MODEL_CLASS(TBaseObject, TtiObject)
public:
    TBaseObject() = default;
    explicit TBaseObject(TtiObject* owner) : TtiObject(owner) {}

    // A new object for the owner (not added to it): a fresh identifier,
    // posCreate, every owned list counted as loaded. The form without owner
    // also writes the debug line "Neues Object erstellt: ...".
    template <class T>
    static T* CreateNew(TtiObject* owner)
    {
        auto* o = new T;
        o->SetOwner(owner);
        o->InitNew(false);
        return o;
    }
    template <class T>
    static T* CreateNew()
    {
        auto* o = new T;
        o->InitNew(true);
        return o;
    }

    // A fresh identifier and posCreate, every owned list counted as loaded
    // (a copy becomes a new object).
    void ForceAsCreate() { InitNew(false); }

    qint64 UpdateCount() const { return FUpdateCount; }
    void SetUpdateCount(qint64 n)
    {
        FUpdateCount = n;
        FNewUpdateCount = n + 1;
    }
    qint64 NewUpdateCount() const { return FNewUpdateCount; }
    void SetNewUpdateCount(qint64 n) { FNewUpdateCount = n; }
    QDateTime UpdateTime() const { return FUpdateTime; }
    bool EnableDirtySetting() const { return FInAssignment; }
    void SetEnableDirtySetting(bool v) { FInAssignment = v; }
    bool AssignFlatActive() const { return FAssignFlat; }

    QString ShortCaption() const { return GetShortCaption(); }
    virtual QString GetShortCaption() const { return Caption(); }
    QString DirtyAsString() const { return Dirty() ? QStringLiteral("Dirty") : QStringLiteral("Clean"); }

    void SetDirty(bool value) override;
    void SetDeleted(bool value) override;

    // The model's tasks over this object.
    virtual void Read();
    virtual void ReadPK();
    virtual void ReadThis();
    // Needs right 3 of the connected model user (EBenutzerKeinSchreibrechtError,
    // nothing written) and a connection that may write.
    virtual void Save();

    void Assign(const TtiObject& source) override;
    virtual void AssignFlat(const TBaseObject& source);
    QVariant GetPropValue(const QString& name) const override;

    // Reads every unread owned list and every key-only object below.
    void EnsureChildrenLoaded();

protected:
    // A plain setter: stores the value and marks the object changed.
    template <class T>
    void SetField(T& field, const T& value)
    {
        field = value;
        SetDirty(true);
    }
    virtual QString ReadTaskName() const { return QStringLiteral("StandardTask_Read"); }
    virtual QString SaveTaskName() const { return QStringLiteral("StandardTask_Save"); }
    void InitNew(bool log);

private:
    bool FAssignFlat = false;
    bool FInAssignment = false;
    qint64 FUpdateCount = 0;
    qint64 FNewUpdateCount = 1;
    QDateTime FUpdateTime;
};

// The write right the model's saves need: right 3 of the connected user
// and a connection that may write; raises otherwise.
void PruefeSchreibrecht();

} // namespace orvik
