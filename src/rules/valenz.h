#pragma once

#include "domain/abitypes.h"

#include <QString>

namespace orvik {

class TCheckKurs;

// One way a course can count: as which subject, theme and category.
class TValenz
{
public:
    explicit TValenz(TCheckKurs* nkurs = nullptr) : Kurs(nkurs) {}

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
