/*
 * Binds the module's environment to the running program; the plan type affects the two file paths
 * only through whether it is ptZusatz.
 */
#include "exams/dm/ppdmumgebung.h"

#include "data/globaldm.h"
#include "data/infodm.h"
#include "platform/settings/sevranoinfodata.h"

namespace orvik {

TPPDMUmgebung TPPDMUmgebung::DesProgramms(TGlobalDM& global, TInfoDM& info, PPlanTypen typ)
{
    tSevranoInfoData& daten = GetSevranoInfoData();
    const bool zusatz = typ == ptZusatz;
    return {global.connectionJahrgangDB(), ZeitPunkte(info.Zeitpunkt()), daten.PPlanAllgFilename(zusatz, 0),
            daten.PPlanJahrgFilename(zusatz, 0)};
}

} // namespace orvik
