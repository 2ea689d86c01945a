/*
 * Turns the bytes of a CSV file into text, the text into lines and a line into fields, and goes
 * the same way back. Dekodiere reports the encoding it settled on, and handing that to Kodiere
 * writes the text back in the same form. Zeilen has to run before Felder: it leaves the quotes in
 * the lines, and Felder needs them to tell separators from field text. No state is kept between
 * calls.
 */
#include "exchange/csvimport/csvleser.h"

#include "platform/crypto/ansicodepage.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace orvik {

QString TCSVLeser::TrennzeichenAusZeile(const QString& zeile)
{
    static const QStringList kandidaten{QStringLiteral(";"), QStringLiteral(","), QStringLiteral(":"),
                                        QStringLiteral("#"), QStringLiteral("\t")};
    QString bester = kandidaten.front();
    qsizetype hoechste = 0;
    for (const QString& k : kandidaten) {
        const qsizetype n = zeile.count(k);
        if (n > hoechste) {
            hoechste = n;
            bester = k;
        }
    }
    return bester;
}

QString TCSVLeser::ErkenneTrennzeichen(const QString& dateiName)
{
    QFile f(dateiName);
    if (dateiName.isEmpty() || !f.open(QIODevice::ReadOnly))
        return QStringLiteral(";");
    TCSVKodierung k;
    // UTF-8 is not tried here: the candidates are ASCII, and a multi-byte UTF-8 character holds no
    // ASCII bytes, so the counts come out the same.
    const QStringList zeilen = Zeilen(Dekodiere(f.readAll(), false, k));
    return TrennzeichenAusZeile(zeilen.isEmpty() ? QString() : zeilen.front());
}

QString TCSVLeser::Dekodiere(const QByteArray& bytes, bool utf8Import, TCSVKodierung& kodierung)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        kodierung = TCSVKodierung::Utf8Bom;
        return QString::fromUtf8(bytes.mid(3));
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool le = bytes.startsWith("\xFF\xFE");
        kodierung = le ? TCSVKodierung::Utf16Le : TCSVKodierung::Utf16Be;
        QStringDecoder d(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return d.decode(bytes.mid(2));
    }
    if (utf8Import) {
        QStringDecoder d(QStringConverter::Utf8);
        const QString text = d.decode(bytes);
        // One sequence that is not valid UTF-8 sends the whole text to the ANSI branch; "Müller"
        // in Windows 1252 holds the byte FC and ends up there.
        if (!d.hasError()) {
            kodierung = TCSVKodierung::Utf8;
            return text;
        }
    }
    kodierung = TCSVKodierung::Ansi;
    return FromAnsi(bytes);
}

QByteArray TCSVLeser::Kodiere(const QString& text, TCSVKodierung kodierung)
{
    switch (kodierung) {
    case TCSVKodierung::Ansi:
        return ToAnsi(text);
    case TCSVKodierung::Utf8:
        return text.toUtf8();
    case TCSVKodierung::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TCSVKodierung::Utf16Le:
    case TCSVKodierung::Utf16Be: {
        const bool le = kodierung == TCSVKodierung::Utf16Le;
        QStringEncoder e(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return QByteArray(le ? "\xFF\xFE" : "\xFE\xFF") + QByteArray(e.encode(text));
    }
    }
    return {};
}

QStringList TCSVLeser::Zeilen(const QString& text)
{
    QStringList zeilen;
    QString zeile;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A doubled quote flips the flag twice and so needs no case of its own.
        if (c == u'"')
            inQuotes = !inQuotes;
        if (!inQuotes && (c == u'\r' || c == u'\n')) {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            zeilen << zeile;
            zeile.clear();
            continue;
        }
        zeile += c;
    }
    if (!zeile.isEmpty())
        zeilen << zeile;
    return zeilen;
}

QStringList TCSVLeser::Felder(const QString& zeile, QChar trenner)
{
    QStringList felder;
    QString feld;
    bool inQuotes = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        if (inQuotes) {
            // Has to be tested before the closing quote: the line "a;""b""";c gives the two fields
            // a;"b" and c.
            if (c == u'"' && i + 1 < zeile.size() && zeile[i + 1] == u'"') {
                feld += c;
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                feld += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
        } else if (c == trenner) {
            felder << feld;
            feld.clear();
        } else {
            feld += c;
        }
    }
    // Added without a condition, so an empty line gives one empty field and the line a; gives two.
    felder << feld;
    return felder;
}

QString TCSVLeser::FeldText(const QString& feld, QChar trenner)
{
    if (!feld.contains(trenner) && !feld.contains(u'"') && !feld.contains(u'\n') && !feld.contains(u'\r'))
        return feld;
    QString t = feld;
    // The doubling comes before the outer quotes are added, else those would be doubled too; 5"x
    // becomes "5""x".
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

} // namespace orvik
