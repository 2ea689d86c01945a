/*
 * Implements a coloured label that accepts drags of one MIME format and reports a drop by the
 * signal abgelegt with its mask. The dragged data is not read here, so the receiver learns the
 * target block from the signal but must get the grade from elsewhere.
 */
#include "ui/kartei/blockablage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace orvik {

const char* const TBlockAblage::MimeFormat = "application/x-orvik-halbjahresnote";

TBlockAblage::TBlockAblage(const QString& titel, int maske, QColor hintergrund, QColor schrift, QWidget* parent)
    : QLabel(titel, parent), m_maske(maske), m_hg(hintergrund), m_vg(schrift)
{
    setAcceptDrops(true);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setMinimumSize(90, 26);
    // Without this the label would not fill itself with the Window colour set below.
    setAutoFillBackground(true);
    QPalette p = palette();
    // An invalid colour leaves the inherited palette entry as it is.
    if (hintergrund.isValid())
        p.setColor(QPalette::Window, hintergrund);
    if (schrift.isValid())
        p.setColor(QPalette::WindowText, schrift);
    setPalette(p);
}

void TBlockAblage::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(MimeFormat)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TBlockAblage::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(MimeFormat)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TBlockAblage::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(MimeFormat))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit abgelegt(m_maske);
}

} // namespace orvik
