/*
 * Ties seven page classes to their places in the record card, so that the card can create them
 * without this code building a page itself.
 */
#include "ui/kartei/notenseiten.h"

#include "ui/kartei/abgangszeugnisseite.h"
#include "ui/kartei/abiturdatenseite.h"
#include "ui/kartei/besonderelernleistungseite.h"
#include "ui/kartei/fhrseite.h"
#include "ui/kartei/karteinotenkontext.h"
#include "ui/kartei/pruefungsfachseite.h"
#include "ui/kartei/semesternotenseite.h"
#include "ui/kartei/semesterzeugnisseseite.h"

namespace orvik {

void RegistriereNotenSeiten()
{
    // Each class must stand with its own TKarteiSeiten entry; a new page of this group needs a
    // line here to be registered with the others.
    RegistriereKontextSeite<TSemesternotenSeite>(TKarteiSeiten::Semesternoten);
    RegistriereKontextSeite<TPruefungsfachSeite>(TKarteiSeiten::Pruefungsfachleistungen);
    RegistriereKontextSeite<TAbiturdatenSeite>(TKarteiSeiten::Abiturdaten);
    RegistriereKontextSeite<TBesondereLernleistungSeite>(TKarteiSeiten::BesondereLernleistung);
    RegistriereKontextSeite<TSemesterzeugnisseSeite>(TKarteiSeiten::Semesterzeugnisse);
    RegistriereKontextSeite<TAbgangszeugnisSeite>(TKarteiSeiten::Abgangszeugnis);
    RegistriereKontextSeite<TFHRSeite>(TKarteiSeiten::Fachhochschulreife);
}

} // namespace orvik
