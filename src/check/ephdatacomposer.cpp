/*
 * Turns a pupil's introductory-phase rows into rule-engine courses with marks.
 * DatenZusammenstellen loads the master data, then the rows of leistg11, then those of sld, and
 * each row used gives one course per half-year from Von to Bis. NoteSetzen decides for each course
 * whether the time point already calls for a mark, checks its range and reports a required one
 * that is missing.
 */
#include "check/ephdatacomposer.h"

#include "check/checkdaten.h"
#include "check/checkdm.h"
#include "check/checkwerte.h"
#include "rules/checkschueler.h"
#include "rules/echeck.h"
#include "rules/schuelervogo2005.h"

namespace orvik {

using namespace checkwert;

namespace {
const checkwert::TNummerSpalten cLeistung("Leistung");
} // namespace

void TEPhDataComposer::DatenZusammenstellen(int zp)
{
    StammdatenLaden();
    const TCheckZeile& s = schueler();
    // Set before the rows are read, because LeistungZeileLaden uses the exemptions to decide
    // whether a sport mark is required.
    FSchueler->SportBefreit[1] = wahr(s, QStringLiteral("SP11Befreit1"));
    FSchueler->SportBefreit[2] = wahr(s, QStringLiteral("SP11Befreit2"));
    const QString nr = FSchueler->SchuelerNr;
    for (int i : daten().leistg11.zeilenVon(nr))
        LeistungZeileLaden(daten().leistg11.zeile(i), zp);
    for (int i : daten().sld.zeilenVon(nr))
        SLDZeileLaden(daten().sld.zeile(i), zp);
}

void TEPhDataComposer::SportEpochalMerken()
{
    if (FachKategorie() != fkSport || !fachZeile())
        return;
    // Only a pupil of this class has the field; for others the cast gives null and nothing is
    // stored.
    if (auto* p = dynamic_cast<TSchuelerVOGO2005*>(FSchueler))
        p->SportEpochalEPh = wahr(*fachZeile(), QStringLiteral("EpochalEPh"));
}

void TEPhDataComposer::NoteSetzen(TCheckKurs* k, const std::optional<int>& note, int s, bool pflicht)
{
    // marks exist from the time points after the half-year's grading
    if ((s == 1 && zp() <= zp11Kurse) || (s == 2 && zp() <= zpKursverteilungFertig) || s > 2)
        return;
    // the 2002 and 2016 rules mark the introductory phase in points, the others in grades
    const GeltendeVOGO vogo = FCheckDM->SchuelerVOGO();
    if (vogo == VOGO2002 || vogo == VOGO2016)
        NoteImBereich(note, 0, 15, k->fach, s);
    else
        NoteImBereich(note, 1, 6, k->fach, s);
    // A missing mark is stored as 0 with Null set. Since 0 is also a valid mark in points, Null is
    // what tells the two apart.
    k->Null = !note.has_value();
    k->setNote(note.value_or(0));
    if (!note && pflicht)
        throw EFalscheDaten(QStringLiteral("Benotung des %1. Kurshalbjahr in Fach %2 fehlt").arg(s).arg(k->fach));
}

void TEPhDataComposer::LeistungZeileLaden(const TCheckZeile& z, int /*zp*/)
{
    const QString fach = text(z, QStringLiteral("Fach"));
    FachPositionieren(fach);
    SportEpochalMerken();
    const bool epochal = fachZeile() && wahr(*fachZeile(), QStringLiteral("EpochalEPh"));
    for (int s = ganz(z, QStringLiteral("Von")); s <= ganz(z, QStringLiteral("Bis")); ++s) {
        TCheckKurs* k = HalbjahrKursAnlegen(ganz(z, QStringLiteral("ID")), fach, s);
        k->setEpochalEPh(epochal);
        // Exemptions are looked up for half-years 1 and 2. A later one reads entry 0, which has no
        // effect because NoteSetzen returns for it before using pflicht.
        const bool pflicht = FachKategorie() == fkSport && !FSchueler->SportBefreit[std::size_t(s <= 2 ? s : 0)];
        NoteSetzen(k, opt(z, cLeistung[s]), s, pflicht);
    }
}

void TEPhDataComposer::SLDZeileLaden(const TCheckZeile& z, int zp)
{
    const auto funktion = static_cast<WahlFunktionen>(ganz(z, QStringLiteral("Funktion")));
    if (funktion == wfStill || !wahr(z, QStringLiteral("Elfer")))
        return;
    const QString fach = text(z, QStringLiteral("Fach"));
    const QString kurs = text(z, QStringLiteral("Kurs"));
    // Up to zp11Wahlen a choice may stand without a course; its hours then come from the subject.
    if (zp > zp11Wahlen && kurs.isEmpty())
        throw EFalscheDaten(QStringLiteral("Es wurde kein Kurs für Fach %1 eingetragen").arg(fach));
    const auto art = static_cast<KursArten>(ganz(z, QStringLiteral("Art")));
    for (int s = ganz(z, QStringLiteral("Von")); s <= ganz(z, QStringLiteral("Bis")); ++s) {
        // Repeated for each half-year, since the course found below may have moved the cursor to
        // its own subject.
        FachPositionieren(fach);
        int stunden = 0;
        if (kurs.isEmpty()) {
            stunden = FachStunden();
        } else {
            const int ki = daten().kurse.finde(kurs);
            if (ki >= 0) {
                const TCheckZeile& kz = daten().kurse.zeile(ki);
                stunden = ganz(kz, QStringLiteral("Stunden12"));
                // Hours of 0 in the course row count as not entered and are fetched another way.
                // If the course row is not found, the hours stay 0.
                if (stunden == 0)
                    stunden = FCheckDM->StundenAusLeisten(kurs);
                // From here category, subject area and epochal flag come from the course's
                // subject, while the course and its valence keep the name of the chosen one.
                FachPositionieren(text(kz, QStringLiteral("Fach")));
            }
        }
        SportEpochalMerken();
        TCheckKurs* k = NeuerKurs(ganz(z, QStringLiteral("ID")), kurs, fach);
        k->sem = s;
        k->art = art;
        k->funktion = funktion;
        k->setStunden(stunden);
        k->setEpochalEPh(fachZeile() && wahr(*fachZeile(), QStringLiteral("EpochalEPh")));
        auto* v = new TValenz(k);
        v->fach = fach;
        v->kategorie = FachKategorie();
        v->aufgabenfeld = FachAufgabenfeld();
        k->addValenz(v);
        const bool pflicht = art == kaNormal && (funktion == wfNormal || funktion == wfWahlfach ||
                                                  funktion == wfWahlpflichtfach);
        NoteSetzen(k, opt(z, cLeistung[s]), s, pflicht);
    }
}

} // namespace orvik
