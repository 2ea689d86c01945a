#pragma once

namespace orvik {

// The writes the planner's own operations make through the year-group data
// module, and its "course-planner data changed" broadcast.
class TKWDataLink {
public:
    virtual ~TKWDataLink() = default;
    virtual void SetKursArretiert() {}
    virtual void SetKursLeisten(bool /*nurOpt*/) {}
    virtual void SetSLDKurs(bool /*nurOpt*/) {}
    virtual void UpdateAnfLeisten() {}
    virtual void UpdateAnfKurse() {}
    virtual void UpdateKW() {}
};

} // namespace orvik
