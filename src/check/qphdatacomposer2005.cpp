/*
 * Transfers regulation-dependent fields from the pupil's row into FSchueler and runs the checks up
 * to the fourth half-year on it. Fields of the seminar paper may be missing up to a time point and
 * raise EFalscheDaten after it. The check step swaps exam entries in the same shared FSchueler, so
 * each swap is undone before the next step uses it. The closing table writes are reached only when
 * nothing has thrown.
 */
#include "check/qphdatacomposer2005.h"

#include "check/checkdaten.h"
#include "check/checkdm.h"
#include "check/checkdmcontext.h"
#include "check/checkwerte.h"
#include "check/eabiturbed2002.h"
#include "rules/checkschueler.h"
#include "rules/echeck.h"
#include "rules/schuelervogo2007.h"
#include "rules/schuelervogo2008.h"

#include <algorithm>

namespace orvik {

using namespace checkwert;

void TQPhDataComposer2005::AbiturBedWerfen(bool n, bool bll, AbiBedingungenSet e)
{
    throw TAbiturBedMit<EAbiturBed2005>(n, bll, e);
}
// The exception type carries the regulation, so handlers can tell the cases apart. The 2008
// composer has no override and throws this type too.
void TQPhDataComposer2007::AbiturBedWerfen(bool n, bool bll, AbiBedingungenSet e)
{
    throw TAbiturBedMit<EAbiturBed2007>(n, bll, e);
}
void TQPhDataComposer2012::AbiturBedWerfen(bool n, bool bll, AbiBedingungenSet e)
{
    throw TAbiturBedMit<EAbiturBed2012>(n, bll, e);
}
void TQPhDataComposer2016::AbiturBedWerfen(bool n, bool bll, AbiBedingungenSet e)
{
    throw TAbiturBedMit<EAbiturBed2016>(n, bll, e);
}

// Has no grace period: a null value throws at every time point.
void TQPhDataComposer2005::SchwerpunktSetzen()
{
    const QVariant swp = schueler().value(QStringLiteral("Schwerpunkt"));
    if (swp.isNull())
        throw EFalscheDaten(QStringLiteral("Der Schwerpunkt des Schülers wurde nicht angegeben"));
    FSchueler->SetSchwerpunkt(static_cast<TSchwerpunkt>(swp.toInt()));
}

void TQPhDataComposer2005::FacharbeitThemaLaden(int zp, int bisZp)
{
    const TCheckZeile& s = schueler();
    if (istNull(s, QStringLiteral("FArbeitThema"))) {
        // Strictly greater: at bisZp itself a missing topic is still accepted and stored as empty.
        if (zp > bisZp)
            throw EFalscheDaten(QStringLiteral("Für das Seminarfach wurde kein Thema für die Facharbeit angegeben"));
        FSchueler->FFArbeitThema.clear();
    } else {
        FSchueler->FFArbeitThema = text(s, QStringLiteral("FArbeitThema"));
    }
}

void TQPhDataComposer2005::UebertrageFacharbeit(int zp)
{
    const TCheckZeile& s = schueler();
    if (istNull(s, QStringLiteral("FacharbeitSem"))) {
        if (zp > zpSem3)
            throw EFalscheDaten(QStringLiteral("Für das Seminarfach wurde kein Halbjahr für die Facharbeit angegeben"));
        FSchueler->FFacharbeitSem = -1;
    } else {
        FSchueler->FFacharbeitSem = ganz(s, QStringLiteral("FacharbeitSem"));
    }
    FacharbeitThemaLaden(zp, zpSem3);
    // The row's paper grade is not read here; 15 points are set at every time point.
    FSchueler->FFArbeitLeistung = 15;
}

void TQPhDataComposer2007::UebertrageFacharbeit(int zp)
{
    const TCheckZeile& s = schueler();
    if (istNull(s, QStringLiteral("FacharbeitSem"))) {
        if (zp > zpSem4)
            throw EFalscheDaten(QStringLiteral("Für das Seminarfach wurde kein Halbjahr für die Facharbeit angegeben"));
        // Without an entry the latest seminar half-year is assumed, and at least 1: seminar
        // courses in 2 and 3 give 3, no seminar course gives 1.
        int hj = 1;
        for (TCheckKurs* k : FSchueler->AlleKurse())
            if (k->IsFachKategorie(FachKategorienSet{fkSeminar}))
                hj = std::max(hj, k->sem);
        FSchueler->FFacharbeitSem = hj;
    } else {
        FSchueler->FFacharbeitSem = ganz(s, QStringLiteral("FacharbeitSem"));
    }
    FacharbeitThemaLaden(zp, zpSem4);
    if (istNull(s, QStringLiteral("FArbeitLeistung"))) {
        if (zp > zpSem4)
            throw EFalscheDaten(QStringLiteral("Für das Seminarfach wurde keine Zensur für die Facharbeit angegeben"));
        // A missing grade counts as 15 points up to and including zpSem4.
        FSchueler->FFArbeitLeistung = 15;
    } else {
        FSchueler->FFArbeitLeistung = ganz(s, QStringLiteral("FArbeitLeistung"));
    }
}

void TQPhDataComposer2007::StandardStundenErgaenzen()
{
    if (auto* p = dynamic_cast<TSchuelerVOGO2007*>(FSchueler))
        p->setSportGesamt(opt(schueler(), QStringLiteral("SportGesamt")));
}

namespace {
// Shared by 2008 and 2012, which are siblings below 2007 and cannot inherit it from each other. A
// missing key becomes -1.
void herkunftSetzen(TCheckSchueler* s, const TCheckZeile& z)
{
    if (auto* p = dynamic_cast<TSchuelerVOGO2008*>(s))
        p->setSchulHerkunftSchluessel(opt(z, QStringLiteral("Herkunft")).value_or(-1));
}
} // namespace

void TQPhDataComposer2008::StandardStundenErgaenzen()
{
    TQPhDataComposer2007::StandardStundenErgaenzen();
    herkunftSetzen(FSchueler, schueler());
}

void TQPhDataComposer2012::StandardStundenErgaenzen()
{
    TQPhDataComposer2007::StandardStundenErgaenzen();
    herkunftSetzen(FSchueler, schueler());
}

// ---- check steps

void TQPhDataComposer2005::CheckWahlenBisSem4(bool v)
{
    TCheckSchueler& p = *FSchueler;
    if (zp() < zp112)
        FCheckDM->SprachenIn112AufWert(FCheckDM->Context().istJahrgang2019Ab2018() ? 15 : 1);
    NotenAuf15VorZeitpunkt();
    BestePruefung(pkP1, pkPErsatz, true, true);
    SportBLLAuf15(false, true);

    TPFLeistungen* ersatz = pfl(pkPErsatz);
    const bool befreit = p.SportBefreit[1] || p.SportBefreit[2];
    bool ersetztBefreit = false;
    for (int i = pkP1; i <= pkP5; ++i) {
        TPFLeistungen* r = pfl(i);
        if (r->fach.isEmpty() || r->kategorie != fkSport)
            continue;
        if (befreit && ersatz->fach.isEmpty())
            throw EFalscheDaten(QStringLiteral("Sport ist Prüfungsfach. Es liegt ein Attest aber kein Ersatzfach vor."));
        // Without an exemption the replacement is tried only before zpSem3 and if one is entered;
        // otherwise the normal run below covers this exam.
        if (!befreit && (zp() >= zpSem3 || ersatz->fach.isEmpty()))
            continue;
        ersetztBefreit = ersetztBefreit || befreit;
        // SetPfL hands back the entry it displaced; alt is needed to restore the slot on both
        // paths.
        TPFLeistungen* alt = p.SetPfL(PKennungen(i), ersatz);
        p.FBenutzeErsatzfach = true;
        try {
            ErreichbarBerechnen(false, true, v);
        } catch (const std::exception& e) {
            // Restore before rethrowing, or the pupil would keep the replacement subject and the
            // flag.
            p.FBenutzeErsatzfach = false;
            p.SetPfL(PKennungen(i), alt);
            throw ECheckMitPrefix(QStringLiteral("P-Ersatz: "), e);
        }
        p.FBenutzeErsatzfach = false;
        p.SetPfL(PKennungen(i), alt);
    }
    // A pupil with an exempted sport exam was already calculated with the replacement. All others
    // need the normal run: sport as P4 with a replacement entered gives two runs before zpSem3
    // without an exemption, one run with it.
    if (!ersetztBefreit)
        ErreichbarBerechnen(false, true, v);
    FCheckDM->KorrigiereFremdsprachenTable();
    FCheckDM->PunkteErgebnisseSchreiben();
}

} // namespace orvik
