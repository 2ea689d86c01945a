#include "ui/kursplaner/generalkwdlg.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace orvik {

TGeneralKWDlg::TGeneralKWDlg(QWidget* parent) : TGeneralDlg(parent)
{
    setWindowTitle(QStringLiteral("GeneralKWDlg"));
}

void TGeneralKWDlg::PrintForm()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPixmap bild = grab();
    QPainter p(&printer);
    const QRect ziel = p.viewport();
    p.drawPixmap(ziel.topLeft(), bild.scaled(ziel.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace orvik
