/*
 * Checks picture data by its first bytes, then loads it into a plain graphic or a person's
 * picture. The overloads differ in what a failure leaves behind: the first clears the graphic up
 * front, the second keeps the person's old picture when the type is refused and empties it only
 * when loading fails.
 */
#include "datamodel/bildhelper.h"

#include "datamodel/modelerrors.h"
#include "datamodel/person.h"

namespace orvik {

namespace {

const QByteArray kPng("\x89PNG\r\n\x1a\n", 8);

// The type by the first bytes; btUnbekannt for PNG and all others.
TBildTyp erkenne(const QByteArray& b)
{
    if (b.size() >= 2 && b.startsWith("\xFF\xD8"))
        return btJPG;
    if (b.size() >= 2 && b.startsWith("BM"))
        return btBMP;
    return btUnbekannt;
}

} // namespace

TBildTyp TBildHelper::ReadFromStream(const QByteArray& bytes, std::optional<TGrafik>& graphic)
{
    graphic.reset();
    const TBildTyp typ = erkenne(bytes);
    if (typ == btUnbekannt) {
        // Tested only to choose the message; PNG is refused either way.
        if (bytes.size() >= 8 && bytes.startsWith(kPng))
            throw EModelError(QStringLiteral("Bildtyp PNG wird nicht unterstützt."));
        throw EModelError(QStringLiteral("Unbekannter Bildtyp"));
    }
    graphic = TGrafik::FromBytes(bytes);
    return typ;
}

TBildTyp TBildHelper::ReadFromStream(const QByteArray& bytes, TPerson& person)
{
    const QString id = person.OID().AsString();
    const TBildTyp typ = erkenne(bytes);
    if (typ == btUnbekannt) {
        if (bytes.size() >= 8 && bytes.startsWith(kPng))
            throw EModelError(QStringLiteral("Bildtyp PNG für Person mit der Id %1 wird nicht unterstützt.").arg(id));
        throw EModelError(QStringLiteral("Unbekannter Bildtyp für Person mit der Id %1.").arg(id));
    }
    TBild& bild = person.Bild();
    // The old graphic is still in place when FromBytes raises, so it is dropped here and the type
    // reset to match before the exception goes on.
    try {
        bild.SetData(TGrafik::FromBytes(bytes));
    } catch (...) {
        bild.SetData(std::nullopt);
        bild.Bildtyp = btLeer;
        throw;
    }
    // Set separately because SetData does not touch the type.
    bild.Bildtyp = typ;
    return typ;
}

} // namespace orvik
