/*
 * Registers three page factories with TKarteiSeiten, each giving null while there is no data
 * module. DM() is read inside the lambdas, so it must be set when a page is created, not yet when
 * it is registered.
 */
#include "ui/kartei/allgemeinseiten.h"

#include "data/dm.h"
#include "ui/kartei/allgemein1seite.h"
#include "ui/kartei/allgemein2seite.h"
#include "ui/kartei/infosseite.h"
#include "ui/kartei/karteiseiten.h"

namespace orvik {

void RegistriereAllgemeinSeiten()
{
    TKarteiSeiten::registriere(TKarteiSeiten::Allgemein1, [](QWidget* p) -> TKarteiSeite* {
        return DM() ? new TAllgemein1Seite(*DM(), p) : nullptr;
    });
    TKarteiSeiten::registriere(TKarteiSeiten::Allgemein2, [](QWidget* p) -> TKarteiSeite* {
        return DM() ? new TAllgemein2Seite(*DM(), p) : nullptr;
    });
    TKarteiSeiten::registriere(TKarteiSeiten::Infos, [](QWidget* p) -> TKarteiSeite* {
        return DM() ? new TInfosSeite(*DM(), p) : nullptr;
    });
}

} // namespace orvik
