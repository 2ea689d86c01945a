#pragma once

#include "exams/kandidatwertung.h"
#include "exams/ppverbund.h"
#include "exams/verdraengtspeicher.h"

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace orvik {

// What one search of a bundle keeps about the bundles it displaces (see
// TVerdraengtSpeicher), and the best places on the searcher's own day.
class TSuchkontext
{
public:
    TVerdraengtSpeicher eigen;
    TVerdraengtSpeicher* speicher = &eigen;
    // the searcher's valuation setup under the permutation being searched
    const TKandidatWertung::Aufbau* eigenerAufbau = nullptr;

    // A single searcher at (t, z) in any room r changes the values of a
    // displaced bundle on day t only where it covers a time z-1 .. z+1; the
    // best places before and after that band are kept per displaced bundle
    // and permutation while the searcher stays at (t, z).
    struct Band {
        TVerdraengtSpeicher::TagBestes davor;
        TVerdraengtSpeicher::TagBestes danach;
    };
    quint32 bandStelle = 0;  // (t, z, perm) of the searcher, room byte 0
    std::unordered_map<const TPPVerbund*, std::vector<Band>> baender;

    // A displaced bundle that shares a pupil with the searcher: with the
    // searcher on day t its other days depend on t alone. Per bundle and
    // day t the best places on the other days, permutation-major.
    struct TagSchluessel {
        const TPPVerbund* verbund;
        int t;
        bool operator==(const TagSchluessel&) const = default;
    };
    struct TagHash {
        std::size_t operator()(const TagSchluessel& k) const
        {
            return std::hash<const void*>()(k.verbund) ^ std::size_t(k.t);
        }
    };
    // The valuation setups of a displaced bundle per permutation: its
    // pupils' terms are the same at every displacement by this searcher
    // (per day of the searcher when they share a pupil).
    using Aufbauten = std::array<std::optional<TKandidatWertung::Aufbau>, 6>;
    struct AndereTage {
        std::vector<TVerdraengtSpeicher::TagBestes> tage;
        Aufbauten aufbauten;
    };
    std::unordered_map<TagSchluessel, AndereTage, TagHash> andereTage;

    // WertungAnAktPos of a placed bundle in the plan the search started
    // from, kept with the bundle under the search's number
    qint64 AlterWert(const TPPVerbund& v)
    {
        if (v.alterWertSuche != nummer) {
            v.alterWert = v.WertungAnAktPos();
            v.alterWertSuche = nummer;
        }
        return v.alterWert;
    }
    quint64 nummer = 0;  // unique per search of the plan, from 1

    // what a searcher on the day can add to the terms of one shared
    // teacher of a displaced bundle's exam, once found
    std::optional<qint64> lehrerZuwachs;
    // per displaced bundle the teachers of its exams the searcher has
    // (TVerdraengtSuche::GeteilteLehrer) and per permutation where
    // (TVerdraengtSuche::GeteilteStellen)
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
    // What the search keeps per displaced bundle: its entries in speicher
    // (their pupils checked once: they do not change during a search), its
    // valuation setups and what the searcher shares with it.
    struct Verdraengt {
        Verdraengt() {}  // the setups are made when asked for, not cleared beforehand
        TVerdraengtSpeicher::ProVerbund* eintraege = nullptr;
        Aufbauten aufbauten;
        bool geteiltBekannt = false;
        Geteilt geteilt;
    };
    std::unordered_map<const TPPVerbund*, Verdraengt> verdraengte;
    Verdraengt& Verdraengter(const TPPVerbund& v)
    {
        // most candidates displace one of a few bundles again
        auto& [verbund, d] = zuletzt[(reinterpret_cast<quintptr>(&v) >> 4) % zuletzt.size()];
        if (verbund != &v) {
            verbund = &v;
            d = &verdraengte[&v];
        }
        return *d;
    }
    std::array<std::pair<const TPPVerbund*, Verdraengt*>, 16> zuletzt{};

    const TKandidatWertung::Aufbau& aufbau(Aufbauten& a, const TPPVerbund& v, std::size_t p)
    {
        if (!a[p])
            a[p].emplace(v, v.Permutationen()[p]);
        return *a[p];
    }
};

} // namespace orvik
