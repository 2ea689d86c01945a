#pragma once

#include <functional>

namespace orvik {

class TtiObject;

// Every object of the context's cached school-year tree that the find
// callback reports gets posDeleted (nothing is written).
void ImSchuljahrBaumGeloeschtZeigen(const std::function<void(const TtiObject*, bool&)>& finde);

} // namespace orvik
