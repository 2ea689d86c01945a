// A division's operations over its pupils' functions and its copies.
#include "datamodel/gruppenliste.h"
#include "datamodel/jahrgangsdatenliste.h"
#include "datamodel/konferenzteilnahmenliste.h"
#include "datamodel/kurseliste.h"
#include "datamodel/lehrer.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/schulgliederungsliste.h"
#include "datamodel/schuljahr.h"

namespace orvik {

namespace {

// Counts the records that are not deleted, have the status jgdsNormal and satisfy the predicate,
// and adds one error when there are more than grenze. Reaching the limit is still allowed: with
// grenze 2, two holders pass, while three give a message with 3 as the count and 2 as the limit.
void zuViele(TtiObjectErrors& errors, const TJGDListe& l, const char* funktion, int grenze, const std::function<bool(const TJGD&)>& hat)
{
    int n = 0;
    for (int i = 0; i < l.Count(); ++i) {
        const TJGD* j = l.GetItems(i);
        if (!j->Deleted() && j->Status() == jgdsNormal && hat(*j))
            ++n;
    }
    if (n > grenze)
        errors << TtiObjectError{QStringLiteral("Schülerfunktion"),
                                 QStringLiteral("Ab Schuljahr 2011/2012: Anzahl Schüler mit Funktion \"%1\" : %2. Erlaubt ist/sind %3 Schüler.")
                                     .arg(QString::fromUtf8(funktion))
                                     .arg(n)
                                     .arg(grenze)};
}

// The active record with the id among the division's groups.
TAktiveJahrgangsdaten* inDenGruppen(const TGruppenListe& gruppen, const TtiOID& id)
{
    for (int i = 0; i < gruppen.Count(); ++i) {
        const TAktiveJahrgangsdatenListe& l = gruppen.GetItems(i)->Jahrgangsdaten();
        for (int k = 0; k < l.Count(); ++k)
            if (l.GetItems(k)->OID() == id)
                return l.GetItems(k);
    }
    return nullptr;
}

// Builds a copy that belongs to ziel as its owner but is not yet in the list, so the caller must
// add or delete it. ForceAsCreate comes after Assign so that nothing Assign carries over from the
// source can undo it.
TKonferenzteilnahme* kopieVon(const TKonferenzteilnahme& k, TKonferenzteilnahmenListe& ziel)
{
    auto* c = static_cast<TKonferenzteilnahme*>(ziel.CreateItem());
    c->SetOwner(&ziel);
    c->Assign(k);
    c->ForceAsCreate();
    return c;
}

// Copies only participations whose person is a TLehrer. The cast also yields null for an entry
// without a person, so that one is skipped as well. An unread source is loaded first, since it
// would otherwise look empty and nothing would be copied.
void teilnahmenKopieren(TKonferenzteilnahmenListe& quelle, TKonferenzteilnahmenListe& ziel, bool vorhandeneAuslassen)
{
    if (quelle.ObjectState() == posEmpty)
        quelle.Read();
    for (int i = 0; i < quelle.Count(); ++i) {
        const TKonferenzteilnahme* k = quelle.GetItems(i);
        if (!dynamic_cast<const TLehrer*>(k->Person()))
            continue;
        bool vorhanden = false;
        // Without vorhandeneAuslassen this loop does not run and duplicates are copied too. With
        // it, the search also covers copies added earlier in the same call, but passes over
        // deleted entries, so a deleted participation does not block a new copy.
        for (int z = 0; vorhandeneAuslassen && z < ziel.Count() && !vorhanden; ++z)
            vorhanden = !ziel.GetItems(z)->Deleted() && ziel.GetItems(z)->Equals(*k);
        if (vorhanden)
            continue;
        // The smart pointer holds the copy until Add has returned, so a throwing Add does not leak
        // it; after that the list is in charge.
        std::unique_ptr<TKonferenzteilnahme> c(kopieVon(*k, ziel));
        ziel.Add(c.get());
        c.release();
    }
}

} // namespace

// Loads the list unless that has been done, so edits in a loaded list survive a second call.
// SchuelerfunktionenPruefen does not load it and checks nothing while it is unread, so this has to
// run first.
void TSchulgliederung::ReadJGDListeForFunktionen()
{
    if (FJGDSListeForFunktionen->ObjectState() == posEmpty || FJGDSListeForFunktionen->ObjectState() == posPK)
        FJGDSListeForFunktionen->Read();
}

// Returns whether this call added errors; entries that were in the list before do not affect the
// result.
bool TSchulgliederung::SchuelerfunktionenPruefen(TtiObjectErrors& errors) const
{
    const qsizetype vorher = errors.size();
    const TSchuljahr* sj = Schuljahr();
    const TPerObjectState st = FJGDSListeForFunktionen->ObjectState();
    // The limits apply from start year 2011: "2010/11" is passed over, "11/12" is checked. A
    // malformed designation gives 0 here and is passed over too.
    if (!sj || sj->Schuljahr4() < 2011 || (st != posUpdate && st != posClean))
        return true;
    const TJGDListe& l = *FJGDSListeForFunktionen;
    zuViele(errors, l, "Schülersprecher(in)", 2, [](const TJGD& j) { return j.Schuelersprecher() == jssSchuelersprecher; });
    zuViele(errors, l, "Kreisschülerrat/rätin", 1, [](const TJGD& j) { return j.Kreisschuelerrat() == jskrKreisschuelerrat; });
    zuViele(errors, l, "Stellv. Kreisschülerrat/rätin", 1, [](const TJGD& j) { return j.Kreisschuelerrat() == jskrStellvertreter; });
    zuViele(errors, l, "Stadtschülerrat/rätin", 1, [](const TJGD& j) { return j.Stadtschuelerrat() == jssrStadtschuelerrat; });
    zuViele(errors, l, "Stellv. Stadtschülerrat/rätin", 1, [](const TJGD& j) { return j.Stadtschuelerrat() == jssrStellvertreter; });
    return errors.size() == vorher;
}

// Saves the changed entries of the function list. Where a group holds its own object for the same
// record, the functions are moved to that object and it is saved instead, so the loaded groups
// show the new values as well.
bool TSchulgliederung::SchulgliederungsfunktionenSpeichern()
{
    QString meldungen;
    if (!PruefenMitMeldungen(meldungen))
        return false;
    for (int i = 0; i < FJGDSListeForFunktionen->Count(); ++i) {
        TJGD* eintrag = FJGDSListeForFunktionen->GetItems(i);
        if (!eintrag->Dirty())
            continue;
        TAktiveJahrgangsdaten* j = inDenGruppen(*FGruppen, eintrag->OID());
        if (!j) {
            eintrag->Save();
            continue;
        }
        // The record must be loaded before the setters run, because a later read would overwrite
        // the new functions with the stored ones.
        if (j->ObjectState() == posEmpty)
            j->Read();
        else if (j->ObjectState() == posPK)
            j->ReadThis();
        j->SetSchuelersprecher(eintrag->Schuelersprecher());
        j->SetKreisschuelerrat(eintrag->Kreisschuelerrat());
        j->SetStadtschuelerrat(eintrag->Stadtschuelerrat());
        j->SetLandesschuelerrat(eintrag->Landesschuelerrat());
        j->Save();
        // The values were written through the group's object, so the entry counts as saved and the
        // next call skips it.
        eintrag->SetObjectState(posClean);
    }
    return true;
}

// Shared core of KopieErzeugen and AnhaengenAn, which differ in vorhandeneAuslassen: a new
// division takes everything chosen, an existing one only what it lacks.
void TSchulgliederung::kopierenNach(TSchulgliederung& ziel, TSchulgliederungKopieOptionen optionen, bool vorhandeneAuslassen)
{
    if (optionen.contains(skoKurse)) {
        if (FKurse->ObjectState() == posEmpty)
            FKurse->Read();
        for (int i = 0; i < FKurse->Count(); ++i) {
            const TKurs* k = FKurse->GetItems(i);
            // Open courses that belong to no division are not copied.
            if ((k->OffenerKurs() && !k->Schulgliederung()) || (vorhandeneAuslassen && ziel.KursVorhanden(*k)))
                continue;
            // The clone gets its new owner before ConvertNiveau runs, and the smart pointer frees
            // it if one of these steps throws.
            std::unique_ptr<TKurs> c(k->Clone());
            c->SetOwner(ziel.FKurse.get());
            c->ForceAsCreate();
            c->ConvertNiveau(ziel);
            ziel.FKurse->Add(c.release());
        }
    }
    if (optionen.contains(skoFachkonferenz))
        teilnahmenKopieren(*FFachkonferenzteilnahmen, *ziel.FFachkonferenzteilnahmen, vorhandeneAuslassen);
    if (optionen.contains(skoGesamtkonferenz))
        teilnahmenKopieren(*FGesamtkonferenzteilnahmen, *ziel.FGesamtkonferenzteilnahmen, vorhandeneAuslassen);
    if (optionen.contains(skoSchulvorstand))
        teilnahmenKopieren(*FSchulvorstandteilnahmen, *ziel.FSchulvorstandteilnahmen, vorhandeneAuslassen);
}

// The caller owns the returned division; it is not added to the list of zielSchuljahr here.
TSchulgliederung* TSchulgliederung::KopieErzeugen(TSchuljahr& zielSchuljahr, TSchulgliederungKopieOptionen optionen)
{
    std::unique_ptr<TSchulgliederung> neu(TBaseObject::CreateNew<TSchulgliederung>(&zielSchuljahr.Schulgliederungen()));
    // Set before the copying, because ConvertNiveau is handed this division as its target.
    neu->SetSchulformId(FSchulformId);
    kopierenNach(*neu, optionen, false);
    return neu.release();
}

void TSchulgliederung::AnhaengenAn(TSchulgliederung& ziel, TSchulgliederungKopieOptionen optionen) { kopierenNach(ziel, optionen, true); }

} // namespace orvik
