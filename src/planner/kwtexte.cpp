/*
 * Composes subject texts such as SP(TH)[FP] and takes them apart again by searching for the
 * brackets, so a subject must not contain brackets itself. Potenz is a separate numeric helper.
 */
#include "planner/kwtexte.h"

#include <cmath>

namespace orvik {

QString KursArtKurztext(KursArten art)
{
    switch (art) {
    case kaProjekt:
        return QStringLiteral("PJ");
    case kaFachpraxis:
        return QStringLiteral("FP");
    default:
        return QString();
    }
}

QString FachKennzArtText(const QString& fach, const QString& kennz, KursArten art)
{
    QString s = fach;
    if (!kennz.isEmpty())
        s += QLatin1Char('(') + kennz + QLatin1Char(')');
    if (art != kaNormal)
        s += QLatin1Char('[') + KursArtKurztext(art) + QLatin1Char(']');
    return s;
}

QString FachAusText(const QString& text)
{
    // The round bracket comes first in composed texts, so the square one only matters when there
    // is no mark: SP[FP] gives SP.
    qsizetype p = text.indexOf(QLatin1Char('('));
    if (p < 0)
        p = text.indexOf(QLatin1Char('['));
    return p < 0 ? text : text.left(p);
}

QString KennzAusText(const QString& text)
{
    const qsizetype a = text.indexOf(QLatin1Char('('));
    const qsizetype e = text.indexOf(QLatin1Char(')'));
    if (a < 0 || e < 0 || e < a)
        return QString();
    return text.mid(a + 1, e - a - 1);
}

int KursArtAusText(const QString& text)
{
    const qsizetype a = text.indexOf(QLatin1Char('['));
    if (a < 0)
        return 0;
    const qsizetype e = text.indexOf(QLatin1Char(']'));
    // Without a closing bracket the rest of the text counts, so SP[FP still gives FP.
    const QString art = e > a ? text.mid(a + 1, e - a - 1) : text.mid(a + 1);
    for (KursArten k : {kaNormal, kaProjekt, kaFachpraxis})
        if (art == KursArtKurztext(k))
            return static_cast<int>(k);
    // 255 marks an unknown kind, unlike the 0 for a text without a square bracket.
    return 255;
}

double Potenz(double exponent, double basis)
{
    // The exponent comes first: Potenz(3, 2) is about 8. A negative basis gives NaN.
    return std::exp(exponent * std::log(basis));
}

} // namespace orvik
