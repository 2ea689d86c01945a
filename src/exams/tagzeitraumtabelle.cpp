/*
 * Keeps date, time and room name for the slots of the plan in a map keyed by a six-character text
 * code. Calls with day, time and room numbers turn them into that code first, so adding, finding
 * and deleting meet at the same key. When the plan changes size, entries are deleted and added one
 * dimension at a time, strays are swept out, and the entries of a day are brought to one date.
 */
#include "exams/tagzeitraumtabelle.h"

#include "exams/pplanfehler.h"

namespace orvik {

// Each number is padded with a blank to two characters, so (1, 12, 3) gives " 112 3". A blank
// sorts before the digits, which keeps the map in numeric order for numbers from 0 to 99.
QString TTagZeitRaumTabelle::StringCode(int t, int z, int r)
{
    return QStringLiteral("%1%2%3").arg(t, 2).arg(z, 2).arg(r, 2);
}

// Reads the fixed columns 0-1, 2-3 and 4-5; a part that is no number comes back as 0.
bool TTagZeitRaumTabelle::ZerlegeStringCode(const QString& code, int& t, int& z, int& r)
{
    bool ok1 = false, ok2 = false, ok3 = false;
    t = code.mid(0, 2).trimmed().toInt(&ok1);
    z = code.mid(2, 2).trimmed().toInt(&ok2);
    r = code.mid(4, 2).trimmed().toInt(&ok3);
    return ok1 && ok2 && ok3;
}

void TTagZeitRaumTabelle::AddStringEintrag(const QString& tzr, const QDate& nt, const QTime& nz,
                                           const QString& nr)
{
    // An existing entry wins: a second add under the same code changes nothing.
    if (eintraege.count(tzr))
        return;
    auto e = std::make_unique<TTagZeitRaumEintrag>();
    e->SetzeEintrag(nt, nz, nr);
    eintraege.emplace(tzr, std::move(e));
}

void TTagZeitRaumTabelle::AddEintrag(int t, int z, int r, const QDate& nt, const QTime& nz,
                                     const QString& nr)
{
    AddStringEintrag(StringCode(t, z, r), nt, nz, nr);
}

void TTagZeitRaumTabelle::AendereEintrag(int t, int z, int r, const QDate& nt, const QTime& nz,
                                         const QString& nr)
{
    TTagZeitRaumEintrag* e = Eintrag(t, z, r);
    if (!e)
        throw EPPlanFehler(QStringLiteral("interner Fehler: Zugriff auf nicht vorhandenen TZR-Eintrag!"));
    e->SetzeEintrag(nt, nz, nr);
}

void TTagZeitRaumTabelle::LoescheEintrag(int t, int z, int r)
{
    eintraege.erase(StringCode(t, z, r));
}

TTagZeitRaumEintrag* TTagZeitRaumTabelle::Eintrag(int t, int z, int r) const
{
    auto it = eintraege.find(StringCode(t, z, r));
    return it == eintraege.end() ? nullptr : it->second.get();
}

void TTagZeitRaumTabelle::ErmittleGenutzteZeiten(int& gtage, int& gzeiten, int& graeume) const
{
    // Starts at 1, so an empty table still gives a size of 1 x 1 x 1.
    gtage = gzeiten = graeume = 1;
    for (const auto& [code, e] : eintraege) {
        int t = 0, z = 0, r = 0;
        if (!ZerlegeStringCode(code, t, z, r))
            continue;
        gtage = std::max(gtage, t);
        gzeiten = std::max(gzeiten, z);
        graeume = std::max(graeume, r);
    }
}

void TTagZeitRaumTabelle::NeueGrenzen(int altTage, int altZeiten, int altRaeume, int nt, int nz,
                                      int nr)
{
    const QDate keinDatum;
    const QTime keineZeit;
    // days
    for (int t = nt + 1; t <= altTage; ++t)
        for (int z = 1; z <= altZeiten; ++z)
            for (int r = 1; r <= altRaeume; ++r)
                LoescheEintrag(t, z, r);
    // New days get the old times and rooms only; the later steps then widen all days alike.
    // Growing 2 x 3 x 2 to 3 x 4 x 2 adds 6 entries for day 3, then 2 for time 4 on each of 3
    // days: 12 + 6 + 6 = 24.
    for (int t = altTage + 1; t <= nt; ++t)
        for (int z = 1; z <= altZeiten; ++z)
            for (int r = 1; r <= altRaeume; ++r)
                AddEintrag(t, z, r, keinDatum, keineZeit, QString());
    // times
    for (int t = 1; t <= nt; ++t) {
        for (int z = nz + 1; z <= altZeiten; ++z)
            for (int r = 1; r <= altRaeume; ++r)
                LoescheEintrag(t, z, r);
        for (int z = altZeiten + 1; z <= nz; ++z)
            for (int r = 1; r <= altRaeume; ++r)
                AddEintrag(t, z, r, keinDatum, keineZeit, QString());
    }
    // rooms
    for (int t = 1; t <= nt; ++t)
        for (int z = 1; z <= nz; ++z) {
            for (int r = nr + 1; r <= altRaeume; ++r)
                LoescheEintrag(t, z, r);
            for (int r = altRaeume + 1; r <= nr; ++r)
                AddEintrag(t, z, r, keinDatum, keineZeit, QString());
        }
    // anything else outside the new size
    for (auto it = eintraege.begin(); it != eintraege.end();) {
        int t = 0, z = 0, r = 0;
        if (!ZerlegeStringCode(it->first, t, z, r) || t > nt || z > nz || r > nr || t < 1 || z < 1 || r < 1)
            it = eintraege.erase(it);
        else
            ++it;
    }
    if (eintraege.empty())
        AddEintrag(1, 1, 1, keinDatum, keineZeit, QString());
    // one date per day: that of (day, 1, 1)
    for (int t = 1; t <= nt; ++t) {
        const TTagZeitRaumEintrag* erster = Eintrag(t, 1, 1);
        if (!erster)
            continue;
        // A copy, because the loop rewrites this entry too.
        const QDate datum = erster->Tag();
        for (auto& [code, e] : eintraege) {
            int et = 0, ez = 0, er = 0;
            ZerlegeStringCode(code, et, ez, er);
            if (et == t && ez <= nz && er <= nr)
                e->SetzeEintrag(datum, e->Zeit(), e->Raum());
        }
    }
}

} // namespace orvik
