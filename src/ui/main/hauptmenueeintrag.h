#pragma once

#include <QString>

#include <cstdint>

namespace orvik {

// What an entry of the main menu is.
enum class TMenueArt { Menue, Eintrag, Trenner };

// How an entry's opener is run: a window that exists once, a modal dialog,
// a report, a plain command; submenus and entries without behaviour have none.
enum class TMenueAktionsArt { Keine, Untermenue, Fenster, Modal, Bericht, Befehl };

// The rule that enables (or shows, or ticks) an entry. O: a year group is
// open; K: the course planner is on; Z: the current time point; S: the
// current half-year.
enum class TMenueRegel {
    Immer,
    O,
    OundK,
    K,
    Z10bis15,
    Z11bis15,
    Zab18,
    Z4,
    Z9,
    S2oder3,
    Z4bis10,
    Zbis10,
    Zueber5,
    Zueber10,
    Z16,
    Zab16,
    Z18oder19,
    Z19,
    Zab19,
    Z20,
    Zab20,
    Z21,
    OundZ15oder16,
    OundZ18bis20,
    OundZ21,
    AbiturMenue,   // enabled and visible by the general setting
    Vorkurs,       // visible for evening grammar schools and colleges
    Verhalten11,   // O; visible by the year-group setting
    Kartei,        // enabled while the pupil record card exists
    KolvisAbgleich, // enabled while both difference queries are open
    Kursplaner,    // ticked as K
    DirekteUeberp, // ticked as the direct check
    Docking,       // ticked as the docking mode
};

// One row of the menu table.
struct THauptmenueEintrag {
    enum Flag : unsigned {
        Versteckt = 1,
        Log = 2,
        OhneWiederherstellen = 4,
        Abhakbar = 8,
        Guard = 16,
    };

    const char* parent; // name of the menu it sits in; "" for the menu bar
    const char* name;
    const char* caption; // "-" for separators; empty when bound to an action
    const char* shortcut;
    unsigned flags;
    TMenueRegel regel;
    TMenueAktionsArt art;
    const char* aktion;   // the action it is bound to, or ""
    std::uint64_t codes;  // accepted error codes of the guard

    TMenueArt Art() const;
    bool versteckt() const { return flags & Versteckt; }
    bool hat(Flag f) const { return flags & f; }
    QString Name() const { return QString::fromLatin1(name); }
    QString Parent() const { return QString::fromLatin1(parent); }
};

// One action of the two action lists.
struct THauptmenueAktion {
    const char* liste;
    const char* name;
    const char* kategorie;
    const char* caption;
    unsigned flags;
    TMenueRegel regel;
    TMenueAktionsArt art;
    std::uint64_t codes;

    QString Name() const { return QString::fromLatin1(name); }
};

} // namespace orvik
