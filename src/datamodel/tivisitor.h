#pragma once

#include "datamodel/tiobject.h"

#include <QSet>

#include <functional>

#include <vector>

namespace orvik {

// A visitor of an object tree: the walk enters an object and, depth first,
// the children it owns; Execute runs on every object that passes
// AcceptVisitor. Inside a task, Final runs per acted-on object after the
// commit and Undo after a rollback.
class TtiVisitor {
public:
    virtual ~TtiVisitor() = default;

    virtual bool AcceptVisitor(TtiObject& object) { Q_UNUSED(object); return true; }
    virtual void Execute(TtiObject& object) { Q_UNUSED(object); }
    // The platform's final step: posDelete becomes posDeleted, posDeleted
    // stays, every other state becomes posClean.
    virtual void Final(TtiObject& object);
    virtual void Undo() {}
    // Whether the walk goes below the object (after Execute ran on it).
    virtual bool ContinueBelow(const TtiObject& object) const { Q_UNUSED(object); return true; }
    // Whether the walk enters the child of the parent: only owned ones.
    virtual bool VisitBranch(const TtiObject& parent, const TtiObject& child) const;

    // Walks root; before the first Execute on an object, onFirstTouch runs.
    void Walk(TtiObject& root);
    const std::vector<TtiObject*>& Acted() const { return m_acted; }
    // The object the running walk started from.
    TtiObject* WalkRoot() const { return m_root; }

    // Called once per object the walk reaches (the task runner keeps the
    // states to restore them after a rollback).
    std::function<void(TtiObject&)> onReach;

private:
    void walk(TtiObject& object);

    std::vector<TtiObject*> m_acted;
    TtiObject* m_root = nullptr;
    QSet<const TtiObject*> m_seen;
};

} // namespace orvik
