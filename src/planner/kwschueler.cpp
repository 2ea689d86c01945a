/*
 * Manages a pupil's choices, the subset being optimised, and a sport table that sets wished kinds
 * against booked half-years. anzSportGKSem sums the half-years of all listed sport-relevant
 * choices, while gesSportGKSem sums those already booked; SARestOK uses such a difference to see
 * whether open wishes still fit. SetSA rebuilds the table from the current courses, and SAOK
 * repeats the calculation on local copies to test other wishes.
 */
#include "planner/kwschueler.h"

#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"

#include <algorithm>

namespace orvik {

TKWSchueler::TKWSchueler(TKW* nkw) : kw(nkw) {}

TKWSchueler::~TKWSchueler() = default;

const QString& TKWSchueler::getSA(int i) const
{
    if (i < 1 || i > 4)
        throw EKWRangeError(QStringLiteral("Sportwunsch %1").arg(i));
    return FSA[static_cast<std::size_t>(i - 1)];
}

void TKWSchueler::AddKurswahl(TKWKursWahl* w)
{
    kurswahlen.Add(w);
    w->inListe = true;
    // Both ends count, so a choice from half-year 1 to 4 adds 4.
    if (w->SportWunschRelevant())
        anzSportGKSem = checkedAdd(anzSportGKSem, w->bis - w->von + 1);
}

void TKWSchueler::RemoveKurswahl(TKWKursWahl* w, bool provisorisch)
{
    // The course is given up while the choice is still listed and counted.
    if (w->Kurs())
        w->SetKurs(nullptr);
    if (w->SportWunschRelevant())
        anzSportGKSem = checkedSub(anzSportGKSem, w->bis - w->von + 1);
    w->inListe = false;
    kurswahlen.Remove(w);
    // A provisional removal keeps the object alive and in optwahlen. A final one takes it out of
    // optwahlen before the delete, so no dangling pointer stays there.
    if (!provisorisch) {
        RemoveOptWahl(w);
        delete w;
    }
}

void TKWSchueler::AddOptWahl(TKWKursWahl* w)
{
    if (std::find(optwahlen.begin(), optwahlen.end(), w) == optwahlen.end())
        optwahlen.push_back(w);
    // The pupil joins optschueler with its first optimisation choice, and RemoveOptWahl takes it
    // out with the last.
    if (!kw->optschueler.Contains(this))
        kw->optschueler.Add(this);
}

void TKWSchueler::RemoveOptWahl(TKWKursWahl* w)
{
    auto it = std::find(optwahlen.begin(), optwahlen.end(), w);
    if (it == optwahlen.end())
        return;
    optwahlen.erase(it);
    if (optwahlen.empty())
        kw->optschueler.Remove(this);
}

TKWBelSA TKWSchueler::SATabelle(const TKWSAWuensche& wuensche)
{
    TKWBelSA t;
    for (const QString& wunsch : wuensche) {
        if (wunsch.isEmpty())
            continue;
        // Equal wishes share an entry: A, B, A and an empty wish give A with 2 and B with 1. At
        // most four entries are used, so the ten always suffice.
        for (TKWBelSAEintrag& e : t) {
            if (e.art == wunsch) {
                ++e.gewuenscht;
                break;
            }
            if (e.art.isEmpty()) {
                e = {wunsch, 1, 0};
                break;
            }
        }
    }
    return t;
}

bool TKWSchueler::SABuchen(TKWBelSA& tabelle, int& zaehler, const TKWKursWahl* w, const TKWKurs* k)
{
    // The whole range counts, including half-years for which the course names no kind.
    zaehler = checkedAdd(zaehler, w->bis - w->von + 1);
    for (int h = w->von; h <= w->bis; ++h) {
        const TKWValenz* v = k->valenzen.FindValenz(w->FachInSem(h));
        if (!v)
            throw EKWInternalError(QStringLiteral("nicht existierendes Fach eines Kurses gesucht"));
        const QString& art = v->Themen()[h];
        if (art.isEmpty())
            continue;
        bool gebucht = false;
        for (TKWBelSAEintrag& e : tabelle) {
            if (e.art == art) {
                ++e.gebucht;
                gebucht = true;
                break;
            }
            // A kind nobody wished gets an entry with 0 wishes, so its bookings never count as an
            // open wish.
            if (e.art.isEmpty()) {
                e = {art, 0, 1};
                gebucht = true;
                break;
            }
        }
        // False means that ten other kinds fill the table; bookings of earlier half-years remain
        // in it.
        if (!gebucht)
            return false;
    }
    return true;
}

void TKWSchueler::SAAbbuchen(int von, int bis, const TKWKursWahl* w)
{
    // The kinds are read from the choice's present course, so unbooking has to happen before that
    // course is taken away.
    const TKWKurs* k = w->Kurs();
    for (int h = von; h <= bis; ++h) {
        const TKWValenz* v = k ? k->valenzen.FindValenz(w->FachInSem(h)) : nullptr;
        if (!v)
            throw EKWInternalError(QStringLiteral("nicht existierendes Fach eines Kurses gesucht"));
        const QString& art = v->Themen()[h];
        if (art.isEmpty())
            continue;
        std::size_t pos = 0;
        // The used part has no gaps, so the first empty entry ends the search.
        while (pos < belSA.size() && !belSA[pos].art.isEmpty() && belSA[pos].art != art)
            ++pos;
        if (pos >= belSA.size() || belSA[pos].art != art)
            throw EKWError(QStringLiteral("interner Fehler: pos-Index zu groß!"));
        --belSA[pos].gebucht;
        // An entry neither booked nor wished is closed up: A, B, C without B becomes A, C. Without
        // this, later searches would stop at the gap.
        if (belSA[pos].gebucht == 0 && belSA[pos].gewuenscht == 0) {
            for (std::size_t i = pos; i + 1 < belSA.size(); ++i)
                belSA[i] = belSA[i + 1];
            belSA.back() = TKWBelSAEintrag();
        }
    }
    gesSportGKSem = checkedSub(gesSportGKSem, bis - von + 1);
}

bool TKWSchueler::SARestOK(const TKWBelSA& tabelle, int gebuchteSem) const
{
    int offen = 0;
    for (const TKWBelSAEintrag& e : tabelle) {
        if (e.art.isEmpty())
            break;
        // Surplus bookings of one kind do not make up for another. With A wished 2 and booked 1,
        // and B wished 1 and booked 0, offen is 2; of 4 half-years at most 2 may then be booked.
        if (e.gebucht < e.gewuenscht)
            offen += e.gewuenscht - e.gebucht;
    }
    return anzSportGKSem - gebuchteSem >= offen;
}

void TKWSchueler::SetSA(const TKWSAWuensche& wuensche)
{
    FSA = wuensche;
    belSA = SATabelle(wuensche);
    // The sum restarts at zero because SABuchen adds every course again.
    gesSportGKSem = 0;
    for (TKWKursWahl* w : kurswahlen)
        if (w->SportWunschRelevant() && w->Kurs())
            SABuchen(belSA, gesSportGKSem, w, w->Kurs());
}

bool TKWSchueler::SAOK(const TKWSAWuensche& wuensche) const
{
    TKWBelSA t = SATabelle(wuensche);
    int zaehler = 0;
    for (TKWKursWahl* w : kurswahlen)
        if (w->SportWunschRelevant() && w->Kurs())
            if (!SABuchen(t, zaehler, w, w->Kurs()))
                return false;
    return SARestOK(t, zaehler);
}

void TKWSchueler::TakeAsAnf()
{
    for (TKWKursWahl* w : optwahlen)
        w->TakeAsAnfKurs();
}

void TKWSchueler::PutOnAnf()
{
    for (TKWKursWahl* w : optwahlen)
        w->PutOnAnfKurs();
}

void TKWSchueler::DeleteAnfKurs(const TKWKurs* k)
{
    for (TKWKursWahl* w : kurswahlen)
        w->ClearAnfKurs(k);
}

void TKWSchueler::OptWahlenFreisetzen()
{
    for (TKWKursWahl* w : optwahlen)
        if (w->Kurs())
            w->SetKurs(nullptr);
}

TKWKursWahl* TKWSchueler::WahlZumKurs(const TKWKurs* k, int h) const
{
    for (TKWKursWahl* w : kurswahlen)
        if (w->Kurs() == k && w->von <= h && h <= w->bis)
            return w;
    return nullptr;
}

void TKWSchueler::EindeutigeZuordnung()
{
    for (TKWKursWahl* w : optwahlen) {
        TKWKurs* erster = nullptr;
        bool zweiter = false;
        // The search covers kursliste, not just optkurse, so that a single fitting course outside
        // the optimisation can be reported. The second fit ends it, and the choice stays open
        // without a message.
        for (TKWKurs* k : kw->kursliste) {
            if (!w->KursOKSchnell(k))
                continue;
            if (!erster) {
                erster = k;
            } else {
                zweiter = true;
                break;
            }
        }
        const QString name = vorname + QLatin1Char(' ') + nachname;
        if (!erster) {
            kw->AddFehler({schuelernr, name, w->fach,
                           QStringLiteral("Es konnte kein passender Kurs gefunden werden")});
        } else if (!zweiter) {
            // The course is set at once, so the checks for later choices already run with it in
            // place.
            if (kw->optkurse.Contains(erster))
                w->SetKurs(erster);
            else
                kw->AddFehler({schuelernr, name, w->fach,
                               QStringLiteral("Nur Kurs ") + erster->kuerzel
                                   + QStringLiteral(" passt. Fügen Sie ihn zu den Kursen der Optimierung hinzu.")});
        }
    }
}

void TKWSchueler::AutomSetPKs(const std::vector<quint8>& zuordnung, int high)
{
    for (QString& p : pks)
        p.clear();
    // Index of the slot left for the other ktLK choice, or -1 while no bar has decided the order.
    int offenerSlot = -1;
    const TKWKursWahl* vorigeP4 = nullptr;
    bool ersteQWahl = true;
    for (TKWKursWahl* w : kurswahlen) {
        if (w->elfer)
            continue;
        // The rule set is tested only at the first choice that is not elfer; a pupil without such
        // a choice just ends with empty pks.
        if (ersteQWahl) {
            ersteQWahl = false;
            if (FVOGO != VOGO2002)
                throw EKWError(QStringLiteral(
                    "Bei Verwendung der VOGO 2005/2007 können momentan keine Prüfungskurse automatisch gestzt werden."));
        }
        switch (w->typ) {
        case ktLK:
            // Once a course on bar 1 has decided the order, a further ktLK choice takes the open
            // slot whatever its own bar.
            if (offenerSlot >= 0) {
                pks[static_cast<std::size_t>(offenerSlot)] = w->fach;
            } else if (w->Kurs() && w->Kurs()->GetLeiste(1)) {
                const int nr = w->Kurs()->GetLeiste(1)->Nummer();
                if (nr > high || nr >= static_cast<int>(zuordnung.size()))
                    throw EKWRangeError(QStringLiteral("Leistennummer %1").arg(nr));
                // Value 0 puts this subject in PLK1 and leaves PLK2 open, 1 does the reverse.
                // Other values decide nothing, and the next ktLK choice is examined.
                const quint8 z = zuordnung[static_cast<std::size_t>(nr)];
                if (z == 0) {
                    pks[PLK1] = w->fach;
                    offenerSlot = PLK2;
                } else if (z == 1) {
                    pks[PLK2] = w->fach;
                    offenerSlot = PLK1;
                }
            }
            break;
        case ktP3:
            pks[PP3] = w->fach;
            break;
        case ktP4:
            // If a sport choice follows another ktP4 choice, the earlier subject is kept as
            // PP4Ersatz while sport takes PP4. In the reverse order the later subject simply
            // replaces sport.
            if (w->sport && vorigeP4)
                pks[PP4Ersatz] = vorigeP4->fach;
            pks[PP4] = w->fach;
            vorigeP4 = w;
            break;
        default:
            break;
        }
    }
}

} // namespace orvik
