#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace orvik {

// Runs an action of the card and shows what it throws in the program's
// error box (a slot must not let an exception into the event loop).
// Returns false when it threw.
bool KarteiAusfuehren(QWidget* parent, const std::function<void()>& aktion);
// The German text of an error.
QString KarteiFehlerText(const std::exception& e);

} // namespace orvik
