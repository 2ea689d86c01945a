/*
 * Cuts a school form name to its first word, both when it is read and when it is written.
 */
#include "exchange/txmlnachbarschule.h"

namespace orvik {

QString tXMLNachbarSchule::firstWord(const QString& text)
{
    // "Realschule plus" gives "Realschule"; a text without a blank stays whole, and a leading
    // blank gives "".
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

QString tXMLNachbarSchule::Schulformname() const
{
    return firstWord(TKolViSValueHelper::GetStringValue(children(), "schulformname"));
}

void tXMLNachbarSchule::SetSchulformname(const QString& v) const
{
    TKolViSValueHelper::SetStringValue(children(), "schulformname", firstWord(v), false);
}

} // namespace orvik
