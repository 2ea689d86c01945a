#pragma once

#include "exams/pplehrer.h"
#include "exams/pppgr.h"
#include "exams/pppruefung.h"
#include "exams/pptypes.h"
#include "exams/ppschueler.h"
#include "exams/ppverbund.h"
#include "exams/tagzeitraumtabelle.h"
#include "platform/util/freelist.h"

#include <QList>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace orvik {

class TFehlerSammler;
using TFehlerListe = TFehlerSammler;
class TPPGrunddaten;
class TSetzFortschritt;
class TVerdraengtSpeicher;

// Program-wide defaults of the weights and the search depth.
struct TPPStandardWertungen {
    static constexpr qint32 PlanPositionBeguenstigung = 400;
    static constexpr qint32 SchuelerBeguenstigung = 400;
    static constexpr qint32 LehrerBeguenstigung = 400;
    static constexpr qint32 SchuelerPruefungAmGleichenTag = -1000;
    static constexpr qint32 SchuelerPruefungsEntfernung = 40;
    static constexpr qint32 LehrerRaumWechsel = -100;
    static constexpr qint32 LehrerMehrPruefungenHintereinander = -300;
    static constexpr qint32 LehrerMehrPruefungenAmTag = -500;
    static constexpr qint32 LehrerPruefungenHintereinander = 50;
    static constexpr qint32 UmsetzungsTiefe = -100;
    static constexpr qint32 LehrerAnzPruefungenHintereinander = 3;
    static constexpr qint32 LehrerAnzPruefungenAmTag = 4;
    static constexpr quint8 BackTrackTiefe = 2;
};

// The in-memory oral-exam plan: persons, exams, bundles and the grid of
// days, times and rooms with the bundles placed on it.
class TPPlan
{
public:
    TPPlan();
    TPPlan(const TPPlan&) = delete;
    TPPlan& operator=(const TPPlan&) = delete;
    ~TPPlan();

    // Reads teachers, pupils, exams, exam groups and multiple exams into this
    // fresh plan; errors end the reading and propagate.
    void LeseGrunddaten(TPPGrunddaten& daten);

    TPPLehrer* SucheLehrer(const QString& akuerzel) const;
    TPPSchueler* SucheSchueler(const QString& aschuelernr) const;
    TPPPGR* SuchePGR(const QString& akuerzel) const;
    TPPPruefung* SuchePruefung(const QString& aschuelernr, const QString& apgr) const;
    TPPVerbund* SucheVerbund(const TPPPruefung* apruefung) const;

    TPPVerbund* VerbundAnPos(int t, int z, int r) const { return verbindungen[ZellenIndex(t, z, r)]; }
    TPPPruefung* PruefungAnPos(int t, int z, int r) const { return pruefungen[ZellenIndex(t, z, r)]; }
    // bit r-1: a bundle occupies (t, z, r)
    quint32 BelegteRaeume(int t, int z) const { return belegteRaeume[TagZeitIndex(t, z)]; }
    void SetzeVerbundInZelle(TPPVerbund* verbund, int t, int z, int r);
    void LoescheVerbundInZelle(int t, int z, int r);
    void SetzePruefungInZelle(TPPPruefung* pruefung, int t, int z, int r) { pruefungen[ZellenIndex(t, z, r)] = pruefung; }
    void LoeschePruefungInZelle(int t, int z, int r) { pruefungen[ZellenIndex(t, z, r)] = nullptr; }

    qint32 GetBeguenstigung(int t, int z, int r) const { return Fbeguenstigung[ZellenIndex(t, z, r)]; }
    void SetBeguenstigung(int t, int z, int r, qint32 nbeguenstigung);
    bool IstGesperrt(int t, int z, int r) const { return Fbeguenstigung[ZellenIndex(t, z, r)] == Gesperrt; }
    // Place term of the value of an exam at (t, z, r).
    qint64 WertungAnPos(int t, int z, int r) const
    {
        return GewichteteBeguenstigung(GetBeguenstigung(t, z, r), Wertung_PlanPositionBeguenstigung);
    }

    bool PauseDavor(int t, int z) const { return (pausenMaske[t - 1] >> (z - 1)) & 1u; }
    void AddPause(int t, int z);
    void DeletePause(int t, int z);
    // The pauses of day t as sorted decimal texts of times.
    const QStringList& pausen(int t) const { return Fpausen[t - 1]; }
    // Bit z-1 set: a pause lies before time z of day t.
    quint32 PausenMaske(int t) const { return pausenMaske[t - 1]; }

    bool GueltigTZR(int t, int z, int r) const
    {
        return t <= genutztetage && z <= genutztezeiten && r <= genutzteraeume;
    }
    bool ZeitRaumAnAllenTagenGesperrt(int z, int r) const;
    // New used size; raises, and changes nothing, when it would block a placed bundle.
    void NeueGrenzen(int ngenutztetage, int ngenutztezeiten, int ngenutzteraeume);
    void AlleBeguenstigungenLoeschen();

    bool ExistierenNichtGesetztePruefungen() const { return !Fnichtgesetzte.isEmpty(); }
    // The bundles that are not placed.
    const QList<TPPVerbund*>& nichtgesetzte() const { return Fnichtgesetzte; }
    // Adds a new bundle to verbindungenliste and to the unplaced list.
    void NeuerVerbund(TPPVerbund* verbund);

    // Sorts the list hardest first and places its bundles one by one.
    void AutomatischesSetzen(QList<TPPVerbund*>& verbindungen, TFehlerListe* fehler,
                             TSetzFortschritt* fortschritt = nullptr);
    void FuehreAutomatischesSetzenAus(const QList<TPPVerbund*>& liste, TFehlerListe* fehler,
                                      TSetzFortschritt* fortschritt);
    void SetzeAufAltePositionen(TFehlerListe* fehler);

    // Lets pending window messages run (once per permutation of a search).
    void Ereignisse() const;
    // Bundle valuations since the plan was made (a measure of search work).
    quint64 AnzahlWertungen() const { return anzahlWertungen; }

    // The weights of placement, in the order of the settings file.
    qint32 Wertung_PlanPositionBeguenstigung = TPPStandardWertungen::PlanPositionBeguenstigung;
    qint32 Wertung_SchuelerBeguenstigung = TPPStandardWertungen::SchuelerBeguenstigung;
    qint32 Wertung_LehrerBeguenstigung = TPPStandardWertungen::LehrerBeguenstigung;
    qint32 Wertung_SchuelerPruefungAmGleichenTag = TPPStandardWertungen::SchuelerPruefungAmGleichenTag;
    qint32 Wertung_SchuelerPruefungsEntfernung = TPPStandardWertungen::SchuelerPruefungsEntfernung;
    qint32 Wertung_LehrerRaumWechsel = TPPStandardWertungen::LehrerRaumWechsel;
    qint32 Wertung_LehrerMehrPruefungenHintereinander = TPPStandardWertungen::LehrerMehrPruefungenHintereinander;
    qint32 Wertung_LehrerMehrPruefungenAmTag = TPPStandardWertungen::LehrerMehrPruefungenAmTag;
    qint32 Wertung_LehrerPruefungenHintereinander = TPPStandardWertungen::LehrerPruefungenHintereinander;
    qint32 Wertung_UmsetzungsTiefe = TPPStandardWertungen::UmsetzungsTiefe;
    qint32 Wertung_LehrerAnzPruefungenHintereinander = TPPStandardWertungen::LehrerAnzPruefungenHintereinander;
    qint32 Wertung_LehrerAnzPruefungenAmTag = TPPStandardWertungen::LehrerAnzPruefungenAmTag;
    void SetzeStandardWertungen();
    TLehrerZeitGewichte LehrerZeitGewichte() const
    {
        return {Wertung_LehrerAnzPruefungenHintereinander, Wertung_LehrerMehrPruefungenHintereinander,
                Wertung_LehrerPruefungenHintereinander, Wertung_LehrerAnzPruefungenAmTag,
                Wertung_LehrerMehrPruefungenAmTag};
    }

    // Owning lists, in the order the objects were created. Declared in
    // reverse order of destruction.
    TFreeList<TPPLehrer> lehrerliste;
    TFreeList<TPPPGR> pgrliste;
    TFreeList<TPPSchueler> schuelerliste;
    TFreeList<TPPPruefung> pruefungenliste;
    TFreeList<TPPVerbund> verbindungenliste;

    quint8 BackTrackTiefe = TPPStandardWertungen::BackTrackTiefe;  // 1..5
    bool ForceZugelassen = false;
    quint8 refZeitenTag = 1;
    // The used size; changed only through NeueGrenzen.
    quint8 genutztetage = 1;
    quint8 genutztezeiten = 1;
    quint8 genutzteraeume = 1;

private:
    friend class TPPVerbund;
    friend class TVerdraengtSuche;

    QList<TPPVerbund*> Fnichtgesetzte;

public:
    TTagZeitRaumTabelle TagZeitRaumTabelle;

private:
    std::vector<TPPVerbund*> verbindungen;
    std::array<quint32, TagMax * ZeitMax> belegteRaeume{};  // kept with verbindungen
    std::vector<TPPPruefung*> pruefungen;
    std::vector<qint32> Fbeguenstigung;
    std::array<QStringList, TagMax> Fpausen;
    std::array<quint32, TagMax> pausenMaske{};
    TSetzFortschritt* fortschritt = nullptr;
    mutable quint64 anzahlWertungen = 0;
    std::array<quint64, TagMax> tagStand{};  // real changes per day
    quint64 suchNummer = 0;                  // searches begun (TSuchkontext::nummer)
    // kept by searches while FuehreAutomatischesSetzenAus runs
    std::unique_ptr<TVerdraengtSpeicher> laufSpeicher;
};

} // namespace orvik
