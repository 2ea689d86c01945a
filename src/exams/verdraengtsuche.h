#pragma once

#include "exams/kandidatwertung.h"
#include "exams/pptypes.h"
#include "exams/suchkontext.h"
#include "exams/verdraengtspeicher.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace orvik {

class TPPlan;
class TPPVerbund;
class TSetzungsFolge;

// The search at the last depth for a single bundle displaced by a searcher:
// the days the searcher does not touch come from the search's context, its
// own day is searched only for places that could make the candidate the
// best, and a bound of all its places often makes the search unneeded.
class TVerdraengtSuche
{
public:
    // verbund is out of the plan, verdraenger placed at pos
    TVerdraengtSuche(TPPVerbund& verbund, TSuchkontext& kontext, TPPVerbund& verdraenger, TSetzungsPos pos);

    // The best place of the bundle as a sequence of depth 1; places worth at
    // most schwelle need not be found. The plan is as before on return.
    void Suche(std::optional<qint64> schwelle, bool& gefunden, qint64& beste,
               std::unique_ptr<TSetzungsFolge>& folge);

    // No place of the bundle is worth more: the kept days that are up to
    // date, the others (and pos.t) at their bound whatever the occupancy.
    // Needs the run's summed preferences; the searcher need not be placed.
    qint64 Schranke();

    // Day t of v (out of the plan) searched in full under aufbau's
    // permutation, keeping the best places and the bounds per first time
    // in e (not its change count).
    static void TagBeste(const TPPVerbund& v, const TKandidatWertung::Aufbau& aufbau, int t,
                         TVerdraengtSpeicher::Eintrag& e);
    // TagBeste for the plan as it is now: e holds until the day or v's pupils change.
    static void NeuerEintrag(const TPPVerbund& v, const TKandidatWertung::Aufbau& aufbau, int t,
                             TVerdraengtSpeicher::Eintrag& e);
    // What placing a bundle can add to the time and room-change terms of
    // one teacher of one exam: a longer run, one more exam that day, and
    // an exam at each neighbouring time.
    static qint64 LehrerZuwachs(const TPPlan& plan);
    // The first and last time of places of v whose shared teachers' run or
    // room change terms can change when s is placed at pos (v and s out of
    // the plan, or s at pos).
    static std::pair<int, int> NahBereich(const TPPVerbund& v, const TPPVerbund& s, TSetzungsPos pos);
    // No place of a bundle of n times on e's day is worth more once a
    // searcher of ns times sharing no pupil with it is placed at pos on that
    // day (e found without the searcher, zeitGrenze only); stellen:
    // GeteilteStellen under e's permutation; nahBereich: NahBereich;
    // geteilt: GeteilteLehrer; zuwachs: LehrerZuwachs.
    static qint64 MitVerdraenger(const TVerdraengtSpeicher::Eintrag& e, int n, TSetzungsPos pos, int ns,
                                 quint32 stellen, std::pair<int, int> nahBereich, int geteilt, const TPPlan& plan,
                                 qint64 zuwachs);
    // Brings e (v out of the plan, found under aufbau's permutation, before
    // some of the day's changes or of v's pupils') up to the plan as it is:
    // the places away from the changed times of shared teachers shift by the
    // terms all places share, the others are valued again. False when e
    // must be searched again (e is then of no use).
    static bool FuehreTagNach(const TPPVerbund& v, const TKandidatWertung::Aufbau& aufbau, int t,
                              TVerdraengtSpeicher::Eintrag& e);
    // What FuehreTagNach needs of the day's changes since its change count
    // was stand, the same under every permutation.
    struct TagAenderung {
        bool geht = false;  // the changes are at hand
        bool geteilt = false;  // one of them has a person of the bundle
        quint32 neu = 0;    // bit z-1: the places starting at z are valued again
        // the shared terms as the plan is now, when a change can have moved them
        bool terme = false;
        qint64 schuelerTerm = 0;
        qint64 zaehlTerm = 0;
    };
    static TagAenderung AenderungenSeit(const TPPVerbund& v, const TKandidatWertung::Aufbau& aufbau, int t,
                                        quint64 stand);
    static bool FuehreTagNach(const TPPVerbund& v, const TKandidatWertung::Aufbau& aufbau, int t,
                              TVerdraengtSpeicher::Eintrag& e, const TagAenderung& a);
    // What the running placement keeps, or nullptr outside a run.
    static TVerdraengtSpeicher* LaufSpeicher(const TPPlan& plan);
    // bit i: v's exam at its (i+1)-th time under perm has a teacher of s
    static quint32 GeteilteStellen(const TPPVerbund& v, const TPPVerbund& s, TPermutation perm);
    // The teachers of v's exams that s has, per exam.
    static int GeteilteLehrer(const TPPVerbund& v, const TPPVerbund& s);
    // bit i: v's exam i (in the bundle's order) has a teacher of s; lehrer:
    // GeteilteLehrer
    static quint32 GeteiltePruefungen(const TPPVerbund& v, const TPPVerbund& s, int& lehrer);
    // bit i: the exam at the (i+1)-th time under perm has bit pruefungen's
    static quint32 UnterPermutation(quint32 pruefungen, int n, TPermutation perm);

private:
    using Aufbau = TKandidatWertung::Aufbau;

    // With no pupil shared: day pos.t is searched now, the other days come
    // from the kept entries.
    void sucheOhneSchueler(std::optional<qint64> schwelle, bool& gefunden, qint64& beste,
                           std::unique_ptr<TSetzungsFolge>& folge);
    // With a pupil shared: day pos.t is searched now, the other days are
    // kept in the context per day of the searcher.
    void sucheMitSchueler(std::optional<qint64> schwelle, bool& gefunden, qint64& beste,
                          std::unique_ptr<TSetzungsFolge>& folge);

    // The bundle's kept entries, emptied when one of its pupils changed.
    TVerdraengtSpeicher::ProVerbund& eintraege();
    // Brings the kept days up to the plan's real changes; with ueber only
    // the days whose bound is above it.
    void frischeAuf(std::optional<qint64> ueber = std::nullopt);
    // The bundle has a place worth more than schwelle in the plan as it is
    // (the searcher at pos); needs Schranke() first.
    bool hatPlatzUeber(qint64 schwelle);
    // Brings e (of permutation perm) up to the day's real changes when they
    // only took or freed cells; wert(z, r, w) values a freed place in the
    // plan as it is, false when it collides. False when e must be searched again.
    template <typename Wert>
    bool fuehreNach(TVerdraengtSpeicher::Eintrag& e, int t, TPermutation perm, Wert wert) const;
    // For a single searcher that shares a teacher, the bundle's best places
    // on day pos.t before and after the band its room changes, per
    // permutation (kept in the context for every room); else nullptr.
    TSuchkontext::Band* band();
    const Aufbau& aufbau(std::size_t p);
    TSuchkontext::Geteilt& geteilt();
    // NahBereich of the bundle and the searcher at pos
    std::pair<int, int> nahBereich();

    TPPVerbund& v;
    TSuchkontext& kontext;
    TPPVerbund& verdraenger;
    TSetzungsPos pos;
    TPPlan& plan;
    // kontext's part for the bundle, once asked for
    TVerdraengtSpeicher::ProVerbund& verdraengt();
    TVerdraengtSpeicher::ProVerbund* vk = nullptr;
    TVerdraengtSpeicher::ProVerbund* pv = nullptr;
    std::optional<qint64> schranke;  // Schranke() once found, until days are brought up to date
    std::array<qint64, 6> tagSchranke{};  // its part of day pos.t, per permutation
};

} // namespace orvik
