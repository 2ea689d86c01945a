/*
 * Registers seven pages of the record card, each as a pair of page class and tab position. The
 * class is the template argument and the position the call argument, so both have to be kept in
 * step on the same line when a tab is added or moved.
 */
#include "ui/kartei/belegungsseiten.h"

#include "ui/kartei/ephaseseite.h"
#include "ui/kartei/karteinotenkontext.h"
#include "ui/kartei/kurswahlenseite.h"
#include "ui/kartei/sprachenseite.h"
#include "ui/kartei/stundenplanseite.h"
#include "ui/kartei/vorinformationenseite.h"
#include "ui/kartei/vorkursseite.h"
#include "ui/kartei/wahluebersichtseite.h"

namespace orvik {

void RegistriereBelegungsSeiten()
{
    RegistriereKontextSeite<TVorkursSeite>(TKarteiSeiten::Vorkurs);
    RegistriereKontextSeite<TEPhaseSeite>(TKarteiSeiten::EPhase);
    RegistriereKontextSeite<TVorInformationenSeite>(TKarteiSeiten::VorInformationen);
    RegistriereKontextSeite<TSprachenSeite>(TKarteiSeiten::Sprachen);
    RegistriereKontextSeite<TKurswahlenSeite>(TKarteiSeiten::Kurswahlen);
    RegistriereKontextSeite<TWahluebersichtSeite>(TKarteiSeiten::Wahluebersicht);
    RegistriereKontextSeite<TStundenplanSeite>(TKarteiSeiten::Stundenplan);
}

} // namespace orvik
