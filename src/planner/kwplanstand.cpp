/*
 * Records the bars of the optimisation courses and the course of each optimisation choice,
 * compares them with the present plan and puts them back. The record keeps plain pointers, so
 * comparing and restoring both begin with Vorhanden, which looks each one up in the planner's
 * lists.
 */
#include "planner/kwplanstand.h"

#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"

namespace orvik {

TKWPlanStand TKWPlanStand::Erfassen(const TKW& kw)
{
    TKWPlanStand st;
    for (TKWKurs* k : kw.optkurse)
        st.m_kurse.push_back({k, k->GetLeistenArray()});
    for (TKWSchueler* s : kw.optschueler)
        for (TKWKursWahl* w : s->optwahlen)
            st.m_wahlen.push_back({s, w, w->Kurs()});
    return st;
}

TKWPlanStand::Aenderungen TKWPlanStand::Vergleiche(const TKW& kw) const
{
    Aenderungen a;
    // All counters also stay zero when the record no longer fits the plan, so zeros alone do not
    // prove that nothing changed.
    if (!Vorhanden(kw))
        return a;
    for (const Kurs& k : m_kurse)
        if (!(k.kurs->GetLeistenArray() == k.leisten))
            ++a.kurse;
    for (const Wahl& w : m_wahlen) {
        TKWKurs* jetzt = w.wahl->Kurs();
        if (!w.kurs) {
            if (jetzt)
                ++a.neu;
            continue;
        }
        // Three choices that had a course, of which one keeps it, one has another and one has
        // none, give bisherGesetzt 3, geaendert 2 and ohneKurs 1.
        ++a.bisherGesetzt;
        if (jetzt != w.kurs) {
            ++a.geaendert;
            if (!jetzt)
                ++a.ohneKurs;
        }
    }
    return a;
}

bool TKWPlanStand::Vorhanden(const TKW& kw) const
{
    // Null passes, since it stands for a choice recorded without a course.
    auto kursDa = [&](const TKWKurs* k) { return !k || kw.kursliste.Contains(k); };
    for (const Kurs& k : m_kurse) {
        if (!kursDa(k.kurs))
            return false;
        for (const TKWLeiste* l : k.leisten.l)
            if (l && !kw.leistenliste.Contains(l))
                return false;
    }
    // The order matters: the pupil is looked up by address before its kurswahlen are read through
    // that pointer.
    for (const Wahl& w : m_wahlen)
        if (!kw.schuelerliste.Contains(w.schueler) || !w.schueler->kurswahlen.Contains(w.wahl) || !kursDa(w.kurs))
            return false;
    return true;
}

bool TKWPlanStand::Wiederherstellen(TKW& kw) const
{
    if (!Vorhanden(kw))
        return false;
    // Everything leaves first, so that no pupil's grid cell is cleared by a
    // course moving away while another course holds it.
    for (const Wahl& w : m_wahlen)
        w.wahl->SetKurs(nullptr);
    for (const Kurs& k : m_kurse)
        k.kurs->SetFree();
    for (const Kurs& k : m_kurse)
        k.kurs->SetOnLeisten(k.leisten);
    for (const Wahl& w : m_wahlen)
        w.wahl->SetKurs(w.kurs);
    return true;
}

} // namespace orvik
