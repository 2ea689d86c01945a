#pragma once

// The bytes of a picture text: the reverse of TBildText::Encode.

#include <QByteArray>
#include <QString>

namespace orvik {

// Stops at the first character outside the alphabet; fewer than 8 bits
// left at the end are dropped.
QByteArray DecodeBildText(const QString& text, const QString& alphabet);
QByteArray DecodeBildText(const QString& text);

// The largest picture an exchange file may carry, far above any photo.
constexpr qsizetype MaxBildBytes = 16 * 1024 * 1024;

} // namespace orvik
