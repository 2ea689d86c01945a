#pragma once

#include "exams/pptypes.h"

#include <array>
#include <optional>

namespace orvik {

class TPPlan;
class TPPVerbund;
class TPPPruefung;
class TPPSchueler;
class TPPLehrer;
class TPraeferenzSpeicher;

// The collision test and the value of an unplaced bundle at (t, z, r, perm)
// for every room r, read from the occupancy without placing it: what does
// not depend on the room (pupils and teachers busy, their time terms) is
// found once.
class TKandidatWertung
{
    struct Lehrer {
        const TPPLehrer* lehrer;
        quint32 eigen;  // bit j: the bundle's j-th time has this teacher too
    };
    struct Pruefung {
        const TPPPruefung* pruefung;
        std::array<Lehrer, 3> lehrer;
        int anzLehrer;
        int gleicheSchueler;  // the bundle's exams of the same pupil, itself included
    };

public:
    // The bundle's exams and teachers under one permutation, and per day the
    // pupils' terms. The day terms are found once: one Aufbau serves the
    // places of a search whose plan is the same at every valuation (trial
    // changes undone in between).
    class Aufbau
    {
    public:
        Aufbau(const TPPVerbund& v, TPermutation perm);
        TPermutation Permutation() const { return perm; }
        // bit z-1: a pupil or teacher of the bundle is busy on day t at one
        // of its times when it starts at time z (the plan as it is now)
        quint32 BeschaeftigteAnfaenge(int t) const;

    private:
        friend class TKandidatWertung;
        qint64 schuelerTerm(int t) const;

        const TPPVerbund& verbund;
        TPermutation perm;
        int n;
        std::array<Pruefung, 3> pruefungen;
        // a teacher's time and room-change terms are at most this, and at
        // most ohneNachbarn when the teacher is not busy next to the time
        qint64 lehrerSchranke;
        qint64 ohneNachbarn;
        mutable std::array<qint64, TagMax + 1> tagTerm{};
        mutable quint32 tagBereit = 0;  // bit t
    };

    // praeferenzen: the run's summed preferences, or nullptr
    TKandidatWertung(const Aufbau& aufbau, int t, int z, TPraeferenzSpeicher* praeferenzen = nullptr);

    // A pupil or teacher of the bundle is busy at one of its times: every room collides.
    bool Beschaeftigt() const { return beschaeftigt; }
    // Equals KollisionAnPos of the bundle at (t, z, r, perm).
    bool Kollision(int r);
    // Equals WertungAnAktPos of the bundle placed at (t, z, r, perm).
    qint64 Wertung(int r);
    // The number of rooms 1 .. gr without collision.
    int AnzahlFrei(int gr);
    // No room's Wertung exceeds this (with the run's summed preferences; else
    // the largest value).
    qint64 Obergrenze();
    // The first room of the highest Wertung among rooms 1 .. gr without
    // collision, when it is worth more than schwelle; rooms are valued by
    // their summed preferences, largest first, until none left can reach
    // the best. Needs the run's summed preferences. Returns the number of
    // rooms valued.
    int BesterRaum(int gr, std::optional<qint64> schwelle, bool& gefunden, quint8& raum, qint64& wert);
    // The rooms 1 .. gr without collision in ascending order and their
    // values; returns their number.
    int FreieRaeume(int gr, std::array<quint8, RaumMax>& raeume, std::array<qint64, RaumMax>& werte);

private:

    // A teacher busy at a neighbouring time, first room f there: the room
    // change is charged for room r when f != r, or with the bundle's own
    // exam there (in room r) when f < r.
    struct Wechsel {
        int f;
        bool eigen;
    };

    void bereite();
    void holeZeilen();
    void merkeWechsel(quint32 raeume, bool eigen);
    qint64 raumWechsel(int r) const;
    // Wertung of room r before rounding, from the summed preferences
    qint64 summeImRaum(int r) const;

    const Aufbau& aufbau;
    TPraeferenzSpeicher* praeferenzen;
    const TPPlan& plan;
    int t, z, n;
    const std::array<Pruefung, 3>& pruefungen;
    std::array<const qint64*, 3> praeferenz{};  // summed preferences at (t, z+i) per room
    std::array<qint64, 3> hoechste{};           // their largest in a room not blocked
    const quint8* folge = nullptr;              // the rooms by the first exam's sum
    bool beschaeftigt = false;
    bool bereitet = false;
    bool zeilenGeholt = false;
    int freiFuer = 0;  // gr of frei, 0 before it is found
    quint32 frei = 0;
    int anzFrei = 0;
    quint32 gesperrt = 0;  // rooms blocked for one of the exams, with praeferenzen
    qint64 unabhaengig = 0;
    std::array<Wechsel, 18> wechsel;  // two sides of up to three teachers of three exams
    int anzWechsel = 0;
};

} // namespace orvik
