/*
 * Searches for the best way to count a pupil's courses and keeps the counters this search relies
 * on. CalcAbi either takes the valences as they are or walks their combinations; each combination
 * goes through the precheck, the search for a valid set of obligations and the counting. Attempts,
 * passed or failed, are compared, and the best is kept beside the working state in the best
 * fields. At the end the pupil is set to that best attempt, or its failure is thrown. Counters
 * change through booking, so a course must be booked out under the valence it was booked in with.
 */
#include "rules/checkschueler.h"

#include "domain/rulesettings.h"
#include "rules/echeck.h"
#include "rules/kurseauswaehler.h"

#include <vector>

namespace orvik {

bool TCheckSchueler::AlleKombinationenVorgabe = false;

namespace {
// freed pupils' blocks by size (the regulations' classes differ in size)
struct TSchuelerBloecke {
    struct Block {
        void* p = nullptr;
        std::size_t n = 0;
    };
    // Each thread keeps up to four freed blocks; a further one goes back to the global heap.
    std::array<Block, 4> frei;
    bool zu = false;
    ~TSchuelerBloecke()
    {
        zu = true;
        for (Block& b : frei)
            if (b.p)
                ::operator delete(std::exchange(b.p, nullptr), b.n);
    }
};
TSchuelerBloecke& schuelerBloecke()
{
    static thread_local TSchuelerBloecke b;
    return b;
}
} // namespace

void* TCheckSchueler::operator new(std::size_t n)
{
    for (auto& b : schuelerBloecke().frei)
        if (b.p && b.n == n)
            return std::exchange(b.p, nullptr);
    return ::operator new(n);
}

void TCheckSchueler::operator delete(void* p, std::size_t n) noexcept
{
    if (!p)
        return;
    TSchuelerBloecke& bl = schuelerBloecke();
    if (!bl.zu)
        for (auto& b : bl.frei)
            if (!b.p) {
                b = {p, n};
                return;
            }
    ::operator delete(p, n);
}

TCheckSchueler::TCheckSchueler(const QString& nschuelernr) : SchuelerNr(nschuelernr)
{
    SchulArt = static_cast<SchulArten>(ruleSettings().GetSchulart());
    // Uses SchulArt as index, so the school type has to be read from the settings first.
    fKurseEinzubringen = MinKurseBlock1[static_cast<std::size_t>(VOAKIndex(SchulArt))];
    for (auto& pfl : FPfL)
        pfl = new TPFLeistungen(this);
    FSprache5 = new TFremdsprache(this);
    FSprache7 = new TFremdsprache(this);
    FSprache9 = new TFremdsprache(this);
    FSprache11 = new TFremdsprache(this);
    FEPhJGStufe = -1;
    erg.SchuelerNr = nschuelernr;
    bestErg.SchuelerNr = nschuelernr;
}

TCheckSchueler::~TCheckSchueler()
{
    delete FSprache11;
    delete FSprache9;
    delete FSprache7;
    delete FSprache5;
    for (int i = PKennungenCount - 1; i >= 0; --i)
        delete FPfL[static_cast<std::size_t>(i)];
    // courses leave their blocks without booking into freed counters
    for (TCheckKurs* k : FAlleKurse)
        k->schueler = nullptr;
}

void TCheckSchueler::DatenAufbereitungNachZusammenstellung()
{
    // Collected beforehand, because the loop below erases from FAlleKurse and must not do so while
    // iterating over it.
    std::vector<TCheckKurs*> huckePack;
    for (TCheckKurs* k : FAlleKurse) {
        if (k->funktion == wfHuckePack)
            huckePack.push_back(k);
    }
    for (TCheckKurs* hp : huckePack) {
        const QString& fach = hp->v ? hp->v->fach : hp->fach;
        TCheckKurs* gefunden = nullptr;
        for (TCheckKurs* k : FAlleKurse) {
            // The partner is an LK of the same half-year whose valence in use has the same
            // subject, ignoring case. Exactly one must exist; none or two raise EFalscheDaten.
            if (k == hp || !k->lk || k->sem != hp->sem || !k->v
                || k->v->fach.compare(fach, Qt::CaseInsensitive) != 0)
                continue;
            if (gefunden)
                throw EFalscheDaten(QStringLiteral("Es wurden zwei Kurse gefunden, die zum Hucke-Pack-Kurs ")
                                    + fach + QStringLiteral(" korrespondieren"));
            gefunden = k;
        }
        if (!gefunden)
            throw EFalscheDaten(QStringLiteral("Es wurde kein korrespondierender LK zum Hucke-Pack-Kurs ") + fach
                                + QStringLiteral(" gefunden"));
        // The partner takes over the hours before the course leaves the list: 5 hours and 2 hours
        // become 7.
        gefunden->FStunden += hp->FStunden;
        FAlleKurse.Erase(hp);
    }
}

TCheckKurs* TCheckSchueler::FindKurs(int ID, int sem) const
{
    // The ID alone is not enough as a key, so the half-year is compared too; without a match the
    // result is null.
    for (TCheckKurs* k : FAlleKurse) {
        if (k->ID == ID && k->sem == sem)
            return k;
    }
    return nullptr;
}

void TCheckSchueler::AddBelFach(const QString& AFach, int AVon, int ABis)
{
    FBelFaecher.Add(new TBelFach(AFach, AVon, ABis));
}

// ---- search -----------------------------------------------------------------

void TCheckSchueler::CalcAbi(bool optimierend, bool MitBelegungsverpflichtungen, bool ValenzenOptimierung)
{
    // In this mode the other two flags have no effect: each combination checks the obligations,
    // and the counting runs with optimisation.
    if (ValenzenOptimierung) {
        LoescheBestes();
        ValenzVersuche = 0;
        ValenzVorpruefungGescheitert = false;
        BereiteValenzSucheVor();
        ValenzSuche(0);
        // Even a failed combination has to leave a kept attempt, so an empty result here is an
        // internal error and not a refusal.
        if (!SchonMalGesaved)
            throw Exception(QStringLiteral("Interner Fehler: kein Versuch der Valenzensuche gespeichert"));
        if (bestE)
            WirfBestenFehler();
        SetzeAufBestes();
        return;
    }

    LoescheBestes();
    if (MitBelegungsverpflichtungen) {
        LoescheInfoTexte();
        // WirfBestenFehler does not return, so the steps below run only after a passed precheck.
        if (!VorUeberpruefung())
            WirfBestenFehler();
        BaueKurslisten();
        if (!BelegungsSuche()) {
            if (!SchonMalGesaved)
                throw Exception(QStringLiteral("Interner Fehler: keine Belegung und kein Versuch gespeichert"));
            WirfBestenFehler();
        }
    } else {
        BaueKurslisten();
    }
    ZaehlAuswahl(optimierend);
    if (!SchonMalGesaved)
        throw Exception(QStringLiteral("Interner Fehler: kein Versuch gespeichert"));
    if (bestE)
        WirfBestenFehler();
    SetzeAufBestes();
}

bool TCheckSchueler::BelegungsSuche()
{
    // The answer comes back through this member, so a value left by an earlier combination has to
    // be cleared before the run.
    BelegungGefunden = false;
    auto auswaehler = AuswaehlerKlasse()(this, true, false, &tkl, &Kurse, &restKurse);
    auswaehler->Execute();
    return BelegungGefunden;
}

void TCheckSchueler::ZaehlAuswahl(bool optimierend)
{
    auto auswaehler = AuswaehlerKlasse()(this, false, optimierend, &tkl, &Kurse, &restKurse);
    auswaehler->Execute();
}

void TCheckSchueler::ValenzSuche(int i)
{
    // Depth i settles course i, and a leaf has a valence chosen for each course that has one.
    // Courses with 2, 1 and 3 valences give 6 combinations when nothing is pruned.
    if (i >= FAlleKurse.Count()) {
        ValenzKombination();
        return;
    }
    TCheckKurs* k = FAlleKurse[i];
    if (k->valenzen.isEmpty()) {
        ValenzSuche(i + 1);
        return;
    }
    for (TValenz* val : k->valenzen) {
        k->setValenz(val);
        // Both tests get i + 1 because the valence of course i is already settled at this point.
        if (!ValenzenAlleKombinationen && ValenzenAussichtslos(i + 1))
            continue;
        if (!ValenzenAlleKombinationen && k->valenzen.Count() > 1 && ValenzenUnbelegbar(i + 1)) {
            // While only a failure is kept, nothing resets the courses at the end, so the skipped
            // branch must leave them as the full walk would. With a passed attempt kept, CalcAbi
            // finishes with SetzeAufBestes instead.
            if (bestE)
                UeberspringeWieVoll(i + 1);
            continue;
        }
        ValenzSuche(i + 1);
    }
}

void TCheckSchueler::ValenzKombination()
{
    ++ValenzVersuche;
    LoescheInfoTexte();
    if (!VorUeberpruefung()) {
        // ValenzenUnbelegbar uses this later to skip branches whose precheck would end the same
        // way.
        ValenzVorpruefungGescheitert = true;
        return;
    }
    BaueKurslisten();
    if (BelegungsSuche())
        ZaehlAuswahl(true);
}

// A raised failure leaves the courses as the last combination left them.
// In a branch without attempts that pass the obligations, the full walk
// only changes valences (a counted course leaves its blocks when its
// valence changes, so every course with two valences or more ends up
// uncounted, with its last valence) and tries the combinations, of which
// only the last one leaves anything behind.
void TCheckSchueler::UeberspringeWieVoll(int i)
{
    for (int j = i; j < FAlleKurse.Count(); ++j) {
        TCheckKurs* k = FAlleKurse[j];
        if (k->valenzen.Count() < 2)
            continue;
        // setValenz does nothing when the valence is already in use. Going through the first one
        // makes sure that a counted course is booked out even if its last valence was in use.
        k->setValenz(k->valenzen.First());
        k->setValenz(k->valenzen.Last());
    }
    ValenzKombination();
}

// false means that no bound is known, so ValenzenAussichtslos prunes nothing on this basis.
bool TCheckSchueler::ValenzObergrenze(int, int&, int&) { return false; }

namespace {
bool fremd(const TCheckKurs* k, const TValenz* val)
{
    return val && val->fach.compare(k->fach, Qt::CaseInsensitive) != 0;
}
} // namespace

// An attempt replaces the kept passed one only with more conditions met, a
// higher total, or the same with fewer foreign valences: a branch where the
// bounds allow none of this is left out, so the kept attempt stays the one
// the full enumeration keeps.
bool TCheckSchueler::ValenzenAussichtslos(int i)
{
    // The bounds compare only with a passed attempt; while a failure is kept, any passing
    // combination would replace it.
    if (!SchonMalGesaved || bestE)
        return false;
    int bedingungen = 0, gesamt = 0;
    if (!ValenzObergrenze(i, bedingungen, gesamt))
        return false;
    const int bestBed = AbiBedingungenToInt(bestErg.ErfuellteBedingungen);
    // The order of comparison matches BehalteBesserenVersuch. With equal conditions and 620 points
    // kept, a bound of 615 ends the branch, 625 keeps it open, and 620 leaves the decision to the
    // foreign valences.
    if (bedingungen != bestBed)
        return bedingungen < bestBed;
    if (gesamt != bestErg.gesamtpunkte)
        return gesamt < bestErg.gesamtpunkte;
    // fremde is the least number this branch can reach: settled courses count as they stand, open
    // ones only if all their valences are foreign. Two settled foreign valences and one such open
    // course give 3.
    int fremde = 0, besteFremde = 0;
    for (int j = 0; j < FAlleKurse.Count(); ++j) {
        const TCheckKurs* k = FAlleKurse[j];
        besteFremde += fremd(k, k->bestv) ? 1 : 0;
        if (j < i || k->valenzen.isEmpty()) {
            fremde += fremd(k, k->v) ? 1 : 0;
            continue;
        }
        bool eigene = false;
        for (const TValenz* val : k->valenzen)
            eigene = eigene || !fremd(k, val);
        fremde += eigene ? 0 : 1;
    }
    // Equality is enough to skip, because a new attempt must have strictly fewer foreign valences
    // to win.
    return fremde >= besteFremde;
}

// A combination changes what is kept only by an attempt that passes the
// obligations (a failure never replaces a result), or by a failure with a
// higher code than the kept one. In a branch in which no combination can
// pass the obligations, a combination fails in the precheck or in the
// obligations: where the precheck ends alike in every combination and the
// obligations raise nothing above fcKeineZulassung, such failures replace
// no kept failure of that code or higher (a precheck that failed once fails
// with the same code each time; one that passed passes), and the branch is
// left out. A precheck that ends alike in every combination and failed
// once lets no combination get further, so then every branch is left out.
// (A course with one valence changes nothing, so it is not asked again.)
bool TCheckSchueler::ValenzenUnbelegbar(int i)
{
    if (!SchonMalGesaved)
        return false;
    if (bestE && ValenzVorpruefungGescheitert && VorpruefungOhneValenzen())
        return true;
    if (bestE) {
        const auto* c = dynamic_cast<const ECheck*>(bestE.get());
        // A kept failure with a lower code could still be replaced by a failure from this branch,
        // so the branch has to be run.
        if (!c || c->FehlerCode() < fcKeineZulassung || !VorpruefungOhneValenzen())
            return false;
    }
    return !BelegungMoeglich(i);
}

void TCheckSchueler::BehalteVersuch(const Exception* E)
{
    SchonMalGesaved = true;
    erg.InfoText = VorUeberpInfoText.text() + BelegInfoText.text() + BlockVerteilungInfoText.text();
    bestErg.InfoText = erg.InfoText;
    bestE.reset();
    // A failure keeps just its text and the exception; the best fields of courses, exams and
    // languages are not touched.
    if (E) {
        // Duplicate keeps the error code, which later comparisons need; other exceptions are
        // reduced to their message.
        if (const auto* c = dynamic_cast<const ECheck*>(E))
            bestE = c->Duplicate();
        else
            bestE = std::make_unique<Exception>(E->message());
        return;
    }
    bestErg = erg;
    for (TCheckKurs* k : FAlleKurse) {
        k->bestEingebracht = k->FEingebracht;
        k->bestv = k->v;
    }
    for (TPFLeistungen* pfl : FPfL)
        pfl->SaveAsBest();
    for (TFremdsprache* fs : Sprachen())
        fs->SaveAsBest();
}

namespace {
// lower bounds of the totals, grade 1.0 first
constexpr int NotenGrenzen[30] = {768, 751, 734, 717, 701, 684, 667, 650, 633, 617, 600, 583, 566, 549, 533,
                                  516, 499, 482, 465, 449, 432, 415, 398, 381, 365, 348, 331, 314, 297, 281};

int fremdeValenzen(const TFreeList<TCheckKurs>& kurse, bool beste)
{
    int n = 0;
    for (const TCheckKurs* k : kurse) {
        const TValenz* val = beste ? k->bestv : k->v;
        if (val && val->fach.compare(k->fach, Qt::CaseInsensitive) != 0)
            ++n;
    }
    return n;
}
} // namespace

// Decides whether the current attempt replaces the kept one. A pass beats a failure, and of two
// failures the higher code wins. Two passes are compared by conditions met, then by total points,
// then by fewer foreign valences. A full tie keeps the earlier attempt, so the search order
// matters.
void TCheckSchueler::BehalteBesserenVersuch(const Exception* E)
{
    bool besser;
    if (!SchonMalGesaved) {
        besser = true;
    } else if (E && bestE) {
        const auto code = [](const Exception* e) {
            const auto* c = dynamic_cast<const ECheck*>(e);
            return c ? static_cast<int>(c->FehlerCode()) : static_cast<int>(fcSonstiges);
        };
        besser = code(E) > code(bestE.get());
    } else if (E) {
        besser = false;
    } else if (bestE) {
        besser = true;
    } else {
        const int neu = AbiBedingungenToInt(erg.ErfuellteBedingungen);
        const int alt = AbiBedingungenToInt(bestErg.ErfuellteBedingungen);
        if (neu != alt)
            besser = neu > alt;
        else if (erg.gesamtpunkte != bestErg.gesamtpunkte)
            besser = erg.gesamtpunkte > bestErg.gesamtpunkte;
        else
            besser = fremdeValenzen(FAlleKurse, false) < fremdeValenzen(FAlleKurse, true);
    }
    if (besser)
        BehalteVersuch(E);
}

bool TCheckSchueler::VorUeberpruefungMit(const std::function<void()>& pruefung)
{
    VorUeberpInfoText.clear();
    try {
        pruefung();
    } catch (const Exception& e) {
        // The failure is handed on as an attempt and not rethrown; callers learn of it through the
        // false result.
        SpeichereVersuch(&e);
        return false;
    }
    return true;
}

// Bit j of maske selects ks[j]; a later half-year ranks first, and within one the higher mark.
// Half-year 3 with 10 points and half-year 4 with 8 and 11 give the 11 as last and the 8 as second
// to last. With fewer than two selected courses the missing entries are null.
std::pair<const TCheckKurs*, const TCheckKurs*>
TCheckSchueler::LetzteZweiKurse(const std::array<const TCheckKurs*, 16>& ks, int m, unsigned maske)
{
    const auto spaeter = [](const TCheckKurs* a, const TCheckKurs* b) {
        return a->sem != b->sem ? a->sem > b->sem : a->note() > b->note();
    };
    const TCheckKurs* letzter = nullptr;
    const TCheckKurs* vorletzter = nullptr;
    for (int j = 0; j < m; ++j) {
        if (!(maske & (1u << j)))
            continue;
        const TCheckKurs* k = ks[static_cast<std::size_t>(j)];
        if (!letzter || spaeter(k, letzter)) {
            vorletzter = letzter;
            letzter = k;
        } else if (!vorletzter || spaeter(k, vorletzter)) {
            vorletzter = k;
        }
    }
    return {letzter, vorletzter};
}

void TCheckSchueler::MerkeBLLThemaHinweis()
{
    static const QString hinweis = QString::fromUtf8(
        "Das Thema der besonderen Lernleistung ist unter den zusätzlichen Abiturzeugnis-Bemerkungen einzutragen.");
    // Checking the text first keeps the hint from appearing twice when this is called again.
    if (!BlockVerteilungInfoText.text().contains(hinweis))
        BlockVerteilungInfoText.add(hinweis);
}

double TCheckSchueler::DurchschnittNachNotenGrenzen(int gesamtpunkte)
{
    // The first bound reached decides, which needs the table in descending order. 660 points miss
    // 667 but reach 650 at index 7, giving 1.7; anything below 281 gives 4.0.
    for (int i = 0; i < 30; ++i) {
        if (gesamtpunkte >= NotenGrenzen[i])
            return (10 + i) / 10.0;
    }
    return 4.0;
}

void TCheckSchueler::WirfBestenFehler()
{
    // Has to be copied before the throw, so that the caller finds the text of the kept failure in
    // erg.
    erg.InfoText = bestErg.InfoText;
    if (!bestE)
        throw Exception(QStringLiteral("Interner Fehler: kein Fehler des besten Versuchs gespeichert"));
    // Moves the failure out, so a second call without a new attempt ends in the internal error
    // above.
    std::unique_ptr<Exception> e = std::move(bestE);
    if (const auto* c = dynamic_cast<const ECheck*>(e.get()))
        c->Raise();
    throw Exception(e->message());
}

void TCheckSchueler::SetzeKurseAufBestes()
{
    // Courses are booked out under their current valence first; only then may v be set directly,
    // without setValenz.
    for (TCheckKurs* k : FAlleKurse)
        k->setEingebracht({});
    for (TCheckKurs* k : FAlleKurse) {
        if (k->bestv)
            k->v = k->bestv;
    }
    BaueKurslisten();
    TFachList alle;
    for (TCheckKurs* k : FAlleKurse) {
        if (k->v)
            alle.AddKurs(k);
    }
    // The counters are set up anew from the subjects of the restored valences. Booking the best
    // blocks must follow, since this call books every course out.
    SetzeZaehlerZurueck(alle);
    for (TCheckKurs* k : FAlleKurse)
        k->setEingebracht(k->bestEingebracht);
}

// ---- counters -----------------------------------------------------------------

void TCheckSchueler::BucheEingebracht(const TCheckKurs& k, AbiBloeckeSet bloecke, int delta)
{
    // delta is +1 or -1. A course without a valence is not counted at all, in either direction.
    const TValenz* val = k.v;
    if (!val)
        return;
    if (delta > 0) {
        FKurseInFachZaehler.Inc(val->fach);
        if (val->verwend == vwKompetenz)
            FKompKurseInFachZaehler.Inc(val->fach);
    } else {
        FKurseInFachZaehler.Dec(val->fach);
        if (val->verwend == vwKompetenz)
            FKompKurseInFachZaehler.Dec(val->fach);
    }
    if (bloecke.contains(abBlock1))
        FAnzBlock1 += delta;
    if (val->kategorie == fkSport) {
        FAnzSport += delta;
        if (delta > 0)
            FSportArtenZaehler.Inc(val->sportart);
        else
            FSportArtenZaehler.Dec(val->sportart);
        if (val->indivsp)
            FAnzIndivSP += delta;
    } else if (val->kategorie == fkSeminar) {
        FSeminarfach += delta;
        // A flag and not a count: it follows the latest booking of a seminar course in the
        // half-year FFacharbeitSem.
        if (k.sem == FFacharbeitSem)
            FFacharbeitEingebracht = delta > 0;
    }
    if (FSprache11 && !FSprache11->fach().isEmpty()
        && val->fach.compare(FSprache11->fach(), Qt::CaseInsensitive) == 0) {
        // Half-years other than 3 and 4 enter the total only, which lets a check see courses that
        // lack one of these two.
        FAnzKurseSprache11Ges += delta;
        if (k.sem == 3)
            FAnzKurseSprache11Sem3 += delta;
        else if (k.sem == 4)
            FAnzKurseSprache11Sem4 += delta;
    }
}

void TCheckSchueler::SetzeZaehlerZurueck(const TFachList& fl)
{
    // Must come before the zeroing: a course still counted would later book -1 into a fresh
    // counter and take FAnzBlock1 from 0 to -1.
    for (TCheckKurs* k : FAlleKurse)
        k->setEingebracht({});
    FAnzBlock1 = 0;
    FAnzSport = 0;
    FAnzIndivSP = 0;
    FAnzKurseSprache11Ges = 0;
    FAnzKurseSprache11Sem3 = 0;
    FAnzKurseSprache11Sem4 = 0;
    FSeminarfach = 0;
    FFacharbeitEingebracht = false;
    FKurseInFachZaehler.ResetWithFachList(fl);
    FKompKurseInFachZaehler.ResetWithFachList(fl);
    FSportArtenZaehler.Clear();
}

// ---- frame bodies -----------------------------------------------------------

bool TCheckSchueler::BFachUnterPFaechern()
{
    if (SchulArt == saGymnasium || SchulArt == saKGS_SZ)
        return false;
    // Only these four exam subjects are asked; one in field B outside KatProfilfaecher is enough.
    for (PKennungen pk : {PLK1, PLK2, PP3, PP4}) {
        const TPFLeistungen* pfl = GetPfL(pk);
        if (pfl->aufgabenfeld == QLatin1String("B") && !KatProfilfaecher.contains(pfl->kategorie))
            return true;
    }
    return false;
}

void TCheckSchueler::PruefeEPhStunden()
{
    // Indexed directly by half-year 1 or 2, so entry 0 stays unused.
    int stunden[3] = {0, 0, 0};
    bool praxis[3] = {false, false, false};
    const bool streng = ruleSettings().GetVSCheckStunden();
    auto melde = [&](const char* text) {
        const QString t = QString::fromUtf8(text);
        // In strict mode the first violation ends the check; otherwise each one adds a line and
        // the loop goes on.
        if (streng)
            throw E11BelegungNichtErfuellt(t);
        erg.InfoText += t + QChar(InfoZeilenTrenner);
    };
    for (const TCheckKurs* k : FAlleKurse) {
        if (k->sem == 1 || k->sem == 2) {
            stunden[k->sem] += k->FStunden;
            if (k->art == kaFachpraxis)
                praxis[k->sem] = true;
        }
        if (!k->v)
            continue;
        if (k->v->kategorie == fkLatein && FSprache9->kategorie == fkLatein && !FSprache9->fach().isEmpty()
            && FSprache9->sprachtyp == spPflicht && k->FStunden != 4)
            melde("Dritte Pflichtfremdsprache Latein muss vierstündig erteilt werden");
        if (k->v->kategorie == fkGriechisch && FSprache9->kategorie == fkGriechisch && !FSprache9->fach().isEmpty()
            && FSprache9->sprachtyp == spPflicht && k->FStunden < 4)
            melde("Dritte Pflichtfremdsprache Griechisch muss vier- oder fünfstündig erteilt werden");
        if (!FSprache11->fach().isEmpty() && k->v->fach.compare(FSprache11->fach(), Qt::CaseInsensitive) == 0
            && k->FStunden < 5)
            melde("Neu begonnene Fremdsprache muss 5stündig erteilt werden");
    }
    for (int n = 1; n <= 2; ++n) {
        // 36 or 37 hours need the note only without a kaFachpraxis course in that half-year, and
        // 38 need it in any case. This adds text even in strict mode and does not throw.
        if ((stunden[n] > 35 && !praxis[n]) || stunden[n] > 37)
            erg.InfoText += QStringLiteral("Die Wochenstundenzahl im Halbjahr %1 beträgt %2").arg(n).arg(stunden[n])
                + QChar(InfoZeilenTrenner)
                + QStringLiteral("Hierzu ist die Genehmigung des Schulleiters / der Schulleiterin erforderlich (8.5 VO-GOF)")
                + QChar(InfoZeilenTrenner);
    }
}

bool TCheckSchueler::AbiBedErfuellt() const
{
    return erg.ErfuellteBedingungen == AbiBedAlle;
}

} // namespace orvik
