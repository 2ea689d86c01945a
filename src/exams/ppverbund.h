#pragma once

#include "exams/kandidatwertung.h"
#include "exams/pptypes.h"
#include "exams/verdraengtspeicher.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <span>

namespace orvik {

class TPPlan;
class TPPPruefung;
class TPPPGR;
class TPPLehrer;
class TSetzungsFolge;
class TFehlerSammler;
using TFehlerListe = TFehlerSammler;
class TSuchkontext;
class TPraeferenzSpeicher;
class TRaumVerdraengungen;

// A bundle of one to three exams placed together in one room on
// consecutive times.
class TPPVerbund
{
public:
    TPPVerbund(const TPPVerbund&) = delete;
    TPPVerbund& operator=(const TPPVerbund&) = delete;
    virtual ~TPPVerbund() = default;

    // altepos from the exams' stored slots; raises on contradicting slots.
    virtual void ErmittleAltePosition() = 0;
    virtual int Mehrfach() const = 0;
    // The nr-th exam (1-based) in the order the bundle was built.
    virtual TPPPruefung* pruefung(int nr) const = 0;
    // The exam at the nr-th time under perm.
    virtual TPPPruefung* PruefungUnterPerm(int nr, TPermutation perm) const;
    virtual int SetzungsSchwierigkeit() const;
    // Best placement sequence for this unplaced bundle; the plan is unchanged on return.
    virtual void SucheBesteSetzungsFolge(quint8 akttiefe, bool& platzgefunden, qint64& bestewertung,
                                         std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge);
    // The permutations of the class in search order.
    virtual std::span<const TPermutation> Permutationen() const = 0;

    bool EnthaeltPruefung(const TPPPruefung* apruefung) const;
    bool EnthaeltSchuelerNr(const QString& schuelernr) const;
    TPPPGR* pgr() const;
    bool IstGesetzt() const { return aktpos.IstGesetzt(); }
    bool AltIstGesetzt() const { return altepos.IstGesetzt(); }

    bool PositionPrinzipiellMoeglich(int t, int z) const;
    bool KollisionAnPos(TSetzungsPos pos) const;
    bool Entfernbar() const { return !arretiert; }

    // Placing and removing without any test.
    void BelegePosition(TSetzungsPos pos);
    void RaeumePosition();
    // Placing with the tests; a failure leaves the bundle where it was.
    void Setze(TSetzungsPos setzungspos);
    void Entferne();

    qint64 WertungAnAktPos() const;
    // No place of this unplaced bundle is worth more, whatever the rest of
    // the occupancy, while its pupils' other exams stay where they are:
    // during a placement run (its summed preferences); KeinRaum when it has
    // no place, the largest value outside a run.
    qint64 PlatzSchranke() const;
    void GetInfoStr(QString& anr, QString& aname, QString& apgr, QString& atermin, QString& araum,
                    QString& abewertung, QString& apruefer, QString& aproto, QString& afpl) const;

    // Restores the stored position; failures become rows of the error list.
    void SetzeAufAltePosition(TFehlerListe* fehler);
    // Places the bundle at its best position or raises.
    void AutomatischesSetzen();
    void VersucheUmsetzung(TSetzungsPos pos, quint8 raum, quint8 akttiefe, bool& platzgefunden,
                           qint64& bestewertung, std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge);
    static void ErsetzeSetzungsFolge(std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge,
                                     std::unique_ptr<TSetzungsFolge> neu);

    TPPlan* plan;
    TSetzungsPos altepos;
    TSetzungsPos aktpos;
    bool arretiert = false;

protected:
    TPPVerbund(TPPlan* aplan, std::initializer_list<TPPPruefung*> apruefungen);

    // The displacement candidates at (t, z) when no room there is free.
    virtual void VersucheUmsetzungen(int t, int z, TPermutation perm, quint8 akttiefe,
                                     bool& platzgefunden, qint64& bestewertung,
                                     std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge,
                                     TSuchkontext* kontext);
    // gemeinsam: what the searcher's rooms at (pos.t, pos.z) share, or
    // nullptr; with it, pos does not collide once the bundle of raum is out
    void VersucheUmsetzung(TSetzungsPos pos, quint8 raum, quint8 akttiefe, bool& platzgefunden,
                           qint64& bestewertung, std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge,
                           TSuchkontext* kontext, TRaumVerdraengungen* gemeinsam = nullptr);
    // Lock flags of all exams agree, else raises.
    void PruefeArretierung() const;
    [[noreturn]] void KeinePruefung() const;

    std::array<TPPPruefung*, 3> FPruefungen{};
    int anzahl = 0;  // Mehrfach, for the inner loops

private:
    friend class TPPlan;
    friend class TFreiePlatzSuche;
    friend class TSetzungsFolge;
    friend class TVerdraengtSuche;
    friend class TSuchkontext;
    friend class TKandidatWertung;

    TPPPruefung* unterPerm(int nr, TPermutation perm) const
    {
        return FPruefungen[detail::PermZiffern[perm][nr - 1] - 1];
    }
    // bit z-1: PositionPrinzipiellMoeglich(t, z)
    quint32 moeglicheAnfaenge(int t) const;
    bool gueltigePos(TSetzungsPos pos) const;
    // KollisionAnPos(pos) once the bundles in room raum at pos's times are
    // out of the plan, read without removing them.
    bool kollisionOhneRaum(TSetzungsPos pos, int raum) const;
    // The search places and removes without touching the unplaced list.
    void belege(TSetzungsPos pos, bool liste);
    void raeume(bool liste);
    void setze(TSetzungsPos pos, bool liste);
    void entferne(bool liste);

    // Best place of this bundle on day t under perm with a first time in
    // zVon .. zBis, in the plan as it is, without displacement; updates the
    // three results like the search.
    void sucheTag(const TKandidatWertung::Aufbau& aufbau, int t, int zVon, int zBis, bool& gefunden, qint64& beste,
                  TSetzungsPos& bestpos, std::optional<qint64> schwelle = std::nullopt);
    // Counts a real change of day pos.t and notes it for the running placement.
    void merkeAenderung(TSetzungsPos pos, bool dazu);
    bool teiltSchueler(const TPPVerbund* anderer) const
    {
        if (masken() && anderer->masken() && !(schuelerMaske & anderer->schuelerMaske))
            return false;
        return teiltSchuelerEinzeln(anderer);
    }
    bool teiltLehrer(const TPPVerbund* anderer) const
    {
        if (masken() && anderer->masken() && !(lehrerMaske & anderer->lehrerMaske))
            return false;
        return teiltLehrerEinzeln(anderer);
    }
    bool hatLehrer(const TPPLehrer* l) const
    {
        if (masken() && !(lehrerMaske & PersonenBit(l)))
            return false;
        return hatLehrerEinzeln(l);
    }
    // the same, person by person
    bool teiltSchuelerEinzeln(const TPPVerbund* anderer) const;
    bool teiltLehrerEinzeln(const TPPVerbund* anderer) const;
    bool hatLehrerEinzeln(const TPPLehrer* l) const;

    // the summed preferences of the running placement, or nullptr
    TPraeferenzSpeicher* laufPraeferenzen() const;
    // The places at (t, z) under perm without collision, rooms ascending,
    // valued without placing the bundle; none valued when no place can be
    // worth more than schwelle; with nurBester only the first place of the
    // highest value, when it is worth more than schwelle. No person of the
    // bundle may be busy at its times there (BeschaeftigteAnfaenge).
    struct Plaetze {
        std::array<quint8, RaumMax> raum;
        std::array<qint64, RaumMax> wert;
        int anzahl = 0;  // valued
        int frei = 0;    // without collision
        int t = 0, z = 0;
        TPermutation perm = KeinePermutation;
        TSetzungsPos Pos(int k) const { return TSetzungsPos::Von(t, z, raum[std::size_t(k)], perm); }
    };
    void freiePlaetze(const TKandidatWertung::Aufbau& aufbau, int t, int z, TPermutation perm,
                      Plaetze& plaetze, std::optional<qint64> schwelle = std::nullopt,
                      bool nurBester = false) const;

    bool imNichtGesetzte = false;

    // A bit per teacher and per pupil of the bundle's exams (several may
    // share one): no common bit, no common person. Used during a placement
    // run only and found once in it (the plan clears them at its start and
    // end).
    bool masken() const { return maskenBereit || bereiteMasken(); }
    // false outside a placement run
    bool bereiteMasken() const;
    static quint64 PersonenBit(const void* p)
    {
        // the address's upper bits mixed into six
        return quint64(1) << ((quint64(reinterpret_cast<quintptr>(p)) * 0x9E3779B97F4A7C15ull) >> 58);
    }
    mutable bool maskenBereit = false;
    // During a placement run: what a valuation setup under a permutation
    // finds from the bundle alone, kept from its first one (the plan clears
    // them at the run's start and end).
    std::unique_ptr<TKandidatWertung::AufbauDaten>* aufbauVorlage(TPermutation perm) const;
    mutable std::array<std::unique_ptr<TKandidatWertung::AufbauDaten>, Perm321 + 1> aufbauVorlagen;
    mutable quint64 lehrerMaske = 0;
    mutable quint64 schuelerMaske = 0;

    // TSuchkontext::AlterWert for the search numbered alterWertSuche
    mutable quint64 alterWertSuche = 0;
    mutable qint64 alterWert = 0;
};

} // namespace orvik
