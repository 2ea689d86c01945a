#pragma once

#include "domain/abitypes.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

#include <optional>
#include <vector>

namespace orvik {

// What composing gives alike in every run of one pupil's check (a run per
// number of counted courses): the regulation, the school year of the
// introductory phase and the qualification-phase courses made from the
// choice rows. The check module keeps it while one pupil is checked and
// drops it whenever a table is loaded again.
class TDataComposerVorlage {
public:
    struct Valenz {
        Verwendungen verwend = vwRegulaer;
        QString fach;
        FachKategorien kategorie = fkDeutsch;
        QString aufgabenfeld;
        QString thema;
        bool indivsp = false;
        QString sportart;
    };
    // one course of one half-year, as the composer made it
    struct Kurs {
        int id = 0;
        QString kuerzel;
        QString fach;
        int sem = 0;
        bool lk = false;
        KursTypen typ = ktGK;
        KursArten art = kaNormal;
        WahlFunktionen funktion = wfNormal;
        AbiBloeckeSet blockvorgabe;
        // a course row was found (hours and level filter from it)
        bool mitKurs = false;
        int stunden = 0;
        KursTypenSet typFilter;
        std::vector<Valenz> valenzen;
        // the valence in use when not the first; -1: the first
        int gewaehlt = -1;
        int note = 0;
        bool Null = false;
        // the valence in use, or null
        const Valenz* inUse() const
        {
            if (gewaehlt >= 0)
                return &valenzen[std::size_t(gewaehlt)];
            return valenzen.empty() ? nullptr : &valenzen.front();
        }
    };
    // What the courses were made from beyond the tables the check never
    // writes; the courses are made again only when all of it is unchanged.
    struct Grundlage {
        int zp = 0;
        int regelJahr = 0;
        bool automatikBloecke = false;
        QString sprache11;
        bool spaete13Kurse = false;
        bool ab2019 = false;
        // the pupil's choice rows
        QList<int> zeilen;
        bool operator==(const Grundlage&) const = default;
    };
    // a value of a choice row that the check writes, as it was read
    struct Gelesen {
        int zeile = 0;
        int halbjahr = 0;
        QString pvFach;
        // the blocks given, read only without the automatic distribution
        std::optional<int> eingebracht;
    };
    struct Kurse {
        Grundlage grundlage;
        std::vector<Gelesen> gelesen;
        std::vector<Kurs> kurse;
        bool theorieKursIn11 = false;
        // the subject row the composer was left on
        int fach = -1;
    };

    // a subject taken before the qualification phase
    struct Belegung {
        QString fach;
        int von = 0;
        int bis = 0;
    };
    struct Belegungen {
        int belBerueck = 0;
        std::vector<Belegung> faecher;
    };
    // an exam subject's record as the composer filled it
    struct Pruefung {
        QString fach;
        FachKategorien kategorie = fkDeutsch;
        QString aufgabenfeld;
        bool pfWaehlbar = false;
        bool lfWaehlbar = false;
        int klausur = 0;
        bool KlausurNull = true;
        int mdl = 0;
        bool mdlNull = true;
        mdlPruefungsArten mdlPruefung = mpaKeine;
        QDateTime termin;
        bool terminNull = true;
    };
    // the pupil's state the exam records are filled on
    struct PruefungsStand {
        int zp = 0;
        int regelJahr = 0;
        bool besondLL = false;
        bool DatenKomplett = false;
        bool IrgendeineZusatzPruefung = false;
        int fach = -1;
        QList<int> zeilen;
        bool operator==(const PruefungsStand&) const = default;
    };
    struct Pruefungen {
        PruefungsStand vorher;
        // from the first record filled on (by the regulation)
        int erste = 0;
        std::vector<Pruefung> records;
        bool DatenKomplett = false;
        bool IrgendeineZusatzPruefung = false;
        int fach = -1;
    };

    // keeps nothing of another pupil
    void fuer(const QString& schuelerNr)
    {
        if (schuelerNr != m_schuelerNr)
            leeren();
        m_schuelerNr = schuelerNr;
    }
    void leeren()
    {
        m_schuelerNr.clear();
        vogo.reset();
        ephJGS.reset();
        kurse.reset();
        belegungen.reset();
        pruefungen.reset();
    }
    const QString& schuelerNr() const { return m_schuelerNr; }

    std::optional<GeltendeVOGO> vogo;
    std::optional<int> ephJGS;
    std::optional<Kurse> kurse;
    std::optional<Belegungen> belegungen;
    std::optional<Pruefungen> pruefungen;

private:
    QString m_schuelerNr;
};

} // namespace orvik
