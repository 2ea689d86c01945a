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

void TQPhDataComposer2005::SchwerpunktSetzen()
{
    const QVariant swp = schueler().value(QStringLiteral("Schwerpunkt"));
    if (swp.isNull())
        throw EFalscheDaten(QStringLiteral("Der Schwerpunkt des Schülers wurde nicht angegeben"));
    FSchueler->SetSchwerpunkt(static_cast<TSchwerpunkt>(swp.toInt()));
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
    if (istNull(s, QStringLiteral("FArbeitThema"))) {
        if (zp > zpSem3)
            throw EFalscheDaten(QStringLiteral("Für das Seminarfach wurde kein Thema für die Facharbeit angegeben"));
        FSchueler->FFArbeitThema.clear();
    } else {
        FSchueler->FFArbeitThema = text(s, QStringLiteral("FArbeitThema"));
    }
    FSchueler->FFArbeitLeistung = 15;
}

void TQPhDataComposer2007::UebertrageFacharbeit(int zp)
{
    const TCheckZeile& s = schueler();
    if (istNull(s, QStringLiteral("FacharbeitSem"))) {
        if (zp > zpSem4)
            throw EFalscheDaten(QStringLiteral("Für das Seminarfach wurde kein Halbjahr für die Facharbeit angegeben"));
        int hj = 1;
        for (TCheckKurs* k : FSchueler->AlleKurse())
            if (k->IsFachKategorie(FachKategorienSet{fkSeminar}))
                hj = std::max(hj, k->sem);
        FSchueler->FFacharbeitSem = hj;
    } else {
        FSchueler->FFacharbeitSem = ganz(s, QStringLiteral("FacharbeitSem"));
    }
    if (istNull(s, QStringLiteral("FArbeitThema"))) {
        if (zp > zpSem4)
            throw EFalscheDaten(QStringLiteral("Für das Seminarfach wurde kein Thema für die Facharbeit angegeben"));
        FSchueler->FFArbeitThema.clear();
    } else {
        FSchueler->FFArbeitThema = text(s, QStringLiteral("FArbeitThema"));
    }
    if (istNull(s, QStringLiteral("FArbeitLeistung"))) {
        if (zp > zpSem4)
            throw EFalscheDaten(QStringLiteral("Für das Seminarfach wurde keine Zensur für die Facharbeit angegeben"));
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
        if (!befreit && (zp() >= zpSem3 || ersatz->fach.isEmpty()))
            continue;
        ersetztBefreit = ersetztBefreit || befreit;
        TPFLeistungen* alt = p.SetPfL(PKennungen(i), ersatz);
        p.FBenutzeErsatzfach = true;
        try {
            Berechnen(false, true, v);
            if (!p.AbiBedErfuellt())
                Unerreichbar();
        } catch (const std::exception& e) {
            p.FBenutzeErsatzfach = false;
            p.SetPfL(PKennungen(i), alt);
            throw ECheckMitPrefix(QStringLiteral("P-Ersatz: "), e);
        }
        p.FBenutzeErsatzfach = false;
        p.SetPfL(PKennungen(i), alt);
    }
    if (!ersetztBefreit) {
        Berechnen(false, true, v);
        if (!p.AbiBedErfuellt())
            Unerreichbar();
    }
    FCheckDM->KorrigiereFremdsprachenTable();
    FCheckDM->PunkteErgebnisseSchreiben();
}

void TQPhDataComposer2005::CheckZulassung(bool v)
{
    BestePruefung(pkP1, pkP5, true, true);
    SportBLLAuf15(false, true);
    Berechnen(true, true, v);
    if (!FSchueler->AbiBedErfuellt())
        Unerreichbar();
    FCheckDM->VorAbiErgebnisseSchreiben();
    FCheckDM->BlockVerteilungUndValenzenSchreiben(v);
    FCheckDM->KorrigiereFremdsprachenTable();
}

void TQPhDataComposer2005::CheckP4Noten(bool v)
{
    BestePruefung(pkP1, pkP4, true, true);
    SportBLLAuf15(true, true);
    Berechnen(true, true, v);
    if (!FSchueler->AbiBedErfuellt())
        Unerreichbar();
    FCheckDM->BlockVerteilungUndValenzenSchreiben(v);
    FCheckDM->VorAbiErgebnisseSchreiben();
    FCheckDM->KorrigiereFremdsprachenTable();
}

void TQPhDataComposer2005::CheckKlausurNoten(bool v)
{
    TCheckSchueler& p = *FSchueler;
    for (int i = pkP1; i <= pkP4; ++i)
        pfl(i)->mdlPruefung = mpaKeine;
    p.BLLKolloqium = 0;
    p.BLLKolloqiumNull = false;
    Berechnen(true, true, v);
    FCheckDM->BlockVerteilungUndValenzenSchreiben(v);
    FCheckDM->AbiErgebnSchreiben();
    FCheckDM->KorrigiereFremdsprachenTable();
    BestePruefung(pkP1, pkP4, false, true);
    if (p.SportPraktischNull) {
        p.SportPraktisch = 15;
        p.SportPraktischNull = false;
    }
    p.BLLKolloqium = 15;
    Berechnen(true, false, v);
    if (!p.AbiBedErfuellt())
        Unerreichbar();
}

void TQPhDataComposer2005::CheckAngesetzteP(bool v)
{
    TCheckSchueler& p = *FSchueler;
    mdlPruefungsArten vorher[4];
    for (int i = 0; i < 4; ++i) {
        vorher[i] = pfl(pkP1 + i)->mdlPruefung;
        pfl(pkP1 + i)->mdlPruefung = mpaKeine;
    }
    p.BLLKolloqium = 0;
    p.BLLKolloqiumNull = false;
    Berechnen(true, true, v);
    FCheckDM->BlockVerteilungUndValenzenSchreiben(v);
    FCheckDM->AbiErgebnSchreiben();
    FCheckDM->KorrigiereFremdsprachenTable();
    for (int i = 0; i < 4; ++i)
        if (vorher[i] == mpaAngesetzt)
            BestePruefung(pkP1 + i, pkP1 + i, false, true);
    p.BLLKolloqium = 15;
    if (p.SportPraktischNull) {
        p.SportPraktisch = 15;
        p.SportPraktischNull = false;
    }
    Berechnen(true, false, v);
    daten().schueler.setze(FCheckDM->SchuelerZeile(), QStringLiteral("OWPErfuellteBedingungen"),
                           AbiBedingungenToInt(p.erg.ErfuellteBedingungen));
    for (int i = pkP1; i <= pkP5; ++i) {
        TPFLeistungen* r = pfl(i);
        if (r->mdlPruefung != mpaAngesetzt) {
            r->mdlPruefung = mpaFreiwillig;
            r->mdl = 15;
            r->mdlNull = false;
        }
    }
    Berechnen(true, false, v);
    if (!p.AbiBedErfuellt())
        Unerreichbar();
}

void TQPhDataComposer2005::CheckFreiwBisAbgeschl(bool v)
{
    TCheckSchueler& p = *FSchueler;
    const int z = zp();
    const int zeile = FCheckDM->SchuelerZeile();
    Berechnen(true, true, v);
    FCheckDM->BlockVerteilungUndValenzenSchreiben(v);
    FCheckDM->AbiErgebnSchreiben();
    FCheckDM->KorrigiereFremdsprachenTable();
    if (z == zpFreiwilligeP) {
        daten().schueler.setze(zeile, QStringLiteral("NaechstePruefung"), QVariant());
        daten().schueler.setze(zeile, QStringLiteral("Mindestpunktzahl"), QVariant());
    }
    if (!p.DatenKomplett) {
        int fehlt = -1;
        for (int i = pkP1; i <= pkP4; ++i) {
            TPFLeistungen* r = pfl(i);
            if (r->mdlPruefung != mpaKeine && r->mdlNull) {
                r->mdl = 15;
                r->mdlNull = false;
                fehlt = i;
            }
        }
        const bool kolloquiumFehlt = p.BLLKolloqiumNull;
        const bool praxisFehlt = SportPraxisFehlt();
        SportBLLAuf15(true, false);
        if (p.BLLKolloqiumNull) {
            p.BLLKolloqium = 15;
            p.BLLKolloqiumNull = false;
        }
        Berechnen(true, false, v);
        if (!p.AbiBedErfuellt())
            Unerreichbar();
        if (z == zpFreiwilligeP) {
            QString np;
            QDateTime npt;
            int mpz = 0;
            bool gibt = false;
            FCheckDM->Regel([&] { gibt = p.CalcMindestPunktzahl(np, npt, mpz); });
            if (gibt) {
                daten().schueler.setze(zeile, QStringLiteral("NaechstePruefung"), np);
                daten().schueler.setze(zeile, QStringLiteral("NaechstePruefungTermin"), npt);
                daten().schueler.setze(zeile, QStringLiteral("Mindestpunktzahl"), mpz);
            }
        } else if (z == zpAbgeschlossen) {
            if (fehlt >= 0)
                throw EFalscheDaten(QStringLiteral("Es fehlt die Benotung der mdl. Prüfung in ") +
                                    QString::fromUtf8(PKennungenKurzText[std::size_t(fehlt)]));
            if (kolloquiumFehlt && p.besondLL)
                throw EFalscheDaten(QStringLiteral("Es fehlt die Benotung des Kolloquiums der besonderen Lernleistung"));
            if (praxisFehlt)
                throw EFalscheDaten(QStringLiteral("Es fehlt die Benotung des praktischen Anteils im Prüfungsfach Sport"));
        }
    } else if (!p.AbiBedErfuellt()) {
        if (p.IrgendeineZusatzPruefung)
            Unerfuellt(p.erg.ErfuellteBedingungen);
        const AbiBedingungenSet gemerkt = p.erg.ErfuellteBedingungen;
        BestePruefung(pkP1, pkP4, false, true);
        p.BLLKolloqium = 15;
        p.BLLKolloqiumNull = false;
        Berechnen(true, false, v);
        if (p.AbiBedErfuellt())
            Unerfuellt(gemerkt);
        Unerreichbar();
    }
}

} // namespace orvik
