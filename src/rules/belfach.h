#pragma once

#include <QString>

namespace orvik {

// A subject taken in the introductory phase, half-years Von..Bis (1 or 2).
class TBelFach
{
public:
    TBelFach(const QString& AName, int AVon, int ABis) : Name(AName), Von(AVon), Bis(ABis) {}

    QString Name;
    int Von;
    int Bis;
};

} // namespace orvik
