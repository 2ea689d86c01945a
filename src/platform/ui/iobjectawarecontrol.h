#pragma once

namespace orvik {

// A control bound to a TObjectAwarenessController.
class IObjectAwareControl {
public:
    virtual ~IObjectAwareControl() = default;
    // the controller's data object changed
    virtual void SetData() = 0;
    // the controller's copy changed
    virtual void SetDataCopy() = 0;
};

} // namespace orvik
