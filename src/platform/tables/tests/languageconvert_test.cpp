/*
 * Checks the text conversions around table character sets: the names offered per table kind, the
 * swap of German umlauts between Windows and DOS codes, the removal of punctuation, and the
 * Codepage class beneath them. The umlaut functions work on QString, so the tests pass bytes in
 * and out through Windows-1252, where one character stands for one byte.
 */
#include "platform/tables/codepage.h"
#include "platform/tables/languageconvert.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {

QByteArray ansi(const QString& s)
{
    return Codepage::windows1252().encode(s);
}

QString fromAnsi(const QByteArray& b)
{
    return Codepage::windows1252().decode(b);
}

} // namespace

TEST(LanguageConvert, CharacterSetListsPerKind)
{
    EXPECT_EQ(TableLanguageList(tkdBase), (QStringList{"WEurope - Ansi", "Codepage 437", "Codepage 850"}));
    EXPECT_EQ(TableLanguageList(tkParadox), (QStringList{"Paradox - Ansi", "Codepage 437", "Codepage 850"}));
    EXPECT_EQ(TableLanguageList(tkText), (QStringList{"Ansi - Text", "ASCII - Text"}));
}

TEST(LanguageConvert, UmlautsBetweenWindowsAndDos)
{
    struct Case {
        QByteArray ansiBytes, oemBytes;
    };
    // The middle cases cover ä, ö, ü, their capitals and ß, for instance 0xFC to 0x81 and back.
    // Other accented letters keep their byte, so this is no full code page conversion.
    const Case cases[] = {
        {"", ""},
        {"M\xFCller", "M\x81ller"},
        {"\xC4\xD6\xDC\xDF\xE4\xF6\xFC", "\x8E\x99\x9A\xE1\x84\x94\x81"},
        {"Caf\xE9 \xD1u", "Caf\xE9 \xD1u"}, // é and Ñ are no umlauts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ansi(AnsiToOemUmlauts(fromAnsi(c.ansiBytes))), c.oemBytes) << c.ansiBytes.toHex().toStdString();
        // The way back depends on Codepage keeping bytes such as 0x81, which Windows-1252 leaves
        // undefined.
        EXPECT_EQ(ansi(OemToAnsiUmlauts(fromAnsi(c.oemBytes))), c.ansiBytes) << c.oemBytes.toHex().toStdString();
    }
    EXPECT_EQ(OemToAnsiUmlauts(AnsiToOemUmlauts(QStringLiteral("Müller"))), QStringLiteral("Müller"));
}

TEST(LanguageConvert, StripPunctuation)
{
    // Removed characters leave no blank behind, so "§ 12" keeps just its own. Hyphen, plus,
    // backslash, question mark, equals and angle brackets stay, as do letters and signs outside
    // ASCII.
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("Dr. Meier-Schulz, Am Markt 3 (Hof)"), QStringLiteral("Dr Meier-Schulz Am Markt 3 Hof")},
        {QStringLiteral("§ 12"), QStringLiteral(" 12")},
        {QStringLiteral("!\"#$%&'()*,./:;@[]^_|"), QString()},
        {QStringLiteral("+-\\?=<> äé€"), QStringLiteral("+-\\?=<> äé€")},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(StripPunctuation(in), out) << in.toStdString();
}

TEST(Codepage, DecodesThroughIconvAndKeepsUndefinedBytes)
{
    // 0x81 has no character in Windows-1252 and comes through as U+0081 instead of being lost or
    // replaced.
    EXPECT_EQ(Codepage::windows1252().decode(QByteArray("\x80\x81\xFC")), QStringLiteral("€\u0081ü"));
    EXPECT_EQ(Codepage::cp850().decode(QByteArray("\x81\x8E\xE1")), QStringLiteral("üÄß"));
    EXPECT_EQ(Codepage::cp437().decode(QByteArray("\x94\x9A")), QStringLiteral("öÜ"));
    // The literal is split because "e" is a hex digit and would otherwise be taken into the escape
    // \xE1.
    EXPECT_EQ(Codepage::cp850().encode(QStringLiteral("Größe")), QByteArray("Gr\x94\xE1" "e"));
}
