/*
 * Builds ready-made pupils for the rule tests out of small helpers. fuelleKomplett2002 sets school
 * data, languages and exam records first and then adds the courses through addKurs;
 * kompletterSchueler2002 wraps it in a new object, and zufallsSchueler2002 overwrites the marks of
 * such a pupil with seeded ones. ephSchueler2002 takes a shorter path over ephGrunddaten and a
 * subject table, without exam records. The courses draw their ids from one counter shared by all
 * these pupils.
 */
#include "testschueler.h"

namespace orvik::test {

namespace {
// Never reset, so ids stay distinct across pupils but depend on what was built earlier in the same
// run; a test must not expect a fixed id.
int naechsteID = 1;
}

// The label is the subject, the half-year and an L for an advanced course: MA, 1, true gives MA1L
// and DE, 3, false gives DE3. Two courses alike in all three get the same label unless the caller
// renames one.
TCheckKurs* addKurs(TCheckSchueler& s, const QString& fach, FachKategorien kat, const QString& feld, int sem,
                    int note, int stunden, bool lk, KursTypen typ)
{
    auto* k = new TCheckKurs(&s, naechsteID++, fach + QString::number(sem) + (lk ? QStringLiteral("L") : QString()),
                             fach);
    k->sem = sem;
    k->vnote = note;
    k->FStunden = stunden;
    k->lk = lk;
    // lk wins over the typ argument, so a caller that wants lk together with another type has to
    // set typ on the returned course, as fuelleKomplett2005 does.
    k->typ = lk ? ktLK : typ;
    k->blockvorgabe = {abBlock1, abBlock2, abBlock3};
    // The own subject has to be attached here, because callers write theme and sport kind through
    // k->v as soon as this returns.
    auto* v = new TValenz(k);
    v->fach = fach;
    v->kategorie = kat;
    v->aufgabenfeld = feld;
    v->verwend = vwRegulaer;
    k->addValenz(v);
    s.AlleKurse().Add(k);
    return k;
}

TValenz* addValenz(TCheckKurs* k, const QString& fach, FachKategorien kat, const QString& feld, Verwendungen verwend)
{
    auto* v = new TValenz(k);
    v->fach = fach;
    v->kategorie = kat;
    v->aufgabenfeld = feld;
    v->verwend = verwend;
    k->addValenz(v);
    return v;
}

// Touches only the subject and the two choice flags. Marks stay as they are, so a filled record
// can be given another subject afterwards.
void setzePF(TCheckSchueler& s, PKennungen pk, const QString& fach, FachKategorien kat, const QString& feld)
{
    TPFLeistungen* p = s.GetPfL(pk);
    p->fach = fach;
    p->kategorie = kat;
    p->aufgabenfeld = feld;
    p->pfWaehlbar = true;
    p->lfWaehlbar = true;
}

// The three marks are fixed, not parameters. A test that depends on them must set its own after
// this call, since calling it again puts 2, 10 and 10 back.
void setzeSprache(TFremdsprache* fs, const QString& fach, FachKategorien kat, int von, int bis, SprachTypen typ)
{
    fs->setFach(fach);
    fs->kategorie = kat;
    fs->von = von;
    fs->bis = bis;
    fs->sprachtyp = typ;
    fs->pfwaehlbar = true;
    fs->note10 = 2;
    fs->note111 = 10;
    fs->note112 = 10;
}

std::unique_ptr<TSchuelerVOGO2002> kompletterSchueler2002(const Optionen& o)
{
    auto s = std::make_unique<TSchuelerVOGO2002>(QStringLiteral("4711"));
    fuelleKomplett2002(*s, o);
    return s;
}

// Nine subjects over four half-years give 36 courses, and politics and physics in the first two
// add 4, hence 40 with default options. vieleSprachen adds 8 and themen 1. Courses are appended,
// so the pupil should come in without any.
void fuelleKomplett2002(TSchuelerVOGO2002& schueler, const Optionen& o)
{
    TSchuelerVOGO2002* s = &schueler;
    s->SchulArt = saGymnasium;
    s->religionsunterricht = true;
    s->FJahrgang11Teilgenommen = true;
    s->FEPhJGStufe = 11;
    s->belBerueck = belIgnorieren;
    s->automatikBloecke = true;
    setzeSprache(s->sprache5(), QStringLiteral("EN"), fkEnglisch, 5, 11, spPflicht);
    setzeSprache(s->sprache7(), QStringLiteral("FR"), fkFranzoesisch, 7, 11, spWahlpflicht);

    setzePF(*s, PLK1, QStringLiteral("MA"), fkMathematik, QStringLiteral("C"));
    setzePF(*s, PLK2, QStringLiteral("EN"), fkEnglisch, QStringLiteral("A"));
    setzePF(*s, PP3, QStringLiteral("GE"), fkGeschichte, QStringLiteral("B"));
    setzePF(*s, PP4, QStringLiteral("BI"), fkBiologie, QStringLiteral("C"));
    // Mark and Null flag are separate fields and have to be written together. The first three
    // subjects get a written mark, PP4 an oral one that is also marked as scheduled.
    for (PKennungen pk : {PLK1, PLK2, PP3}) {
        s->GetPfL(pk)->klausur = o.note;
        s->GetPfL(pk)->KlausurNull = false;
    }
    s->GetPfL(PP4)->mdl = o.note;
    s->GetPfL(PP4)->mdlNull = false;
    s->GetPfL(PP4)->mdlPruefung = mpaAngesetzt;

    const QString A = QStringLiteral("A");
    const QString B = QStringLiteral("B");
    const QString C = QStringLiteral("C");
    for (int sem = 1; sem <= 4; ++sem) {
        addKurs(*s, QStringLiteral("MA"), fkMathematik, C, sem, o.note, 5, true);
        addKurs(*s, QStringLiteral("EN"), fkEnglisch, A, sem, o.note, 5, true);
        addKurs(*s, QStringLiteral("DE"), fkDeutsch, A, sem, o.note, 3);
        addKurs(*s, QStringLiteral("GE"), fkGeschichte, B, sem, o.note, 3, false, ktP3);
        addKurs(*s, QStringLiteral("BI"), fkBiologie, C, sem, o.note, 3, false, ktP4);
        addKurs(*s, QStringLiteral("FR"), fkFranzoesisch, A, sem, o.note, 3);
        TCheckKurs* ku = addKurs(*s, QStringLiteral("KU"), fkKunst, A, sem, o.note, 3);
        // Only half-years 3 and 4 carry the theme; the extra course added at the end makes it
        // three.
        if (o.themen && sem >= 3)
            ku->v->thema = QStringLiteral("Malerei");
        addKurs(*s, QStringLiteral("RE"), fkEvReligion, B, sem, o.note, 3);
        TCheckKurs* sp = addKurs(*s, QStringLiteral("SP"), fkSport, QString(), sem, o.note, 2);
        sp->v->sportart = sem <= 2 ? QStringLiteral("Fußball") : QStringLiteral("Schwimmen");
        sp->v->indivsp = sem > 2;
        if (sem <= 2) {
            TCheckKurs* pw = addKurs(*s, QStringLiteral("PW"), fkPolitik, B, sem, o.note, 3);
            TCheckKurs* ph = addKurs(*s, QStringLiteral("PH"), fkPhysik, C, sem, o.note, 3);
            // Geography and chemistry have no courses of their own here, so they can only come in
            // through these four second valences.
            if (o.polyvalent) {
                addValenz(pw, QStringLiteral("EK"), fkErdkunde, B);
                addValenz(ph, QStringLiteral("CH"), fkChemie, C);
            }
        }
    }
    if (o.vieleSprachen) {
        setzeSprache(s->sprache9(), QStringLiteral("LA"), fkLatein, 9, 11, spWahlpflicht);
        setzeSprache(s->sprache11(), QStringLiteral("SN"), fkSpanisch, 11, 11, spWahlpflicht);
        for (int sem = 1; sem <= 4; ++sem) {
            addKurs(*s, QStringLiteral("LA"), fkLatein, A, sem, o.note, 3);
            addKurs(*s, QStringLiteral("SN"), fkSpanisch, A, sem, o.note, sem <= 2 ? 4 : 3);
        }
    }
    if (o.themen) {
        // a third art course of the same theme in half-year 4
        TCheckKurs* ku = addKurs(*s, QStringLiteral("KU"), fkKunst, A, 4, o.note - 1, 3);
        // addKurs has labelled this course KU4 like the regular one, so it is renamed to keep the
        // two apart. Its mark is one lower, 9 against 10 by default.
        ku->kuerzel = QStringLiteral("KU4b");
        ku->v->thema = QStringLiteral("Malerei");
    }
}

// The order of the draws is part of the result: courses in list order, then PLK1, PLK2, PP3 and
// last PP4. An extra or moved draw changes every later mark for the same seed. Marks range from 5
// to 15, so no course is a deficit below 5 points.
std::unique_ptr<TSchuelerVOGO2002> zufallsSchueler2002(std::mt19937& rng, bool vieleSprachen)
{
    std::uniform_int_distribution<int> note(5, 15);
    Optionen o;
    o.themen = true;
    o.polyvalent = true;
    o.vieleSprachen = vieleSprachen;
    auto s = kompletterSchueler2002(o);
    for (TCheckKurs* k : s->AlleKurse())
        k->vnote = note(rng);
    for (PKennungen pk : {PLK1, PLK2, PP3})
        s->GetPfL(pk)->klausur = note(rng);
    s->GetPfL(PP4)->mdl = note(rng);
    // a polyvalent art course that may also count as music
    for (TCheckKurs* k : s->AlleKurse()) {
        if (k->fach == QLatin1String("KU") && k->sem == 1) {
            addValenz(k, QStringLiteral("MU"), fkMusik, QStringLiteral("A"));
            // One course is enough, and stopping also ends the walk right after the course was
            // changed.
            break;
        }
    }
    return s;
}

// Both languages end in year 10, one year before the E-phase; the E-phase check is expected to
// raise that itself.
void ephGrunddaten(TCheckSchueler& s)
{
    s.SchulArt = saGymnasium;
    s.religionsunterricht = true;
    s.FJahrgang11Teilgenommen = true;
    s.FEPhJGStufe = 11;
    setzeSprache(s.sprache5(), QStringLiteral("EN"), fkEnglisch, 5, 10, spPflicht);
    setzeSprache(s.sprache7(), QStringLiteral("FR"), fkFranzoesisch, 7, 10, spWahlpflicht);
}

std::unique_ptr<TSchuelerVOGO2002> ephSchueler2002(int note)
{
    auto s = std::make_unique<TSchuelerVOGO2002>(QStringLiteral("0815"));
    ephGrunddaten(*s);
    struct F {
        const char* fach;
        FachKategorien kat;
        const char* feld;
        int stunden;
    };
    // Eleven subjects of 3 hours and two of 2 make 37 hours per half-year, the number the E-phase
    // test looks for in the info text. Changing a row means changing that test.
    const F faecher[] = {{"DE", fkDeutsch, "A", 3},    {"EN", fkEnglisch, "A", 3},   {"FR", fkFranzoesisch, "A", 3},
                         {"KU", fkKunst, "A", 3},      {"PW", fkPolitik, "B", 3},    {"GE", fkGeschichte, "B", 3},
                         {"EK", fkErdkunde, "B", 3},   {"RE", fkEvReligion, "B", 2}, {"MA", fkMathematik, "C", 3},
                         {"BI", fkBiologie, "C", 3},   {"CH", fkChemie, "C", 3},     {"PH", fkPhysik, "C", 3},
                         {"SP", fkSport, "", 2}};
    for (int sem = 1; sem <= 2; ++sem) {
        for (const F& f : faecher)
            addKurs(*s, QString::fromLatin1(f.fach), f.kat, QString::fromLatin1(f.feld), sem, note, f.stunden);
    }
    return s;
}

} // namespace orvik::test
