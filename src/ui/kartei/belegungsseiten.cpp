#include "ui/kartei/belegungsseiten.h"

#include "ui/kartei/ephaseseite.h"
#include "ui/kartei/karteinotenkontext.h"
#include "ui/kartei/karteiseiten.h"
#include "ui/kartei/kurswahlenseite.h"
#include "ui/kartei/sprachenseite.h"
#include "ui/kartei/stundenplanseite.h"
#include "ui/kartei/vorinformationenseite.h"
#include "ui/kartei/vorkursseite.h"
#include "ui/kartei/wahluebersichtseite.h"

namespace orvik {

namespace {

template <class Seite>
void registriere(TKarteiSeiten::Position position)
{
    TKarteiSeiten::registriere(position, [](QWidget* parent) -> TKarteiSeite* {
        return new Seite(TKarteiNotenKontext::von(parent), parent);
    });
}

} // namespace

void RegistriereBelegungsSeiten()
{
    registriere<TVorkursSeite>(TKarteiSeiten::Vorkurs);
    registriere<TEPhaseSeite>(TKarteiSeiten::EPhase);
    registriere<TVorInformationenSeite>(TKarteiSeiten::VorInformationen);
    registriere<TSprachenSeite>(TKarteiSeiten::Sprachen);
    registriere<TKurswahlenSeite>(TKarteiSeiten::Kurswahlen);
    registriere<TWahluebersichtSeite>(TKarteiSeiten::Wahluebersicht);
    registriere<TStundenplanSeite>(TKarteiSeiten::Stundenplan);
}

} // namespace orvik
