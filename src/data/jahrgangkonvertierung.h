#pragma once

#include "data/globaldm.h"

#include <QSqlDatabase>

#include <functional>

namespace orvik {

// The data-track steps of a year group (program routines, not scripts),
// each on the year-group connection.
class TJahrgangKonvertierung {
public:
    using Frage = std::function<DlgAntwort(const QString&)>;

    // 1 to 2: statistics keys of nations and religions.
    static void Statistikschluessel(QSqlDatabase db, const Frage& frage);
    // 2 to 3: completed subjects made unique with fresh keys.
    static void AbgeschlosseneFaecher(QSqlDatabase db);
    // 3 to 4
    static void DauerBildungsgang(QSqlDatabase db);
    // 4 to 5
    static void Lehrer(QSqlDatabase db);
    // 5 to 6
    static void Themen(QSqlDatabase db);

    struct Eintrag {
        int schluessel;
        const char* kuerzel;
        const char* bez;
    };
    static const QList<Eintrag>& Nationen();
    static const QList<Eintrag>& Religionen();
};

} // namespace orvik
