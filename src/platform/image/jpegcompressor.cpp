/*
 * Keeps a working picture and derives previews from it, so repeated previews do not add up their
 * losses. Setting a new picture discards the old preview.
 */
#include "platform/image/jpegcompressor.h"

#include "platform/image/jpegcodec.h"
#include "platform/image/resizejpeg.h"

#include <QBuffer>

namespace orvik {

void JpegCompressor::SetBitmap(const RgbImage& picture)
{
    m_picture = picture;
    m_oldFileSize = picture.BitmapStreamSize() + 1;
    m_newFileSize = 0;
    m_preview.clear();
}

void JpegCompressor::SetJPEGSource(const QByteArray& jpeg)
{
    m_picture = DecodeJpeg(jpeg);
    m_oldFileSize = jpeg.size() + 1;
    m_newFileSize = 0;
    m_preview.clear();
}

QByteArray JpegCompressor::ComputePreview(int quality, bool resize300x400)
{
    m_quality = quality;
    QByteArray data = EncodeJpeg(m_picture, quality);
    QBuffer stream(&data);
    stream.open(QIODevice::ReadWrite);
    // At the end, pos() gives the data size even when nothing is resized; ResizeJpegStream also
    // finishes at the end.
    stream.seek(data.size());
    if (resize300x400)
        ResizeJpegStream(stream, PreviewWidth, PreviewHeight, quality);
    // With the extra 1, 204799 bytes may still be taken and 204800 may not.
    m_newFileSize = stream.pos() + 1;
    stream.close();
    m_preview = data;
    return data;
}

QByteArray JpegCompressor::ResizePreview()
{
    // Starts as a copy because ResizeJpegInto leaves the target untouched when the picture fits.
    RgbImage preview = m_picture;
    ResizeJpegInto(m_picture, preview, PreviewWidth, PreviewHeight);
    const QByteArray data = EncodeJpeg(preview, m_quality);
    m_newFileSize = data.size() + 1;
    m_preview = data;
    return data;
}

QByteArray JpegCompressor::JPEGImage() const
{
    return m_preview.isEmpty() ? EncodeJpeg(m_picture, m_quality) : m_preview;
}

} // namespace orvik
