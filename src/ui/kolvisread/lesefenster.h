#pragma once

// Registers the windows of reading an exchange file with the mapper: the
// two questions about existing pupils and year data, the confirmation
// boxes of the catalogue entry finder and the closing boxes.

#include <QWidget>

#include <functional>

namespace orvik {

void InstalliereLeseFenster(std::function<QWidget*()> parent);

} // namespace orvik
