#pragma once

#include <QString>

class QWidget;

namespace orvik::test {

// Saves a PNG picture of the widget as <name>.png into the screenshot folder
// of the build; returns the file path (empty on failure).
QString SaveScreenshot(QWidget* widget, const QString& name);

} // namespace orvik::test
