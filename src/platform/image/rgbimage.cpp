/*
 * Keeps pictures as one packed byte array and resamples them. The constructors tie the array's
 * length to width * height * 3, and the row access in Scaled relies on that. Scaled builds a new
 * picture, one target row at a time, from weighted sums of source rows.
 */
#include "platform/image/rgbimage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orvik {

RgbImage::RgbImage(int width, int height)
    : m_width(width), m_height(height), m_rgb(qsizetype(std::max(width, 0)) * std::max(height, 0) * 3, '\0')
{
}

// A negative side counts as 0, so such a size is accepted only with empty rgb; any other mismatch
// throws.
RgbImage::RgbImage(int width, int height, QByteArray rgb) : m_width(width), m_height(height), m_rgb(std::move(rgb))
{
    if (m_rgb.size() != qsizetype(std::max(width, 0)) * std::max(height, 0) * 3)
        throw std::invalid_argument("RgbImage: pixel data does not match the size");
}

qint64 RgbImage::BitmapStreamSize() const
{
    // Bitmap rows are padded to a multiple of 4 bytes: 601 pixels give 1803 bytes, rounded up to
    // 1804.
    const qint64 stride = (qint64(m_width) * 3 + 3) & ~qint64(3);
    return 54 + stride * m_height;
}

RgbImage RgbImage::Scaled(int width, int height) const
{
    if (width <= 0 || height <= 0)
        return {};
    RgbImage out(width, height);
    if (isNull())
        return out;
    // box filter over the covered source area; for enlargement the nearest
    // source pixel
    const double sx = double(m_width) / width;
    const double sy = double(m_height) / height;
    std::vector<double> acc(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        const double y0 = y * sy;
        // The tiny minimum keeps the covered span from being empty, so the weights do not add up
        // to zero.
        const double y1 = std::max(y0 + 1e-9, (y + 1) * sy);
        std::fill(acc.begin(), acc.end(), 0.0);
        double rowWeight = 0;
        for (int syi = int(y0); syi < std::min(m_height, int(std::ceil(y1))); ++syi) {
            // The weight is the part of the source row inside the span. Reducing 3 rows to 2 gives
            // sy = 1.5: target row 0 takes source row 0 with weight 1 and row 1 with 0.5.
            const double wy = std::min(y1, double(syi + 1)) - std::max(y0, double(syi));
            if (wy <= 0)
                continue;
            rowWeight += wy;
            const uchar* src = scanLine(syi);
            for (int x = 0; x < width; ++x) {
                const double x0 = x * sx;
                const double x1 = std::max(x0 + 1e-9, (x + 1) * sx);
                double r = 0, g = 0, b = 0, colWeight = 0;
                for (int sxi = int(x0); sxi < std::min(m_width, int(std::ceil(x1))); ++sxi) {
                    const double wx = std::min(x1, double(sxi + 1)) - std::max(x0, double(sxi));
                    if (wx <= 0)
                        continue;
                    colWeight += wx;
                    r += wx * src[sxi * 3];
                    g += wx * src[sxi * 3 + 1];
                    b += wx * src[sxi * 3 + 2];
                }
                if (colWeight > 0) {
                    // Dividing by colWeight makes this a mean across the columns; the division by
                    // rowWeight below does the same for the rows.
                    acc[size_t(x) * 3] += wy * r / colWeight;
                    acc[size_t(x) * 3 + 1] += wy * g / colWeight;
                    acc[size_t(x) * 3 + 2] += wy * b / colWeight;
                }
            }
        }
        uchar* dst = out.scanLine(y);
        for (int i = 0; i < width * 3; ++i)
            dst[i] = uchar(std::clamp(std::lround(rowWeight > 0 ? acc[size_t(i)] / rowWeight : 0.0), 0L, 255L));
    }
    return out;
}

} // namespace orvik
