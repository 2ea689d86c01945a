/*
 * Places a course on its two bars, checks whether a bar or a set of valences is allowed, and keeps
 * the participant counters per half-year. SetLeiste is the one place that changes the bars, and it
 * mirrors each change into the teacher grid of the planner and the course grids of the
 * participants. It checks nothing, so callers ask the Leiste1/Leiste2 checks first and usually
 * free the course before that, because its own grid entries count as occupied. The Opt methods
 * translate one bar or a pair into these calls according to the planner's current optModus.
 */
#include "planner/kwkurs.h"

#include "planner/kw.h"
#include "planner/kwkurswahl.h"
#include "planner/kwlehrer.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"

#include <algorithm>

namespace orvik {

namespace {

// Adds delta to the counters a choice raises in half-year h; the pupil's exam
// subjects are read as they are at this moment.
void zaehleWahl(TKWKurs& k, const TKWKursWahl* w, int h, int delta)
{
    // The same function counts up and down, so the type and subject of the choice and the pupil's
    // exam subjects must be the same at removal as at entry, or the counters drift.
    k.anzSchueler[h] = checkedAdd(k.anzSchueler[h], delta);
    const TKWSchueler* s = w->Schueler();
    switch (w->typ) {
    case ktP3:
        k.anzP4[h] = checkedAdd(k.anzP4[h], delta);
        break;
    case ktP4:
        k.anzP5[h] = checkedAdd(k.anzP5[h], delta);
        break;
    case ktENiv:
        k.anzENiv[h] = checkedAdd(k.anzENiv[h], delta);
        // An exam counter rises in addition to the level counter, and only if the choice's subject
        // is the pupil's exam subject at that position.
        if (s->pks[pkP3] == w->fach)
            k.anzP3[h] = checkedAdd(k.anzP3[h], delta);
        break;
    case ktGNiv3:
        k.anzGNiv4[h] = checkedAdd(k.anzGNiv4[h], delta);
        if (s->pks[pkP4] == w->fach)
            k.anzP4[h] = checkedAdd(k.anzP4[h], delta);
        if (s->pks[pkP5] == w->fach)
            k.anzP5[h] = checkedAdd(k.anzP5[h], delta);
        break;
    case ktGNiv2:
        k.anzGNiv2[h] = checkedAdd(k.anzGNiv2[h], delta);
        break;
    default:
        break;
    }
}

void entferneEinmal(std::vector<TKWLehrer*>& zelle, TKWLehrer* t)
{
    // Only the first match goes. A teacher entered twice in a cell stays there once, and a teacher
    // who is not found changes nothing.
    auto it = std::find(zelle.begin(), zelle.end(), t);
    if (it != zelle.end())
        zelle.erase(it);
}

} // namespace

TKWKurs::TKWKurs(TKW* nkw) : kw(nkw) {}

void TKWKurs::SetLeiste(int i, TKWLeiste* neu)
{
    // Checked up front so that a wrong index throws before a grid has been touched.
    if (i < 1 || i > 2)
        throw EKWRangeError(QStringLiteral("Leistenindex %1").arg(i));
    // A move is done as clearing followed by setting. After the inner call the old bar is null, so
    // the loops below either remove or enter, but never do both in one pass.
    if (FLeisten[i] && neu)
        SetLeiste(i, nullptr);
    TKWLeiste* alt = FLeisten[i];
    if (!alt && !neu)
        return;
    // Bar 1 covers the part of the course in half-years 1 and 2, bar 2 the part from 3 on. A
    // course from 2 to 4 occupies half-year 2 on bar 1 and 3 to 4 on bar 2; a course from 3 to 4
    // gives bar 1 the empty range 3 to 2.
    const int hVon = i == 1 ? anfang : std::max(3, anfang);
    const int hBis = i == 1 ? std::min(2, ende) : ende;
    // Elfer courses use slots -1 and 0, the same mapping as KWSlot.
    const bool shift = i == 1 && elfer;
    // The removal looks for the present teacher in the present half-years. Teacher, duration and
    // elfer must therefore not change while the course is on a bar, or old entries remain in the
    // grid.
    if (Lehrer) {
        for (int h = hVon; h <= hBis; ++h) {
            const int s = shift ? h - 2 : h;
            if (alt)
                entferneEinmal(kw->gesLehrer.at(alt->Nummer(), s), Lehrer);
            if (neu)
                kw->gesLehrer.at(neu->Nummer(), s).push_back(Lehrer);
        }
    }
    for (TKWKursWahl* w : teilnehmer) {
        // A participant may attend only part of the course, so the range comes from the choice and
        // not from the course.
        const int wVon = i == 1 ? w->von : std::max(3, w->von);
        const int wBis = i == 1 ? std::min(2, w->bis) : w->bis;
        for (int h = wVon; h <= wBis; ++h) {
            const int s = shift ? h - 2 : h;
            // The cell is cleared or overwritten without looking at what it holds, which is why
            // the pupil's availability has to be checked beforehand.
            if (alt)
                w->Schueler()->gesKurse.at(alt->Nummer(), s) = nullptr;
            if (neu)
                w->Schueler()->gesKurse.at(neu->Nummer(), s) = this;
        }
    }
    // Written last, since the loops above still need the old bar to find the cells to clear.
    FLeisten[i] = neu;
}

void TKWKurs::SetOnLeisten(const TKWLeisten& paar)
{
    // A null entry in the pair takes the course off that bar.
    SetLeiste(1, paar[1]);
    SetLeiste(2, paar[2]);
}

void TKWKurs::SetFree()
{
    SetLeiste(1, nullptr);
    SetLeiste(2, nullptr);
}

void TKWKurs::Zaehlen(const TKWKursWahl* w, int delta)
{
    for (int h = w->von; h <= w->bis; ++h)
        zaehleWahl(*this, w, h, delta);
}

void TKWKurs::AddTeilnehmer(TKWKursWahl* w)
{
    // Only the list and the counters change here; the pupil's gesKurse grid is left alone.
    teilnehmer.push_back(w);
    Zaehlen(w, 1);
}

void TKWKurs::RemoveTeilnehmer(TKWKursWahl* w)
{
    // The counters fall whether or not the search below finds the choice, so w must be a
    // participant.
    Zaehlen(w, -1);
    auto it = std::find(teilnehmer.begin(), teilnehmer.end(), w);
    if (it != teilnehmer.end())
        teilnehmer.erase(it);
}

bool TKWKurs::Leiste1Intern(const TKWLeiste* b, QString* msg) const
{
    // No bar means taking the course off, which is always allowed. PutOnAnfLeisten relies on this
    // for empty places.
    if (!b)
        return true;
    if (elfer && b->jahrg != jgsEPh) {
        if (msg)
            *msg = QStringLiteral("Dies ist keine Leiste der Einführungsphase");
        return false;
    }
    if (elfer || b->jahrg == jgsQPh1) {
        // Only the half-years up to 2 are tested, against the hours in stunden12. A course from 1
        // to 4 is checked here for 1 to 2 and in Leiste2Intern for 3 to 4.
        if (anfang < 3)
            return LeisteOKIntern(b, anfang, msg, stunden12, std::min(2, ende));
        if (msg)
            *msg = QStringLiteral("Kurs beginnt nach dem 2. Halbjahr. Erste Leiste kann nicht gesetzt werden");
        return false;
    }
    if (msg)
        *msg = QStringLiteral("Dies ist keine Leiste der QPhase1");
    return false;
}

bool TKWKurs::Leiste2Intern(const TKWLeiste* b, QString* msg) const
{
    if (!b)
        return true;
    if (elfer) {
        if (msg)
            *msg = QStringLiteral("Für Kurse der EPhase kann nur eine Leiste angegeben werden");
        return false;
    }
    if (b->jahrg == jgsQPh2) {
        // The range starts at 3 at the earliest, so a course from 2 to 4 is tested for 3 to 4 with
        // the hours in stunden13.
        if (ende > 2)
            return LeisteOKIntern(b, std::max(3, anfang), msg, stunden13, ende);
        if (msg)
            *msg = QStringLiteral("Kurs endet vor dem 3. Halbjahr. Zweite Leiste kann nicht gesetzt werden");
        return false;
    }
    if (msg)
        *msg = QStringLiteral("Dies ist keine Leiste der QPhase2");
    return false;
}

void TKWKurs::Leiste1OK(const TKWLeiste* b, QString& msg) const
{
    msg.clear();
    Leiste1Intern(b, &msg);
}

void TKWKurs::Leiste2OK(const TKWLeiste* b, QString& msg) const
{
    msg.clear();
    Leiste2Intern(b, &msg);
}

// Without a message string the check stops at the first pupil who is not available, which spares
// the search the building of texts it would not read.
bool TKWKurs::Leiste1Passt(const TKWLeiste* b) const { return Leiste1Intern(b, nullptr); }
bool TKWKurs::Leiste2Passt(const TKWLeiste* b) const { return Leiste2Intern(b, nullptr); }

void TKWKurs::LeisteOK(const TKWLeiste* b, int a, QString& msg, int n, int e) const
{
    msg.clear();
    LeisteOKIntern(b, a, &msg, n, e);
}

bool TKWKurs::LeisteOKIntern(const TKWLeiste* b, int a, QString* msg, int n, int e) const
{
    // b must not be null here; the two callers for bar 1 and bar 2 have already let null pass.
    if (b->Stunden() < n) {
        if (msg)
            *msg = QStringLiteral("Zu wenig Wochenstunden auf der Leiste verfügbar");
        return false;
    }
    if (Lehrer) {
        // A teacher is also taken when teaching on a bar connected with b, so the connected
        // numbers are tested together with b's own, which is added explicitly.
        TKWLeistenNrSet nummern = kw->leistenliste.FindVerbLeisten(b);
        nummern.set(static_cast<std::size_t>(b->Nummer()));
        for (int h = a; h <= e; ++h) {
            const int s = KWSlot(h, elfer);
            // The number set reaches to 255, but the grid only knows bars 1 to 30, and a higher
            // number would throw.
            for (int nr = 1; nr <= KWMaxLeistenNr; ++nr) {
                if (!nummern.test(static_cast<std::size_t>(nr)))
                    continue;
                const auto& zelle = kw->gesLehrer.at(nr, s);
                // The course's own entry counts as well. A course with a teacher that already
                // stands on b is refused until it has been taken off.
                if (std::find(zelle.begin(), zelle.end(), Lehrer) != zelle.end()) {
                    if (msg)
                        *msg = QStringLiteral("Lehrkraft schon in anderem Kurs auf der Leiste oder einer Ober-/Unterleiste davon verplant");
                    return false;
                }
            }
        }
        if (Lehrer->Gesperrt(b, a, e)) {
            if (msg)
                *msg = QStringLiteral("Lehrkraft im ang. Zeitraum auf dieser Leiste gesperrt");
            return false;
        }
    }
    int k = 0;
    QString zeilen;
    for (TKWKursWahl* w : teilnehmer) {
        if (w->LeisteFrei(b))
            continue;
        // A mere yes or no is settled by the first pupil; only a message needs the whole list.
        if (!msg)
            return false;
        ++k;
        // At most five pupils are named and the rest is counted: with 8 unavailable pupils the
        // text lists 5 and adds "weitere 3".
        if (k <= 5) {
            const TKWSchueler* s = w->Schueler();
            zeilen += QStringLiteral("\n\r") + s->vorname + QLatin1Char(' ') + s->nachname
                + QLatin1Char('(') + s->schuelernr + QLatin1Char(')');
        }
    }
    // With k above 0 the message string exists, because the loop has returned already without one.
    if (k > 0) {
        *msg = QStringLiteral("Folgende SchülerInnen sind auf dieser Leiste nicht verfügbar:") + zeilen;
        if (k > 5)
            *msg += QStringLiteral("\n\rweitere ") + QString::number(k - 5) + QStringLiteral(" Schülerinnen");
        return false;
    }
    return true;
}

void TKWKurs::AktValenzenOK(QString& msg) const
{
    msg.clear();
    if (elfer) {
        if (valenzen.Count() != 1) {
            msg = QStringLiteral("Kurse in der EPhase können nur eine Valenz aufweisen");
            return;
        }
        const TKWValenz* v = valenzen[0];
        // The single valence must start with the course and must not end after it.
        if (v->Anfang() != anfang || v->Ende() > ende) {
            msg = QStringLiteral("Dauer der Valenz stimmt nicht mit Kursdauer überein");
            return;
        }
        for (int h = anfang; h <= ende; ++h) {
            if ((art == kaNormal || art == kaFachpraxis) && v->Verwend()[h] != vwRegulaer) {
                msg = QStringLiteral("Normale und Fachpraxis-Kurse in der EPhase müssen reguläre verwendet werden");
                return;
            }
            if (art == kaProjekt && v->Verwend()[h] != vwNichtBewertbar) {
                msg = QStringLiteral("Projektkurse werden in der EPhase nicht bewertet");
                return;
            }
        }
        return;
    }
    static const FachKategorienSet KompetenzFachKategorien{
        fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkLatein,
        fkGriechisch, fkHebraeisch, fkSonstFremdsprache, fkMathematik};
    // Count per half-year how many valences are regular and how many polyvalent. Both start at
    // zero, and only normal and project courses add to them.
    TKWSemArray<int> r, p;
    bool hauptfach = false;
    // Start values outside 1..4, so that the first valence replaces both.
    int minAnf = 5, maxEnde = 0;
    for (const TKWValenz* v : valenzen) {
        if (v->Fach() == fach)
            hauptfach = true;
        minAnf = std::min(minAnf, v->Anfang());
        maxEnde = std::max(maxEnde, v->Ende());
        for (int h = v->Anfang(); h <= v->Ende(); ++h) {
            const Verwendungen vw = v->Verwend()[h];
            if (vw == vwKompetenz && !KompetenzFachKategorien.contains(v->FachKategorie())) {
                msg = QStringLiteral("%1 kann nicht als Kompetenzkurs (im Halbjahr %2) angerechnet werden")
                          .arg(v->Fach()).arg(h);
                return;
            }
            if (art == kaFachpraxis && vw != vwPolyvalent) {
                msg = QStringLiteral("Fachpraxiskurse können nur polyvalent angerechnet werden (%1, Halbjahr %2)")
                          .arg(v->Fach()).arg(h);
                return;
            }
            if (art == kaNormal && (vw == vwNichtBewertbar || vw == vwNichtAnrechenbar)) {
                msg = QStringLiteral("Normale Kurse werden bewertet und sind anrechenbar (%1, Halbjahr %2)")
                          .arg(v->Fach()).arg(h);
                return;
            }
            if (art == kaNormal || art == kaProjekt) {
                if (vw == vwRegulaer)
                    ++r[h];
                else if (vw == vwPolyvalent)
                    ++p[h];
            }
        }
    }
    // This also catches an empty valence list, before the start values above are compared with the
    // duration.
    if (!hauptfach) {
        msg = QStringLiteral("Hauptfach (%1) nicht in der Valenz-Liste gefunden").arg(fach);
        return;
    }
    // The valences together must span the course: 1 to 2 and 3 to 4 suit a course from 1 to 4.
    if (minAnf != anfang || maxEnde != ende) {
        msg = QStringLiteral("Die Kursdauer muß an die Valenzliste angepasst werden");
        return;
    }
    for (int h = anfang; h <= ende; ++h) {
        // One regular subject alone or two and more polyvalent ones pass. A single polyvalent
        // subject, two regular ones or a mixture are refused. Half-years with neither, as in
        // practical courses, pass too.
        if (r[h] == 0 && p[h] == 1) {
            msg = QStringLiteral("In Halbjahr %1 ist dieser Kurs nur für ein Fach anrechenbar.").arg(h);
            return;
        }
        if (r[h] > 1 || (r[h] == 1 && p[h] > 0)) {
            msg = QStringLiteral("Alle Fächer dieses Kurses in Halbjahr %1 müssen polyvalent sein.").arg(h);
            return;
        }
    }
}

bool TKWKurs::SuitableForOpt(int ojs) const
{
    switch (ojs) {
    case 1:
        return elfer;
    case 2:
        return !elfer && anfang <= 2;
    case 4:
        return !elfer && ende >= 3;
    case 6:
        // 6 combines 2 and 4 and takes each course that is not elfer, whichever half-years it
        // covers.
        return !elfer;
    default:
        throw EKWError(QStringLiteral("Falsche ojs-Angabe in SuitableForOpt"));
    }
}

void TKWKurs::UpdateFreeCounts(int& free, int& free12, OptModi mode, int& free13) const
{
    // The counters are only raised, so the caller sets them to zero before going through the
    // courses.
    switch (mode) {
    case omErsteLeiste:
        if (!FLeisten[1])
            ++free;
        break;
    case omZweiteLeiste:
        if (!FLeisten[2])
            ++free;
        break;
    case omBeideLeisten:
        // free counts courses with no bar at all, the other two count each missing bar. A course
        // with only bar 1 raises free13 alone; one without bars raises all three.
        if (!FLeisten[1] && !FLeisten[2])
            ++free;
        if (!FLeisten[1])
            ++free12;
        if (!FLeisten[2])
            ++free13;
        break;
    }
}

double TKWKurs::getDurchschnTeiln(int von, int bis) const
{
    // An empty range gives 0 and avoids a division by zero. Otherwise 20 and 23 pupils in two
    // half-years give 21.5.
    if (bis < von)
        return 0;
    double summe = 0;
    for (int h = von; h <= bis; ++h)
        summe += anzSchueler[h];
    return summe / (bis - von + 1);
}

double TKWKurs::GanzeLaengeDurchschnTeiln() const { return getDurchschnTeiln(anfang, ende); }

TKWWahlAnzInfo TKWKurs::CalcWahlAnzInfo() const
{
    TKWWahlAnzInfo info{};
    // A temporary course serves as a set of zeroed counters, so the same counting rules apply and
    // the counters of this course stay untouched.
    TKWKurs zaehler(kw);
    QString msg;
    for (TKWSchueler* s : kw->schuelerliste)
        for (TKWKursWahl* w : s->kurswahlen) {
            w->KursKomp(this, msg);
            // The string is reused for each choice, so an empty one has to mean that this very
            // choice fits.
            if (msg.isEmpty())
                for (int h = w->von; h <= w->bis; ++h)
                    zaehleWahl(zaehler, w, h, 1);
        }
    for (int h = 1; h <= 4; ++h) {
        // Seven counters per half-year: half-year 3 starts at index 14.
        const std::size_t b = static_cast<std::size_t>((h - 1) * 7);
        info[b] = zaehler.anzSchueler[h];
        info[b + 1] = zaehler.anzP3[h];
        info[b + 2] = zaehler.anzP4[h];
        info[b + 3] = zaehler.anzP5[h];
        info[b + 4] = zaehler.anzENiv[h];
        info[b + 5] = zaehler.anzGNiv4[h];
        info[b + 6] = zaehler.anzGNiv2[h];
    }
    return info;
}

void TKWKurs::FillWahlenFuerKurs(std::vector<TKWKursWahl*>& list, bool mitGesetzten) const
{
    QString msg;
    for (TKWSchueler* s : kw->schuelerliste)
        for (TKWKursWahl* w : s->kurswahlen) {
            // Open choices are tested, choices already in this course are taken over untested if
            // wanted, and choices in another course are left out. The list is appended to, not
            // cleared.
            if (!w->Kurs()) {
                w->KursOK(this, msg);
                if (msg.isEmpty())
                    list.push_back(w);
            } else if (mitGesetzten && w->Kurs() == this) {
                list.push_back(w);
            }
        }
}

void TKWKurs::FillWahlenFuerKursKomp(std::vector<TKWKursWahl*>& list) const
{
    QString msg;
    for (TKWSchueler* s : kw->schuelerliste)
        for (TKWKursWahl* w : s->kurswahlen) {
            // Unlike FillWahlenFuerKurs this does not look at whether the choice already has a
            // course.
            w->KursKomp(this, msg);
            if (msg.isEmpty())
                list.push_back(w);
        }
}

void TKWKurs::PutOnAnfLeisten()
{
    // The course leaves its bars first, because its own teacher entry would otherwise make the
    // checks fail.
    SetFree();
    QString m1, m2;
    Leiste1OK(AnfLeisten[1], m1);
    Leiste2OK(AnfLeisten[2], m2);
    // A message can only come from a bar that is not null, so its number can be read. Both bars
    // are checked before one is set, so both problems get reported.
    if (!m1.isEmpty())
        kw->AddFehler({QStringLiteral("Kurs: %1 konnte nicht auf Leiste %2 gesetzt werden")
                           .arg(kuerzel)
                           .arg(AnfLeisten[1]->Nummer())});
    if (!m2.isEmpty())
        kw->AddFehler({QStringLiteral("Kurs: %1 konnte nicht auf Leiste %2 gesetzt werden")
                           .arg(kuerzel)
                           .arg(AnfLeisten[2]->Nummer())});
    // If one bar fails, the course stays off both.
    if (m1.isEmpty() && m2.isEmpty())
        SetOnLeisten(AnfLeisten);
}

void TKWKurs::ClearAnfLeiste(const TKWLeiste* l)
{
    // The initial pair is dropped as a whole, even if only one of its bars is l.
    if (AnfLeisten[1] == l || AnfLeisten[2] == l)
        AnfLeisten = TKWLeisten();
}

bool TKWKurs::OptGesetzt() const
{
    switch (kw->optModus) {
    case omErsteLeiste:
        return FLeisten[1] != nullptr;
    case omZweiteLeiste:
        return FLeisten[2] != nullptr;
    case omBeideLeisten:
        // In this mode one bar is enough to count as placed.
        return FLeisten[1] != nullptr || FLeisten[2] != nullptr;
    }
    return false;
}

void TKWKurs::OptFreisetzen()
{
    switch (kw->optModus) {
    case omErsteLeiste:
        SetLeiste(1, nullptr);
        break;
    case omZweiteLeiste:
        SetLeiste(2, nullptr);
        break;
    case omBeideLeisten:
        SetFree();
        break;
    }
}

bool TKWKurs::OptPasst(const TKWLeiste* b) const
{
    switch (kw->optModus) {
    case omErsteLeiste:
        return Leiste1Passt(b);
    case omZweiteLeiste:
        return Leiste2Passt(b);
    case omBeideLeisten:
        // b stands for bar 1, and its pass13Leiste for bar 2. Courses ending by half-year 2 need
        // only b; the others read the partner, so b must not be null for them.
        if (ende <= 2)
            return Leiste1Passt(b);
        if (anfang < 3)
            return Leiste1Passt(b) && Leiste2Passt(b->pass13Leiste);
        return Leiste2Passt(b->pass13Leiste);
    }
    return false;
}

void TKWKurs::OptSetzen(TKWLeiste* b)
{
    switch (kw->optModus) {
    case omErsteLeiste:
        SetLeiste(1, b);
        break;
    case omZweiteLeiste:
        SetLeiste(2, b);
        break;
    case omBeideLeisten:
        // Each part is set only if the course reaches it: a course from 3 to 4 goes only on the
        // partner bar. Null takes the course off.
        if (anfang < 3)
            SetLeiste(1, b);
        if (ende >= 3)
            SetLeiste(2, b ? b->pass13Leiste : nullptr);
        break;
    }
}

bool TKWKurs::OptPasstPaar(const TKWLeisten& p) const
{
    switch (kw->optModus) {
    case omErsteLeiste:
        return Leiste1Passt(p[1]);
    case omZweiteLeiste:
        return Leiste2Passt(p[2]);
    case omBeideLeisten:
        // Same cases as in OptPasst, but the second bar comes from the pair and need not be the
        // partner of the first.
        if (ende <= 2)
            return Leiste1Passt(p[1]);
        if (anfang < 3)
            return Leiste1Passt(p[1]) && Leiste2Passt(p[2]);
        return Leiste2Passt(p[2]);
    }
    return false;
}

void TKWKurs::OptSetzenPaar(const TKWLeisten& p)
{
    switch (kw->optModus) {
    case omErsteLeiste:
        SetLeiste(1, p[1]);
        break;
    case omZweiteLeiste:
        SetLeiste(2, p[2]);
        break;
    case omBeideLeisten:
        if (anfang < 3)
            SetLeiste(1, p[1]);
        if (ende >= 3)
            SetLeiste(2, p[2]);
        break;
    }
}

bool TKWKurs::OptNichtAuf(const TKWLeiste* b) const
{
    switch (kw->optModus) {
    case omErsteLeiste:
        return FLeisten[1] != b;
    case omZweiteLeiste:
        return FLeisten[2] != b;
    case omBeideLeisten: {
        // Null asks whether the course is on a bar at all, so its partner is null as well.
        const TKWLeiste* b13 = b ? b->pass13Leiste : nullptr;
        if (ende <= 2)
            return FLeisten[1] != b;
        if (anfang > 2)
            return FLeisten[2] != b13;
        return FLeisten[1] != b || FLeisten[2] != b13;
    }
    }
    return true;
}

int TKWKurs::OptNummer() const
{
    const TKWLeiste* l = nullptr;
    switch (kw->optModus) {
    case omErsteLeiste:
        l = FLeisten[1];
        break;
    case omZweiteLeiste:
        l = FLeisten[2];
        break;
    case omBeideLeisten:
        // Bar 1 goes first; bar 2 gives the number only for courses without bar 1.
        l = FLeisten[1] ? FLeisten[1] : FLeisten[2];
        break;
    }
    // 0 stands for no bar, as the grid numbers bars from 1.
    return l ? l->Nummer() : 0;
}

bool TKWKurs::OptTauschbar(const TKWKurs* k) const
{
    switch (kw->optModus) {
    case omErsteLeiste:
        return FLeisten[1] != k->FLeisten[1];
    case omZweiteLeiste:
        return FLeisten[2] != k->FLeisten[2];
    case omBeideLeisten:
        // Both courses must need the same bars: 1 to 4 can swap with 2 to 3, but not with 3 to 4,
        // which has no use for a first bar.
        if ((anfang <= 2) != (k->anfang <= 2) || (ende > 2) != (k->ende > 2))
            return false;
        if (anfang > 2)
            return true;
        return !(FLeisten[1] == k->FLeisten[1] && FLeisten[2] == k->FLeisten[2]);
    }
    return false;
}

} // namespace orvik
