/*
 * Turns an exam plan into table rows for a printed grid with up to three days side by side and one
 * row per time and room. DefiniereTB creates the fields and FuelleTB appends records by position,
 * so the two must agree on the order. FuelleTB first collects the usable rows, then goes through
 * the days in groups of three, starting each page with a header record. Times and rooms come from
 * a reference day; a cell mentions its own only where they differ.
 */
#include "reports/ppgitterdruckdaten.h"

#include "exams/pplan.h"
#include "exams/pppgr.h"
#include "platform/dataset/memorytable.h"

#include <array>
#include <vector>

namespace orvik {

namespace {

// Anna Muster becomes "A. Muster"; a missing teacher gives an empty text.
QString kurz(const TPPLehrer* l) { return l ? l->vorname.left(1) + QStringLiteral(". ") + l->nachname : QString(); }

// The entries of one day by (time, room), read by walking the slot table's
// sorted index from the day's first code.
struct TagSpalte {
    // One flat array holds all slots, with time and room counted from 1: time 2, room 1 is at
    // index RaumMax. an() does not check its arguments, so they must lie within ZeitMax and
    // RaumMax. The pointers belong to the plan's table and are valid only while it keeps its
    // entries.
    std::vector<const TTagZeitRaumEintrag*> eintraege = std::vector<const TTagZeitRaumEintrag*>(ZeitMax * RaumMax, nullptr);
    const TTagZeitRaumEintrag* an(int z, int r) const { return eintraege[size_t((z - 1) * RaumMax + (r - 1))]; }

    void lies(const TTagZeitRaumTabelle& tab, int t)
    {
        // The same object is reused for later days, so entries of the previous day must go first.
        std::fill(eintraege.begin(), eintraege.end(), nullptr);
        const auto& index = tab.Eintraege();
        // Relies on the codes of a day standing together in the sorted index: it starts at the
        // first possible one and stops at the first code of another day or one it cannot split.
        for (auto it = index.lower_bound(TTagZeitRaumTabelle::StringCode(t, 1, 1)); it != index.end(); ++it) {
            int tt = 0, z = 0, r = 0;
            if (!TTagZeitRaumTabelle::ZerlegeStringCode(it->first, tt, z, r) || tt != t)
                break;
            if (z >= 1 && z <= ZeitMax && r >= 1 && r <= RaumMax)
                eintraege[size_t((z - 1) * RaumMax + (r - 1))] = it->second.get();
        }
    }
};

} // namespace

// Defines nine fields, and the value lists in FuelleTB must supply nine values in this order.
// Spalte4 is left null there.
void TPPGitterDruckDaten::DefiniereTB(MemoryTable& tb)
{
    tb.addField(QStringLiteral("Seite"), QMetaType::Short);
    tb.addField(QStringLiteral("ZeitRaumSpalte"), QMetaType::QString, 30);
    for (const char* s : {"Spalte1", "Spalte2", "Spalte3", "Spalte4"})
        tb.addField(QLatin1String(s), QMetaType::QString, 60);
    tb.addField(QStringLiteral("Schlussstrich"), QMetaType::Bool);
    tb.addField(QStringLiteral("Zeit"), QMetaType::QTime);
    tb.addField(QStringLiteral("Raum"), QMetaType::QString, 30);
}

void TPPGitterDruckDaten::FuelleTB(const TPPlan& plan, bool lehrer, int standardVZ, MemoryTable& tb)
{
    if (!tb.isActive())
        tb.open();
    tb.emptyTable();
    const QString leer = QLatin1String(Leer);
    // Pairs blocked on all days are left out. Since time is the outer loop, the rows of one time
    // stand together, which the page logic below relies on.
    std::vector<std::pair<int, int>> zeilen;
    for (int z = 1; z <= plan.genutztezeiten; ++z)
        for (int r = 1; r <= plan.genutzteraeume; ++r)
            if (!plan.ZeitRaumAnAllenTagenGesperrt(z, r))
                zeilen.emplace_back(z, r);
    // rows per time
    std::array<int, ZeitMax + 1> proZeit{};
    for (const auto& [z, r] : zeilen)
        ++proZeit[size_t(z)];
    const TTagZeitRaumTabelle& tab = plan.TagZeitRaumTabelle;
    TagSpalte ref;
    ref.lies(tab, plan.refZeitenTag);
    std::array<TagSpalte, 3> tage;
    int seite = 0;
    // Starts a new page with a header record. A column shows the date taken from the day's slot at
    // time 1, room 1, an empty text if that slot is missing, or the filler for a day past the end
    // of the plan.
    auto kopf = [&](int s) {
        ++seite;
        QVariantList v{seite, QString()};
        for (int k = 0; k < 3; ++k) {
            const int d = s + k;
            const TTagZeitRaumEintrag* e = d <= plan.genutztetage ? tage[size_t(k)].an(1, 1) : nullptr;
            v << (d > plan.genutztetage ? leer : e ? e->Tag().toString(QStringLiteral("dd.MM.yyyy")) : QString());
        }
        v << QVariant() << true << QVariant() << QVariant();
        tb.appendRecord(v);
    };
    // Seven days give groups starting at 1, 4 and 7, the last with a single day. Columns past the
    // end are not reloaded and may hold an earlier day, so every use checks the day number first.
    for (int s = 1; s <= plan.genutztetage; s += 3) {
        for (int k = 0; k < 3; ++k)
            if (s + k <= plan.genutztetage)
                tage[size_t(k)].lies(tab, s + k);
        kopf(s);
        int aufSeite = 0;
        for (size_t n = 0; n < zeilen.size(); ++n) {
            const auto [z, r] = zeilen[n];
            // Also reached when the end of the previous row declared the page full. The header
            // repeats the same days under a new page number.
            if (aufSeite == ZeilenProSeite) {
                kopf(s);
                aufSeite = 0;
            }
            // Without an entry on the reference day the time is invalid and the room empty, so the
            // cells then show their own.
            const TTagZeitRaumEintrag* re = ref.an(z, r);
            const QTime refZeit = re ? re->Zeit() : QTime();
            const QString refRaum = re ? re->Raum() : QString();
            QVariantList v{seite, (re ? refZeit.toString(QStringLiteral("hh:mm")) : QString()) + QLatin1Char(' ') + refRaum};
            for (int k = 0; k < 3; ++k) {
                const int d = s + k;
                const TPPPruefung* p = d <= plan.genutztetage ? plan.PruefungAnPos(d, z, r) : nullptr;
                if (!p) {
                    v << leer;
                    continue;
                }
                const TTagZeitRaumEintrag* e = tage[size_t(k)].an(z, r);
                QString text;
                // If the reference day has 08:00 and this day 08:30, the cell starts with "08:30
                // ".
                if (e && e->Zeit() != refZeit)
                    text += e->Zeit().toString(QStringLiteral("hh:mm")) + QLatin1Char(' ');
                if (e && e->Raum() != refRaum)
                    text += e->Raum() + QLatin1Char(' ');
                const TPPPGR* g = p->pgr;
                const QString gruppe = g ? g->kuerzel : QString();
                if (lehrer) {
                    text += gruppe + QStringLiteral(": ") + kurz(g ? g->pruefer : nullptr) + QStringLiteral(", ")
                            + kurz(g ? g->proto : nullptr) + QStringLiteral(", ") + kurz(g ? g->fpl : nullptr);
                } else {
                    // Only a preparation time that differs from the standard is printed: with a
                    // standard of 20, an exam with 30 gets "VZ: 30 ".
                    if (p->vorbereitungszeit != standardVZ)
                        text += QString::asprintf("VZ: %d ", p->vorbereitungszeit);
                    text += p->schueler->vorname + QLatin1Char(' ') + p->schueler->nachname + QLatin1Char(' ') + gruppe;
                }
                v << text;
            }
            ++aufSeite;
            bool strich = n + 1 == zeilen.size();
            // A line closes each block of one time and the whole list. If a page held 20 rows,
            // with 18 used and 3 to come, 21 would exceed it, so the page is marked full and the
            // next pass writes a header. A block longer than a page is still split by the check at
            // the top of the loop.
            if (!strich && zeilen[n + 1].first != z) {
                strich = true;
                // the next time's rows start a new page when they would pass its end
                if (aufSeite + proZeit[size_t(zeilen[n + 1].first)] > ZeilenProSeite)
                    aufSeite = ZeilenProSeite;
            }
            v << QVariant() << strich << refZeit << refRaum;
            tb.appendRecord(v);
        }
    }
    // Appending left the cursor at the last record, but the reader starts at the first.
    tb.first();
}

} // namespace orvik
