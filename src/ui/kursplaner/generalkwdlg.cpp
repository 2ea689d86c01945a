#include "ui/kursplaner/generalkwdlg.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace orvik {

namespace {

TGeneralKWDlg::DruckDialog& druckDialog()
{
    static TGeneralKWDlg::DruckDialog d;
    return d;
}

} // namespace

void TGeneralKWDlg::setDruckDialog(DruckDialog dialog) { druckDialog() = std::move(dialog); }

TGeneralKWDlg::TGeneralKWDlg(QWidget* parent) : TGeneralDlg(parent)
{
    setWindowTitle(QStringLiteral("GeneralKWDlg"));
}

void TGeneralKWDlg::PrintForm()
{
    QPrinter printer;
    if (druckDialog()) {
        if (!druckDialog()(printer, this))
            return;
    } else {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    const QPixmap bild = grab();
    QPainter p(&printer);
    const QRect ziel = p.viewport();
    p.drawPixmap(ziel.topLeft(), bild.scaled(ziel.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace orvik
