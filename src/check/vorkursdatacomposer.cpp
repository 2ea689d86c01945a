/*
 * Turns the stored preliminary-course results of a pupil into course objects. The master data and
 * languages are loaded first, then each result row is expanded into one course per half-year it
 * spans. Every course gets a valence, weekly hours and a grade. The subject must be positioned
 * before a course is created, because category, field and hours are taken from the positioned
 * subject. Grades that are missing for half-year 1 or 2 stop the loading with an exception.
 */
#include "check/vorkursdatacomposer.h"

#include "check/checkdaten.h"
#include "check/checkdm.h"
#include "check/checkwerte.h"
#include "rules/checkschueler.h"
#include "rules/echeck.h"
#include "rules/schuelervogo2005.h"

#include <cmath>

namespace orvik {

using namespace checkwert;

// The hours depend first on the pupil's class, then on the subject category, and in places on
// school type or language. The first block holds the rules for TSchuelerVOGO2005 and always
// returns or throws; the rest applies to other pupils.
int TVorkursDataComposer::FachStunden()
{
    const FachKategorien k = FachKategorie();
    const QString fach = fachZeile() ? text(*fachZeile(), QStringLiteral("Kuerzel")) : QString();
    const SchulArten sa = FSchueler->SchulArt;
    if (dynamic_cast<TSchuelerVOGO2005*>(FSchueler)) {
        if (k == fkDeutsch || KatFremdsprachen.contains(k))
            return 4;
        if (k == fkMathematik) {
            if (IstVorkurs()) {
                // The comparison relies on the declaration order of SchulArten: saIGS and whatever
                // is declared after it counts. A new enum value changes the result by its
                // position.
                if (sa == saGymnasium || sa >= saIGS)
                    return 4;
            } else {
                // Reached only when a derived class overrides IstVorkurs. For saIGS Mathematics
                // then has 3 hours instead of the 4 above.
                if (sa == saIGS || sa == saKGS_JG)
                    return 3;
                if (sa == saGymnasium || sa == saKGS_SZ || sa == saAbendGymnasium || sa == saKolleg)
                    return 4;
            }
            throw EFalscheDaten(QStringLiteral("Keine Stundenanzahlen für Schulart %1 bekannt.")
                                    .arg(QString::fromUtf8(SchulArtenText[std::size_t(sa)])));
        }
        return 2;
    }
    if (k == fkWerteNormen || k == fkSport || k == fkKathReligion || k == fkEvReligion)
        return 2;
    if (KatFremdsprachen.contains(k)) {
        // The check for an empty `fach` keeps a missing abbreviation from matching an empty
        // language entry.
        const bool sprache9 = FSchueler->FSprache9->fach() == fach && !fach.isEmpty();
        if (k == fkLatein && sprache9)
            return 4;
        if (k == fkGriechisch && sprache9)
            return 5;
        // Asked after the two cases above, so Latin held as FSprache9 keeps its 4 hours even if it
        // were also entered here. A language that matches neither entry gets 3.
        if (!fach.isEmpty() && FSchueler->FSprache11->fach() == fach)
            return 5;
        return 3;
    }
    return 3;
}

// `fach` must be the subject positioned last: the name comes from the parameter, but category,
// field and hours come from the position.
TCheckKurs* TVorkursDataComposer::HalbjahrKursAnlegen(int id, const QString& fach, int sem)
{
    TCheckKurs* k = NeuerKurs(id, QString(), fach);
    k->sem = sem;
    auto* v = new TValenz(k);
    v->fach = fach;
    v->kategorie = FachKategorie();
    v->aufgabenfeld = FachAufgabenfeld();
    k->addValenz(v);
    k->art = kaNormal;
    k->funktion = wfNormal;
    k->setStunden(FachStunden());
    return k;
}

void TVorkursDataComposer::StammdatenLaden()
{
    const TCheckZeile& s = schueler();
    FSchueler->nachname = text(s, QStringLiteral("Nachname"));
    FSchueler->vorname = text(s, QStringLiteral("Vorname"));
    FSchueler->SetEPhJGS(EPhJahrgangsstufe(TZeileFieldSource(s)));
    FSchueler->SetEPhSprachVerpfZweiteFSErf(wahr(s, QStringLiteral("SprachVerpfErf")));
    FSchueler->fVorkursTeilgenommen = wahr(s, QStringLiteral("VorkursTeilgenommen"));
    FSchueler->fVorkursNurSprachverpflichtung = wahr(s, QStringLiteral("VorkursNurSprachverpflichtung"));
    FSchueler->fSprachenverpflichtungImAusland = wahr(s, QStringLiteral("SprachenverpflichtungImAusland"));
    FSchueler->religionsunterricht = wahr(s, QStringLiteral("Religionsunterricht"));
    SprachenLaden();
}

void TVorkursDataComposer::DatenZusammenstellen(int zp)
{
    // Must run before the rows, since FachStunden compares subjects with the pupil's languages.
    StammdatenLaden();
    for (int i : daten().leistvorkurse.zeilenVon(FSchueler->SchuelerNr))
        LeistungZeileLaden(daten().leistvorkurse.zeile(i), zp);
}

void TVorkursDataComposer::LeistungZeileLaden(const TCheckZeile& z, int /*zp*/)
{
    const QString fach = text(z, QStringLiteral("Fach"));
    FachPositionieren(fach);
    const int von = ganz(z, QStringLiteral("Von"));
    const int bis = ganz(z, QStringLiteral("Bis"));
    // Both ends are included: 1 to 2 creates two courses with the same ID, and a row with `Von`
    // above `Bis` creates none.
    for (int s = von; s <= bis; ++s) {
        TCheckKurs* k = HalbjahrKursAnlegen(ganz(z, QStringLiteral("ID")), fach, s);
        k->VorKurs = true;
        k->Abschluss = wahr(z, QStringLiteral("abschluss"));
        k->Wiederholung = wahr(z, QStringLiteral("wiederholung"));
        const std::optional<int> l1 = opt(z, QStringLiteral("Leistung1"));
        const std::optional<int> l2 = opt(z, QStringLiteral("Leistung2"));
        NoteImBereich(l1, 1, 6, fach, QStringLiteral("Vorkurs, Halbjahr 1"));
        NoteImBereich(l2, 1, 6, fach, QStringLiteral("Vorkurs, Halbjahr 2"));
        if (s == 1 || s == 2) {
            // Each of the first two half-years takes its own grade, and only the grade of the
            // half-year being built is required.
            const std::optional<int>& l = s == 1 ? l1 : l2;
            if (!l)
                throw EFalscheDaten(QStringLiteral("Benotung des %1. Kurshalbjahr im Vorkurs in Fach %2 fehlt")
                                        .arg(s)
                                        .arg(fach));
            k->setNote(*l);
        } else {
            // Other half-years get the mean of both grades, with halves rounded up: 2 and 3 give
            // 2.5, plus 0.5 is 3.0, so the grade is 3. Dividing by 2.0 keeps the half that integer
            // division would drop.
            k->setNote(int(std::floor((l1.value_or(0) + l2.value_or(0)) / 2.0 + 0.5)));
        }
    }
}

} // namespace orvik
