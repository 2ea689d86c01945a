/*
 * Fills a remark's placeholders with the pupil's names and the pronouns for the given sex.
 */
#include "ui/kartei/zeugnisbemerkung.h"

namespace orvik {

QString TZeugnisBemerkung::Aufbereiten(const QString& eintrag, const QString& vorname, const QString& nachname,
                                       const QString& geschlecht)
{
    struct Pronomen {
        const char* platzhalter;
        const char* maennlich;
        const char* weiblich;
    };
    // Capital and small forms are separate entries and matched by case, so "%Sein%" becomes "Sein"
    // or "Ihr" at the start of a sentence.
    static const Pronomen pronomen[] = {
        {"%er%", "er", "sie"},    {"%Er%", "Er", "Sie"},    {"%ihm%", "ihm", "ihr"},  {"%Ihm%", "Ihm", "Ihr"},
        {"%ihn%", "ihn", "sie"},  {"%Ihn%", "Ihn", "Sie"},  {"%sein%", "sein", "ihr"}, {"%Sein%", "Sein", "Ihr"},
    };
    QString s = eintrag;
    s.replace(QStringLiteral("%vorname%"), vorname, Qt::CaseInsensitive);
    s.replace(QStringLiteral("%nachname%"), nachname, Qt::CaseInsensitive);
    // Whatever is not "w" or "W", an empty value included, takes the male forms.
    const bool weiblich = geschlecht.compare(QLatin1String("w"), Qt::CaseInsensitive) == 0;
    for (const Pronomen& p : pronomen)
        s.replace(QLatin1String(p.platzhalter), QLatin1String(weiblich ? p.weiblich : p.maennlich), Qt::CaseSensitive);
    return s;
}

} // namespace orvik
