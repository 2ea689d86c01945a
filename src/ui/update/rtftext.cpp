/*
 * Converts RTF to plain text in a single pass over the bytes, without building a document tree. A
 * stack holds one visibility flag per open group, so hiding a group also hides the groups nested
 * in it, and its closing brace restores the outer state.
 */
#include "ui/update/rtftext.h"

#include <QStringDecoder>

#include <vector>

namespace orvik {

QString RtfToPlainText(const QByteArray& rtf)
{
    // Input without the RTF signature is taken as UTF-8 and returned untrimmed, so plain text
    // notes work too.
    if (!rtf.trimmed().startsWith("{\\rtf"))
        return QString::fromUtf8(rtf);
    QString out;
    std::vector<bool> hidden{false};
    QStringDecoder cp1252("windows-1252");
    const qsizetype n = rtf.size();
    qsizetype i = 0;
    static const QByteArray skipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                         "listtable", "listoverridetable", "generator"};
    while (i < n) {
        const char c = rtf[i];
        if (c == '{') {
            hidden.push_back(hidden.back());
            ++i;
        } else if (c == '}') {
            // The bottom entry is never removed, so surplus closing braces cannot empty the stack
            // and back() stays valid.
            if (hidden.size() > 1)
                hidden.pop_back();
            ++i;
        } else if (c == '\\') {
            ++i;
            if (i >= n)
                break;
            const char d = rtf[i];
            if (d == '\\' || d == '{' || d == '}') {
                if (!hidden.back())
                    out += QChar::fromLatin1(d);
                ++i;
            } else if (d == '\'') {
                const QByteArray hex = rtf.mid(i + 1, 2);
                bool ok = false;
                const char byte = char(hex.toInt(&ok, 16));
                if (ok && !hidden.back())
                    out += cp1252.decode(QByteArray(1, byte));
                // Skips the quote and two digits even if they are not valid hex. For example, \'e4
                // gives byte 228, which decodes to "ä".
                i += 3;
            } else if (d == '*') {
                // This marks a destination that readers may ignore, so the rest of the group is
                // dropped.
                hidden.back() = true;
                ++i;
            } else if (QChar::fromLatin1(d).isLetter()) {
                qsizetype j = i;
                while (j < n && QChar::fromLatin1(rtf[j]).isLetter())
                    ++j;
                // The whole run of letters is compared, so \pard is not mistaken for \par and adds
                // no line break.
                const QByteArray word = rtf.mid(i, j - i);
                QByteArray num;
                if (j < n && (rtf[j] == '-' || QChar::fromLatin1(rtf[j]).isDigit())) {
                    qsizetype k = j + 1;
                    while (k < n && QChar::fromLatin1(rtf[k]).isDigit())
                        ++k;
                    num = rtf.mid(j, k - j);
                    j = k;
                }
                // One space after a control word is its delimiter and not text; a second space
                // would be kept.
                if (j < n && rtf[j] == ' ')
                    ++j;
                i = j;
                for (const QByteArray& s : skipped)
                    if (word == s)
                        hidden.back() = true;
                if (hidden.back())
                    continue;
                if (word == "par" || word == "line")
                    out += u'\n';
                else if (word == "tab")
                    out += u'\t';
                else if (word == "u" && !num.isEmpty()) {
                    out += QChar(char16_t(num.toInt()));
                    if (i < n && rtf[i] == '?')
                        ++i;
                }
            } else {
                ++i; // control symbol
            }
        } else {
            // Raw line ends only format the RTF source; visible breaks come from \par and \line.
            if (!hidden.back() && c != '\r' && c != '\n')
                out += QChar::fromLatin1(c);
            ++i;
        }
    }
    return out.trimmed();
}

} // namespace orvik
