#pragma once

#include "datamodel/visownedqry.h"

namespace orvik {

// A reader whose new items own further objects (a pupil, a person): those
// stay in posLoading for the rest of the task, so that no other reader of
// the task loads them, and get their own state in the final step. The walk
// does not go below the object it read.
class TVisSelectMitTeilobjekten : public TVisOwnedQrySelect {
public:
    bool ContinueBelow(const TtiObject& o) const override { return &o != Visited; }
    void Final(TtiObject& object) override
    {
        for (const auto& [obj, state] : m_teile)
            obj->SetObjectState(state);
        m_teile.clear();
        TVisOwnedQrySelect::Final(object);
    }
    void Undo() override
    {
        m_teile.clear();
        TVisOwnedQrySelect::Undo();
    }

protected:
    void TeilZustand(TtiObject& o, TPerObjectState state)
    {
        o.SetObjectState(posLoading);
        m_teile.emplace_back(&o, state);
    }

private:
    std::vector<std::pair<TtiObject*, TPerObjectState>> m_teile;
};

} // namespace orvik
