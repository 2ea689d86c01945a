/*
 * Renders a widget into a PNG file, creating the folder when needed; either step failing yields an
 * empty path.
 */
#include "screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace orvik::test {

QString SaveScreenshot(QWidget* widget, const QString& name)
{
    const QString dir = QStringLiteral(ORVIK_SCREENSHOT_DIR);
    if (!QDir().mkpath(dir))
        return {};
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    return widget->grab().save(path, "PNG") ? path : QString();
}

} // namespace orvik::test
