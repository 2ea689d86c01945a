#pragma once

#include "exams/kandidatwertung.h"
#include "exams/pptypes.h"
#include "exams/praeferenzspeicher.h"

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace orvik {

class TPPVerbund;

// Best places of displaced bundles, per bundle, permutation and day, found
// while the bundle is out of the plan and its searcher is not placed. A
// searcher's own place touches no other day, so an entry holds for every
// displacement candidate of that searcher; it holds further as long as
// nothing on its day and none of the bundle's pupils changed for real
// (searches change the plan only on trial and undo it).
class TVerdraengtSpeicher
{
public:
    struct TagBestes {
        bool gefunden = false;
        qint64 wert = 0;
        TSetzungsPos pos;
    };
    // A place of the bundle on the day and its value.
    struct Platz {
        qint64 wert = 0;
        TSetzungsPos pos;
    };
    // More places than a searcher of up to three times can take from a
    // bundle of up to three times in one room (at most five).
    static constexpr int AnzahlBeste = 6;
    struct Eintrag {
        TagBestes bestes;
        // the best places by value, ties in the order of the search
        std::array<Platz, AnzahlBeste> beste;
        int anzBeste = 0;
        bool vollstaendig = false;  // beste holds every place of the day
        quint64 stand = 0;  // the day's change count it was found at
        bool gueltig = false;
        // found before one of the bundle's pupils changed (not gueltig then)
        bool alt = false;
        // the terms every place of the day shares, when it was found:
        // Aufbau::SchuelerTerm and Aufbau::ZaehlTerm
        qint64 schuelerTerm = 0;
        qint64 zaehlTerm = 0;
        // per first time z (index z-1): no place starting then is worth more
        std::array<qint64, ZeitMax> zeitGrenze;
    };
    // What a searcher shares with a displaced bundle (kept per search, see
    // TSuchkontext::Verdraengter).
    struct Geteilt {
        int lehrer = 0;
        std::array<quint32, 6> stellen{};
        // TVerdraengtSuche::NahBereich at the searcher's (t, z, perm) last asked for
        bool nahBekannt = false;
        quint32 nahStelle = 0;
        std::pair<int, int> nah;
        // TVerdraengtSuche::Schranke and its part of the searcher's day per
        // permutation, at the searcher's (t, z, perm) and the entries'
        // version last asked for
        bool schrankeBekannt = false;
        quint32 schrankeStelle = 0;
        quint64 schrankeVersion = 0;
        qint64 schranke = 0;
        std::array<qint64, 6> tagSchranke{};
        // its part of the days other than andereTag, at the entries' version andereVersion
        bool andereBekannt = false;
        int andereTag = 0;
        quint64 andereVersion = 0;
        qint64 andere = 0;
    };
    // The best places before and after the band of a single searcher
    // sharing a teacher (TVerdraengtSuche::band).
    struct Band {
        TagBestes davor;
        TagBestes danach;
    };
    using Aufbauten = std::array<std::optional<TKandidatWertung::Aufbau>, 6>;
    struct ProVerbund {
        ProVerbund() {}  // the setups are made when asked for, not cleared beforehand
        std::vector<Eintrag> eintraege;         // permutation-major, then day
        // HoechstePraeferenzen of the day, as eintraege (for the run)
        std::vector<qint64> praeferenzen;
        // TagSchranke of the day with them, as eintraege
        std::vector<qint64> schranken;
        std::array<quint64, 3> schuelerStand{}; // change counts of the bundle's pupils
        quint64 version = 0;  // counts changes of the entries and bounds
        // The valuation setups per permutation (the bundle out of the plan):
        // their pupils' terms hold while schuelerStand does.
        Aufbauten aufbauten;

        // for the search numbered suche only (TSuchkontext::nummer)
        quint64 suche = ~quint64(0);
        bool geprueft = false;  // schuelerStand compared in this search
        bool geteiltBekannt = false;
        Geteilt geteilt;
        // baender at the search's band count bandZaehler
        quint64 bandZaehler = 0;
        bool bandBekannt = false;
        std::array<Band, 6> baender;
    };
    std::unordered_map<const TPPVerbund*, ProVerbund> verbunde;
    // The real changes per day during the run, in the order of the day's
    // change count: an entry follows bundles placed since it was found.
    struct Aenderung {
        const TPPVerbund* verbund;
        TSetzungsPos pos;
        quint64 stand;  // the day's change count after it
        bool dazu;      // placed, not removed
    };
    std::array<std::vector<Aenderung>, TagMax> aenderungen;
    // kept alongside for the whole run
    TPraeferenzSpeicher praeferenzen;
};

} // namespace orvik
