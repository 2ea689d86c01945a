#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace orvik {

class TKarteiSeite;

// The registry of the record card's tabs. Each family of tabs registers
// its pages once at start; the card creates them in the order below
// whatever the order of registration.
class TKarteiSeiten {
public:
    enum Position {
        Allgemein1 = 0,
        Allgemein2,
        Vorkurs,
        EPhase,
        VorInformationen,
        Sprachen,
        Kurswahlen,
        Wahluebersicht,
        Semesternoten,
        Stundenplan,
        Pruefungsfachleistungen,
        Abiturdaten,
        BesondereLernleistung,
        Infos,
        Semesterzeugnisse,
        Abgangszeugnis,
        Fachhochschulreife,
    };
    using Fabrik = std::function<TKarteiSeite*(QWidget* parent)>;

    // A second registration of one position replaces the first.
    static void registriere(Position position, Fabrik fabrik);
    static void entferne(Position position);
    // The registered factories in tab order.
    static std::vector<std::pair<Position, Fabrik>> alle();
};

} // namespace orvik
