/*
 * Builds display names from a person's name parts and decides whether a school form and year fall
 * under the newer level names. The name functions skip empty parts, put a separator after the
 * others and leave KommaAmEndeEntfernen to clean up the end. The level check needs both a listed
 * school form and a year that Jahr4Stellen widens to 2011 or later.
 */
#include "datamodel/textfunktionen.h"

#include <initializer_list>

namespace orvik {

namespace {

QString joined(std::initializer_list<QString> parts, const QString& separator)
{
    // Each part brings its own separator, so the last one is left over; with a blank as separator,
    // the trim in the return removes it.
    QString s;
    for (const QString& p : parts)
        if (!p.isEmpty())
            s += p + separator;
    return KommaAmEndeEntfernen(s);
}

} // namespace

bool IstNiveauSchulform(int kennzahl)
{
    switch (kennzahl) {
    case 3: case 4: case 14: case 16: case 17: case 18: case 19: case 24:
    case 28: case 29: case 40: case 41: case 42: case 43:
        return true;
    default:
        return false;
    }
}

int Jahr4Stellen(int jahr)
{
    // The pivot is 70: 69 becomes 2069, 70 becomes 1970.
    if (jahr >= 0 && jahr <= 99)
        return jahr >= 70 ? 1900 + jahr : 2000 + jahr;
    if (jahr >= 1000 && jahr <= 9999)
        return jahr;
    // 0 lies below 2011, so IstNiveauSchuljahr answers false for an unusable year.
    return 0;
}

bool IstNiveauSchuljahr(int schuljahr) { return Jahr4Stellen(schuljahr) >= 2011; }

bool NeueNiveausVerwenden(int kennzahl, int schuljahr) { return IstNiveauSchulform(kennzahl) && IstNiveauSchuljahr(schuljahr); }

bool TextEnthaeltEinen(const QString& text, const QStringList& parts)
{
    // Only the text is upper-cased; the parts are compared as given.
    const QString upper = text.toUpper();
    for (const QString& p : parts)
        if (upper.contains(p))
            return true;
    return false;
}

QString KommaAmEndeEntfernen(const QString& text)
{
    QString s = text.trimmed();
    // Trimming has to come first, or the blank in "Muster, " would hide the comma. Just one comma
    // goes: "A,," gives "A,".
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s;
}

QString PersonNameMitKommas(const TPersonNamensteile& p)
{
    const QString sep = QStringLiteral(", ");
    QString s;
    for (const QString& part : {p.Nachname, p.Vorname, p.Namenszusatz, p.AdelsTitel})
        if (!part.isEmpty())
            s += part + sep;
    // The title comes last without a separator. If it is empty, "Muster, Eva, " still ends in one,
    // and the call reduces it to "Muster, Eva".
    return KommaAmEndeEntfernen(s + p.AkadTitel);
}

QString PersonVollerName(const TPersonNamensteile& p)
{
    return joined({p.AkadTitel, p.AdelsTitel, p.Vorname, p.Namenszusatz, p.Nachname}, QStringLiteral(" "));
}

QString NameZusammensetzen(const QString& vorname, const QString& nachname, const QString& akadTitel,
                           const QString& adelsTitel, const QString& namenszusatz)
{
    return joined({vorname, akadTitel, adelsTitel, namenszusatz, nachname}, QStringLiteral(" "));
}

QString VerantwortlicherTitelRufname(const TPersonNamensteile& p)
{
    return joined({p.AkadTitel, p.AdelsTitel, p.Vorname}, QStringLiteral(" "));
}

QString VerantwortlicherZusatzNachname(const TPersonNamensteile& p)
{
    return joined({p.Namenszusatz, p.Nachname}, QStringLiteral(" "));
}

QString GrossAZ(const QString& text)
{
    QString r = text;
    // Works on the copy, so the caller's text stays unchanged.
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(char16_t(c.unicode() - 'a' + 'A'));
    return r;
}

} // namespace orvik
