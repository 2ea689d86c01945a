#pragma once

#include "domain/abitypes.h"

#include <QString>

namespace orvik {

// Collected notes, one line each, lines ended by character 13.
class TInfoText
{
public:
    void add(const QString& s)
    {
        FInh += s;
        FInh += QChar(InfoZeilenTrenner);
    }
    void clear() { FInh.clear(); }
    const QString& text() const { return FInh; }

    QString FInh;
};

} // namespace orvik
