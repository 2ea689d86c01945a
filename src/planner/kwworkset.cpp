/*
 * Manages the working lists of an optimisation, that is optkurse, optschueler and the optwahlen of
 * each pupil, and evaluates the whole plan. Placements can be saved and restored, cleared, taken
 * as the starting state or set back to it, and the lists can be extended by matching courses and
 * choices. Where a state is put back, the choices are released first, then the courses get their
 * bars, and the choices follow last. The data link and the error report are optional and are
 * tested before use. The overviews by subject and the course sizes only read the plan.
 */
#include "planner/kw.h"

#include "planner/kwdatalink.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "planner/kwtexte.h"

#include <algorithm>

namespace orvik {

namespace {

// Lets callers walk kurswahlen and pick out the optimised choices, so that the order is that of
// kurswahlen and not of optwahlen.
bool istOptWahl(const TKWSchueler* s, const TKWKursWahl* w)
{
    return std::find(s->optwahlen.begin(), s->optwahlen.end(), w) != s->optwahlen.end();
}

// The set ss restricts only pupils outside VOGO2002, and not at all when elfer is set.
bool schwerpunktFilter(const TKWSchueler* s, TSchwerpunktSet ss, bool elfer)
{
    return elfer || s->VOGO() == VOGO2002 || ss.contains(s->Schwerpunkt());
}

bool typFilter(const TKWKursWahl* w, KursTypenSet tf, bool elfer)
{
    return elfer || w->Schueler()->VOGO() == VOGO2002 || tf.contains(w->typ);
}

// Accepts a choice if its subject stands in one of the exam slots asked for, or, with pkOhne, in
// none of the slots of the pupil's VOGO. An empty ps accepts nothing unless elfer is set.
bool pruefFilter(const TKWKursWahl* w, PKennungenSet ps, bool elfer)
{
    if (elfer)
        return true;
    const TKWSchueler* s = w->Schueler();
    const PKennungenSet ids = s->VOGO() == VOGO2002
        ? PKennungenSet{PLK1, PLK2, PP3, PP4, PP4Ersatz}
        : PKennungenSet{pkP1, pkP2, pkP3, pkP4, pkP5, pkPErsatz};
    for (PKennungen id : ids & ps)
        if (s->pks[id] == w->fach)
            return true;
    if (ps.contains(pkOhne)) {
        // All slots count here, not just those in ps. With ps = {pkP1, pkOhne} a subject in slot
        // pkP3 fails the first loop and is refused here.
        for (PKennungen id : ids)
            if (s->pks[id] == w->fach)
                return false;
        return true;
    }
    return false;
}

} // namespace

QString TKW::FachSchluessel(const TKWKursWahl* w)
{
    return FachKennzArtText(w->fach, w->kennz, w->art);
}

// l1 and l2 run parallel to optkurse, and w holds one entry per optimised choice. Missing bars and
// courses are stored as null so that positions stay aligned. The backup fits only while optkurse
// and the optwahlen keep their members and order.
void TKW::BackupOptListen(std::vector<TKWLeiste*>& l1, std::vector<TKWLeiste*>& l2,
                          std::vector<TKWKurs*>& w) const
{
    l1.clear();
    l2.clear();
    w.clear();
    for (TKWKurs* k : optkurse) {
        l1.push_back(k->GetLeiste(1));
        l2.push_back(k->GetLeiste(2));
    }
    // Planner order, not the optimisers' order of optschueler.
    for (TKWSchueler* s : schuelerliste) {
        if (s->optwahlen.empty())
            continue;
        for (TKWKursWahl* wahl : s->kurswahlen)
            if (istOptWahl(s, wahl))
                w.push_back(wahl->Kurs());
    }
}

void TKW::RestoreOptListen(const std::vector<TKWLeiste*>& l1, const std::vector<TKWLeiste*>& l2,
                           const std::vector<TKWKurs*>& w)
{
    // Checked before anything is released, so a backup of the wrong length leaves the plan
    // untouched.
    if (l1.size() != static_cast<std::size_t>(optkurse.Count()) || l2.size() != l1.size())
        throw EKWRangeError(QStringLiteral("Sicherung der Optimierungslisten"));
    // Everything leaves first, so no step passes through a state in which two
    // courses share a cell of a pupil's grid.
    OptWahlenFreisetzen();
    for (TKWKurs* k : optkurse)
        k->SetFree();
    for (int i = 0; i < optkurse.Count(); ++i)
        optkurse[i]->SetOnLeisten(MakeKWLeisten(l1[static_cast<std::size_t>(i)], l2[static_cast<std::size_t>(i)]));
    // The walk must visit the choices exactly as BackupOptListen does, because w carries no note
    // of whose course an entry is.
    std::size_t pos = 0;
    for (TKWSchueler* s : schuelerliste) {
        if (s->optwahlen.empty())
            continue;
        for (TKWKursWahl* wahl : s->kurswahlen)
            if (istOptWahl(s, wahl)) {
                if (pos >= w.size())
                    throw EKWRangeError(QStringLiteral("Sicherung der Optimierungslisten"));
                wahl->SetKurs(w[pos++]);
            }
    }
}

// Takes the courses off their first or second bar, as nummer says; locked courses stay where they
// are.
void TKW::OptKurseFreisetzen(int nummer)
{
    for (TKWKurs* k : optkurse)
        if (!k->arretiert)
            k->SetLeiste(nummer, nullptr);
}

void TKW::OptWahlenFreisetzen()
{
    for (TKWSchueler* s : optschueler)
        s->OptWahlenFreisetzen();
}

// Tests every course of the plan against every optimised choice. An empty message means that the
// course matches, and the Contains test keeps a course matching several choices from being added
// twice.
void TKW::AddOptPassendeKurse(int ojs)
{
    QString msg;
    for (TKWSchueler* s : optschueler)
        for (TKWKursWahl* w : s->optwahlen)
            for (TKWKurs* k : kursliste) {
                w->KursKomp(k, msg);
                if (msg.isEmpty() && k->SuitableForOpt(ojs) && !optkurse.Contains(k))
                    optkurse.Add(k);
            }
}

void TKW::AddOptPassendeWahlen(int ojs)
{
    // Works on a copy, so the loop does not depend on optkurse staying unchanged while choices are
    // added.
    std::vector<TKWKurs*> kurse(optkurse.begin(), optkurse.end());
    for (TKWKurs* k : kurse) {
        std::vector<TKWKursWahl*> wahlen;
        k->FillWahlenFuerKursKomp(wahlen);
        for (TKWKursWahl* w : wahlen)
            if (w->SuitableForOpt(ojs))
                w->Schueler()->AddOptWahl(w);
    }
}

// Derives the second bar of each course from its first, by way of the pass13Leiste of that bar.
// PreparePass13Leisten must therefore run before the links are read.
void TKW::UebertrageKursverteilung()
{
    optModus = omBeideLeisten;
    PreparePass13Leisten();
    // Second bars are cleared for all courses first, so that Leiste2OK below does not meet
    // placements from the old distribution.
    for (TKWKurs* k : optkurse)
        k->SetLeiste(2, nullptr);
    for (TKWKurs* k : optkurse) {
        // Courses starting in half-year 3 or later, and those without a first bar, have nothing to
        // transfer and are left without a second bar.
        if (k->anfang >= 3 || !k->GetLeiste(1))
            continue;
        TKWLeiste* ziel = k->GetLeiste(1)->pass13Leiste;
        QString msg;
        k->Leiste2OK(ziel, msg);
        // The first course that does not fit ends the transfer. Courses handled before it keep
        // their new second bar, and those after it have none.
        if (!msg.isEmpty())
            throw EKWError(QStringLiteral("Kurs ") + k->kuerzel
                           + QStringLiteral(" kann in Jahrgst. 13 nicht auf die entsprechende Leiste gesetzt werden")
                           + QStringLiteral("\r\n") + msg);
        k->SetLeiste(2, ziel);
    }
}

void TKW::TakeAsAnf()
{
    for (TKWKurs* k : optkurse)
        k->TakeAsAnfLeisten();
    for (TKWSchueler* s : optschueler)
        s->TakeAsAnf();
    if (datenLink) {
        datenLink->UpdateAnfLeisten();
        datenLink->UpdateAnfKurse();
    }
}

// Brings courses and pupils back to the state last taken as the start. Everything is released
// before the first course is put back, so old and restored placements do not mix.
void TKW::PutOnAnf()
{
    if (fehlerBericht)
        fehlerBericht->NewBericht(QStringLiteral("Anfangsstand wiederherstellen"),
                                  {QStringLiteral("Fehlermeldung")});
    OptKurseFreisetzen(1);
    OptKurseFreisetzen(2);
    OptWahlenFreisetzen();
    for (TKWKurs* k : optkurse)
        k->PutOnAnfLeisten();
    for (TKWSchueler* s : optschueler)
        s->PutOnAnf();
    if (fehlerBericht)
        fehlerBericht->AktiviereBeiFehler();
    // The link is told only once courses and choices are both in place.
    if (datenLink) {
        datenLink->SetKursLeisten(true);
        datenLink->SetSLDKurs(true);
        datenLink->UpdateKW();
    }
}

// Covers all courses of the plan, since one outside the optimisation may also have this bar as its
// starting bar.
void TKW::DeleteAnfLeiste(const TKWLeiste* l)
{
    for (TKWKurs* k : kursliste)
        k->ClearAnfLeiste(l);
    if (datenLink)
        datenLink->UpdateAnfLeisten();
}

void TKW::DeleteAnfKurs(const TKWKurs* k)
{
    for (TKWSchueler* s : schuelerliste)
        s->DeleteAnfKurs(k);
    if (datenLink)
        datenLink->UpdateAnfKurse();
}

// One choice of any pupil holding the course is enough to refuse, whether it is being optimised or
// not.
bool TKW::CanDeleteKurs(const TKWKurs* k) const
{
    for (TKWSchueler* s : schuelerliste)
        for (TKWKursWahl* w : s->kurswahlen)
            if (w->Kurs() == k)
                return false;
    return true;
}

// Appends to list without clearing it, so several calls can collect into one. A choice counts if
// sem lies within von..bis, both ends included.
void TKW::fillWahlenInFach(const QString& fach, const QString& kennz, KursArten ka, KursTypenSet tf,
                           PKennungenSet ps, TSchwerpunktSet ss, int sem, bool elfer,
                           std::vector<TKWKursWahl*>& list) const
{
    for (TKWSchueler* s : schuelerliste) {
        if (!schwerpunktFilter(s, ss, elfer))
            continue;
        for (TKWKursWahl* w : s->kurswahlen)
            if (w->fach == fach && w->kennz == kennz && w->art == ka && typFilter(w, tf, elfer)
                && pruefFilter(w, ps, elfer) && w->von <= sem && sem <= w->bis && w->elfer == elfer)
                list.push_back(w);
    }
}

// Gathers the matching choices under their subject key. An empty nurKlasse admits all classes.
std::vector<TKWFachUebersEintrag> TKW::FillFachUebersList(KursTypenSet tf, PKennungenSet ps,
                                                          TSchwerpunktSet ss, int sem, bool elfer,
                                                          const QString& nurKlasse) const
{
    std::vector<TKWFachUebersEintrag> r;
    for (TKWSchueler* s : schuelerliste) {
        if (!schwerpunktFilter(s, ss, elfer))
            continue;
        if (!nurKlasse.isEmpty() && s->klasse11 != nurKlasse)
            continue;
        for (TKWKursWahl* w : s->kurswahlen) {
            if (!typFilter(w, tf, elfer) || w->von > sem || sem > w->bis || w->elfer != elfer
                || !pruefFilter(w, ps, elfer))
                continue;
            const QString key = FachSchluessel(w);
            auto it = std::find_if(r.begin(), r.end(),
                                   [&](const TKWFachUebersEintrag& e) { return e.schluessel == key; });
            // An entry is created together with its first choice, so wahlen is not empty and the
            // sort below may use front().
            if (it == r.end())
                r.push_back({key, {w}});
            else
                it->wahlen.push_back(w);
        }
    }
    std::stable_sort(r.begin(), r.end(), [](const TKWFachUebersEintrag& a, const TKWFachUebersEintrag& b) {
        return QString::localeAwareCompare(a.wahlen.front()->SortKey + a.schluessel,
                                           b.wahlen.front()->SortKey + b.schluessel) < 0;
    });
    return r;
}

// Averages participants per course and half-year. Elfer courses go into ePh whatever their type,
// and ktENiv is counted with ktLK. Other courses must keep to half-years 1..4, the indices used
// for the results.
void TKW::CalcKursstaerken(double& lk12, double& lk13, double& gk12, double& gk13, double& ePh) const
{
    double ephSumme = 0, ephAnz = 0;
    double lkSumme[5] = {}, lkAnz[5] = {}, gkSumme[5] = {}, gkAnz[5] = {};
    for (TKWKurs* k : kursliste) {
        for (int h = k->anfang; h <= k->ende; ++h) {
            if (k->elfer) {
                ephAnz += 1;
                ephSumme += k->anzSchueler[h];
            } else if (k->TypFilter().contains(ktLK) || k->TypFilter().contains(ktENiv)) {
                lkAnz[h] += 1;
                lkSumme[h] += k->anzSchueler[h];
            } else {
                gkAnz[h] += 1;
                gkSumme[h] += k->anzSchueler[h];
            }
        }
    }
    auto schnitt = [](double summe, double anz) { return anz == 0 ? 0.0 : summe / anz; };
    // Both half-years are pooled before dividing. An LK course with 20 pupils in the first and 18
    // in the second gives 38 / 2 = 19; with no course the result is 0.
    lk12 = schnitt(lkSumme[1] + lkSumme[2], lkAnz[1] + lkAnz[2]);
    lk13 = schnitt(lkSumme[3] + lkSumme[4], lkAnz[3] + lkAnz[4]);
    gk12 = schnitt(gkSumme[1] + gkSumme[2], gkAnz[1] + gkAnz[2]);
    gk13 = schnitt(gkSumme[3] + gkSumme[4], gkAnz[3] + gkAnz[4]);
    ePh = schnitt(ephSumme, ephAnz);
}

} // namespace orvik
