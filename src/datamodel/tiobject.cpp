/*
 * Implements the state handling that persistent objects share: marking as changed or deleted,
 * asking whether something needs writing, validating and copying. The state drives most of it:
 * SetDirty moves it forward, SetDeleted hands the marking to a visitor that walks the object, and
 * Dirty reads it here and in owned children.
 */
#include "datamodel/tiobject.h"

#include "datamodel/oidgenerator.h"
#include "datamodel/tiobjectlist.h"
#include "datamodel/visdeletemark.h"

namespace orvik {

QString ObjectStateAsString(TPerObjectState state)
{
    static const char* const names[] = {"posEmpty", "posPK",    "posCreate", "posUpdate",
                                        "posDelete", "posDeleted", "posClean", "posLoading"};
    // The names are indexed by state value, so their order must follow the enum. The unsigned cast
    // makes negative values large, and they come out as numbers too.
    return unsigned(state) < 8 ? QString::fromLatin1(names[state]) : QString::number(int(state));
}

const TClassInfo& TtiObject::StaticClassInfo()
{
    static const TClassInfo info{"TtiObject", nullptr};
    return info;
}

void TtiObject::SetDeleted(bool value)
{
    // Passing false does nothing, so a delete mark cannot be taken back here.
    if (!value || m_state == posDeleted)
        return;
    TObjectVisitorSetObjectStateToDeleteExceptOfList v;
    v.Walk(*this);
}

bool TtiObject::Dirty() const
{
    if (m_state == posCreate || m_state == posUpdate || m_state == posDelete)
        return true;
    std::vector<TtiObject*> kids;
    Children(kids);
    for (const TtiObject* k : kids)
        if (k->Owner() == this && k->Dirty())
            return true;
    return false;
}

void TtiObject::SetDirty(bool value)
{
    if (!value) {
        // Children keep their state, so Dirty can still return true afterwards.
        m_state = posClean;
        return;
    }
    switch (m_state) {
    case posClean:
    case posPK:
        m_state = posUpdate;
        break;
    case posEmpty:
        m_state = posCreate;
        // An identifier set beforehand is kept.
        if (m_oid.IsNull())
            m_oid = TOIDGenerator::Instance().NextOID();
        break;
    // A posCreate object stays so, since turning it into posUpdate would lose that it is new.
    default:
        break;
    }
}

QVariant TtiObject::GetPropValue(const QString& name) const
{
    if (name.compare(QLatin1String("OID"), Qt::CaseInsensitive) == 0)
        return m_oid.AsVariant();
    if (name.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0)
        return Caption();
    return {};
}

bool TtiObject::IsValid(TtiObjectErrors& errors) const
{
    Q_UNUSED(errors);
    return true;
}

bool TtiObject::IsValid(QString& message) const
{
    TtiObjectErrors errors;
    const bool ok = IsValid(errors);
    QStringList lines;
    for (const TtiObjectError& e : errors)
        lines << e.ErrorMessage;
    message = lines.join(QLatin1Char('\n'));
    // An override that adds errors but returns true still counts as invalid.
    return ok && errors.isEmpty();
}

void TtiObject::Assign(const TtiObject& source)
{
    m_oid = source.m_oid;
    AssignPublishedProps(source);
    AssignClassProps(source);
}

QString TtiObject::DebugText() const
{
    return QStringLiteral("%1, %2, OID %3").arg(ClassName(), ObjectStateAsString(m_state), m_oid.AsString());
}

} // namespace orvik
