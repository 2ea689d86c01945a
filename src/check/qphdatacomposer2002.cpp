#include "check/qphdatacomposer2002.h"

#include "check/checkdaten.h"
#include "check/checkdm.h"
#include "check/eabiturbed2002.h"
#include "rules/checkschueler.h"
#include "rules/echeck.h"

namespace orvik {

void TQPhDataComposer2002::AbiturBedWerfen(bool n, bool bll, AbiBedingungenSet e)
{
    throw TAbiturBedMit<EAbiturBed2002>(n, bll, e);
}

void TQPhDataComposer2002::CheckWahlenBisSem4(bool v)
{
    TCheckSchueler& p = *FSchueler;
    if (zp() < zp112)
        FCheckDM->SprachenIn112AufWert(15);
    NotenAuf15VorZeitpunkt();
    BestePruefung(PLK1, PP4Ersatz, true, true);
    SportBLLAuf15(false, true);
    TPFLeistungen* p4 = pfl(PP4);
    if (!p4->fach.isEmpty() && p4->kategorie == fkSport) {
        TPFLeistungen* alt = p.SetPfL(PP4, pfl(PP4Ersatz));
        try {
            Berechnen(false, true, v);
            if (!p.AbiBedErfuellt())
                Unerreichbar();
        } catch (const std::exception& e) {
            p.SetPfL(PP4, alt);
            throw ECheckMitPrefix(QStringLiteral("P4-Ersatz: "), e);
        }
        p.SetPfL(PP4, alt);
    }
    Berechnen(false, true, v);
    if (!p.AbiBedErfuellt())
        Unerreichbar();
    FCheckDM->KorrigiereFremdsprachenTable();
}

void TQPhDataComposer2002::CheckZulassung(bool v)
{
    BestePruefung(PLK1, PP4, true, true);
    SportBLLAuf15(false, true);
    Berechnen(true, true, v);
    if (!FSchueler->AbiBedErfuellt())
        Unerreichbar();
    FCheckDM->VorAbiErgebnisseSchreiben();
    FCheckDM->BlockVerteilungUndValenzenSchreiben(v);
    FCheckDM->KorrigiereFremdsprachenTable();
}

void TQPhDataComposer2002::CheckP4Noten(bool v)
{
    BestePruefung(PLK1, PP3, true, true);
    SportBLLAuf15(true, true);
    Berechnen(true, true, v);
    if (!FSchueler->AbiBedErfuellt())
        Unerreichbar();
    FCheckDM->BlockVerteilungUndValenzenSchreiben(v);
    FCheckDM->VorAbiErgebnisseSchreiben();
    FCheckDM->KorrigiereFremdsprachenTable();
}

void TQPhDataComposer2002::CheckKlausurNoten(bool v)
{
    TCheckSchueler& p = *FSchueler;
    for (int i = PLK1; i <= PP3; ++i)
        pfl(i)->mdlPruefung = mpaKeine;
    p.BLLKolloqium = 0;
    p.BLLKolloqiumNull = false;
    Berechnen(true, true, v);
    FCheckDM->BlockVerteilungUndValenzenSchreiben(v);
    FCheckDM->AbiErgebnSchreiben();
    FCheckDM->KorrigiereFremdsprachenTable();
    BestePruefung(PLK1, PP3, false, true);
    if (p.SportPraktischNull) {
        p.SportPraktisch = 15;
        p.SportPraktischNull = false;
    }
    p.BLLKolloqium = 15;
    Berechnen(true, false, v);
    if (!p.AbiBedErfuellt())
        Unerreichbar();
}

void TQPhDataComposer2002::CheckAngesetzteP(bool v)
{
    TCheckSchueler& p = *FSchueler;
    mdlPruefungsArten vorher[3];
    for (int i = 0; i < 3; ++i) {
        vorher[i] = pfl(PLK1 + i)->mdlPruefung;
        pfl(PLK1 + i)->mdlPruefung = mpaKeine;
    }
    p.BLLKolloqium = 0;
    p.BLLKolloqiumNull = false;
    Berechnen(true, true, v);
    FCheckDM->BlockVerteilungUndValenzenSchreiben(v);
    FCheckDM->AbiErgebnSchreiben();
    FCheckDM->KorrigiereFremdsprachenTable();
    for (int i = 0; i < 3; ++i)
        if (vorher[i] == mpaAngesetzt)
            BestePruefung(PLK1 + i, PLK1 + i, false, true);
    p.BLLKolloqium = 15;
    if (p.SportPraktischNull) {
        p.SportPraktisch = 15;
        p.SportPraktischNull = false;
    }
    Berechnen(true, false, v);
    daten().schueler.setze(FCheckDM->SchuelerZeile(), QStringLiteral("OWPErfuellteBedingungen"),
                           AbiBedingungenToInt(p.erg.ErfuellteBedingungen));
    for (int i = PLK1; i <= PP4; ++i) {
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

void TQPhDataComposer2002::CheckFreiwBisAbgeschl(bool v)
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
        for (int i = PLK1; i <= PP3; ++i) {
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
            FCheckDM->Regel([&] { p.CalcMindestPunktzahl(np, npt, mpz); });
            daten().schueler.setze(zeile, QStringLiteral("NaechstePruefung"), np);
            daten().schueler.setze(zeile, QStringLiteral("NaechstePruefungTermin"), npt);
            daten().schueler.setze(zeile, QStringLiteral("Mindestpunktzahl"), mpz);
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
        BestePruefung(PLK1, PP3, false, true);
        p.BLLKolloqium = 15;
        p.BLLKolloqiumNull = false;
        Berechnen(true, false, v);
        if (p.AbiBedErfuellt())
            Unerfuellt(gemerkt);
        Unerreichbar();
    }
}

} // namespace orvik
