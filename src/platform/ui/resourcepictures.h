#pragma once

#include <QPixmap>
#include <QString>

namespace orvik {

// The program's own pictures, drawn in code and found by resource name
// ("PNGCHECK", "BMP_OPEN_16", "PROGRAMM", ...). An unknown name gives a
// null pixmap.
QPixmap ResourcePicture(const QString& resName);

} // namespace orvik
