/*
 * Connects the model's message and photo hooks to real windows, so that model code can warn, ask
 * or compress without knowing any widgets. Both functions just store lambdas in the shared objects
 * from FotoHooks and ModelMeldungen; a later call replaces the earlier hooks.
 */
#include "ui/datamodel/fotodialoge.h"

#include "datamodel/fotohooks.h"
#include "datamodel/modelmeldungen.h"
#include "platform/ui/compressimageform.h"
#include "platform/ui/messagedlgdefaultbutton.h"

#include <QImage>
#include <QMessageBox>

namespace orvik {

void InstalliereFotoDialoge(std::function<QWidget*()> parent)
{
    // Captured by value, so the hooks keep their own copy after this function returns. An empty
    // parent gives dialogs without an owner.
    const auto owner = [parent]() -> QWidget* { return parent ? parent() : nullptr; };
    TFotoHooks& h = FotoHooks();
    h.Warnung = [owner](const QString& text) { QMessageBox::warning(owner(), QStringLiteral("Warnung"), text); };
    h.Fehler = [owner](const QString& text) { QMessageBox::critical(owner(), QStringLiteral("Fehler"), text); };
    h.Frage = [owner](const QString& text) {
        return MessageDlgDefaultButton(text, mtConfirmation, QMessageBox::Yes | QMessageBox::No, 2, 0, owner()) == mrYes;
    };
    h.Komprimieren = [owner](const QByteArray& quelle, bool jpeg) {
        TFotoKompression k;
        k.OldFileSize = quelle.size();
        TCompressImageForm dlg(owner());
        if (jpeg)
            dlg.setJPEGSource(quelle);
        else
            dlg.setBitmap(QImage::fromData(quelle, "BMP"));
        k.Bestaetigt = dlg.exec() == QDialog::Accepted;
        // The dialog's own size replaces the byte count set above, also after a cancel; JPEGImage
        // stays empty then.
        k.OldFileSize = dlg.OldFileSize();
        if (k.Bestaetigt)
            k.JPEGImage = dlg.JPEGImage();
        return k;
    };
}

void InstalliereModelMeldungen(std::function<QWidget*()> parent)
{
    const auto owner = [parent]() -> QWidget* { return parent ? parent() : nullptr; };
    ModelMeldungen().Warnung = [owner](const QString& text) { QMessageBox::warning(owner(), QStringLiteral("Warnung"), text); };
    ModelMeldungen().Fehler = [owner](const QString& text) { QMessageBox::critical(owner(), QStringLiteral("Fehler"), text); };
}

} // namespace orvik
