#pragma once

#include "domain/abitypes.h"
#include "rules/objektvorrat.h"

#include <QString>

namespace orvik {

class TCheckKurs;

// One way a course can count: as which subject, theme and category.
class TValenz
{
public:
    explicit TValenz(TCheckKurs* nkurs = nullptr) : Kurs(nkurs) {}
    static void* operator new(std::size_t n) { return TObjektVorrat<TValenz>::nimm(n); }
    static void operator delete(void* p, std::size_t n) noexcept { TObjektVorrat<TValenz>::gib(p, n); }

    TCheckKurs* Kurs;
    Verwendungen verwend = vwRegulaer;
    QString fach;
    QString thema;
    FachKategorien kategorie = fkDeutsch;
    QString aufgabenfeld; // "A", "B" or "C"
    bool indivsp = false;
    QString sportart;
};

} // namespace orvik
