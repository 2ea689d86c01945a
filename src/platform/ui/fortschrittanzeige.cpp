/*
 * Carries progress and error rows from non-window code to widgets. The progress part writes to a
 * label and a bar, skips whichever is null and counts its wait cursors. The collector keeps each
 * row through its base class first and then hands it to the error list, if there is one.
 */
#include "platform/ui/fortschrittanzeige.h"

#include "platform/ui/fehlerbericht.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace orvik {

namespace {

void repaint(QWidget* w)
{
    if (w)
        w->repaint();
}

void setBusy(int& counter, bool an)
{
    if (an) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++counter;
    } else if (counter > 0) {
        QApplication::restoreOverrideCursor();
        --counter;
    }
}

void releaseBusy(int& counter)
{
    // Qt stacks override cursors, so each one set needs its own restore; a leftover would keep the
    // hourglass on.
    while (counter > 0)
        setBusy(counter, false);
}

} // namespace

TFortschrittBalken::~TFortschrittBalken()
{
    releaseBusy(m_busy);
}

void TFortschrittBalken::setInfo(const QString& text)
{
    if (!m_info)
        return;
    m_info->setText(text);
    repaint(m_info);
}

void TFortschrittBalken::start(int maximum)
{
    if (!m_bar)
        return;
    m_bar->setMinimum(0);
    // A negative maximum becomes 0; with both limits at 0, QProgressBar shows a busy indicator.
    m_bar->setMaximum(qMax(0, maximum));
    m_bar->setValue(0);
    repaint(m_bar);
}

void TFortschrittBalken::step()
{
    if (m_bar)
        setPosition(m_bar->value() + 1);
}

void TFortschrittBalken::setPosition(int position)
{
    if (!m_bar)
        return;
    // QProgressBar ignores values outside its range, so they are clamped: after start(5), position
    // 9 shows 5.
    m_bar->setValue(qBound(m_bar->minimum(), position, m_bar->maximum()));
    repaint(m_bar);
}

void TFortschrittBalken::beschaeftigt(bool an)
{
    setBusy(m_busy, an);
}

TFehlerBericht* TFehlerBerichtSammler::bericht() const
{
    return m_bericht ? m_bericht : FehlerBericht();
}

void TFehlerBerichtSammler::NewBericht(const QString& atitel, const QStringList& aspalten)
{
    TFehlerSammler::NewBericht(atitel, aspalten);
    if (TFehlerBericht* b = bericht())
        b->NewBericht(atitel, aspalten);
}

void TFehlerBerichtSammler::AddFehler(const QStringList& zeile)
{
    TFehlerSammler::AddFehler(zeile);
    if (TFehlerBericht* b = bericht())
        b->AddFehler(zeile);
}

void TFehlerBerichtSammler::AktiviereBeiFehler()
{
    TFehlerSammler::AktiviereBeiFehler();
    if (TFehlerBericht* b = bericht())
        b->AktiviereBeiFehler(m_modal);
}

} // namespace orvik
