#pragma once

#include "platform/image/rgbimage.h"

#include <QByteArray>
#include <QSize>

namespace orvik {

// Decodes JPEG data; throws JpegError with libjpeg's message, and before
// decoding when the picture has more than MaxJpegPixels() pixels.
RgbImage DecodeJpeg(const QByteArray& jpeg);
// Reads only the picture size of JPEG data; throws JpegError.
QSize JpegSize(const QByteArray& jpeg);
// Compresses a picture as baseline JPEG at quality 1..100; throws JpegError.
QByteArray EncodeJpeg(const RgbImage& picture, int quality);

// The largest picture that is decoded (a setting; default 40 megapixels).
constexpr qint64 DefaultMaxJpegPixels = 40000000;
qint64 MaxJpegPixels();
void SetMaxJpegPixels(qint64 pixels); // 0 or less: the default

// the quality of a picture compressed without a chosen one
constexpr int DefaultJpegQuality = 90;

} // namespace orvik
