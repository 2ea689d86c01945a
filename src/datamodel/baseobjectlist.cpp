/*
 * Reads and saves a list by handing it to the shared persistence manager under a task name, which
 * subclasses can change for Read and Save but not for ReadPK. Save runs the write right check
 * before the task. Validation and the identifier comparison walk the items in order.
 */
#include "datamodel/baseobjectlist.h"

#include "datamodel/baseobject.h"
#include "datamodel/persistencemanager.h"

namespace orvik {

void TBaseObjectList::SetDeleted(bool value) { TtiObjectList::SetDeleted(value); }

void TBaseObjectList::Read() { TPersistenceManager::Instance().Execute(ReadTaskName(), *this); }
void TBaseObjectList::ReadPK() { TPersistenceManager::Instance().Execute(QStringLiteral("StandardTask_ReadPK"), *this); }

void TBaseObjectList::Save()
{
    PruefeSchreibrecht();
    TPersistenceManager::Instance().Execute(SaveTaskName(), *this);
}

void TBaseObjectList::Assign(const TtiObject& source)
{
    TtiObjectList::Assign(source);
    SetObjectState(source.ObjectState());
}

bool TBaseObjectList::IsValid(TtiObjectErrors& errors) const
{
    if (ObjectState() == posDelete || ObjectState() == posDeleted)
        return true;
    // The caller's list may already hold errors, so validity is judged by its growth, not by its
    // being empty.
    const qsizetype before = errors.size();
    for (int i = 0; i < Count(); ++i) {
        TtiObjectErrors own;
        GetItem(i)->IsValid(own);
        errors += own;
    }
    return errors.size() == before;
}

QString TBaseObjectList::Captions() const
{
    QStringList c;
    AssignCaptions(c);
    return c.join(QLatin1Char(','));
}

bool TBaseObjectList::AllEqualAndNotEmpty() const
{
    if (Count() == 0)
        return false;
    // Comparing neighbours is enough because equality carries over: 7, 7, 8 fails at the second
    // pair.
    for (int i = 0; i + 1 < Count(); ++i)
        if (GetItem(i)->OID().AsString() != GetItem(i + 1)->OID().AsString())
            return false;
    return true;
}

} // namespace orvik
