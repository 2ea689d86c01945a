/*
 * Decodes a three-character course choice into subject, type and half-years, raising Exception on
 * a malformed code.
 */
#include "exchange/scanner/tscanbelegung.h"

#include "platform/util/exception.h"

namespace orvik {

namespace {

// Only A to Z in either case pass; umlauts are refused.
bool asciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool upper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

int hexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    return -1;
}

} // namespace

TScanBelegung TScanBelegung::CreateFromBarcode(const QString& ACode, PKennungen APKennung)
{
    if (ACode.size() != 3 || !asciiLetter(ACode[0]) || !asciiLetter(ACode[1]) || hexDigit(ACode[2]) < 0)
        throw Exception(QStringLiteral("Das Format des Fachs ist nicht korrekt."));
    const bool u1 = upper(ACode[0]);
    const bool u2 = upper(ACode[1]);
    // Two capitals give ktENiv, "mA" gives ktGNiv3 and "de" gives ktGNiv2; "De" has no type.
    if (u1 && !u2)
        throw Exception(QStringLiteral("Der Belegungstyp ist nicht korrekt."));
    TScanBelegung b;
    b.FachKuerzel = ACode.left(2).toUpper();
    b.Typ = u1 ? ktENiv : u2 ? ktGNiv3 : ktGNiv2;
    const int bits = hexDigit(ACode[2]);
    // The mask runs 8, 4, 2, 1: b is 8+2+1, half-years 1, 3 and 4.
    for (int s = 1; s <= 4; ++s)
        if (bits & (8 >> (s - 1)))
            b.Semester.include(s);
    b.Kennung = APKennung;
    return b;
}

} // namespace orvik
