#pragma once

#include <QString>

namespace orvik {

// The year group's integer settings as the planner reads and writes them
// (keys compare without regard to case).
class TKWSettings {
public:
    virtual ~TKWSettings() = default;
    // The stored value, or def when missing or not an integer.
    virtual int GetJahrgInfoInteger(const QString& key, int def) const = 0;
    // Updates the row or appends one; skipped while the settings are closed.
    virtual void SetJahrgInfoInteger(const QString& key, int value) = 0;
};

} // namespace orvik
