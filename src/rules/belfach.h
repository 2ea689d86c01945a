#pragma once

#include "rules/objektvorrat.h"

#include <QString>

namespace orvik {

// A subject taken in the introductory phase, half-years Von..Bis (1 or 2).
class TBelFach
{
public:
    TBelFach(const QString& AName, int AVon, int ABis) : Name(AName), Von(AVon), Bis(ABis) {}
    static void* operator new(std::size_t n) { return TObjektVorrat<TBelFach>::nimm(n); }
    static void operator delete(void* p, std::size_t n) noexcept { TObjektVorrat<TBelFach>::gib(p, n); }

    QString Name;
    int Von;
    int Bis;
};

} // namespace orvik
