#pragma once

#include "domain/abitypes.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace orvik::testing {

// A year group's rows as the statistics return reads them, and the
// statements that put them into a year-group database (its catalogues
// replaced: one subject per category, coded by FachKuerzel).
struct QvzJahrgang {
    struct Schueler {
        QString nr, klasse;
        int dauer = 13;
        QString geschlecht = QStringLiteral("M");
        QString geburt = QStringLiteral("2003-05-01");
        QString religion, nation;
        int herkunft = 0; // 0: none
        bool teilgenommen = true;
        QString vogo = QStringLiteral("VOGO2016");
        bool zugelassen = false, ueberprueft = true;
        QVariant durchschnitt;
    };
    struct Sld {
        QString nr, fach, kurs;
        int typ = 6, von = 1, bis = 4;
        bool elfer = false;
        int art = 0, funktion = 0;
    };
    struct Leistg11 { QString nr, fach; int von = 1, bis = 2; };
    struct Sprache { QString nr, fach; int von, bis, typ; };
    struct PKurs { QString nr, fach; int kennung; };
    struct Kurs { QString kuerzel, fach; bool zaehl = true; QString bilingual; };

    std::vector<Schueler> schueler;
    std::vector<Sld> sld;
    std::vector<Leistg11> leistg11;
    std::vector<Sprache> sprachen;
    std::vector<PKurs> pkurse;
    std::vector<Kurs> kurse;

    // The subject code of a category ("DE", "EN", ...).
    static QString FachKuerzel(FachKategorien k);
    QStringList Anweisungen(const QString& datenbank) const;

    // A seeded year group of n pupils for the stage: course rows, languages,
    // class teaching, exam subjects and Abitur results.
    static QvzJahrgang Zufall(int n, unsigned seed, TJahrgangsstufe stufe);
};

} // namespace orvik::testing
