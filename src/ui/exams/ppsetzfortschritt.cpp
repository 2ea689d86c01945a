/*
 * Shows the progress of automatic placement in a Qt dialog that Beginne opens, Schritt advances
 * and Finished hides.
 */
#include "ui/exams/ppsetzfortschritt.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace orvik {

TPPSetzFortschritt::TPPSetzFortschritt(QWidget* parent)
    : m_dlg(std::make_unique<QProgressDialog>(QStringLiteral("Automatisches Setzen"), QStringLiteral("Abbrechen"), 0, 1,
                                              parent))
{
    m_dlg->setWindowTitle(QStringLiteral("Automatisches Setzen"));
    m_dlg->setWindowModality(Qt::ApplicationModal);
    m_dlg->setMinimumDuration(0);
    // Otherwise Qt would reset and hide the dialog on reaching the maximum, before Finished is
    // called.
    m_dlg->setAutoClose(false);
    m_dlg->setAutoReset(false);
}

// Defined here because unique_ptr needs the complete QProgressDialog, which the header only
// declares.
TPPSetzFortschritt::~TPPSetzFortschritt() = default;

void TPPSetzFortschritt::Beginne(int anzahlVerbindungen)
{
    m_dlg->setMaximum(anzahlVerbindungen);
    m_dlg->setValue(0);
    m_dlg->show();
}

void TPPSetzFortschritt::AktuellePruefung(const QString& text) { m_dlg->setLabelText(text); }
void TPPSetzFortschritt::Schritt() { m_dlg->setValue(m_dlg->value() + 1); }
// Lets a click on cancel be handled while placement runs, so that Abgebrochen can report it.
void TPPSetzFortschritt::Ereignisse() { QCoreApplication::processEvents(); }
bool TPPSetzFortschritt::Abgebrochen() const { return m_dlg->wasCanceled(); }
void TPPSetzFortschritt::Finished() { m_dlg->hide(); }

} // namespace orvik
