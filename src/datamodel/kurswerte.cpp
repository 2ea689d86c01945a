/*
 * Checks, names and converts the level and kind values of courses. The checks turn plain integers
 * into enumerations and raise on bad input, while the naming function accepts a bad ordinal and
 * shows a dash.
 */
#include "datamodel/kurswerte.h"

#include "datamodel/modelerrors.h"

namespace orvik {

TKursNiveau PruefeKursNiveau(int v)
{
    if (v < 0 || v > int(knUnbestimmt))
        throw ERangeError(QStringLiteral("Der Wert %1 liegt außerhalb des gültigen Bereichs für das Niveau eines Kurses.").arg(v));
    return TKursNiveau(v);
}

TBelegungsArt PruefeBelegungsArt(int v)
{
    if (v < 0 || v > int(baFoerder))
        throw ERangeError(QStringLiteral("Der Wert %1 liegt außerhalb des gültigen Bereichs für eine Art einer Belegung.").arg(v));
    return TBelegungsArt(v);
}

QString NiveauKurz(TKursNiveau n)
{
    // The ordinal is the index, so the texts must stay in the order of TKursNiveau.
    static const char* const namen[] = {"gnd.", "erh.", "G-Kurs", "E-Kurs", "Z-Kurs", "-"};
    return int(n) >= 0 && int(n) <= int(knUnbestimmt) ? QString::fromLatin1(namen[int(n)]) : QStringLiteral("-");
}

// The way back is not exact: a Z-Kurs becomes knErhoeht, and converting that forward again gives
// an E-Kurs. Levels without a counterpart are returned unchanged.
TKursNiveau KursNiveauKonvertiert(TKursNiveau n, bool neu)
{
    if (neu)
        return n == knGrundlegend ? knGKurs : n == knErhoeht ? knEKurs : n;
    if (n == knGKurs)
        return knGrundlegend;
    return n == knEKurs || n == knZKurs ? knErhoeht : n;
}

} // namespace orvik
