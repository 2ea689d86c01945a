/*
 * Connects the check module to the running program. Calls for settings, the time point, the lock
 * and the pupil filter go straight to one of two data modules held by reference, so both must
 * outlive this object. No value is cached here, so a changed setting shows at the next call. The
 * three notifications bypass those modules and go out through the application-wide component
 * broadcast.
 */
#include "check/checkdmglobalcontext.h"

#include "data/globaldm.h"
#include "data/infodm.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"

#include <QCoreApplication>

namespace orvik {

QSqlDatabase TCheckDMGlobalContext::connectionJahrgangDB() { return m_global.connectionJahrgangDB(); }
int TCheckDMGlobalContext::GetSchulart() { return m_info.GetSchulart(); }
int TCheckDMGlobalContext::GetBelBeruecksichtigung() { return m_info.GetBelBeruecksichtigung(); }
bool TCheckDMGlobalContext::GetSpaete13Kurse() { return m_info.GetSpaete13Kurse(); }
bool TCheckDMGlobalContext::AbiDatenLoeschen() { return m_info.AbiDatenLoeschen(); }
bool TCheckDMGlobalContext::istJahrgang2019Ab2018() { return m_global.istJahrgang2019Ab2018(); }
int TCheckDMGlobalContext::Zeitpunkt() { return m_info.Zeitpunkt(); }
void TCheckDMGlobalContext::SetZeitpunkt(int zp) { m_info.SetZeitpunkt(zp); }
void TCheckDMGlobalContext::ExklusivZugriff() { m_info.ExklusivZugriff(); }
void TCheckDMGlobalContext::KeinExklusivZugriff() { m_info.KeinExklusivZugriff(); }
bool TCheckDMGlobalContext::IsSchuelerInFilter(const QString& nr) { return m_global.IsSchuelerInFilter(nr); }

void TCheckDMGlobalContext::SendeZeitpunktChanged()
{
    // Only the message id is sent; a receiver that needs the new time point has to fetch it
    // itself.
    ApplicationComponents::instance().broadcast(msgZeitpunktChanged);
}

void TCheckDMGlobalContext::SendeCheckStaendeChanged()
{
    ApplicationComponents::instance().broadcast(msgCheckStaendeChanged);
}

void TCheckDMGlobalContext::AktualisiereSchuelerData()
{
    ApplicationComponents::instance().broadcast(msgSchuelerDataChanged);
}

void TCheckDMGlobalContext::initJahrgangsInfoTable() { m_global.initJahrgangsInfoTable(); }

// Pending handlers run inside this call, before it returns to the check.
void TCheckDMGlobalContext::processEvents() { QCoreApplication::processEvents(); }

} // namespace orvik
