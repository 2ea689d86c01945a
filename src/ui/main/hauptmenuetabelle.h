#pragma once

#include "ui/main/hauptmenueeintrag.h"

#include <QString>

#include <vector>

namespace orvik {

// The main menu as one table: the ten top-level menus with their entries in
// menu order, and the two action lists. The menu bar, the rights
// registration and the tests are built from it.
class THauptmenueTabelle {
public:
    static const std::vector<THauptmenueEintrag>& Eintraege();
    static const std::vector<THauptmenueAktion>& Aktionen();
    // null when there is no such entry or action
    static const THauptmenueEintrag* Eintrag(const QString& name);
    static const THauptmenueAktion* Aktion(const QString& name);
    // The caption shown: the action's for a bound entry.
    static QString Caption(const THauptmenueEintrag& e);
    // The rule, the kind, the guard and the flags that apply: a bound entry
    // takes the action's where it has none of its own.
    static TMenueRegel Regel(const THauptmenueEintrag& e);
    static TMenueAktionsArt Art(const THauptmenueEintrag& e);
    static std::uint64_t GuardCodes(const THauptmenueEintrag& e);
    static bool HatFlag(const THauptmenueEintrag& e, THauptmenueEintrag::Flag f);
};

} // namespace orvik
