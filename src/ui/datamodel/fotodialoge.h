#pragma once

#include <functional>

class QWidget;

namespace orvik {

// Gives the model's photo functions their windows: the compression dialog
// TCompressImageForm for large or bitmap pictures, and message boxes for
// the warnings, errors and the overwrite question; parent gives the owner
// window at the time a dialog opens.
void InstalliereFotoDialoge(std::function<QWidget*()> parent = {});
// The model's other warnings and errors as message boxes.
void InstalliereModelMeldungen(std::function<QWidget*()> parent = {});

} // namespace orvik
