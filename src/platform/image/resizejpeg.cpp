/*
 * Shrinks pictures to fit a box, keeping their proportions and never enlarging them. The stream
 * version decodes, scales and encodes again in place, but leaves data that already fits untouched
 * and so without a further loss.
 */
#include "platform/image/resizejpeg.h"

#include "platform/image/jpegerror.h"

#include <QBuffer>
#include <QFileDevice>

#include <algorithm>
#include <cmath>

namespace orvik {

QSize ReducedSize(const QSize& picture, int boxWidth, int boxHeight)
{
    if (picture.width() <= boxWidth && picture.height() <= boxHeight)
        return picture;
    // The tighter side decides: 1200 x 800 in a box of 300 x 400 gives max(4, 2) = 4, so 300 x
    // 200.
    const double factor = std::max(double(picture.width()) / boxWidth, double(picture.height()) / boxHeight);
    const int w = std::min(boxWidth, int(std::nearbyint(picture.width() / factor)));
    const int h = std::min(boxHeight, int(std::nearbyint(picture.height() / factor)));
    // A very flat picture could round to 0: 3000 x 2 has factor 10 here, and its height 0.2
    // becomes 1.
    return {std::max(w, 1), std::max(h, 1)};
}

bool ResizeJpegInto(const RgbImage& source, RgbImage& target, int width, int height)
{
    const QSize size(source.width(), source.height());
    if (source.isNull() || (size.width() <= width && size.height() <= height))
        return false;
    const QSize reduced = ReducedSize(size, width, height);
    target = source.Scaled(reduced.width(), reduced.height());
    return true;
}

bool ResizeJpegStream(QIODevice& stream, int width, int height, int quality)
{
    if (!stream.seek(0))
        throw JpegError("JPEG-Bild kann nicht gelesen werden: Datenstrom nicht positionierbar");
    const QByteArray data = stream.readAll();
    // Reads only the header, so a picture that fits is not decoded.
    const QSize size = JpegSize(data);
    if (size.width() <= width && size.height() <= height)
        return false;
    RgbImage reduced;
    ResizeJpegInto(DecodeJpeg(data), reduced, width, height);
    const QByteArray jpeg = EncodeJpeg(reduced, quality);
    if (!stream.seek(0) || stream.write(jpeg) != jpeg.size())
        throw JpegError("JPEG-Bild kann nicht geschrieben werden: " + stream.errorString().toStdString());
    // nothing of the larger picture stays behind the new one
    if (auto* buffer = qobject_cast<QBuffer*>(&stream))
        buffer->buffer().truncate(jpeg.size());
    else if (auto* file = qobject_cast<QFileDevice*>(&stream))
        file->resize(jpeg.size());
    // Leaves the position at the end, where ComputePreview reads the new size.
    stream.seek(jpeg.size());
    return true;
}

} // namespace orvik
