/*
 * Connects the report objects to the program's settings, folders, rights, log and message boxes.
 * Callers reach an environment through Current(), which gives the installed one or else a built-in
 * one that forwards to the modules. Pointers to the info, global and rights modules are tested at
 * the time of the call, so without the module a read gives an empty string or 0 and a write does
 * nothing.
 */
#include "reportenvironment.h"

#include "data/dmrecht.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/usermessages.h"
#include "data/zeqrechte.h"

namespace orvik {

namespace {

// Held as a bare pointer and not deleted here, so whoever installs an environment must take it out
// again before destroying it.
TReportEnvironment* g_env = nullptr;

} // namespace

TReportEnvironment& TReportEnvironment::Current()
{
    // Built on the first call, even when another environment is installed, and kept until the
    // program ends.
    static TProgramReportEnvironment program;
    return g_env ? *g_env : program;
}

void TReportEnvironment::Install(TReportEnvironment* env) { g_env = env; }

// A base-class default instead of a pure method: an installed environment that doesn't override it
// still reads the program's info module.
QString TReportEnvironment::GetAllgInfoString(const QString& key)
{
    return InfoDM() ? InfoDM()->GetAllgInfoString(key, QString()) : QString();
}

int TReportEnvironment::AktJahrgang() { return GlobalDM() ? GlobalDM()->AktJahrgang() : 0; }
int TReportEnvironment::GetSchulart() { return InfoDM() ? InfoDM()->GetSchulart() : 0; }
QString TReportEnvironment::getKTText(int code) { return GlobalDM() ? GlobalDM()->getKTText(code) : QString(); }

QString TProgramReportEnvironment::GetJahrgInfoString(const QString& key)
{
    return InfoDM() ? InfoDM()->GetJahrgInfoString(key, QString()) : QString();
}

void TProgramReportEnvironment::SetJahrgInfoString(const QString& key, const QString& value)
{
    if (InfoDM())
        InfoDM()->SetJahrgInfoString(key, value);
}

void TProgramReportEnvironment::DeleteJahrgInfo(const QString& key)
{
    if (InfoDM())
        InfoDM()->DeleteJahrgInfo(key);
}

QString TProgramReportEnvironment::LayoutVerzeichnis() { return GlobalDM() ? GlobalDM()->LayoutVerzeichnis() : QString(); }

QString TProgramReportEnvironment::StandLayoutVerzeichnis()
{
    return GlobalDM() ? GlobalDM()->StandLayoutVerzeichnis() : QString();
}

QString TProgramReportEnvironment::AbfrageVerzeichnis()
{
    return GlobalDM() ? GlobalDM()->AbfrageVerzeichnis() : QString();
}

QString TProgramReportEnvironment::StandAbfragenVerzeichnis()
{
    return GlobalDM() ? GlobalDM()->StandAbfragenVerzeichnis() : QString();
}

bool TProgramReportEnvironment::HatRecht(const QString& element) { return GetZeqRechte().HatRecht(element); }

void TProgramReportEnvironment::UpdateRechte(const QString& element, int type)
{
    if (dmRecht())
        dmRecht()->UpdateRechte(element, type, false);
}

// The ints are cast straight to the log's enums, so callers must pass values of TLogTyp and
// TLogAktion.
void TProgramReportEnvironment::LogActivity(int typ, int aktion, const QString& wert, const QString& text)
{
    if (InfoDM())
        InfoDM()->LogActivity(TLogTyp(typ), TLogAktion(aktion), wert, text);
}

void TProgramReportEnvironment::ShowInformation(const QString& caption, const QString& text)
{
    userMessages().ShowInformation(caption, text);
}

void TProgramReportEnvironment::ShowWarning(const QString& caption, const QString& text)
{
    userMessages().ShowWarning(caption, text);
}

} // namespace orvik
