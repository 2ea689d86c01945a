/*
 * Saves and restores the settings of a plan as a plain sequence of values without field names, so
 * a reader must consume the items in exactly the order its writer produced them. Preferences
 * travel as lists of cell and value. Reading goes into a plan that is already built: cells and
 * persons it lacks are consumed and dropped. Nothing is cleared first, so a preference already in
 * the plan stays where the file has no record for it.
 */
#include "exams/dm/ppeditierdaten.h"

#include "exams/dm/editierdatenreader.h"
#include "exams/dm/editierdatenwriter.h"
#include "exams/pplan.h"

#include <array>
#include <functional>
#include <type_traits>

namespace orvik {

namespace {

// The twelve weights in file order.
template <class Plan>
auto wertungen(Plan& p)
{
    using Zeiger = std::conditional_t<std::is_const_v<Plan>, const qint32*, qint32*>;
    // Writer and reader both walk this array, so its order is part of the file format: moving an
    // entry would give stored numbers to other weights without any error. The constness of Plan
    // picks the pointer type, which lets one list serve both directions.
    return std::array<Zeiger, 12>{&p.Wertung_PlanPositionBeguenstigung, &p.Wertung_SchuelerBeguenstigung, &p.Wertung_LehrerBeguenstigung,
            &p.Wertung_SchuelerPruefungAmGleichenTag, &p.Wertung_SchuelerPruefungsEntfernung,
            &p.Wertung_LehrerRaumWechsel, &p.Wertung_LehrerMehrPruefungenHintereinander,
            &p.Wertung_LehrerMehrPruefungenAmTag, &p.Wertung_LehrerPruefungenHintereinander,
            &p.Wertung_UmsetzungsTiefe, &p.Wertung_LehrerAnzPruefungenHintereinander,
            &p.Wertung_LehrerAnzPruefungenAmTag};
}

// One list of preference records: every cell of the used size whose value is not 0.
void schreibeListe(const TPPlan& plan, TEditierDatenWriter& w, const std::function<qint32(int, int, int)>& wert)
{
    w.WriteListBegin();
    // Indices start at 1. A plan of 2 x 3 x 2 with three preferences set gives three records, not
    // twelve.
    for (int t = 1; t <= plan.genutztetage; ++t)
        for (int z = 1; z <= plan.genutztezeiten; ++z)
            for (int r = 1; r <= plan.genutzteraeume; ++r)
                if (const qint32 b = wert(t, z, r); b != 0)
                    w.WriteBeguenstigung(t, z, r, b);
    w.WriteListEnd();
}

// Reads one list; records outside the used size are dropped.
void leseListe(const TPPlan& plan, TEditierDatenReader& r, const std::function<void(int, int, int, qint32)>& setze)
{
    r.ReadListBegin();
    while (!r.EndOfList()) {
        int t = 0, z = 0, raum = 0;
        qint32 b = 0;
        // The record is read completely before its cell is judged, so the reader stands at the
        // next record even when this one is dropped.
        r.ReadBeguenstigung(t, z, raum, b);
        if (t >= 1 && z >= 1 && raum >= 1 && plan.GueltigTZR(t, z, raum))
            setze(t, z, raum, b);
    }
    r.ReadListEnd();
}

// Has to consume exactly what leseListe would, or the next person's name would be read from the
// middle of a record.
void ueberspringeListe(TEditierDatenReader& r)
{
    r.ReadListBegin();
    while (!r.EndOfList())
        r.SkipBeguenstigung();
    r.ReadListEnd();
}

// A list of persons by name, each with its preference list; persons the
// plan does not have are skipped record by record.
template <class Finde>
void lesePersonen(const TPPlan& plan, TEditierDatenReader& r, Finde finde)
{
    r.ReadListBegin();
    while (!r.EndOfList()) {
        // The name has been consumed by now, so the preference list behind it must be taken off
        // the reader whether finde returns a person or null.
        if (auto* person = finde(r.ReadString()))
            leseListe(plan, r, [person](int t, int z, int raum, qint32 b) { person->SetBeguenstigung(t, z, raum, b); });
        else
            ueberspringeListe(r);
    }
    r.ReadListEnd();
}

} // namespace

void TPPEditierDaten::SchreibeAllgemein(const TPPlan& plan, TEditierDatenWriter& w)
{
    w.WriteByte(plan.refZeitenTag);
    schreibeListe(plan, w, [&](int t, int z, int r) { return plan.GetBeguenstigung(t, z, r); });
    for (const qint32* v : wertungen(plan))
        w.WriteInt32(*v);
    w.WriteByte(plan.BackTrackTiefe);
    // The number of days is not stored. The file ends with one pause list for each day, empty ones
    // included, and the reader takes as many lists as its own plan has days.
    for (int t = 1; t <= plan.genutztetage; ++t) {
        w.WriteListBegin();
        for (const QString& p : plan.pausen(t))
            w.WriteString(p);
        w.WriteListEnd();
    }
}

void TPPEditierDaten::SchreibeJahrgang(const TPPlan& plan, TEditierDatenWriter& w)
{
    w.WriteListBegin();
    // A person without preferences is written too, as a name followed by an empty list;
    // lesePersonen relies on this strict alternation.
    for (const TPPSchueler* s : plan.schuelerliste) {
        w.WriteString(s->schuelernr);
        schreibeListe(plan, w, [s](int t, int z, int r) { return s->GetBeguenstigung(t, z, r); });
    }
    w.WriteListEnd();
    w.WriteListBegin();
    for (const TPPLehrer* l : plan.lehrerliste) {
        w.WriteString(l->kuerzel);
        schreibeListe(plan, w, [l](int t, int z, int r) { return l->GetBeguenstigung(t, z, r); });
    }
    w.WriteListEnd();
}

void TPPEditierDaten::LeseAllgemein(TPPlan& plan, TEditierDatenReader& r)
{
    plan.refZeitenTag = r.ReadByte();
    // A plan rebuilt with fewer days may lack the stored day: 7 in a plan of 5 days becomes 1.
    if (plan.refZeitenTag > plan.genutztetage)
        plan.refZeitenTag = 1;
    leseListe(plan, r, [&](int t, int z, int raum, qint32 b) { plan.SetBeguenstigung(t, z, raum, b); });
    for (qint32* v : wertungen(plan))
        *v = r.ReadInt32();
    plan.BackTrackTiefe = r.ReadByte();
    for (int t = 1; t <= plan.genutztetage; ++t) {
        r.ReadListBegin();
        while (!r.EndOfList()) {
            // a time outside the grid is no pause of it
            const int z = r.ReadString().toInt();
            // toInt() gives 0 for text that is no number, so such an entry is dropped as well. The
            // upper limit is ZeitMax and not genutztezeiten, so a pause may lie beyond the times
            // the plan uses.
            if (z >= 1 && z <= ZeitMax)
                plan.AddPause(t, z);
        }
        r.ReadListEnd();
    }
}

void TPPEditierDaten::LeseJahrgang(TPPlan& plan, TEditierDatenReader& r)
{
    // Pupils come first, as written; nothing in the file tells which of the two lists is which.
    lesePersonen(plan, r, [&](const QString& nr) { return plan.SucheSchueler(nr); });
    lesePersonen(plan, r, [&](const QString& kuerzel) { return plan.SucheLehrer(kuerzel); });
}

} // namespace orvik
