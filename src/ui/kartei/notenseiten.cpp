#include "ui/kartei/notenseiten.h"

#include "ui/kartei/abgangszeugnisseite.h"
#include "ui/kartei/abiturdatenseite.h"
#include "ui/kartei/besonderelernleistungseite.h"
#include "ui/kartei/fhrseite.h"
#include "ui/kartei/karteinotenkontext.h"
#include "ui/kartei/karteiseiten.h"
#include "ui/kartei/pruefungsfachseite.h"
#include "ui/kartei/semesternotenseite.h"
#include "ui/kartei/semesterzeugnisseseite.h"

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

void RegistriereNotenSeiten()
{
    registriere<TSemesternotenSeite>(TKarteiSeiten::Semesternoten);
    registriere<TPruefungsfachSeite>(TKarteiSeiten::Pruefungsfachleistungen);
    registriere<TAbiturdatenSeite>(TKarteiSeiten::Abiturdaten);
    registriere<TBesondereLernleistungSeite>(TKarteiSeiten::BesondereLernleistung);
    registriere<TSemesterzeugnisseSeite>(TKarteiSeiten::Semesterzeugnisse);
    registriere<TAbgangszeugnisSeite>(TKarteiSeiten::Abgangszeugnis);
    registriere<TFHRSeite>(TKarteiSeiten::Fachhochschulreife);
}

} // namespace orvik
