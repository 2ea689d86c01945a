#pragma once

#include <QString>

#include <functional>

namespace orvik {

// Telvar's message boxes: topmost, with an empty title. Tests replace the
// presenter to record and answer them.
struct TelvarMessages {
    enum Kind { Information, Warning, Error, Question };
    // Returns true for Yes (questions) or OK.
    using Presenter = std::function<bool(Kind, const QString&)>;
    static Presenter& presenter();
    static bool show(Kind kind, const QString& text) { return presenter()(kind, text); }
};

} // namespace orvik
