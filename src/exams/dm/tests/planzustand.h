/*
 * Turns a plan into lines of text, so a test can compare two plans with one equality check and a
 * failure shows the line that differs. Size and weights come first, then the bundles, then day by
 * day the pauses and the preferences of the used cells. Bundles and persons appear in the order of
 * the plan's lists, so equal content in another list order counts as different.
 */
#pragma once

#include "exams/pplan.h"
#include "exams/ppverbund.h"

#include <QStringList>

namespace orvik::testing {

// What the data module keeps of a plan across writing and building again:
// placements and locks of the bundles, every preference, the weights, the
// depth, the reference day and the pauses, as lines of text.
inline QStringList PlanZustand(const TPPlan& p)
{
    QStringList out;
    out << QStringLiteral("groesse %1 %2 %3 ref %4 tiefe %5")
               .arg(p.genutztetage)
               .arg(p.genutztezeiten)
               .arg(p.genutzteraeume)
               .arg(p.refZeitenTag)
               .arg(p.BackTrackTiefe);
    // The chained arg() calls fill the lowest marker still left, so %10 to %12 are reached in
    // turn; the inserted numbers contain no percent sign that could be taken for a marker.
    out << QStringLiteral("wertungen %1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12")
               .arg(p.Wertung_PlanPositionBeguenstigung)
               .arg(p.Wertung_SchuelerBeguenstigung)
               .arg(p.Wertung_LehrerBeguenstigung)
               .arg(p.Wertung_SchuelerPruefungAmGleichenTag)
               .arg(p.Wertung_SchuelerPruefungsEntfernung)
               .arg(p.Wertung_LehrerRaumWechsel)
               .arg(p.Wertung_LehrerMehrPruefungenHintereinander)
               .arg(p.Wertung_LehrerMehrPruefungenAmTag)
               .arg(p.Wertung_LehrerPruefungenHintereinander)
               .arg(p.Wertung_UmsetzungsTiefe)
               .arg(p.Wertung_LehrerAnzPruefungenHintereinander)
               .arg(p.Wertung_LehrerAnzPruefungenAmTag);
    for (const TPPVerbund* v : p.verbindungenliste) {
        QString z = QStringLiteral("verbund");
        for (int i = 1; i <= v->Mehrfach(); ++i) {
            // Exams in a bundle count from 1. One of pupil 12345 with art 4 on day 1, time 2, room
            // 1 adds " 12345/4@1,2,1".
            const TPPPruefung* e = v->pruefung(i);
            z += QStringLiteral(" %1/%2@%3,%4,%5").arg(e->schueler->schuelernr).arg(int(e->art))
                     .arg(e->aktpos.t).arg(e->aktpos.z).arg(e->aktpos.r);
        }
        out << z + (v->arretiert ? QStringLiteral(" fest") : QString());
    }
    for (int t = 1; t <= p.genutztetage; ++t) {
        // A day without pauses still gets its line, so a lost pause shows up as a changed line.
        out << QStringLiteral("pausen %1: %2").arg(t).arg(p.pausen(t).join(u' '));
        for (int z = 1; z <= p.genutztezeiten; ++z)
            for (int r = 1; r <= p.genutzteraeume; ++r) {
                const QString zelle = QStringLiteral("%1,%2,%3").arg(t).arg(z).arg(r);
                // Cells with value 0 give no line, the same rule the settings files follow. A
                // value of 50 at day 1, time 2, room 1 becomes "platz 1,2,1=50"; for persons the
                // number or kuerzel stands in place of the word.
                if (p.GetBeguenstigung(t, z, r))
                    out << QStringLiteral("platz ") + zelle + QLatin1Char('=') + QString::number(p.GetBeguenstigung(t, z, r));
                for (const TPPSchueler* s : p.schuelerliste)
                    if (s->GetBeguenstigung(t, z, r))
                        out << s->schuelernr + QLatin1Char(' ') + zelle + QLatin1Char('=')
                                   + QString::number(s->GetBeguenstigung(t, z, r));
                for (const TPPLehrer* l : p.lehrerliste)
                    if (l->GetBeguenstigung(t, z, r))
                        out << l->kuerzel + QLatin1Char(' ') + zelle + QLatin1Char('=')
                                   + QString::number(l->GetBeguenstigung(t, z, r));
            }
    }
    return out;
}

} // namespace orvik::testing
