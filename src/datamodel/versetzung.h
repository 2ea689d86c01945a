#pragma once

#include "domain/enumset.h"

namespace orvik {

class TAktiveJahrgangsdaten;
class TGruppe;

// What goes along when pupils move into another group (option n = bit n).
enum TVersetzungsOption {
    voBelegungenKursUebernehmen,
    voBelegungenOhneKursUebernehmen,
    voFaechervorgabenInNeueGruppeUebernehmen,
    voVerantwortlichenfunktionenUebernehmen,
    voLehrkraftUebernehmen,
    voSchuelerfunktionenUebernehmen,
    voVersetzt,
    voNichtVersetzt,
    voKeinAbgangsdatum,
    voSetzeAbgangdatumGleichEndDatum,
    voSchuleVerlassen,
    voElternschaftenUebernehmen,
    voKlassenkonferenzteilnahmenVerantwortlicheUebernehmen,
    voKlassenkonferenzteilnahmenSchuelerUebernehmen,
    voSchuelervertreterGruppe,
    voSchuelervertreterSchulgliederung,
    voSchuelerfunktionAusserhalb,
    voSchuelerGremien,
    voVerantwortlichenGremien,
    voZielGleicheGruppe,
    voZielGleicheSchulgliederung,
    voZielGleichesSchuljahr,
    voZielNaechstesSchuljahr,
    voZielProblem,
    voEndDatumBeiGremienSetzen,
    voVonDatumBeiGremienSetzen,
    voSonderPaedUebernehmen,
    voJahrgangsstufeBeiKombiSetzen,
};

using TVersetzungsOptionen = EnumSet<TVersetzungsOption>;

// The pupil's new active record in the target group (not yet in its list),
// with what the options carry over into the target's lists in memory. On
// any error the new record is freed and the error passed on.
TAktiveJahrgangsdaten* ErzeugeVersetzteJahrgangsdaten(TAktiveJahrgangsdaten& quelle, TGruppe& zielGruppe, int status,
                                                      TVersetzungsOptionen optionen);

// A group object standing for the target group: same owner, its id, clean.
TGruppe* ErzeugeGruppenReferenz(const TGruppe& zielGruppe);

} // namespace orvik
