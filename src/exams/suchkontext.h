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
    // and permutation while the searcher stays at (t, z) (counted by
    // bandZaehler).
    using Band = TVerdraengtSpeicher::Band;
    quint32 bandStelle = 0;  // (t, z, perm) of the searcher, room byte 0
    quint64 bandZaehler = 0;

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
    using Aufbauten = TVerdraengtSpeicher::Aufbauten;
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
    using Geteilt = TVerdraengtSpeicher::Geteilt;
    // What the search keeps per displaced bundle, in speicher: its entries
    // (their pupils checked once: they do not change during a search), its
    // valuation setups and what the searcher shares with it.
    TVerdraengtSpeicher::ProVerbund& Verdraengter(const TPPVerbund& v)
    {
        // most candidates displace one of a few bundles again
        auto& [verbund, d] = zuletzt[(reinterpret_cast<quintptr>(&v) >> 4) % zuletzt.size()];
        if (verbund != &v) {
            verbund = &v;
            d = &speicher->verbunde[&v];
        }
        if (d->suche != nummer) {
            d->suche = nummer;
            d->geprueft = false;
            d->geteiltBekannt = false;
            d->geteilt = {};
            d->bandBekannt = false;
        }
        return *d;
    }
    std::array<std::pair<const TPPVerbund*, TVerdraengtSpeicher::ProVerbund*>, 16> zuletzt{};

    const TKandidatWertung::Aufbau& aufbau(Aufbauten& a, const TPPVerbund& v, std::size_t p)
    {
        if (!a[p])
            a[p].emplace(v, v.Permutationen()[p]);
        return *a[p];
    }
};

} // namespace orvik
