/*
 * Applies points or marks depending on the pupil's year group, which ruleSettings() reports on
 * each call. Under points, EntscheideVersetzung gathers subjects with the inherited
 * NimmRelevanteFaecher and decides with EntscheideNachPunkten; otherwise it defers to the
 * inherited mark rules. IsUnterFach and CheckLatinum make the same distinction, so the three must
 * stay in step.
 */
#include "rules/versueberpschueler2016.h"

#include "domain/rulesettings.h"
#include "rules/fremdsprache.h"

namespace orvik {

namespace {
bool note1bis4(const std::optional<int>& n)
{
    return n && *n >= 1 && *n <= 4;
}

bool mind5Punkte(const std::optional<int>& n)
{
    return n && *n > 0 && *n >= 5;
}

// note111, or note112 when note111 is empty
const std::optional<int>& ersteEPhNote(const TFremdsprache* la)
{
    return la->note111 ? la->note111 : la->note112;
}
} // namespace

bool TVersUeberpSchueler2016::EntscheideVersetzung(std::optional<int> Note10)
{
    if (!ruleSettings().istJahrgang2019Ab2018())
        return TVersUeberpSchueler2012::EntscheideVersetzung(Note10);
    LoescheErgebnis();
    NimmRelevanteFaecher();
    return EntscheideNachPunkten("Die Leistungen in den Fächern %s und %s könnten durch Leistungen in den Fächern "
                                 "%s und %s ausgeglichen werden. Kann eine erfolgreiche Mitarbeit in der "
                                 "Qualifikationsphase erwartet werden?");
}

bool TVersUeberpSchueler2016::IsUnterFach(const TVersFach* fach) const
{
    // The scales run in opposite directions: 4 points is a deficit, while a mark of 4 is still
    // sufficient.
    if (ruleSettings().istJahrgang2019Ab2018())
        return fach->punkte < 5;
    return fach->punkte > 4;
}

LatinumArten TVersUeberpSchueler2016::CheckLatinum(bool) const
{
    const TFremdsprache* la = Lateinsprache();
    if (!la)
        return lakein;
    const bool pflicht = la->sprachtyp == spWahlpflicht || la->sprachtyp == spPflicht;
    if (ruleSettings().istJahrgang2019Ab2018()) {
        // Falling short in points does not end the check: with note111 = 4 and note10 = 3 the
        // small qualification is still reached, since note10 and the Vorkurs values are tested as
        // marks from 1 to 4.
        if (la->von <= 6) {
            if (mind5Punkte(la->note111) && mind5Punkte(la->note112))
                return lanormal;
            if ((note1bis4(la->noteVorkurs1) && note1bis4(la->noteVorkurs2)) || note1bis4(la->note10))
                return laklein;
            return lakein;
        }
        if (la->von == 7 && pflicht && mind5Punkte(ersteEPhNote(la)))
            return laklein;
        return lakein;
    }
    if (la->von <= 6) {
        if (note1bis4(la->note111) && note1bis4(la->note112))
            return lanormal;
        if (note1bis4(la->note10))
            return laklein;
        return lakein;
    }
    if (la->von == 7 && pflicht && note1bis4(ersteEPhNote(la)))
        return laklein;
    return lakein;
}

} // namespace orvik
