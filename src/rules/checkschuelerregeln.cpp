// Shared rule operations of the check pupil that every regulation calls.
#include "rules/checkschueler.h"

#include "domain/rulesettings.h"
#include "rules/echeck.h"
#include "rules/regelhilfen.h"
#include "rules/versfach.h"
#include "rules/versueberpschueler.h"

namespace orvik {

using regeln::gleichesFach;

namespace {
// Works for courses whose v is null too, by falling back to the course's own subject.
const QString& fachVon(const TCheckKurs* k)
{
    return k->v ? k->v->fach : k->fach;
}

constexpr FachKategorienSet KatKernfachGewicht2 =
    KatFremdsprachen | FachKategorienSet{fkDeutsch, fkMathematik, fkPhysik, fkChemie, fkBiologie};
} // namespace

bool TCheckSchueler::KannEingebrachtWerden(const TCheckKurs* k, AbiBloeckeSet bloecke) const
{
    // The set difference holds the requested blocks that blockvorgabe does not allow; one such
    // block is enough to refuse the course.
    if (!(bloecke - k->blockvorgabe).isEmpty())
        return false;
    // At most four courses per subject: with 3 already booked one more is accepted, with 4 it is
    // refused. Nothing is booked here, so the answer only holds until the next setEingebracht.
    return FKurseInFachZaehler.getAnz(k->v->fach) < 4;
}

int TCheckSchueler::KernfachGewicht(const TCheckKurs* k)
{
    return KatKernfachGewicht2.contains(k->v->kategorie) ? 2 : 1;
}

// The first match in the order of Kurse wins. A result of 0 does not tell a missing course from a
// course whose mark is 0.
int TCheckSchueler::NoteInKategorie(FachKategorien kat, int sem) const
{
    for (const TCheckKurs* k : Kurse) {
        if (k->v->kategorie == kat && k->sem == sem)
            return k->note();
    }
    return 0;
}

// Half-years 1 to 3 take the first set and all others the second: with {A, B} a course of
// half-year 2 gets A and one of half-year 4 gets B. A single set serves all half-years. The list
// must hold at least one set, because its first element is read unconditionally.
void TCheckSchueler::SetzeEingebrachtNachSemester(const TKursListe& kl, std::initializer_list<AbiBloeckeSet> bloecke)
{
    const AbiBloeckeSet erste = *bloecke.begin();
    const AbiBloeckeSet zweite = bloecke.size() > 1 ? *(bloecke.begin() + 1) : erste;
    for (TCheckKurs* k : kl) {
        // A course without a positive mark keeps the blocks it already has; it is not cleared.
        if (k->note() <= 0)
            continue;
        k->setEingebracht((k->sem >= 1 && k->sem <= 3) ? erste : zweite);
    }
}

void TCheckSchueler::LoescheEingebracht(const TKursListe& kl)
{
    // Goes through setEingebracht so that the counters are booked back together with the blocks.
    for (TCheckKurs* k : kl)
        k->setEingebracht({});
}

// Searches the languages 5, 7, 9 and 11 in this order and not the two of the preparatory course.
// All four pointers must be set, since they are dereferenced unchecked; null means that no entry
// matches.
TFremdsprache* TCheckSchueler::FindeFremdsprache(const QString& fach) const
{
    for (TFremdsprache* fs : Sprachen()) {
        if (gleichesFach(fs->fach(), fach))
            return fs;
    }
    return nullptr;
}

namespace {
std::optional<int> noteVon(const TCheckKurs* k)
{
    // Keeps a missing mark distinct from a mark of 0.
    if (k->Null)
        return std::nullopt;
    return k->note();
}

// an E-phase language course: its language lasts to the E-phase year and
// takes the course's mark of the half-year
void uebernehmeEPhNote(TFremdsprache* fs, const TCheckKurs* k, int ephJahr)
{
    // The end year is only ever raised: with ephJahr 11 a language ending in 9 is extended to 11,
    // one ending in 12 stays.
    if (fs->bis < ephJahr)
        fs->bis = ephJahr;
    if (k->sem == 1)
        fs->note111 = noteVon(k);
    else
        fs->note112 = noteVon(k);
}
} // namespace

void TCheckSchueler::UebernehmeVorkursSprachnoten()
{
    for (const TCheckKurs* k : Kurse) {
        if (!KatFremdsprachen.contains(k->v->kategorie))
            continue;
        TFremdsprache* fs = FindeFremdsprache(fachVon(k));
        if (!fs)
            throw EFalscheDaten(QStringLiteral("Fremdsprache ") + fachVon(k) + QStringLiteral(" wurde im Vorkurs belegt. ")
                                + QStringLiteral("Sie ist jedoch nicht als Fremdsprache eingetragen"));
        if (!k->VorKurs)
            continue;
        if (k->sem == 1)
            fs->noteVorkurs1 = noteVon(k);
        else
            fs->noteVorkurs2 = noteVon(k);
        // The mark of a preparatory course is thus stored twice, in the noteVorkurs field and in
        // the E-phase field of the same half-year.
        uebernehmeEPhNote(fs, k, FEPhJGStufe);
    }
}

// Takes every language course in Kurse, whether VorKurs is set or not. If a language has two
// courses in one half-year, the later one in the list overwrites the mark.
void TCheckSchueler::UebernehmeEPhSprachnoten()
{
    for (const TCheckKurs* k : Kurse) {
        if (!KatFremdsprachen.contains(k->v->kategorie))
            continue;
        TFremdsprache* fs = FindeFremdsprache(fachVon(k));
        if (!fs)
            throw EFalscheDaten(QStringLiteral("Fremdsprache ") + fachVon(k) + QStringLiteral(" wurde in der EPhase belegt. ")
                                + QStringLiteral("Sie ist jedoch nicht als Fremdsprache eingetragen"));
        uebernehmeEPhNote(fs, k, FEPhJGStufe);
    }
}

void TCheckSchueler::LoescheInfoTexte()
{
    VorUeberpInfoText.clear();
    BelegInfoText.clear();
    BlockVerteilungInfoText.clear();
}

// Forgets that an attempt was kept, along with its failure. bestErg keeps its old contents, so it
// means nothing until the next attempt is kept.
void TCheckSchueler::LoescheBestes()
{
    SchonMalGesaved = false;
    bestE.reset();
}

// Splits FAlleKurse into courses that can count and the rest. Courses without v go to restKurse,
// and other methods rely on this when they read k->v->kategorie from Kurse without a null check.
void TCheckSchueler::BaueKurslisten()
{
    Kurse.Clear();
    restKurse.Clear();
    int i = 0;
    for (TCheckKurs* k : FAlleKurse) {
        k->ordnung = i++;
        if (k->funktion == wfSportTheorie || !k->v || k->v->verwend == vwNichtAnrechenbar)
            restKurse.Add(k);
        else
            Kurse.Add(k);
    }
}

// Selects the E-phase courses and leaves restKurse as it is. The number in ordnung is the position
// in FAlleKurse, so it has gaps in Kurse: if the second of three courses is a kaProjekt, Kurse
// holds 0 and 2.
void TCheckSchueler::BaueEPhKursliste()
{
    Kurse.Clear();
    int i = 0;
    for (TCheckKurs* k : FAlleKurse) {
        k->ordnung = i++;
        if (k->art != kaProjekt && k->v
            && (k->funktion == wfNormal || k->funktion == wfWahlfach || k->funktion == wfWahlpflichtfach))
            Kurse.Add(k);
    }
}

void TCheckSchueler::SetzeErsteValenzen()
{
    for (TCheckKurs* k : FAlleKurse) {
        // A course without valences keeps its current state, as there is no first one to take.
        if (!k->valenzen.isEmpty())
            k->setValenz(k->valenzen.First());
    }
}

void TCheckSchueler::MarkiereBenutzt(const TKursListe& kl)
{
    for (TCheckKurs* k : kl)
        k->Benutzt = true;
}

void TCheckSchueler::LoescheBenutzt(const TKursListe& kl)
{
    for (TCheckKurs* k : kl)
        k->Benutzt = false;
}

bool TCheckSchueler::IstBelegungBeruecksichtigt(const QString& fach, FachKategorien kat, bool ganzeEPhase) const
{
    if (belBerueck == belIgnorieren || KatOhneEPhBelegung(SchulArt).contains(kat))
        return true;
    // Languages 5, 7 and 9 count only if they last beyond year 10, so bis 10 fails and 11 passes.
    // Language 11 needs no such test.
    if (KatFremdsprachen.contains(kat)) {
        for (const TFremdsprache* fs : {FSprache5, FSprache7, FSprache9}) {
            if (gleichesFach(fs->fach(), fach) && fs->bis > 10)
                return true;
        }
        return gleichesFach(FSprache11->fach(), fach);
    }
    // Start and end may come from different entries: 1 to 1 plus 2 to 2 covers the whole phase,
    // while 1 to 1 alone passes only when ganzeEPhase is false.
    bool gefunden = false;
    bool ab1 = false;
    bool bis2 = false;
    for (const TBelFach* bf : FBelFaecher) {
        if (!gleichesFach(bf->Name, fach))
            continue;
        gefunden = true;
        ab1 = ab1 || bf->Von == 1;
        bis2 = bis2 || bf->Bis == 2;
    }
    return gefunden && (!ganzeEPhase || (ab1 && bis2));
}

bool TCheckSchueler::HatKurs(FachKategorienSet kats, int sem, int stunden) const
{
    // With this setting off, stunden has no effect and any course of the category in that
    // half-year is enough.
    const bool mitStunden = ruleSettings().GetVSCheckStunden();
    for (const TCheckKurs* k : Kurse) {
        if (k->sem == sem && kats.contains(k->v->kategorie) && (!mitStunden || k->FStunden >= stunden))
            return true;
    }
    return false;
}

bool TCheckSchueler::HatKursInEinemEPhHalbjahr(FachKategorienSet kats, int stunden) const
{
    return HatKurs(kats, 1, stunden) || HatKurs(kats, 2, stunden);
}

bool TCheckSchueler::HatKursInBeidenEPhHalbjahren(FachKategorienSet kats, int stunden) const
{
    return HatKurs(kats, 1, stunden) && HatKurs(kats, 2, stunden);
}

bool TCheckSchueler::IstKategorieDurchgehendBelegt(FachKategorienSet kats, int stunden) const
{
    for (const TCheckKurs* k : Kurse) {
        if (!kats.contains(k->v->kategorie))
            continue;
        // Each category is tested alone, so two categories cannot complete each other: German in
        // half-year 1 and mathematics in half-year 2 do not pass. A course marked FEpochalEPh
        // needs only one half-year.
        const FachKategorienSet eigene{k->v->kategorie};
        if (k->FEpochalEPh ? HatKursInEinemEPhHalbjahr(eigene, stunden) : HatKursInBeidenEPhHalbjahren(eigene, stunden))
            return true;
    }
    return false;
}

bool TCheckSchueler::IstKategorieEpochal(FachKategorienSet kats) const
{
    for (const TCheckKurs* k : Kurse) {
        if (kats.contains(k->v->kategorie) && k->FEpochalEPh)
            return true;
    }
    return false;
}

bool TCheckSchueler::HatKurseInSem1UndSpaeter(const QString& fach) const
{
    bool in1 = false;
    bool spaeter = false;
    for (const TCheckKurs* k : Kurse) {
        if (!gleichesFach(fachVon(k), fach))
            continue;
        // Any half-year other than 1 counts as later.
        if (k->sem == 1)
            in1 = true;
        else
            spaeter = true;
    }
    return in1 && spaeter;
}

void TCheckSchueler::PruefeVersetzungskonferenz()
{
    std::unique_ptr<TVersUeberpSchueler> vs = ErzeugeVersUeberpSchueler();
    try {
        vs->SetEPhJGS(FEPhJGStufe);
        vs->SetEPhSprachVerpfZweiteFSErf(GetEPhSprachVerpfZweiteFSErf());
        vs->SetJahrgang11Teilgenommen(FJahrgang11Teilgenommen);
        const TVersFachClass klasse = vs->VersFachClass();
        for (const TCheckKurs* k : Kurse) {
            std::unique_ptr<TVersFach> vf =
                klasse(k->v->kategorie, k->fach, k->note(), k->kuerzel, k->sem, k->FEpochalEPh);
            // release gives the usable subject over to the list; an unusable one is destroyed at
            // the end of the pass.
            if (vf->IsNutzbar())
                vs->nutzbar.Add(vf.release());
        }
        vs->sp5 = FSprache5->fach();
        vs->sp7 = FSprache7->fach();
        vs->sp9 = FSprache9->fach();
        vs->sp11 = FSprache11->fach();
        vs->SetFremdsprache(0, FSprache5);
        vs->SetFremdsprache(1, FSprache7);
        vs->SetFremdsprache(2, FSprache9);
        vs->SetFremdsprache(3, FSprache11);
        vs->sp9Typ = FSprache9->sprachtyp;
        vs->sp9Note10 = FSprache9->note10;
        // Runs last, because it works on the settings, subjects and languages filled in above. Its
        // verdict matters here only as an exception.
        vs->VersEmpfehlung();
    } catch (const Exception& e) {
        // Whatever code the inner failure had, callers see fc11BelegungNichtErfuellt. The
        // constructor adds its own prefix, so the message starts with "EPhase: " followed by this
        // text.
        throw E11BelegungNichtErfuellt(QString::fromUtf8("Überprüfung für Versetzungskonferenz: ") + e.message());
    }
}

} // namespace orvik
