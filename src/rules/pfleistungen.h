#pragma once

#include "domain/abitypes.h"
#include "rules/objektvorrat.h"

#include <QDateTime>
#include <QString>

namespace orvik {

class TCheckKurs;
class TCheckSchueler;

// Result of one exam subject in one attempt.
struct TPFLOptErg
{
    TCheckKurs* semester4kurs = nullptr; // the half-year-4 course of the exam block
    double semdurchschnitt = 0.0;
    int mehrfach = 0;                     // weighted exam points
};

// One exam subject of the pupil (13 per pupil, by PKennungen).
class TPFLeistungen
{
public:
    explicit TPFLeistungen(TCheckSchueler* nschueler) : schueler(nschueler) {}
    static void* operator new(std::size_t n) { return TObjektVorrat<TPFLeistungen>::nimm(n); }
    static void operator delete(void* p, std::size_t n) noexcept { TObjektVorrat<TPFLeistungen>::gib(p, n); }

    void SaveAsBest() { bestErg = erg; }
    void SetOnBest() { erg = bestErg; }
    void Assign(const TPFLeistungen&) {}

    TPFLOptErg bestErg;
    TCheckSchueler* schueler;
    QString fach; // empty: no exam subject under this code
    FachKategorien kategorie = fkDeutsch;
    QString aufgabenfeld;
    bool pfWaehlbar = false;
    bool lfWaehlbar = false;
    TPFLOptErg erg;
    int klausur = 0;
    bool KlausurNull = true;
    int mdl = 0;
    bool mdlNull = true;
    mdlPruefungsArten mdlPruefung = mpaKeine;
    QDateTime termin;
    bool terminNull = true;
};

} // namespace orvik
