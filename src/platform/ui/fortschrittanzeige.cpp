#include "platform/ui/fortschrittanzeige.h"

#include "platform/ui/fehlerbericht.h"
#include "platform/ui/progressdialog.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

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
    m_bar->setValue(qBound(m_bar->minimum(), position, m_bar->maximum()));
    repaint(m_bar);
}

void TFortschrittBalken::beschaeftigt(bool an)
{
    setBusy(m_busy, an);
}

TFortschrittDialog::TFortschrittDialog(TProgressDialog* dialog) : m_dialog(dialog)
{
    if (m_dialog && m_dialog->btnAbbrechen)
        QObject::connect(m_dialog->btnAbbrechen, &QPushButton::clicked, m_dialog,
                         [this] { m_abgebrochen = true; });
}

TFortschrittDialog::~TFortschrittDialog()
{
    releaseBusy(m_busy);
    if (m_dialog && m_dialog->btnAbbrechen)
        QObject::disconnect(m_dialog->btnAbbrechen, nullptr, m_dialog, nullptr);
}

void TFortschrittDialog::setInfo(const QString& text)
{
    if (m_dialog)
        m_dialog->setWindowTitle(text);
}

void TFortschrittDialog::start(int maximum)
{
    if (!m_dialog)
        return;
    m_dialog->setMin(0);
    m_dialog->setMax(qMax(0, maximum));
    m_dialog->setPosition(0);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFortschrittDialog::step()
{
    if (m_dialog)
        setPosition(m_dialog->Position() + 1);
}

void TFortschrittDialog::setPosition(int position)
{
    if (!m_dialog)
        return;
    m_dialog->setPosition(position);
    // the cancel button must be able to react
    QApplication::processEvents();
}

void TFortschrittDialog::beschaeftigt(bool an)
{
    setBusy(m_busy, an);
}

void TFehlerBerichtSammler::NewBericht(const QString& atitel, const QStringList& aspalten)
{
    TFehlerSammler::NewBericht(atitel, aspalten);
    if (m_bericht)
        m_bericht->NewBericht(atitel, aspalten);
}

void TFehlerBerichtSammler::AddFehler(const QStringList& zeile)
{
    TFehlerSammler::AddFehler(zeile);
    if (m_bericht)
        m_bericht->AddFehler(zeile);
}

void TFehlerBerichtSammler::AktiviereBeiFehler()
{
    TFehlerSammler::AktiviereBeiFehler();
    if (m_bericht)
        m_bericht->AktiviereBeiFehler(m_modal);
}

} // namespace orvik
