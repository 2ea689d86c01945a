/*
 * Setters for an assessment's kind and value that pass each change on to the owner, if there is
 * one; the range check comes before the first assignment, so a refused kind leaves the object as
 * it was.
 */
#include "datamodel/bewertung.h"

#include "datamodel/belegung.h"
#include "datamodel/modelerrors.h"

namespace orvik {

void TBewertung::SetArt(int v)
{
    if (v < 0 || v > int(baUnbekannt))
        throw ERangeError(QStringLiteral("Der Wert %1 liegt außerhalb des gültigen Bereichs für die Art einer Bewertung.").arg(v));
    FArt = TBewertungsArt(v);
    if (FArt == baKeine || FArt == baBefreit)
        FWert = 0;
    if (FOwner)
        FOwner->SetDirty(true);
}

void TBewertung::SetWert(int v)
{
    FWert = v;
    if (FOwner)
        FOwner->SetDirty(true);
}

void TBewertung::Assign(const TBewertung& source)
{
    FArt = source.FArt;
    FWert = source.FWert;
}

} // namespace orvik
