/*
 * Gives the planner windows a printout of their own picture, with a replaceable print dialog, and
 * a test whether an object lies inside such a window.
 */
#include "ui/kursplaner/generalkwdlg.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace orvik {

namespace {

// The function is created on first use and shared by all windows; while it is empty, PrintForm
// opens the normal print dialog.
TGeneralKWDlg::DruckDialog& druckDialog()
{
    static TGeneralKWDlg::DruckDialog d;
    return d;
}

} // namespace

void TGeneralKWDlg::setDruckDialog(DruckDialog dialog) { druckDialog() = std::move(dialog); }

bool TGeneralKWDlg::VonPlanerFenster(const QObject* quelle)
{
    // Climbs the parent chain starting with the object itself; null gives false.
    for (const QObject* o = quelle; o; o = o->parent())
        if (qobject_cast<const TGeneralKWDlg*>(o))
            return true;
    return false;
}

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
    // Declared after printer, so painting ends before the printer object is destroyed.
    QPainter p(&printer);
    const QRect ziel = p.viewport();
    p.drawPixmap(ziel.topLeft(), bild.scaled(ziel.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace orvik
