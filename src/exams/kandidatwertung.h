#pragma once

#include "exams/pplehrer.h"
#include "exams/pptypes.h"
#include "exams/praeferenzspeicher.h"

#include <array>
#include <optional>

namespace orvik {

class TPPlan;
class TPPVerbund;
class TPPPruefung;
class TPPSchueler;

// The collision test and the value of an unplaced bundle at (t, z, r, perm)
// for every room r, read from the occupancy without placing it: what does
// not depend on the room (pupils and teachers busy, their time terms) is
// found once.
class TKandidatWertung
{
    struct Pruefung {
        const TPPPruefung* pruefung;
        std::array<const TPPLehrer*, 3> lehrer;
        int anzLehrer;
        int gleicheSchueler;  // the bundle's exams of the same pupil, itself included
    };
    // A teacher of the bundle once, however many of its exams and places in
    // their groups the teacher has.
    struct Anteil {
        const TPPLehrer* lehrer;
        quint32 eigen;              // bit i: the bundle's i-th exam has this teacher
        std::array<quint8, 3> mal;  // per exam: the teacher's places in its group
        int gesamt;                 // their sum
        int anzEigen;               // the exams with this teacher
        int erste, letzte;          // the first and the last of them
        bool lueckenlos;            // every exam between them has the teacher
        // bit k: time z-1+k of a start z, the exams' times and those next to
        // the run of them
        quint32 umgebung;
        // lueckenlos, the teacher busy neither at them nor next to them: the
        // time terms of all of them, with at most amTagAb busy times of the
        // day before and with more
        int amTagAb;
        qint64 alleinWenige, alleinViele;
    };

public:
    // What an Aufbau finds from the bundle's exams, their teachers and the
    // weights alone: the same throughout a placement run.
    struct AufbauDaten {
        TPermutation perm;
        int n;
        std::array<Pruefung, 3> pruefungen;
        std::array<Anteil, 9> anteile;
        int anzAnteile = 0;
        // Obergrenze: the teachers' part of those with adjacent exams, and
        // the others
        qint64 obenFest = 0;
        std::array<quint8, 9> obenOffen;
        int anzObenOffen = 0;
        qint64 obenOhneNachbarn = 0;  // the others' terms when no one is busy next to them
        // a teacher's time and room-change terms are at most this, and at
        // most ohneNachbarn when the teacher is not busy next to the time
        qint64 lehrerSchranke;
        qint64 ohneNachbarn;
        TLehrerZeitGewichte gewichte;
    };

    // The bundle's exams and teachers under one permutation, and per day the
    // pupils' terms. The day terms are found once: one Aufbau serves the
    // places of a search whose plan is the same at every valuation (trial
    // changes undone in between). During a placement run the rest is taken
    // from the bundle's first Aufbau under the permutation.
    class Aufbau : private AufbauDaten
    {
    public:
        Aufbau(const TPPVerbund& v, TPermutation perm);
        TPermutation Permutation() const { return perm; }
        // bit z-1: a pupil or teacher of the bundle is busy on day t at one
        // of its times when it starts at time z (the plan as it is now)
        quint32 BeschaeftigteAnfaenge(int t) const;
        // The largest summed preferences of a place on day t with a first
        // time z (bit z-1 of anfaenge), the rooms of each exam apart;
        // KeinRaum when every place is blocked.
        qint64 HoechstePraeferenzen(int t, quint32 anfaenge, TPraeferenzSpeicher& praeferenzen) const;
        // No place on day t with those summed preferences at most is worth
        // more, whatever the occupancy.
        qint64 TagSchranke(int t, qint64 praeferenzen) const;
        // The pupils' terms of a place on day t, before the mean over the exams.
        qint64 SchuelerTerm(int t) const { return schuelerTerm(t); }
        // The teachers' per-day count terms on day t, before the mean: the
        // same at every place without collision.
        qint64 ZaehlTerm(int t) const;

    private:
        friend class TKandidatWertung;
        qint64 schuelerTerm(int t) const
        {
            return ((tagBereit >> t) & 1u) ? tagTerm[std::size_t(t)] : findeSchuelerTerm(t);
        }
        qint64 findeSchuelerTerm(int t) const;
        void holeZeilen(TPraeferenzSpeicher* praeferenzen) const;
        void baue();

        const TPPVerbund& verbund;
        const TPPlan& plan;
        mutable std::array<qint64, TagMax + 1> tagTerm{};
        mutable quint32 tagBereit = 0;  // bit t
        // the exams' summed preferences in the run's store they were taken from
        mutable const TPraeferenzSpeicher* zeilenVon = nullptr;
        mutable std::array<TPraeferenzSpeicher::ProPruefung*, 3> zeilen{};
    };

    // praeferenzen: the run's summed preferences, or nullptr; beschaeftigt:
    // a person of the bundle is busy at one of its times (bit z-1 of
    // aufbau.BeschaeftigteAnfaenge(t))
    TKandidatWertung(const Aufbau& a, int at, int az, TPraeferenzSpeicher* apraeferenzen, bool abeschaeftigt)
        : aufbau(a), praeferenzen(apraeferenzen), plan(a.plan), t(at), z(az), n(a.n), pruefungen(a.pruefungen),
          beschaeftigt(abeschaeftigt)
    {
    }

    // A pupil or teacher of the bundle is busy at one of its times: every room collides.
    bool Beschaeftigt() const { return beschaeftigt; }
    // Equals KollisionAnPos of the bundle at (t, z, r, perm).
    bool Kollision(int r);
    // Equals WertungAnAktPos of the bundle placed at (t, z, r, perm).
    qint64 Wertung(int r);
    // The number of rooms 1 .. gr without collision.
    int AnzahlFrei(int gr) { return freiFuer == gr ? anzFrei : findeFrei(gr); }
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
    int findeFrei(int gr);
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
