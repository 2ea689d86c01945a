/*
 * Decides whether a course can be given to one course choice and carries out the assignment.
 * SetKurs keeps Fkurs, the pupil's grid gesKurse, the course's participants and the sport bookings
 * in step. The checks are layered: KursPasstIntern compares course and choice, OhneGroesseIntern
 * adds sport and bars, and GroesseIntern tests the size limits. The public variants differ mainly
 * in how they report a refusal: as a text, an exception or a bare bool. Sport, bar and size
 * answers depend on the current assignments, so they hold only until the next SetKurs.
 */
#include "planner/kwkurswahl.h"

#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"

#include <algorithm>

namespace orvik {

TKWKursWahl::TKWKursWahl(TKWSchueler* nschueler) : Fschueler(nschueler) {}

const QString& TKWKursWahl::FachInSem(int h) const
{
    const QString& pv = PVFach[h];
    return pv.isEmpty() ? fach : pv;
}

// SetKurs asks this both when it releases and when it books, so the fields read here must not
// change while a course is set; otherwise the bookings would no longer balance.
bool TKWKursWahl::SportWunschRelevant() const
{
    return !elfer && sport && typ != ktLK && art == kaNormal
        && (funktion == wfNormal || funktion == wfWahlfach || funktion == wfWahlpflichtfach);
}

bool TKWKursWahl::SuitableForOpt(int ojs) const
{
    switch (ojs) {
    case 1:
        return elfer;
    case 2:
        return !elfer && von <= 2;
    case 4:
        return !elfer && von >= 3 && bis >= 3;
    case 6:
        return !elfer;
    default:
        throw EKWError(QStringLiteral("Falsche ojs-Angabe in SuitableForOpt"));
    }
}

// Releases the present course completely before taking the new one; nullptr only releases. Nothing
// is tested here, so a grid cell that another course of the pupil holds would be overwritten.
// Callers check the course first.
void TKWKursWahl::SetKurs(TKWKurs* c)
{
    TKWSchueler* s = Fschueler;
    if (TKWKurs* d = Fkurs) {
        // The cells are found through the old course's bars, so a course's bars must not change
        // while it is set, or stale entries stay in the grid.
        for (int h = von; h <= bis; ++h)
            if (TKWLeiste* l = d->GetLeisteInSem(h))
                s->gesKurse.at(l->Nummer(), KWSlot(h, elfer)) = nullptr;
        d->RemoveTeilnehmer(this);
        // SAAbbuchen receives the choice but not the course; Fkurs still names the old course at
        // this point and is cleared only afterwards.
        if (SportWunschRelevant())
            s->SAAbbuchen(von, bis, this);
        Fkurs = nullptr;
    }
    Fkurs = c;
    if (!c)
        return;
    for (int h = von; h <= bis; ++h)
        if (TKWLeiste* l = c->GetLeisteInSem(h))
            s->gesKurse.at(l->Nummer(), KWSlot(h, elfer)) = c;
    c->AddTeilnehmer(this);
    if (SportWunschRelevant())
        TKWSchueler::SABuchen(s->belSA, s->gesSportGKSem, this, c);
}

// Clips von..bis to the half-years of the bar's stage and returns false when nothing is left. A
// choice 1..4 gives 1..2 on a jgsQPh1 bar and 3..4 on a jgsQPh2 bar; a choice 3..4 on a jgsQPh1
// bar gives 3..2 and so false. With shift set, the callers subtract 2 to get the grid column, so
// half-years 1..2 become -1..0. For any other stage hVon and hBis stay unset and must not be read.
bool TKWKursWahl::LeisteHalbjahre(const TKWLeiste* b, int& hVon, int& hBis, bool& shift) const
{
    shift = false;
    switch (b->jahrg) {
    case jgsEPh:
        hVon = von;
        hBis = bis;
        shift = true;
        break;
    case jgsQPh1:
        hVon = von;
        hBis = std::min(2, bis);
        break;
    case jgsQPh2:
        hVon = std::max(3, von);
        hBis = bis;
        break;
    default:
        return false;
    }
    return hVon <= hBis;
}

// Collects the bar itself, its sub-bars and its main bar, because a course on one of them blocks
// the others. Further sub-bars of the same main bar are not included. The numbers carry no stage;
// the half-years from LeisteHalbjahre supply it.
TKWLeistenNrSet TKWKursWahl::LeistenNummern(const TKW* kw, const TKWLeiste* b)
{
    TKWLeistenNrSet nummern = kw->leistenliste.FindUnterLeisten(b->kuerzel);
    nummern.set(static_cast<std::size_t>(b->Nummer()));
    if (!b->Hauptleiste().isEmpty())
        if (const TKWLeiste* haupt = kw->leistenliste.FindLeiste(b->Hauptleiste()))
            nummern.set(static_cast<std::size_t>(haupt->Nummer()));
    return nummern;
}

// A bar whose stage the choice does not touch counts as free. The choice's own present course
// occupies its cells like any other, so moving to another course on the same bar needs a
// SetKurs(nullptr) first.
bool TKWKursWahl::LeisteFrei(const TKWLeiste* b) const
{
    int hVon, hBis;
    bool shift;
    if (!LeisteHalbjahre(b, hVon, hBis, shift))
        return true;
    const TKWLeistenNrSet nummern = LeistenNummern(Fschueler->kw, b);
    for (int nr = 1; nr <= KWMaxLeistenNr; ++nr) {
        if (!nummern.test(static_cast<std::size_t>(nr)))
            continue;
        for (int h = hVon; h <= hBis; ++h)
            if (Fschueler->gesKurse.at(nr, shift ? h - 2 : h))
                return false;
    }
    return true;
}

// Has to mark exactly the cells LeisteFrei reads, so the two loops must change together. Bits are
// only added, which lets a caller gather several bars in one z.
void TKWKursWahl::PruefZellen(const TKWLeiste* b, const TKWLeistenNrSet& nummern, TKWZellen& z) const
{
    int hVon, hBis;
    bool shift;
    if (!LeisteHalbjahre(b, hVon, hBis, shift))
        return;
    for (int nr = 1; nr <= KWMaxLeistenNr; ++nr) {
        if (!nummern.test(static_cast<std::size_t>(nr)))
            continue;
        for (int h = hVon; h <= hBis; ++h)
            z.set(TKWGrid<TKWKurs*>::Zelle(nr, shift ? h - 2 : h));
    }
}

// Marks the same cells SetKurs writes for this course. Main and sub-bars are left out here; they
// matter only for the test side in PruefZellen.
void TKWKursWahl::BelegteZellen(const TKWKurs* c, TKWZellen& z) const
{
    for (int h = von; h <= bis; ++h)
        if (const TKWLeiste* l = c->GetLeisteInSem(h))
            z.set(TKWGrid<TKWKurs*>::Zelle(l->Nummer(), KWSlot(h, elfer)));
}

// Stops at the first mismatch, so msg names one reason only. On success msg is left untouched,
// which is why the public wrappers clear it beforehand.
bool TKWKursWahl::KursPasstIntern(const TKWKurs* c, QString* msg) const
{
    auto fehler = [msg](const QString& text) {
        if (msg)
            *msg = text;
        return false;
    };
    if (c->elfer != elfer)
        return fehler(QStringLiteral("QPhase <=> EPhase - Konflikt"));
    if (c->fach != fach)
        return fehler(QStringLiteral("falsches Fach"));
    // The course has to span the whole choice: a choice 1..4 is refused by a course running 1..2,
    // because 2 < 4.
    if (von < c->anfang || c->ende < bis)
        return fehler(QStringLiteral("Kurs wird nicht über die gewünschte Zeit hin angeboten"));
    for (int h = von; h <= bis; ++h) {
        // The subject can change from one half-year to the next, so each one needs its own
        // valence, and that valence must itself cover h.
        const QString& s = FachInSem(h);
        const TKWValenz* v = c->valenzen.FindValenz(s);
        if (!v)
            return fehler(msg ? QStringLiteral("Kurs läßt sich nicht für %1 anrechnen").arg(s) : QString());
        if (h < v->Anfang() || h > v->Ende())
            return fehler(msg ? QStringLiteral("Kurs läßt sich im Halbjahr %1 nicht für %2 anrechnen").arg(h).arg(s)
                              : QString());
    }
    // Wishes restrict the choice only when at least one is set; three null entries admit any
    // course. Their order plays no part here.
    if ((Wunsch[0] || Wunsch[1] || Wunsch[2]) && Wunsch[0] != c && Wunsch[1] != c && Wunsch[2] != c)
        return fehler(QStringLiteral("Kurs wurde nicht gewünscht"));
    if (!c->TypFilter().contains(typ))
        return fehler(QStringLiteral("Kurs ist vom falschen Typ"));
    if (c->kennz != kennz)
        return fehler(QStringLiteral("Kurs-Kennzeichen passt nicht"));
    if (c->art != art)
        return fehler(QStringLiteral("Kursart passt nicht"));
    return true;
}

void TKWKursWahl::KursPasst(const TKWKurs* c, QString& msg) const
{
    msg.clear();
    KursPasstIntern(c, &msg);
}

// Tries the booking on a local table and counter and then asks SARestOK about the result. With
// frischeTabelle the trial starts from FSA and a count of 0, so the pupil's other sport bookings
// are ignored; otherwise it starts from the current ones.
bool TKWKursWahl::SportOK(const TKWKurs* c, bool frischeTabelle) const
{
    TKWBelSA tabelle;
    int zaehler;
    if (frischeTabelle) {
        tabelle = TKWSchueler::SATabelle(Fschueler->FSA);
        zaehler = 0;
    } else {
        tabelle = Fschueler->belSA;
        zaehler = Fschueler->gesSportGKSem;
    }
    if (!TKWSchueler::SABuchen(tabelle, zaehler, this, c))
        return false;
    return Fschueler->SARestOK(tabelle, zaehler);
}

// Tells whether the course suits the choice regardless of occupied bars, course sizes and the
// pupil's other sport bookings. Null and the present course leave msg empty and so count as
// accepted.
void TKWKursWahl::KursKomp(const TKWKurs* c, QString& msg) const
{
    msg.clear();
    if (!c || c == Fkurs)
        return;
    if (!KursPasstIntern(c, &msg))
        return;
    if (SportWunschRelevant() && !SportOK(c, true))
        msg = QStringLiteral("Die Sportartenwünschen wurden nicht berücksichtigt");
}

bool TKWKursWahl::OhneGroesseIntern(const TKWKurs* c, QString* msg) const
{
    if (!KursPasstIntern(c, msg))
        return false;
    if (SportWunschRelevant() && !SportOK(c, false)) {
        if (msg)
            *msg = QStringLiteral("Die Sportartenwünschen wurden nicht berücksichtigt");
        return false;
    }
    // A missing bar blocks nothing, and a bar in a stage outside von..bis is passed by LeisteFrei.
    for (int i = 1; i <= 2; ++i) {
        const TKWLeiste* l = c->GetLeiste(i);
        if (l && !LeisteFrei(l)) {
            if (msg)
                *msg = QStringLiteral("Leiste des Kurses schon belegt");
            return false;
        }
    }
    return true;
}

// A course is full once the count reaches the limit: with a limit of 25, a count of 24 passes and
// 25 is refused. Half-years 1 and 2 use maxSchueler12, later ones maxschueler13; elfer only
// selects the text and the stage reported.
bool TKWKursWahl::GroesseIntern(const TKWKurs* c, QString* msg, TJahrgangsstufe* jgs) const
{
    for (int h = von; h <= bis; ++h) {
        if (h <= 2 && c->anzSchueler[h] >= c->maxSchueler12) {
            if (msg)
                *msg = elfer ? QStringLiteral("Schon zu viele Schüler im Kurs (EPhase)")
                             : QStringLiteral("Schon zu viele Schüler im Kurs (QPhase1)");
            if (jgs)
                *jgs = elfer ? jgsEPh : jgsQPh1;
            return false;
        }
        if (h >= 3 && c->anzSchueler[h] >= c->maxschueler13) {
            if (msg)
                *msg = QStringLiteral("Schon zu viele Schüler im Kurs (QPhase2)");
            if (jgs)
                *jgs = jgsQPh2;
            return false;
        }
    }
    return true;
}

void TKWKursWahl::KursOKOhneGroesse(const TKWKurs* c, QString& msg) const
{
    msg.clear();
    if (!c || c == Fkurs)
        return;
    OhneGroesseIntern(c, &msg);
}

// The two exception types let a caller tell a full course from an unsuitable one. Size is tested
// last, so KursGroesseError implies that all other checks passed.
void TKWKursWahl::KursOKThrowing(const TKWKurs* c) const
{
    if (!c || c == Fkurs)
        return;
    QString msg;
    if (!OhneGroesseIntern(c, &msg))
        throw KursOhneGroesseError(msg);
    TJahrgangsstufe jgs = jgsEPh;
    if (!GroesseIntern(c, &msg, &jgs))
        throw KursGroesseError(msg, jgs);
}

void TKWKursWahl::KursOK(const TKWKurs* c, QString& msg) const
{
    // Same outcome as catching the KursOkError family of KursOKThrowing,
    // without the cost of an exception per refusal.
    msg.clear();
    if (!c || c == Fkurs)
        return;
    if (!OhneGroesseIntern(c, &msg))
        return;
    GroesseIntern(c, &msg, nullptr);
}

bool TKWKursWahl::KursPasstSchnell(const TKWKurs* c) const
{
    return KursPasstIntern(c, nullptr);
}

// Has no shortcut for the present course, unlike KursOKSchnell, so a course already set on the
// choice can be reported as full.
bool TKWKursWahl::GroesseOK(const TKWKurs* c) const
{
    return GroesseIntern(c, nullptr, nullptr);
}

bool TKWKursWahl::KursOKSchnell(const TKWKurs* c) const
{
    if (!c || c == Fkurs)
        return true;
    return OhneGroesseIntern(c, nullptr) && GroesseIntern(c, nullptr, nullptr);
}

// Appends without clearing list first. The present course is included, because KursOKSchnell
// accepts it.
void TKWKursWahl::fillKurseFuerWahl(std::vector<TKWKurs*>& list) const
{
    for (TKWKurs* k : Fschueler->kw->kursliste)
        if (KursOKSchnell(k))
            list.push_back(k);
}

void TKWKursWahl::fillKompKurseFuerWahl(std::vector<TKWKurs*>& list) const
{
    QString msg;
    for (TKWKurs* k : Fschueler->kw->kursliste) {
        KursKomp(k, msg);
        if (msg.isEmpty())
            list.push_back(k);
    }
}

// Adds up weight, shortage and head count per half-year. With gew 2 and Wertung_KursGewichte 10, 7
// pupils plus dazu 1, a minimum of 10, Wertung_zuWenigSchueler -5 and Wertung_SchuelerImKurs 1,
// one half-year yields 20 - 10 + 8 = 18.
int TKWKursWahl::KursBewertung(const TKWKurs* c, int dazu) const
{
    const TKW* kw = Fschueler->kw;
    int wert = 0;
    if (c) {
        for (int h = von; h <= bis; ++h) {
            const int n = c->anzSchueler[h] + dazu;
            wert = checkedAdd(wert, checkedMul(c->gew[h], kw->Wertung_KursGewichte));
            if (n < kw->Wertung_MinSchueler)
                wert = checkedAdd(wert, checkedMul(kw->Wertung_MinSchueler - n, kw->Wertung_zuWenigSchueler));
            wert = checkedAdd(wert, checkedMul(n, kw->Wertung_SchuelerImKurs));
        }
    } else {
        // A choice without a course gets an equal share of Wertung_FreierSchueler by integer
        // division: 100 over 3 choices gives 33 each. An empty optwahlen throws instead of
        // dividing by zero.
        const int anz = static_cast<int>(Fschueler->optwahlen.size());
        if (anz == 0)
            throw EKWError(QStringLiteral("Division durch Null"));
        wert = kw->Wertung_FreierSchueler / anz;
    }
    return wert;
}

// The stored value goes stale as soon as the course's pupil counts change.
void TKWKursWahl::CalcKursBewertung()
{
    kursbewertung = KursBewertung(Fkurs, 0);
}

// The present course is released first so that its own cells and sport bookings cannot block the
// way back. A null AnfKurs passes KursOK and leaves the choice without a course; so does a
// refusal, which is also reported.
void TKWKursWahl::PutOnAnfKurs()
{
    SetKurs(nullptr);
    QString msg;
    KursOK(AnfKurs, msg);
    if (msg.isEmpty()) {
        SetKurs(AnfKurs);
        return;
    }
    const TKWSchueler* s = Fschueler;
    // AnfKurs cannot be null here, because KursOK leaves msg empty for null.
    s->kw->AddFehler({QStringLiteral("Kurs %1 kann für %2 %3 (%4) nicht gesetzt werden")
                          .arg(AnfKurs->kuerzel, s->vorname, s->nachname, s->schuelernr)});
}

} // namespace orvik
