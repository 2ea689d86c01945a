#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace orvik {

// The kinds of foreign table the imports read and the exports write.
enum TableKinds : std::uint8_t { tkdBase, tkParadox, tkText };

// The character sets offered per kind, in list order.
enum TableLanguages : std::uint8_t {
    tlWEuropeAnsi,
    tldBase437,
    tldBase850,
    tlParadoxAnsi,
    tlParadox437,
    tlParadox850,
    tlTextAnsi,
    tlTextAscii
};

inline constexpr std::array<TableLanguages, 3> FirstTableLanguage{tlWEuropeAnsi, tlParadoxAnsi, tlTextAnsi};
inline constexpr std::array<TableLanguages, 3> LastTableLanguage{tldBase850, tlParadox850, tlTextAscii};
extern const std::array<const char*, 8> TableLanguageNames;

// The display names of a kind's character sets, FirstTableLanguage first.
QStringList TableLanguageList(TableKinds kind);

// The seven German umlauts between Windows 1252 and DOS 437/850. Both
// work on the single-byte codes of the text as Windows 1252 decodes them
// (the DOS code of ü, 0x81, is the character U+0081), one character at a
// time; the length never changes.
QString AnsiToOemUmlauts(const QString& text);
QString OemToAnsiUmlauts(const QString& text);

// The text without ! " # $ % & ' ( ) * , . / : ; @ [ ] ^ _ | and §.
QString StripPunctuation(const QString& text);

} // namespace orvik
