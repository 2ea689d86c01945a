/*
 * Lists the character-set names of a table kind and changes single characters in texts. The two
 * umlaut functions share one table of code pairs and one helper, which they call with opposite
 * directions; nothing is kept between calls.
 */
#include "platform/tables/languageconvert.h"

#include "platform/tables/codepage.h"

namespace orvik {

// Indexed by TableLanguages, so the order must follow that enum; the DOS names come twice because
// dBase and Paradox each have their own entries.
const std::array<const char*, 8> TableLanguageNames{"WEurope - Ansi", "Codepage 437", "Codepage 850", "Paradox - Ansi",
                                                    "Codepage 437",   "Codepage 850", "Ansi - Text",  "ASCII - Text"};

QStringList TableLanguageList(TableKinds kind)
{
    QStringList names;
    for (int l = FirstTableLanguage[kind]; l <= LastTableLanguage[kind]; ++l)
        names << QString::fromUtf8(TableLanguageNames[size_t(l)]);
    return names;
}

namespace {

struct Umlaut {
    unsigned char ansi, oem;
};
constexpr Umlaut kUmlaute[] = {{0xC4, 0x8E}, {0xD6, 0x99}, {0xDC, 0x9A}, {0xDF, 0xE1},
                               {0xE4, 0x84}, {0xF6, 0x94}, {0xFC, 0x81}};

QString convert(const QString& text, bool toOem)
{
    const Codepage& cp = Codepage::windows1252();
    QString out = text;
    for (QChar& c : out) {
        for (const Umlaut& u : kUmlaute) {
            // Both codes are compared as the characters Windows 1252 gives them: towards DOS, Ä
            // (0xC4) becomes the character decoded from 0x8E, and back again the other way.
            if (c == cp.at(toOem ? u.ansi : u.oem)) {
                c = cp.at(toOem ? u.oem : u.ansi);
                break;
            }
        }
    }
    return out;
}

} // namespace

QString AnsiToOemUmlauts(const QString& text)
{
    return convert(text, true);
}

QString OemToAnsiUmlauts(const QString& text)
{
    return convert(text, false);
}

QString StripPunctuation(const QString& text)
{
    static const QString punctuation = QStringLiteral("!\"#$%&'()*,./:;@[]^_|\u00A7");
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!punctuation.contains(c))
            out.append(c);
    return out;
}

} // namespace orvik
