/*
 * Parses an exam's stored slot and answers for a cell whether the exam may go there and what it is
 * worth there. Both answers are gathered from the plan, the pupil and the teachers of the exam
 * group; the group and each of its roles may be missing and then contribute nothing.
 */
#include "exams/pppruefung.h"

#include "exams/pplan.h"
#include "exams/pplanfehler.h"
#include "exams/pplehrer.h"
#include "exams/pppgr.h"
#include "exams/ppschueler.h"
#include "exams/ppverbund.h"

namespace orvik {

namespace {

int LeseZahl(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Trimming admits a leading blank, so a trailing one is refused here: " 3" gives 3, "3 "
    // throws. The empty test must precede back(), which needs a character.
    if (!ok || text.isEmpty() || text.back().isSpace())
        throw EPPlanFehler(QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert").arg(text));
    return n;
}

} // namespace

TPPPruefung::TPPPruefung(TPPlan* aplan, TPPSchueler* aschueler, PKennungen aart,
                         int avorbereitungszeit, const QString& aaltepos, bool aaltarretiert)
    : plan(aplan), altarretiert(aaltarretiert), schueler(aschueler), art(aart),
      vorbereitungszeit(avorbereitungszeit)
{
    // " 1 312" is read as day 1, time 3, room 12. A text shorter than five characters leaves the
    // room part empty and throws, so no exam is constructed.
    if (!aaltepos.isEmpty()) {
        const int t = LeseZahl(aaltepos.mid(0, 2));
        const int z = LeseZahl(aaltepos.mid(2, 2));
        const int r = LeseZahl(aaltepos.mid(4, 2));
        altepos = TSetzungsPos::Von(t, z, r);
    }
}

bool TPPPruefung::IstGesetzt() const
{
    // The bundle decides, not aktpos; an exam without a bundle counts as not placed.
    return verbund && verbund->IstGesetzt();
}

bool TPPPruefung::IstBlockiertAnPos(int t, int z, int r) const
{
    if (plan->IstGesperrt(t, z, r))
        return true;
    if (schueler->IstBlockiert(t, z, r))
        return true;
    if (!pgr)
        return false;
    for (const TPPLehrer* l : {pgr->pruefer, pgr->proto, pgr->fpl})
        if (l && l->IstBlockiert(t, z, r))
            return true;
    return false;
}

bool TPPPruefung::GesperrtAnPos(int t, int z, int r) const
{
    // Reads the preferences directly because IstBlockiert would also report a teacher who is
    // merely busy.
    if (plan->IstGesperrt(t, z, r) || schueler->GetBeguenstigung(t, z, r) == Gesperrt)
        return true;
    if (pgr)
        for (const TPPLehrer* l : {pgr->pruefer, pgr->proto, pgr->fpl})
            if (l && l->GetBeguenstigung(t, z, r) == Gesperrt)
                return true;
    return false;
}

qint64 TPPPruefung::WertungAnPos(int t, int z, int r) const
{
    qint64 v = plan->WertungAnPos(t, z, r) + schueler->WertungAnPos(t, z, r);
    // The sum runs over roles, so a teacher holding two of them is added twice.
    if (pgr)
        for (const TPPLehrer* l : {pgr->pruefer, pgr->proto, pgr->fpl})
            if (l)
                v += l->WertungAnPos(t, z, r);
    return v;
}

} // namespace orvik
