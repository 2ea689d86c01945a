/*
 * Keeps a course's block membership in step with the pupil's counters: each change of blocks books
 * the old set out and the new one in, using the valence in use at that moment.
 */
#include "rules/checkkurs.h"

#include "rules/checkschueler.h"

namespace orvik {

TCheckKurs::TCheckKurs(TCheckSchueler* nschueler, int nid, const QString& nkuerzel, const QString& nfach)
    : ID(nid), schueler(nschueler), kuerzel(nkuerzel), fach(nfach)
{
}

void TCheckKurs::addValenz(TValenz* valenz)
{
    valenz->Kurs = this;
    valenzen.Add(valenz);
    if (!v)
        v = valenz;
}

bool TCheckKurs::IsFachKategorie(FachKategorienSet AFachKategorien) const
{
    for (const TValenz* val : valenzen) {
        if (AFachKategorien.contains(val->kategorie))
            return true;
    }
    return false;
}

void TCheckKurs::setEingebracht(AbiBloeckeSet value)
{
    if (schueler) {
        if (!FEingebracht.isEmpty())
            schueler->BucheEingebracht(*this, FEingebracht, -1);
        if (!value.isEmpty())
            schueler->BucheEingebracht(*this, value, +1);
    }
    FEingebracht = value;
}

void TCheckKurs::setValenz(TValenz* valenz)
{
    if (valenz == v)
        return;
    // Booking out has to happen under the old valence, since the counters were raised for its
    // subject; the course then stays uncounted.
    if (!FEingebracht.isEmpty())
        setEingebracht({});
    v = valenz;
}

} // namespace orvik
