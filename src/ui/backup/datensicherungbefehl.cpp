#include "ui/backup/datensicherungbefehl.h"

#include "data/datensicherungdm.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "ui/backup/datensicherungfenster.h"

#include <QString>

namespace orvik {

namespace {

QString logText(TDatensicherungBefehl befehl)
{
    switch (befehl) {
    case TDatensicherungBefehl::Save: return QStringLiteral("Jahrgang Export");
    case TDatensicherungBefehl::Restore: return QStringLiteral("Jahrgang Import");
    case TDatensicherungBefehl::RestoreAblage: return QStringLiteral("Ablage Import");
    case TDatensicherungBefehl::RestorePlanungsdaten: return QStringLiteral("Planungsdaten Import");
    }
    return {};
}

void ausfuehren(TDatensicherungDM& dm, TDatensicherungBefehl befehl, tMySQLDBToolsSevrano& tools, int jahrgang)
{
    switch (befehl) {
    case TDatensicherungBefehl::Save: dm.Save(tools, jahrgang); break;
    case TDatensicherungBefehl::Restore: dm.Restore(tools, jahrgang); break;
    case TDatensicherungBefehl::RestoreAblage: dm.RestoreAblage(tools, jahrgang); break;
    case TDatensicherungBefehl::RestorePlanungsdaten: dm.RestorePlanungsdaten(tools, jahrgang); break;
    }
}

} // namespace

void DatensicherungAusfuehren(QWidget* parent, TDatensicherungBefehl befehl)
{
    TGlobalDM* global = GlobalDM();
    if (!global)
        return;
    const int jahrgang = global->AktJahrgang();
    // the names while the year group is still the current one
    TDatensicherungDM::Namen namen = TDatensicherungDM::Namen::ausInstallation();
    TDatensicherungFenster fenster(parent);
    TDatensicherungDM dm(std::move(namen), fenster.Hooks());
    global->SchliesseJahrgang();
    struct Wiederoeffnen {
        TGlobalDM* global;
        int jahrgang;
        TDatensicherungBefehl befehl;
        ~Wiederoeffnen()
        {
            try {
                if (jahrgang > 0)
                    global->changeJahrgang(jahrgang);
            } catch (...) {
                // the failure of the operation itself is what the user sees
            }
            if (TInfoDM* info = InfoDM())
                info->LogActivity(logDatenbase, logAktExport, QString::number(jahrgang), logText(befehl));
        }
    } wiederoeffnen{global, jahrgang, befehl};
    ausfuehren(dm, befehl, global->GetSevranoDBTools(), jahrgang);
}

void DatensicherungVorKonvertierung(QWidget* parent)
{
    TGlobalDM* global = GlobalDM();
    if (!global)
        return;
    TDatensicherungFenster fenster(parent);
    TDatensicherungDM dm(TDatensicherungDM::Namen::ausInstallation(), fenster.Hooks());
    dm.Save(global->GetSevranoDBTools(), global->AktJahrgang());
}

} // namespace orvik
