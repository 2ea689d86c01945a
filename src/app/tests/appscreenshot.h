#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

namespace orvik::testing {

// Saves a PNG of the widget into the build's screenshot folder; the path,
// empty when it could not be written.
inline QString saveScreenshot(QWidget* w, const QString& name)
{
    const QString dir = QStringLiteral(ORVIK_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name + QStringLiteral(".png");
    return w->grab().save(path, "PNG") ? path : QString();
}

} // namespace orvik::testing
