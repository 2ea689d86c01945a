#pragma once

#include "platform/ui/abidblookupcombo.h"

#include <functional>

namespace orvik {

// A lookup combo whose owner narrows the lookup rows while the list is
// dropped down.
class TKarteiLookupCombo : public TAbiDBLookupCombo {
    Q_OBJECT
public:
    using TAbiDBLookupCombo::TAbiDBLookupCombo;
    std::function<void()> vorAufklappen;
    std::function<void()> nachZuklappen;
    bool aufgeklappt() const { return m_offen; }

    void showPopup() override;
    void hidePopup() override;

private:
    bool m_offen = false;
};

} // namespace orvik
