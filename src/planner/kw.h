#pragma once

#include "planner/kwbasics.h"
#include "planner/kwfehlerbericht.h"
#include "planner/kwlisten.h"
#include "planner/kwoptmonitor.h"
#include "planner/kwrandom.h"
#include "planner/somatrix.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace orvik {

class TKWDataLink;
class TKWSettings;
class TKWVerteiler;

// Another way to run the shared pupil evaluation (the tests' step-by-step
// reference); not owned.
class TKWBewertungsVerfahren {
public:
    virtual ~TKWBewertungsVerfahren() = default;
    virtual void ZaehleKombinationen(TKWSchueler* s) = 0;
    virtual bool SetzeBesteKombination(TKWSchueler* s) = 0;
    virtual std::pair<int, int> VerteileSchueler(TKW& kw, int grenze) = 0;
    virtual int ZaehleUnerfuellbare(TKW& kw) = 0;
};

// Outcome of one optimisation run as the dialog needs it.
struct TKWOptErgebnis {
    bool fehler = false;          // the run ended with an error; the planner was restored
    QString fehlertext;
    bool abgebrochen = false;
    // Cancelled before the run reached a complete state: nothing to offer.
    bool unvollstaendig = false;
    int schueler = 0;             // unsatisfied pupils (served pupils for the quick optimisation)
    int wertung = 0;
};

// The subject overview: one key with its choices.
struct TKWFachUebersEintrag {
    QString schluessel;
    std::vector<TKWKursWahl*> wahlen;
};

// The course planner of the open year group: bars, teachers, courses, pupils
// with their choices, the occupancy grids and the optimisation working set.
class TKW {
public:
    explicit TKW(TKWSettings* settings = nullptr);
    ~TKW();
    TKW(const TKW&) = delete;
    TKW& operator=(const TKW&) = delete;

    TKWGrid<std::vector<TKWLehrer*>> gesLehrer;
    TKWKursliste kursliste{true};
    TKWSchuelerListe schuelerliste{true};
    TKWLeistenListe leistenliste{true};
    TKWLehrerListe lehrerliste{true};
    TKWLeistenListe optleisten{false};
    TKWKursliste optkurse{false};
    TKWSchuelerListe optschueler{false};
    OptModi optModus = omErsteLeiste;

    // Run state of the optimisers.
    int OptBestFreieSchueler = 0;
    bool OptGefunden = false;
    std::vector<TKWSchueler*> soschueler;
    int sopos = 0;
    int soGesamtWertung = 0;
    int soBestAnzSchueler = 0;
    int soBestWertung = 0;
    int dynamKZIteration = 0;
    double dynamKZFuehrEnge = 0;
    QString lastHillClimbOp;

    int Wertung_KursGewichte = 1;
    int Wertung_MinSchueler = 5;
    int Wertung_zuWenigSchueler = 10;
    int Wertung_SchuelerImKurs = -2;
    int Wertung_FreierSchueler = -1000;
    int SO_NormSchrittw = 5;
    int SO_RueckFensterGroesse = 20;

    // Where problems of bulk operations go (the error list); not owned.
    TKWFehlerBericht* fehlerBericht = nullptr;
    // Writes through the year-group data module; not owned, may be null.
    TKWDataLink* datenLink = nullptr;
    // The optimisers' generator. With a fixed seed the runs that seed from
    // the clock take this seed instead, so a run can be repeated exactly.
    TKWRandom zufall;
    std::optional<quint64> festerStartwert;
    // Number of state evaluations since creation (for measurements).
    quint64 anzBewertungen = 0;
    // When set, the shared pupil evaluation runs through it.
    TKWBewertungsVerfahren* bewertungsVerfahren = nullptr;

    // Removing items (each frees the object).
    void RemoveKurs(TKWKurs* k);
    void RemoveLeiste(TKWLeiste* l);
    void RemoveLehrer(TKWLehrer* t);
    void RemoveSchueler(TKWSchueler* s);

    void ClearOpt();
    void ArretierKurse();
    void LoeseKurse();
    void AutomSetPKs(const std::vector<quint8>& zuordnung, int high);
    void AddFehler(const QStringList& zeile);

    // Working set and list operations.
    void BackupOptListen(std::vector<TKWLeiste*>& l1, std::vector<TKWLeiste*>& l2,
                         std::vector<TKWKurs*>& w) const;
    void RestoreOptListen(const std::vector<TKWLeiste*>& l1, const std::vector<TKWLeiste*>& l2,
                          const std::vector<TKWKurs*>& w);
    void OptKurseFreisetzen(int nummer);
    void OptWahlenFreisetzen();
    void AddOptPassendeKurse(int ojs);
    void AddOptPassendeWahlen(int ojs);
    void UebertrageKursverteilung();
    void TakeAsAnf();
    void PutOnAnf();
    void DeleteAnfLeiste(const TKWLeiste* l);
    void DeleteAnfKurs(const TKWKurs* k);
    bool CanDeleteKurs(const TKWKurs* k) const;
    void fillWahlenInFach(const QString& fach, const QString& kennz, KursArten ka, KursTypenSet tf,
                          PKennungenSet ps, TSchwerpunktSet ss, int sem, bool elfer,
                          std::vector<TKWKursWahl*>& list) const;
    std::vector<TKWFachUebersEintrag> FillFachUebersList(KursTypenSet tf, PKennungenSet ps,
                                                         TSchwerpunktSet ss, int sem, bool elfer,
                                                         const QString& nurKlasse) const;
    void CalcKursstaerken(double& lk12, double& lk13, double& gk12, double& gk13, double& ePh) const;
    static QString FachSchluessel(const TKWKursWahl* w);

    // Shared evaluation.
    static OptModi OJ2OM(int ojs);
    void PreparePass13Leisten();
    bool FillPMKurse(TKWSchueler* s);
    void ZaehleKombinationen(TKWSchueler* s, int limit = -1);
    bool SetzeBesteKombination(TKWSchueler* s);
    std::pair<int, int> VerteileSchueler(int grenze);
    int ZaehleUnerfuellbare();
    int SchuelerWertung(TKWSchueler* s);
    void MerkeBesteLoesung();
    void SetzeBesteLoesung();

    // Optimisers. Each runs to its end, to the monitor's cancel flag, or to an
    // error; after an error the working set is back on the best state saved
    // in the run or, without one, on the state before the run.
    TKWOptErgebnis Opt(OptModi om, TKWOptMonitor& mon);
    TKWOptErgebnis SOpt(OptModi om, TKWOptMonitor& mon);
    TKWOptErgebnis HillClimbingOpt(OptModi om, TKWOptMonitor& mon);
    TKWOptErgebnis KursGreedy(OptModi om, TKWOptMonitor& mon);
    void EindeutigeZuordnung();
    TKWOptErgebnis EinfacheSchuelerVerteilung(TKWOptMonitor& mon);
    TKWOptErgebnis DetailedKursZuteilung(TKWOptMonitor& mon);
    TKWOptErgebnis DynamischeKurszuteilung(TKWOptMonitor& mon);

    // Progress of the quick optimisation, read by its window.
    void SOGetInfo(int& akts, int& anzs, int& gess, int& wert, int& auslassS, QString& name) const;

    // Pupils whose combinations were counted anew, and counts taken over
    // from an earlier evaluation or from a pupil with the same candidates.
    quint64 anzGezaehlt() const;
    quint64 anzUebernommen() const;
    // Counts of a pupil's combinations that stopped at their bound.
    quint64 anzBegrenzt() const;

private:
    friend class TKWVerteiler;
    template <typename Worker>
    TKWOptErgebnis Lauf(TKWOptMonitor& mon, bool mitModus, OptModi om, Worker worker, bool abbrechbar = true);
    void Pending();
    void MeldeBeste(int schueler, int wertung);
    // Tells the monitor once per run when a count stopped at its bound.
    void MeldeBegrenzung();
    bool Abgebrochen() const { return m_mon && m_mon->abgebrochen(); }
    void Randomize();
    void SortiereNachMoegl();

    // Exhaustive distribution.
    void OptVariiere(int i0, int tiefe, int k, int n, int& best);
    void OptBewerte(int& best);
    // Quick optimisation.
    void SOSchritt(TKWSchueler* p);
    void SOOptionalePlatzierung(TKWSchueler* p, int x0, int b, int c, int d);
    void SONeueKurse(TKWSchueler* p, int i, int c);
    void SOBewerte(TKWSchueler* p);
    void SOBewerteRek(TKWSchueler* p, std::size_t j, int summe, int& best);
    void SORueckgaengig(TKWSchueler* q);
    bool SORueckFensterUnveraendert(const TKWSchueler* p) const;
    // Neighbourhood search.
    bool HillVersuche(std::pair<int, int>& beste);
    // Initial distribution.
    struct GreedyWahl {
        TKWLeiste* leiste = nullptr;
        int unerfuellbar = 0;
        double wert = 0;
    };
    int GreedySchluesselAufbauen();
    // ZaehleUnerfuellbare without keeping counts (none follows it here).
    int GreedyUnerfuellbare();
    bool GreedyBesteLeiste(TKWKurs* k, TKWOptMonitor& mon, TKWKurs*& probe, GreedyWahl& wahl);
    void GreedyKursSetzen(TKWKurs* k, const GreedyWahl& wahl, TKWOptMonitor& mon);
    TKWKurs* GreedyNaechsterKurs();
    void GreedyGewichte(TKWSchueler* p);
    double GreedyZaehle(TKWSchueler* p, std::size_t j, double w);
    int GreedyErfasse(TKWSchueler* p, std::size_t j);
    std::pair<int, double> GreedyErwartung();
    double GreedySchuelerWert(TKWSchueler* p);

    // ZaehleKombinationen of each pupil and SetzeBesteKombination of one,
    // without the moeglKurse lists unless the reference is set.
    void ZaehleAlle(const std::vector<TKWSchueler*>& liste);
    bool SetzeBeste(TKWSchueler* s);
    void KombinationenRek(TKWSchueler* s, std::size_t j, int limit);
    bool ErfuellbarRek(TKWSchueler* s, std::size_t j);

    TKWSettings* m_settings;
    TKWOptMonitor* m_mon = nullptr;
    bool m_besteGemerkt = false;
    bool m_abbrechbar = false;
    int m_besteU = 0;
    int m_besteW = 0;
    unsigned m_pumpZaehler = 0;
    quint64 m_begrenztBeiStart = 0;
    bool m_begrenzungGemeldet = false;
    QElapsedTimer m_pumpUhr;
    // Subject keys of the initial distribution: key, total, placed.
    struct GreedySchluessel {
        QString schluessel;
        int gesamt = 0;
        int gesetzt = 0;
    };
    std::vector<GreedySchluessel> m_greedySchluessel;
    TSOMatrix m_soMatrix;
    std::unique_ptr<TKWVerteiler> m_verteiler;
    TKWVerteiler& Verteiler();
};

} // namespace orvik
