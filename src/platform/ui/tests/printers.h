#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest print QStrings readably.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
