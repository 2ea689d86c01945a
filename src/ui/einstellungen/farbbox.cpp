/*
 * Keeps a colour as one integer behind a push button and opens the colour dialog on a click. The
 * two static functions translate between that integer, which has red in its lowest byte, and
 * QColor.
 */
#include "ui/einstellungen/farbbox.h"

#include "data/infodm.h"

#include <QColorDialog>

namespace orvik {

TFarbBox::TFarbBox(const QString& name, QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(name);
    setMinimumWidth(90);
    connect(this, &QPushButton::clicked, this, &TFarbBox::waehlen);
}

QColor TFarbBox::toColor(int farbe)
{
    // 0x00FF8000 splits into red 0x00, green 0x80 and blue 0xFF, which setFarbe writes as #0080ff.
    return QColor(farbe & 0xff, (farbe >> 8) & 0xff, (farbe >> 16) & 0xff);
}

int TFarbBox::fromColor(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void TFarbBox::setFarbe(int farbe)
{
    m_farbe = farbe;
    if (farbe == clDefault) {
        setStyleSheet(QString());
        setText(QStringLiteral("Standard"));
        return;
    }
    setText(QString());
    setStyleSheet(QStringLiteral("background-color: %1").arg(toColor(farbe).name()));
}

void TFarbBox::waehlen()
{
    const QColor start = m_farbe == clDefault ? palette().button().color() : toColor(m_farbe);
    const QColor c = QColorDialog::getColor(start, this);
    // Cancelling the dialog returns an invalid colour, so the stored one stays.
    if (c.isValid())
        setFarbe(fromColor(c));
}

} // namespace orvik
