#pragma once

#include "exams/pptypes.h"

#include <QList>

#include <cstdint>
#include <memory>

namespace orvik {

class TPPlan;
class TPPVerbund;
class TFehlerSammler;
using TFehlerListe = TFehlerSammler;
class TPPLehrer;
class TPPSchueler;

// Automatic placement written down step by step as described, placing and
// removing every candidate to value it, with every busy test scanning the
// rooms of the exam grid: slow, for tests and the benchmark only. It
// changes the plan through BelegePosition and RaeumePosition alone.
class TReferenzSetzen
{
public:
    // How a busy test finds the pupil's or teacher's exams at a time.
    enum class Abfrage {
        Raeume,  // scanning the rooms of the exam grid
        Gitter,  // the busy grids of pupils and teachers: the same answers, fast enough for the largest plan
    };
    explicit TReferenzSetzen(TPPlan& aplan, Abfrage aabfrage = Abfrage::Raeume)
        : plan(aplan), abfrage(aabfrage)
    {
    }

    void AutomatischesSetzen(QList<TPPVerbund*>& verbindungen, TFehlerListe* fehler);
    qint64 WertungAnAktPos(const TPPVerbund* v);
    std::uint64_t AnzahlWertungen() const { return wertungen; }

private:
    struct Folge;

    bool SchuelerBeschaeftigt(const TPPSchueler* schueler, int t, int z) const;
    int RaumAnZeit(const TPPLehrer* lehrer, int t, int z) const;
    qint64 LehrerWertung(const TPPLehrer* lehrer, int t, int z, int r) const;
    qint64 PruefungsWertung(const TPPVerbund* v, int nr, int t, int z, int r) const;
    bool PositionPrinzipiellMoeglich(const TPPVerbund* v, int t, int z) const;
    bool KollisionAnPos(const TPPVerbund* v, TSetzungsPos pos) const;
    void Setze(TPPVerbund* v, TSetzungsPos pos);
    void Entferne(TPPVerbund* v);
    void SetzeFolge(Folge& f);
    void SetzeAnPositionVorher(Folge& f);
    void EntferneAlle(Folge& f);
    void StelleWiederHer(Folge& f);
    void Suche(TPPVerbund* v, int akttiefe, bool& gefunden, qint64& beste, std::unique_ptr<Folge>& folge);
    void VersucheUmsetzung(TPPVerbund* v, TSetzungsPos pos, int raum, int akttiefe, bool& gefunden,
                           qint64& beste, std::unique_ptr<Folge>& folge);
    void SetzeVerbund(TPPVerbund* v);

    TPPlan& plan;
    Abfrage abfrage;
    std::uint64_t wertungen = 0;
};

} // namespace orvik
