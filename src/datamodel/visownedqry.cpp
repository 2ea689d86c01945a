#include "datamodel/visownedqry.h"

#include "datamodel/baseobject.h"
#include "datamodel/modelerrors.h"
#include "datamodel/tiobjectlist.h"

namespace orvik {

void TVisOwnedQry::Execute(TtiObject& object)
{
    Visited = &object;
    TVisQuery q(m_db, SQL());
    SetupParams(q);
    AfterExecSQL(q.ExecSQL());
}

void TVisOwnedQrySelect::Execute(TtiObject& object)
{
    Visited = &object;
    TVisQuery q(Database(), SQL());
    SetupParams(q);
    q.Open();
    if (!object.IsList())
        object.SetObjectState(posLoading);
    for (; !q.Eof(); q.Next())
        MapRowToObject(q);
}

void TVisOwnedQrySelect::Final(TtiObject& object)
{
    for (const auto& [list, item] : m_added)
        if (list == &object)
            item->SetObjectState(m_finalStates.value(item, posClean));
    object.SetObjectState(m_finalStates.value(&object, posClean));
}

void TVisOwnedQrySelect::Undo()
{
    for (auto it = m_added.rbegin(); it != m_added.rend(); ++it)
        it->first->Remove(it->second);
    m_added.clear();
}

void TVisOwnedQrySelect::AddItem(TtiObjectList& list, TtiObject* item)
{
    list.Add(item);
    m_added.emplace_back(&list, item);
}

void TVisOwnedQryUpdateCheck::AfterExecSQL(int rowsAffected)
{
    if (rowsAffected != 1)
        throw EConcurrentDataModification();
}

void TVisOwnedQryUpdateCheck::Final(TtiObject& object)
{
    TVisOwnedQry::Final(object);
    if (auto* b = dynamic_cast<TBaseObject*>(&object))
        b->SetUpdateCount(b->NewUpdateCount());
}

void TVisOwnedQryUpdateCheck::BindGuard(TVisQuery& query) const
{
    const auto* b = dynamic_cast<const TBaseObject*>(Visited);
    BindId(query);
    query.SetParamInteger(QStringLiteral("UpdateCount"), b ? b->UpdateCount() : 0);
    query.SetParamInteger(QStringLiteral("NewUpdateCount"), b ? b->NewUpdateCount() : 1);
}

} // namespace orvik
