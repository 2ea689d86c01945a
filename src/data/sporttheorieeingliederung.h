#pragma once

#include <QString>

namespace orvik {

class TAbiQuery;
class TDM;
class TFehlerSammler;

// Merges, for one half-year of the qualification phase, the mark of each
// sport-theory course with the mark of the pupil's practical course of the
// same subject; the result replaces the practical course's mark. Writes
// through the year-group module's pupil and course tables in one unit of
// work with the direct check off.
class TSportTheorieEingliederung {
public:
    explicit TSportTheorieEingliederung(TDM& dm);
    ~TSportTheorieEingliederung();

    // The pairs of a half-year (parameter Sem): theory marks TLeistung1..4,
    // practical marks PLeistung1..4, the practical row's SchuelerNr and ID,
    // and the pupil's VOGO and names.
    TAbiQuery* Abfrage() const { return m_abfrage; }

    // Merges half-year sem (1..4; another merges nothing). With nurImFilter
    // only pupils of the active filter. A pair with a missing mark stays as
    // it is and goes into `bericht`. A failing row undoes the whole merge and
    // raises "Fehler beim Eingliedern der Note für Sporttheorie von Schüler
    // %s. %s". Returns the number of practical rows written.
    int Eingliedern(int sem, bool nurImFilter, TFehlerSammler& bericht);

    // The common mark: under 2002 the sum halved with the remainder
    // dropped, later the half of the sum rounded half up.
    static int GemeinsameNote(int theorie, int praxis, bool vogo2002);

private:
    int zeilenSchreiben(int sem, bool nurImFilter, TFehlerSammler& bericht);

    TDM& m_dm;
    TAbiQuery* m_abfrage;
};

} // namespace orvik
