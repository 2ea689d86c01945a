/*
 * Drives the attempts of a regulation: it walks the combinations of themed courses and hands each
 * to the subclass, which calls Versuch with its own parameters. FKurse holds the courses in play
 * and FRestKurse takes the themed ones left out; the themed courses move between the two and are
 * back in FKurse when Execute ends. FAbgebrochen, set by Versuch, stops the search at each level
 * of the recursion.
 */
#include "rules/kurseauswaehler.h"

#include "rules/echeck.h"

namespace orvik {

TKurseAuswaehler::TKurseAuswaehler(TCheckSchueler* ASchueler, bool ABelegungsverpflichtungen, bool AOptimierend,
                                   TThemenList* AThemenListe, TKursListe* AKurse, TKursListe* ARestKurse)
    : FBelegungsverpflichtungen(ABelegungsverpflichtungen),
      FOptimierend(AOptimierend),
      FThemenListe(AThemenListe),
      FRestKurse(ARestKurse),
      FKurse(AKurse),
      FSchueler(ASchueler)
{
}

void TKurseAuswaehler::Execute()
{
    FAbgebrochen = false;
    FThemenListe->Clear();
    for (TCheckKurs* k : *FKurse) {
        if (!k->v->thema.isEmpty() && k->note() != 0)
            FThemenListe->AddKurs(k);
    }
    // Runs backwards because Erase shifts the later indices; a theme with a single course offers
    // no choice, so that course stays in FKurse.
    for (int i = FThemenListe->Count() - 1; i >= 0; --i) {
        if (FThemenListe->GetKursListe(i)->Count() < 2)
            FThemenListe->Erase(i);
    }
    // The themed courses leave FKurse first, so that the recursion can put back exactly one per
    // theme: themes of 2 and 3 courses give 6 combinations.
    for (int i = 0; i < FThemenListe->Count(); ++i) {
        for (TCheckKurs* k : *FThemenListe->GetKursListe(i)) {
            FKurse->Remove(k);
            FRestKurse->AddNachOrdnung(k);
        }
    }

    ThemenRekursion(0);

    for (int i = 0; i < FThemenListe->Count(); ++i) {
        for (TCheckKurs* k : *FThemenListe->GetKursListe(i)) {
            FRestKurse->Remove(k);
            FKurse->AddNachOrdnung(k);
        }
    }
}

void TKurseAuswaehler::ThemenRekursion(int i)
{
    if (i >= FThemenListe->Count()) {
        if (FBelegungsverpflichtungen)
            KompKurseAussuchen();
        else
            PruefungsfachSem4KurseAussuchen();
        return;
    }
    for (TCheckKurs* k : *FThemenListe->GetKursListe(i)) {
        if (FAbgebrochen)
            break;
        FRestKurse->Remove(k);
        FKurse->AddNachOrdnung(k);
        ThemenRekursion(i + 1);
        // Undone after an abort too, as Execute expects the themed courses in FRestKurse.
        FKurse->Remove(k);
        FRestKurse->AddNachOrdnung(k);
    }
}

void TKurseAuswaehler::Versuch(const TAuswahlParameter& P, std::uint8_t F)
{
    if (FBelegungsverpflichtungen) {
        FSchueler->BelegungsFehler.reset();
        FSchueler->BelegungsFehlerAufnehmen = true;
        // A breach arrives either as an exception or collected in BelegungsFehler; both are stored
        // as a failed attempt, and collecting is switched off on either path.
        try {
            FSchueler->PruefeBelegungsverpflichtungen(P);
        } catch (const Exception& e) {
            FSchueler->BelegungsFehlerAufnehmen = false;
            FSchueler->SpeichereVersuch(&e);
            return;
        }
        FSchueler->BelegungsFehlerAufnehmen = false;
        if (std::unique_ptr<ECheck> f = std::move(FSchueler->BelegungsFehler)) {
            FSchueler->SpeichereVersuch(f.get());
            return;
        }
        FAbgebrochen = true;
        FSchueler->BelegungGefunden = true;
        return;
    }
    try {
        FSchueler->VerteileBloecke(P, F);
        FSchueler->BerechneAbiErgebnis();
        FSchueler->BestimmeAltsprachen();
        FSchueler->SpeichereVersuch(nullptr);
        // When optimising, a passing result does not end the search, so the remaining combinations
        // are still tried.
        if (!FOptimierend && FSchueler->AbiBedErfuellt())
            FAbgebrochen = true;
    } catch (const Exception& e) {
        FSchueler->SpeichereVersuch(&e);
    }
}

} // namespace orvik
