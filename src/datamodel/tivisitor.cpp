/*
 * Walks an object tree depth first, running Execute on accepted objects and recording them for the
 * later steps. Rejecting an object does not stop the descent; ContinueBelow decides that.
 */
#include "datamodel/tivisitor.h"

namespace orvik {

void TtiVisitor::Final(TtiObject& object)
{
    switch (object.ObjectState()) {
    case posDelete:
    case posDeleted:
        object.SetObjectState(posDeleted);
        break;
    default:
        object.SetObjectState(posClean);
        break;
    }
}

bool TtiVisitor::VisitBranch(const TtiObject& parent, const TtiObject& child) const
{
    // An object that a list merely refers to has another owner and is not entered from there.
    return child.Owner() == &parent;
}

void TtiVisitor::Walk(TtiObject& root)
{
    // Only the seen set starts afresh; the acted-on objects add up over several walks.
    m_seen.clear();
    m_root = &root;
    walk(root);
}

void TtiVisitor::walk(TtiObject& object)
{
    if (m_seen.contains(&object))
        return;
    m_seen.insert(&object);
    if (onReach)
        onReach(object);
    if (AcceptVisitor(object)) {
        Execute(object);
        m_acted.push_back(&object);
    }
    if (!ContinueBelow(object))
        return;
    // Children are asked for after Execute, so items a reader added are walked too.
    std::vector<TtiObject*> kids;
    object.Children(kids);
    for (TtiObject* k : kids)
        if (k && VisitBranch(object, *k))
            walk(*k);
}

} // namespace orvik
