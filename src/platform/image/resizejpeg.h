#pragma once

#include "platform/image/jpegcodec.h"
#include "platform/image/rgbimage.h"

#include <QSize>

class QIODevice;

namespace orvik {

// The size a picture is reduced to so that it fits into the box, keeping
// its proportions; the picture's own size when it already fits.
QSize ReducedSize(const QSize& picture, int boxWidth, int boxHeight);

// true when the source was larger than the box and the reduced picture was
// put into target (target stays untouched otherwise)
bool ResizeJpegInto(const RgbImage& source, RgbImage& target, int width, int height);

// true when the JPEG picture in the stream was larger than the box and the
// reduced picture, compressed at quality, was written back into the stream
// from its start (a buffer or file is cut after it); the stream's position
// is then just after the new data. Throws JpegError for an unreadable
// picture.
bool ResizeJpegStream(QIODevice& stream, int width, int height, int quality = DefaultJpegQuality);

} // namespace orvik
