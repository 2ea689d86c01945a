#pragma once

#include <QByteArray>

namespace orvik {

// A picture in memory: 8-bit red, green, blue per pixel, rows top to bottom
// without padding.
class RgbImage {
public:
    RgbImage() = default;
    // a black picture
    RgbImage(int width, int height);
    // takes rgb of width * height * 3 bytes
    RgbImage(int width, int height, QByteArray rgb);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isNull() const { return m_width <= 0 || m_height <= 0; }
    const QByteArray& pixels() const { return m_rgb; }
    const uchar* scanLine(int y) const { return reinterpret_cast<const uchar*>(m_rgb.constData()) + qsizetype(y) * m_width * 3; }
    uchar* scanLine(int y) { return reinterpret_cast<uchar*>(m_rgb.data()) + qsizetype(y) * m_width * 3; }

    // the picture drawn stretched into width x height: each target pixel is
    // the mean of the source pixels it covers
    RgbImage Scaled(int width, int height) const;
    // bytes of the picture saved as a 24-bit bitmap file
    qint64 BitmapStreamSize() const;

    bool operator==(const RgbImage&) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    QByteArray m_rgb;
};

} // namespace orvik
