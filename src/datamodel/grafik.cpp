/*
 * Turns raw bytes into a picture with type and size, or raises EModelError. The leading bytes
 * choose the path: a JPEG is decoded, while for a bitmap only the header is read. The bytes
 * themselves are kept unchanged.
 */
#include "datamodel/grafik.h"

#include "datamodel/modelerrors.h"
#include "platform/image/jpegcodec.h"
#include "platform/image/jpegerror.h"
#include "platform/image/rgbimage.h"

#include <QtEndian>

namespace orvik {

namespace {

// Width and height of a Windows bitmap with an information header of at
// least 40 bytes; raises for anything else.
QSize bitmapSize(const QByteArray& b)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData());
    // 14 bytes of file header plus 40 of information header; the reads below, up to byte 25, rely
    // on this check.
    if (b.size() < 54)
        throw EModelError(QStringLiteral("Die Bitmap ist unvollständig."));
    const quint32 offset = qFromLittleEndian<quint32>(p + 10);
    const quint32 header = qFromLittleEndian<quint32>(p + 14);
    const qint32 width = qFromLittleEndian<qint32>(p + 18);
    const qint32 height = qFromLittleEndian<qint32>(p + 22);
    if (header < 40 || offset >= quint32(b.size()) || width <= 0 || height == 0)
        throw EModelError(QStringLiteral("Die Bitmap ist ungültig."));
    // A negative height marks rows stored from top to bottom, so -480 gives a height of 480.
    return QSize(width, height < 0 ? -height : height);
}

} // namespace

TGrafik TGrafik::FromBytes(const QByteArray& bytes)
{
    TGrafik g;
    g.m_bytes = bytes;
    if (bytes.startsWith("\xFF\xD8")) {
        g.m_typ = Jpeg;
        try {
            // Decoding supplies the size and shows that the picture loads; the pixels are dropped
            // afterwards.
            const RgbImage bild = DecodeJpeg(bytes);
            g.m_size = QSize(bild.width(), bild.height());
        } catch (const JpegError& e) {
            throw EModelError(QStringLiteral("Das JPEG-Bild kann nicht gelesen werden: %1").arg(QString::fromStdString(e.what())));
        }
        return g;
    }
    if (bytes.startsWith("BM")) {
        g.m_typ = Bitmap;
        g.m_size = bitmapSize(bytes);
        return g;
    }
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        throw EModelError(QStringLiteral("Bildtyp PNG wird nicht unterstützt."));
    throw EModelError(QStringLiteral("Unbekannter Bildtyp"));
}

} // namespace orvik
