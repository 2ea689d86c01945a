// The context's photo functions.
#include "datamodel/applicationdata.h"
#include "datamodel/modelerrors.h"
#include "datamodel/person.h"

#include <QFile>
#include <QFileInfo>

namespace orvik {

namespace {

// Sizes are compared in whole kilobytes after integer division: 204799 bytes give 199 and pass,
// 204800 bytes give 200 and do not.
constexpr qint64 kGrenzeKB = 200;

void warnung(const QString& text)
{
    if (FotoHooks().Warnung)
        FotoHooks().Warnung(text);
    else
        ApplicationData().Log().warn(text);
}

void fehler(const QString& text)
{
    if (FotoHooks().Fehler)
        FotoHooks().Fehler(text);
    else
        ApplicationData().Log().error(text);
}

// Data and type change together here and in setzen, so that Bildtyp keeps matching the stored
// bytes.
void leeren(TBild& bild)
{
    bild.SetData(std::nullopt);
    bild.Bildtyp = btLeer;
}

void setzen(TBild& bild, const QByteArray& bytes, TBildTyp typ)
{
    bild.SetData(TGrafik::FromBytes(bytes));
    bild.Bildtyp = typ;
}

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw EModelError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(pfad));
    return f.readAll();
}

// The compression step for a loaded JPEG or bitmap.
void komprimieren(TBild& bild, const QByteArray& quelle, bool jpeg, const TBildAnzeige& anzeige)
{
    TGrafik::FromBytes(quelle); // the source must load
    TFotoKompression k;
    // The size is set beforehand for the case without a hook. With a hook its whole result
    // replaces k, so the limit check below uses the size that the hook returns.
    k.OldFileSize = quelle.size();
    if (FotoHooks().Komprimieren)
        k = FotoHooks().Komprimieren(quelle, jpeg);
    // A confirmed result is stored as JPEG, even when the source was a bitmap.
    if (k.Bestaetigt) {
        setzen(bild, k.JPEGImage, btJPG);
        return;
    }
    // Without confirmation the source stays only below the limit: a bitmap of 150 KB is kept as
    // btBMP, one of 300 KB is removed with a warning.
    if (k.OldFileSize / 1024 < kGrenzeKB) {
        setzen(bild, quelle, jpeg ? btJPG : btBMP);
        return;
    }
    warnung(QStringLiteral("Ihre Ausgewählte Datei hat eine Größe von %1 Kilobyte.\r\nIhr Bild darf die Grenze von %2 Kilobyte "
                           "jedoch nicht überschreiten.\r\nDas gewählte Bild wird wieder entfernt.")
                .arg(k.OldFileSize / 1024)
                .arg(kGrenzeKB));
    leeren(bild);
    // LoadFoto calls the display only when there is data, so the removal has to be shown here.
    if (anzeige)
        anzeige(std::nullopt);
}

} // namespace

void TApplicationData::LoadFoto(const QString& pfad, TPerson& person, const TBildAnzeige& anzeige)
{
    if (!HatRecht(3)) {
        warnung(QStringLiteral("Sie haben keine Berechtigung zum Ändern des Bildes."));
        return;
    }
    TBild& bild = person.Bild();
    // The old picture goes before the file is read, so an unknown format or a failed read leaves
    // the person without a picture. A missing right returns earlier and leaves it as it was.
    leeren(bild);
    try {
        const QString endung = QFileInfo(pfad).suffix().toLower();
        if (endung == QLatin1String("jpg") || endung == QLatin1String("jpeg")) {
            const QByteArray bytes = lesen(pfad);
            if (bytes.size() / 1024 < kGrenzeKB)
                setzen(bild, bytes, btJPG);
            else
                komprimieren(bild, bytes, true, anzeige);
        } else if (endung == QLatin1String("bmp")) {
            // Bitmaps take this step at any size; JPEG files only from 200 KB on.
            komprimieren(bild, lesen(pfad), false, anzeige);
        } else {
            fehler(QStringLiteral("Unbekanntes Grafikformat."));
        }
        if (bild.Data() && anzeige)
            anzeige(bild.Data());
    } catch (...) {
        leeren(bild);
        throw;
    }
}

void TApplicationData::ExportFoto(const QString& pfad, const TPerson& person)
{
    const TBild& bild = person.Bild();
    // The warning needs an existing picture; without one the export ends silently, whatever the
    // rights.
    if (!HatRecht(3) && bild.Data()) {
        warnung(QStringLiteral("Sie haben keine Berechtigung zum Exportieren des Bildes."));
        return;
    }
    if (!bild.Data())
        return;
    // The ending follows the stored graphic, not Bildtyp, and is appended to pfad: "foto" becomes
    // "foto.jpg".
    const QString datei = pfad + (bild.Data()->GrafikTyp() == TGrafik::Jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp"));
    if (QFileInfo::exists(datei)) {
        const QString frage = QStringLiteral("Eine Foto-Datei mit dem Namen \r\n%1\r\nexistiert bereits. Wollen Sie die Datei überschreiben?").arg(datei);
        // Without a Frage hook nobody can agree, so the existing file stays.
        if (!FotoHooks().Frage || !FotoHooks().Frage(frage))
            return;
    }
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bild.Data()->Bytes()) != bild.Data()->Bytes().size())
        throw EModelError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(datei));
}

TFotoHooks& FotoHooks()
{
    static TFotoHooks hooks;
    return hooks;
}

} // namespace orvik
