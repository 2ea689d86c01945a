#pragma once

#include "rules/kursliste.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace orvik {

class TCheckKurs;
class TCheckSchueler;
class TFachList;
class TValenz;

// The obligation searches on a relaxed course set, for the valence search:
// a course whose valence is still open stands there once per valence (a
// stand-in course for each), a course with its valence fixed once. Every
// course list a combination of the open valences can give is part of it.
//
// A search of the relaxed set may find any course set the search rules
// admit (one course per required half-year, a mark 0 needing a course in
// the next half-year, the limit of competence courses, polyvalent courses
// at most as many as the weight of some chosen course), in any order, or
// report nothing: so it can do whatever the real search does on any of
// those course lists. Without marks (`MitMarken` false) it finds whenever
// it can. With marks the check runs again and again, each run taking other
// choices (a walk over the choices of the searches in call order), until
// one passes or none is left; of the choices only the course sets whose
// courses are not a superset of another choice's are kept, since marking
// fewer courses never takes a later search's choice away.
class TLockereBelegung
{
public:
    TLockereBelegung();
    ~TLockereBelegung();
    TLockereBelegung(const TLockereBelegung&) = delete;
    TLockereBelegung& operator=(const TLockereBelegung&) = delete;

    // Stand-ins for the courses of the pupil, made again when its course
    // list changed. False when two valences of one subject (compared
    // without case) differ in its spelling, category or task field: then the
    // grouping by subject of the relaxed set could differ from a real one.
    bool Vorbereiten(TCheckSchueler& s);
    // forgets the stand-ins and the witness
    void Vergessen();
    // Fills Kurse(): the courses before frei with their valence in use, the
    // others with each of their valences, all as the course lists take them.
    void Aufbauen(int frei);
    TKursListe& Kurse() { return m_kurse; }

    // the valences in use before frei still give every course the last run
    // that passed chose (that run passes again)
    bool ZeugeGilt(int frei) const;

    bool MitMarken() const { return m_mitMarken; }
    // starts the walk over the choices (first run)
    void StarteWalk(bool mitMarken);
    // before each run
    void NeuerLauf();
    // after a failed run: the next choices; false when none are left
    bool NaechsteWahl();
    // after a passed run: keeps its choices as the witness
    void MerkeZeugen();
    // some search had more course sets than it looked at: an exhausted walk proves nothing
    bool Unvollstaendig() const { return m_unvollstaendig; }

    // One search over the subjects gruppen of faecher in the half-years
    // given; markieren: found courses are marked used (with marks only).
    bool Suche(const TFachList& faecher, const std::vector<int>& gruppen, std::initializer_list<int> halbjahre,
               int limit, bool nurLK, bool markieren);

private:
    struct Wahl
    {
        std::vector<int> kurse;            // positions in the pupil's course list, ascending
        std::vector<TCheckKurs*> vertreter; // the stand-ins chosen
    };
    void SucheHalbjahr(int h, int uebertrag, std::size_t ab, int gewaehltHier);
    void NimmAuf();
    void Markiere(const Wahl& w);

    TCheckSchueler* m_schueler = nullptr;
    std::vector<const TCheckKurs*> m_fuer;
    // stand-ins per course: one per valence, then one for the valence in use
    std::vector<std::vector<std::unique_ptr<TCheckKurs>>> m_vertreter;
    TKursListe m_kurse;
    bool m_gruppierbar = true;

    bool m_mitMarken = false;
    bool m_unvollstaendig = false;
    std::vector<int> m_wahl;   // choice per search call of the walk
    std::vector<int> m_anzahl; // choices per search call of the current run
    std::size_t m_position = 0;
    std::vector<std::pair<int, const TValenz*>> m_laufZeuge, m_zeuge;
    bool m_hatZeugen = false;

    // state of one search
    std::vector<Wahl> m_optionen;
    std::vector<std::vector<TCheckKurs*>> m_proHalbjahr;
    std::vector<TCheckKurs*> m_gewaehlt;
    std::vector<int> m_bedarf;
    int m_limit = 0;
    int m_gefunden = 0;
    bool m_abbrechen = false;
};

} // namespace orvik
