#pragma once

#include <QString>

// Small helpers of the regulation code.
namespace orvik::regeln {

// a message text of the rules, written in UTF-8
inline QString t(const char* s)
{
    return QString::fromUtf8(s);
}

// equality of two short strings, compared in place
inline bool gleicheZeichen(const QString& a, const QString& b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    if (x == y)
        return true;
    for (qsizetype i = 0; i < n; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

// Qt's case-insensitive equality, worked out in place while both strings
// are ASCII (subject abbreviations nearly always are)
inline bool gleichOhneGrossschreibung(const QString& a, const QString& b)
{
    const qsizetype n = a.size() < b.size() ? a.size() : b.size();
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = x[i].unicode();
        char16_t d = y[i].unicode();
        if (c >= 128 || d >= 128)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        if (d >= u'A' && d <= u'Z')
            d = char16_t(d + 32);
        if (c != d)
            return false;
    }
    if (a.size() == b.size())
        return true;
    // the rest of the longer one decides only when it holds more than ASCII
    const QString& laenger = a.size() > b.size() ? a : b;
    for (qsizetype i = n; i < laenger.size(); ++i)
        if (laenger[i].unicode() >= 128)
            return a.compare(b, Qt::CaseInsensitive) == 0;
    return false;
}

// the same subject, without regard to case; an empty subject matches none
inline bool gleichesFach(const QString& a, const QString& b)
{
    return !a.isEmpty() && gleichOhneGrossschreibung(a, b);
}

} // namespace orvik::regeln
