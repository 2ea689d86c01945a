/*
 * Carries the model's objects through creation, reading, copying and saving. Reads and saves hand
 * the object to the persistence manager under a task name, which subclasses can replace for Read
 * and Save. A save checks the write right first, and changes made during Assign do not touch the
 * dirty mark.
 */
#include "datamodel/baseobject.h"

#include "datamodel/applicationdata.h"
#include "datamodel/modelerrors.h"
#include "datamodel/oidgenerator.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/visensureloaded.h"
#include "datamodel/vissetnewlistsclean.h"
#include "platform/log/logger.h"

namespace orvik {

void PruefeSchreibrecht()
{
    if (!ApplicationData().HatRecht(3))
        throw EBenutzerKeinSchreibrechtError();
    TPersistenceManager::Instance().CheckWritable();
}

void TBaseObject::InitNew(bool log)
{
    OID() = TOIDGenerator::Instance().NextOID();
    SetObjectState(posCreate);
    if (log) {
        const TLogger logger(QString::fromLatin1(LoggerNames::ObjectModel));
        if (logger.isDebugEnabled())
            logger.debug(QStringLiteral("Neues Object erstellt: ") + DebugText());
    }
    TVisSetNewListsClean v;
    v.Walk(*this);
}

void TBaseObject::SetDirty(bool value)
{
    // Setters called while Assign runs end here, so copying alone neither sets nor clears the
    // mark.
    if (FInAssignment)
        return;
    TtiObject::SetDirty(value);
}

void TBaseObject::SetDeleted(bool value) { TtiObject::SetDeleted(value); }

void TBaseObject::Read() { TPersistenceManager::Instance().Execute(ReadTaskName(), *this); }
void TBaseObject::ReadPK() { TPersistenceManager::Instance().Execute(QStringLiteral("StandardTask_ReadPK"), *this); }
void TBaseObject::ReadThis() { TPersistenceManager::Instance().Execute(QStringLiteral("StandardTask_ReadThis"), *this); }

void TBaseObject::Save()
{
    // Noted before the task runs, because the update time moves only when this save turned a dirty
    // object clean.
    const bool wasDirty = Dirty();
    PruefeSchreibrecht();
    TPersistenceManager::Instance().Execute(SaveTaskName(), *this);
    if (wasDirty && !Dirty())
        FUpdateTime = QDateTime::currentDateTime();
}

void TBaseObject::Assign(const TtiObject& source)
{
    FInAssignment = true;
    try {
        TtiObject::Assign(source);
    } catch (...) {
        // The flag must fall on failure too, or later changes would go unmarked.
        FInAssignment = false;
        throw;
    }
    FInAssignment = false;
    if (const auto* b = dynamic_cast<const TBaseObject*>(&source)) {
        // Both counters are copied directly, as SetUpdateCount would reset the new one to the old
        // plus 1.
        FUpdateCount = b->FUpdateCount;
        FNewUpdateCount = b->FNewUpdateCount;
    }
}

void TBaseObject::AssignFlat(const TBaseObject& source)
{
    // Stays set for the whole Assign, so that overrides can ask AssignFlatActive.
    FAssignFlat = true;
    try {
        Assign(source);
    } catch (...) {
        FAssignFlat = false;
        throw;
    }
    FAssignFlat = false;
}

QVariant TBaseObject::GetPropValue(const QString& name) const
{
    if (name.compare(QLatin1String("UpdateCount"), Qt::CaseInsensitive) == 0)
        return FUpdateCount;
    return TtiObject::GetPropValue(name);
}

void TBaseObject::EnsureChildrenLoaded()
{
    TVisEnsureLoaded v;
    v.Walk(*this);
}

} // namespace orvik
