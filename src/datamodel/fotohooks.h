#pragma once

#include "datamodel/grafik.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace orvik {

// What the photo compression dialog gives back.
struct TFotoKompression {
    bool Bestaetigt = false;
    QByteArray JPEGImage;  // the compressed picture when confirmed
    qint64 OldFileSize = 0; // bytes of the source picture
};

// The window layer's dialogs and boxes as the model reaches them. Without
// a window layer the boxes go to the log and the dialog counts as declined.
struct TFotoHooks {
    std::function<void(const QString&)> Warnung;
    std::function<void(const QString&)> Fehler;
    std::function<bool(const QString&)> Frage;
    // The compression dialog for the source bytes (JPEG or bitmap).
    std::function<TFotoKompression(const QByteArray& quelle, bool jpeg)> Komprimieren;
};

TFotoHooks& FotoHooks();

// Shows a picture (or nothing) in the caller's image control.
using TBildAnzeige = std::function<void(const std::optional<TGrafik>&)>;

} // namespace orvik
