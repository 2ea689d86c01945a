#pragma once

#include "platform/image/rgbimage.h"

#include <QByteArray>
#include <QSize>

namespace orvik {

// Decodes JPEG data; throws JpegError with libjpeg's message.
RgbImage DecodeJpeg(const QByteArray& jpeg);
// Reads only the picture size of JPEG data; throws JpegError.
QSize JpegSize(const QByteArray& jpeg);
// Compresses a picture as baseline JPEG at quality 1..100; throws JpegError.
QByteArray EncodeJpeg(const RgbImage& picture, int quality);

// the quality of a picture compressed without a chosen one
constexpr int DefaultJpegQuality = 90;

} // namespace orvik
