#pragma once

// Our small CSV reader: separator detection, encoding, records with fields
// in double quotes (doubled quotes inside, separators and line breaks
// inside quotes), and the text written back.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvik {

enum class TCSVKodierung { Ansi, Utf8, Utf8Bom, Utf16Le, Utf16Be };

class TCSVLeser {
public:
    // The candidate counted most often in the first line: ";", ",", ":",
    // "#", tab; a tie goes to the earlier one, none gives ";".
    static QString TrennzeichenAusZeile(const QString& zeile);
    // The same for the first line of the file; ";" without the file.
    static QString ErkenneTrennzeichen(const QString& dateiName);

    // A byte-order mark decides, else Windows 1252; with utf8Import, valid
    // UTF-8 without a mark is read as UTF-8.
    static QString Dekodiere(const QByteArray& bytes, bool utf8Import, TCSVKodierung& kodierung);
    // The text in that encoding, the mark kept.
    static QByteArray Kodiere(const QString& text, TCSVKodierung kodierung);

    // The lines of a text (CR LF, LF or CR); a line break inside quotes
    // stays in its line. No empty last line for a final line break.
    static QStringList Zeilen(const QString& text);
    // The fields of one line, quotes removed and doubled quotes undone.
    static QStringList Felder(const QString& zeile, QChar trenner);
    // One field in quotes when it holds the separator, a quote or a line break.
    static QString FeldText(const QString& feld, QChar trenner);
};

} // namespace orvik
