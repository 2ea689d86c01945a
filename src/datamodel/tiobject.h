#pragma once

#include "datamodel/classinfo.h"
#include "datamodel/perobjectstate.h"
#include "datamodel/tioid.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

namespace orvik {

// One broken rule found by IsValid: the property and the message.
struct TtiObjectError {
    QString PropName;
    QString ErrorMessage;
};
using TtiObjectErrors = QList<TtiObjectError>;

// Adds the error unless one with the same message is in the list already.
inline void AddErrorOnce(TtiObjectErrors& errors, const QString& prop, const QString& message)
{
    for (const TtiObjectError& e : std::as_const(errors))
        if (e.ErrorMessage == message)
            return;
    errors << TtiObjectError{prop, message};
}

// Property names compare without regard to case.
inline bool PropIs(const QString& name, const char* prop) { return name.compare(QLatin1String(prop), Qt::CaseInsensitive) == 0; }

// Base of every persistent object: identifier, state, owner and the
// owned children that a task walks.
class TtiObject {
public:
    TtiObject() = default;
    explicit TtiObject(TtiObject* owner) : m_owner(owner) {}
    virtual ~TtiObject() = default;
    TtiObject(const TtiObject&) = delete;
    TtiObject& operator=(const TtiObject&) = delete;

    static const TClassInfo& StaticClassInfo();
    virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
    QString ClassName() const { return ClassInfo().Name(); }

    TtiOID& OID() { return m_oid; }
    const TtiOID& OID() const { return m_oid; }

    TPerObjectState ObjectState() const { return m_state; }
    TPerObjectState GetObjectState() const { return m_state; }
    void SetObjectState(TPerObjectState state) { m_state = state; }

    TtiObject* Owner() const { return m_owner; }
    void SetOwner(TtiObject* owner) { m_owner = owner; }

    bool Deleted() const { return m_state == posDelete || m_state == posDeleted; }
    virtual void SetDeleted(bool value);

    // Own state to be written, or an owned child dirty.
    bool Dirty() const;
    // True: posClean/posPK become posUpdate, posEmpty becomes posCreate (with
    // a new identifier when it is null); false: posClean.
    virtual void SetDirty(bool value);

    virtual QString GetCaption() const { return ClassName(); }
    QString Caption() const { return GetCaption(); }

    // Whether marking this object deleted marks the owned child too, and
    // the step after this object was marked.
    virtual bool CascadesDeleteTo(const TtiObject& child) const { Q_UNUSED(child); return true; }
    virtual void AfterMarkedDelete() {}

    // Owned objects below this one, in walking order.
    virtual void Children(std::vector<TtiObject*>& out) const { Q_UNUSED(out); }
    virtual bool IsList() const { return false; }

    // Value of a property by name (without regard to case); invalid when
    // the class has no such property.
    virtual QVariant GetPropValue(const QString& name) const;

    // Collects broken rules; raises nothing.
    virtual bool IsValid(TtiObjectErrors& errors) const;
    // The same with the messages joined by line breaks.
    bool IsValid(QString& message) const;

    // Copies the identifier and the properties (not the state).
    virtual void Assign(const TtiObject& source);
    virtual void AssignPublishedProps(const TtiObject& source) { Q_UNUSED(source); }
    virtual void AssignClassProps(const TtiObject& source) { Q_UNUSED(source); }

    // Class name, state and identifier.
    QString DebugText() const;

private:
    TtiOID m_oid;
    TPerObjectState m_state = posEmpty;
    TtiObject* m_owner = nullptr;
};

} // namespace orvik
