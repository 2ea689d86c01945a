#pragma once

#include <QString>

// Small helpers of the regulation code.
namespace orvik::regeln {

// a message text of the rules, written in UTF-8
inline QString t(const char* s)
{
    return QString::fromUtf8(s);
}

// the same subject, without regard to case; an empty subject matches none
inline bool gleichesFach(const QString& a, const QString& b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace orvik::regeln
