#pragma once

#include <QString>

#include <functional>

namespace orvik {

// The boxes the model shows, as the window layer gives them; without one
// the texts go to the model's log.
struct TModelMeldungen {
    std::function<void(const QString&)> Warnung;
    std::function<void(const QString&)> Fehler;
};

TModelMeldungen& ModelMeldungen();
void ZeigeModelWarnung(const QString& text);
void ZeigeModelFehler(const QString& text);

} // namespace orvik
