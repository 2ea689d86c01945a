#pragma once

#include "domain/kolvistypes.h"

#include <QByteArray>
#include <QSize>

namespace orvik {

// A stored picture: JPEG or bitmap bytes as read, with their size.
class TGrafik {
public:
    enum Typ { Jpeg, Bitmap };

    // Recognises and loads the bytes: FF D8 a JPEG, "BM" a bitmap; the PNG
    // signature raises "Bildtyp PNG wird nicht unterstützt.", other bytes
    // "Unbekannter Bildtyp", a picture that does not load its own error.
    static TGrafik FromBytes(const QByteArray& bytes);

    Typ GrafikTyp() const { return m_typ; }
    QSize Size() const { return m_size; }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    Typ m_typ = Jpeg;
    QSize m_size;
    QByteArray m_bytes;
};

} // namespace orvik
