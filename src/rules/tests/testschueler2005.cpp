/*
 * Fills pupils of the 2005 rules and their successors, using the helpers of testschueler.h.
 * fuelleKomplett2005 writes school data, languages and the five exam records before it adds the
 * courses of four half-years, while fuelleEPh2005 only appends the courses of the introductory
 * phase. The templates in testschueler2005.h build on the first one and may replace its marks
 * afterwards.
 */
#include "testschueler2005.h"

namespace orvik::test {

// Nine subjects in four half-years and politics in two give 38 courses, or 42 with the seminar
// subject. That is 35 hours in half-years 1 and 2 and 33 in 3 and 4, plus 2 each with the seminar.
// Of the options only note and polyvalent are read; themen and vieleSprachen have no effect here.
void fuelleKomplett2005(TSchuelerVOGO2005& s, const Optionen& o, bool seminar)
{
    s.SchulArt = saGymnasium;
    s.religionsunterricht = true;
    s.FJahrgang11Teilgenommen = true;
    s.FEPhJGStufe = 11;
    s.FDauerBildungsgang = 12;
    s.belBerueck = belIgnorieren;
    s.automatikBloecke = true;
    s.SetSchwerpunkt(swpSprachlich);
    setzeSprache(s.sprache5(), QStringLiteral("EN"), fkEnglisch, 5, 13, spPflicht);
    setzeSprache(s.sprache7(), QStringLiteral("FR"), fkFranzoesisch, 7, 13, spWahlpflicht);

    setzePF(s, pkP1, QStringLiteral("EN"), fkEnglisch, QStringLiteral("A"));
    setzePF(s, pkP2, QStringLiteral("DE"), fkDeutsch, QStringLiteral("A"));
    setzePF(s, pkP3, QStringLiteral("GE"), fkGeschichte, QStringLiteral("B"));
    setzePF(s, pkP4, QStringLiteral("MA"), fkMathematik, QStringLiteral("C"));
    setzePF(s, pkP5, QStringLiteral("BI"), fkBiologie, QStringLiteral("C"));
    // PF counts from 0: indexes 0 to 3 are the written subjects P1 to P4, index 4 is the oral P5.
    for (int i = 0; i < 4; ++i) {
        s.PF(i)->klausur = o.note;
        s.PF(i)->KlausurNull = false;
    }
    s.PF(4)->mdl = o.note;
    s.PF(4)->mdlNull = false;
    s.PF(4)->mdlPruefung = mpaAngesetzt;

    const QString A = QStringLiteral("A");
    const QString B = QStringLiteral("B");
    const QString C = QStringLiteral("C");
    for (int sem = 1; sem <= 4; ++sem) {
        // addKurs replaces the type by ktLK whenever lk is true, so ktENiv has to be assigned
        // again on the returned course. The flag lk itself stays true, and the label keeps its L,
        // as in EN1L.
        addKurs(s, QStringLiteral("EN"), fkEnglisch, A, sem, o.note, 5, true, ktENiv)->typ = ktENiv;
        addKurs(s, QStringLiteral("DE"), fkDeutsch, A, sem, o.note, 5, true, ktENiv)->typ = ktENiv;
        addKurs(s, QStringLiteral("GE"), fkGeschichte, B, sem, o.note, 5, true, ktENiv)->typ = ktENiv;
        // Without lk the type argument is kept, so nothing needs to be set afterwards.
        addKurs(s, QStringLiteral("MA"), fkMathematik, C, sem, o.note, 4, false, ktGNiv3);
        addKurs(s, QStringLiteral("BI"), fkBiologie, C, sem, o.note, 4, false, ktGNiv3);
        addKurs(s, QStringLiteral("FR"), fkFranzoesisch, A, sem, o.note, 4, false, ktGNiv3);
        addKurs(s, QStringLiteral("KU"), fkKunst, A, sem, o.note, 2, false, ktGNiv2);
        TCheckKurs* re = addKurs(s, QStringLiteral("RE"), fkEvReligion, B, sem, o.note, 2, false, ktGNiv2);
        // Together with politics below this gives four courses with a second valence, all in the
        // first two half-years.
        if (o.polyvalent && sem <= 2)
            addValenz(re, QStringLiteral("PL"), fkPhilosophie, B);
        TCheckKurs* sp = addKurs(s, QStringLiteral("SP"), fkSport, QString(), sem, o.note, 2, false, ktGNiv2);
        sp->v->sportart = sem <= 2 ? QStringLiteral("Fußball") : QStringLiteral("Schwimmen");
        sp->v->indivsp = sem > 2;
        if (sem <= 2) {
            TCheckKurs* pw = addKurs(s, QStringLiteral("PW"), fkPolitik, B, sem, o.note, 2, false, ktGNiv2);
            if (o.polyvalent)
                addValenz(pw, QStringLiteral("EK"), fkErdkunde, B);
        }
        if (seminar)
            addKurs(s, QStringLiteral("SF"), fkSeminar, QString(), sem, o.note, 2, false, ktGNiv2);
    }
    // Set only along with the seminar courses, which by now exist for every half-year, 2 included.
    if (seminar)
        s.setFacharbeitSem(2);
}

// Adds 14 subjects in two half-years, 28 courses with 33 hours each half-year. School data and
// languages are not touched, so the caller has to set them, for instance with ephGrunddaten.
void fuelleEPh2005(TSchuelerVOGO2005& s, int note)
{
    struct F {
        const char* fach;
        FachKategorien kat;
        const char* feld;
        int stunden;
    };
    const F faecher[] = {{"DE", fkDeutsch, "A", 3},  {"EN", fkEnglisch, "A", 3},   {"FR", fkFranzoesisch, "A", 3},
                         {"KU", fkKunst, "A", 2},    {"MU", fkMusik, "A", 2},      {"PW", fkPolitik, "B", 2},
                         {"GE", fkGeschichte, "B", 2}, {"EK", fkErdkunde, "B", 2}, {"RE", fkEvReligion, "B", 2},
                         {"MA", fkMathematik, "C", 4}, {"BI", fkBiologie, "C", 2}, {"CH", fkChemie, "C", 2},
                         {"PH", fkPhysik, "C", 2},   {"SP", fkSport, "", 2}};
    for (int sem = 1; sem <= 2; ++sem) {
        for (const F& f : faecher)
            addKurs(s, QString::fromLatin1(f.fach), f.kat, QString::fromLatin1(f.feld), sem, note, f.stunden);
    }
}

} // namespace orvik::test
