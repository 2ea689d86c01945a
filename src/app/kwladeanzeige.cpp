/*
 * Passes load progress on to a window that exists from Zeigen to Schliessen; progress calls
 * outside that time are ignored.
 */
#include "kwladeanzeige.h"

#include "ui/kursplaner/kwaktivierendlg.h"
#include "ui/main/kopfform.h"

namespace orvik {

// Defined here because unique_ptr needs the complete window type to delete it.
TKWLadeAnzeige::TKWLadeAnzeige() = default;
TKWLadeAnzeige::~TKWLadeAnzeige() = default;

void TKWLadeAnzeige::Zeigen(const QString& titel)
{
    m_dlg = std::make_unique<TKWAktivierenDlg>(KopfForm());
    m_dlg->Zeigen(titel);
}

void TKWLadeAnzeige::NeueGruppe(const QString& titel, int anzahl)
{
    if (m_dlg)
        m_dlg->NeueGruppe(titel, anzahl);
}

void TKWLadeAnzeige::NextStep()
{
    if (m_dlg)
        m_dlg->NextStep();
}

void TKWLadeAnzeige::Schliessen() { m_dlg.reset(); }

} // namespace orvik
