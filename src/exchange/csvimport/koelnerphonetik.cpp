/*
 * Turns a text into digits that stand for sounds, so that differently spelled words can be
 * compared. The text is lowered and reduced to its letters, each letter is coded with regard to
 * its neighbours, and the digits are then condensed. "Meyer" and "Maier" both give 60007 and end
 * as "67".
 */
#include "exchange/csvimport/koelnerphonetik.h"

namespace orvik {

namespace {

// Expects lower case. Accented letters such as é do not count and are dropped.
bool istBuchstabe(QChar c)
{
    return (c >= u'a' && c <= u'z') || c == u'ä' || c == u'ö' || c == u'ü' || c == u'ß';
}

bool einer(QChar c, const char16_t* menge)
{
    // The set ends at its zero character, so the null QChar passed for a missing neighbour matches
    // no set.
    for (const char16_t* p = menge; *p; ++p)
        if (c == QChar(*p))
            return true;
    return false;
}

// The code of one letter; empty for h.
QString code(QChar vor, QChar c, QChar nach, bool erster)
{
    if (einer(c, u"aeijouyäöü"))
        return QStringLiteral("0");
    switch (c.unicode()) {
    case u'h':
        return {};
    case u'b':
        return QStringLiteral("1");
    case u'p':
        return nach == u'h' ? QStringLiteral("3") : QStringLiteral("1");
    case u'd':
    case u't':
        return einer(nach, u"cszß") ? QStringLiteral("8") : QStringLiteral("2");
    case u'f':
    case u'v':
    case u'w':
        return QStringLiteral("3");
    case u'g':
    case u'k':
    case u'q':
        return QStringLiteral("4");
    case u'c':
        if (erster)
            return einer(nach, u"ahkloqrux") ? QStringLiteral("4") : QStringLiteral("8");
        // Inside a word, c after s, z or ß is 8 even before h: "Schmidt" gives 886022 and ends as
        // "862".
        return einer(nach, u"ahkoqux") && !einer(vor, u"szß") ? QStringLiteral("4") : QStringLiteral("8");
    case u'x':
        return einer(vor, u"ckq") ? QStringLiteral("8") : QStringLiteral("48");
    case u'l':
        return QStringLiteral("5");
    case u'm':
    case u'n':
        return QStringLiteral("6");
    case u'r':
        return QStringLiteral("7");
    default: // s, z, ß
        return QStringLiteral("8");
    }
}

} // namespace

QString KoelnerPhonetik(const QString& text)
{
    QString buchstaben;
    for (QChar c : text.toLower())
        if (istBuchstabe(c))
            buchstaben += c;
    QString roh;
    for (qsizetype i = 0; i < buchstaben.size(); ++i) {
        const QChar vor = i > 0 ? buchstaben[i - 1] : QChar();
        const QChar nach = i + 1 < buchstaben.size() ? buchstaben[i + 1] : QChar();
        roh += code(vor, buchstaben[i], nach, i == 0);
    }
    QString ergebnis;
    // Runs over digits, not letters, since h yields none and x may yield two. The first digit
    // stays even if it is 0, so "Hans" becomes "068".
    for (qsizetype i = 0; i < roh.size(); ++i) {
        if (i == 0)
            ergebnis += roh[i];
        else if (roh[i] != u'0' && roh[i] != ergebnis.back())
            ergebnis += roh[i];
    }
    return ergebnis;
}

} // namespace orvik
