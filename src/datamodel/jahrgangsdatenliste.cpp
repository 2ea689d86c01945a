/*
 * Walks lists of year records backwards for the last usable one, or forwards to apply presets,
 * look for assessments and count entries. The four pupil lookups share one search template. The
 * group list finds its group through its owner and hands that group's presets to its records,
 * reading presets and enrolments when their lists are empty. The counts call no Read themselves
 * and work on what the list holds.
 */
#include "datamodel/jahrgangsdatenliste.h"

#include "datamodel/belegungenliste.h"
#include "datamodel/fachvorgabenliste.h"
#include "datamodel/gruppe.h"

namespace orvik {

namespace {

// Searches from the end, so the result depends on the order of the list. The index is the position
// in the whole list, deleted records included: with three records and the last one deleted, index
// becomes 1.
template <class L>
auto* letzter(const L& liste, int& index, bool nurExtern)
{
    for (int i = liste.Count() - 1; i >= 0; --i) {
        auto* j = liste.GetItems(i);
        if (!j->Deleted() && (!nurExtern || j->External)) {
            index = i;
            return j;
        }
    }
    index = -1;
    // The cast gives nullptr the same pointer type as j; the deduced return type needs both
    // returns to agree.
    return static_cast<decltype(liste.GetItems(0))>(nullptr);
}

} // namespace

TSchuelerJahrgangsdaten* TSchuelerJahrgangsdatenListe::GetLast(int& index) const { return letzter(*this, index, false); }

TSchuelerJahrgangsdaten* TSchuelerJahrgangsdatenListe::GetLast() const
{
    int i = -1;
    return GetLast(i);
}

TSchuelerJahrgangsdaten* TSchuelerJahrgangsdatenListe::GetLastExternal(int& index) const { return letzter(*this, index, true); }

TSchuelerJahrgangsdaten* TSchuelerJahrgangsdatenListe::GetLastExternal() const
{
    int i = -1;
    return GetLastExternal(i);
}

// Null when there is no owner or the owner is not a TGruppe; Add then skips the presets.
TGruppe* TAktiveJahrgangsdatenListe::Gruppe() const { return dynamic_cast<TGruppe*>(Owner()); }

int TAktiveJahrgangsdatenListe::Add(TAktiveJahrgangsdaten* jgd, bool vorgabenDurchsetzen)
{
    const int i = Add(jgd);
    TGruppe* g = Gruppe();
    if (!vorgabenDurchsetzen || !g)
        return i;
    TFachVorgabenListe& vorgaben = g->FachVorgaben();
    // An empty list counts as unread here.
    if (vorgaben.IsEmpty())
        vorgaben.Read();
    for (int k = 0; k < vorgaben.Count(); ++k)
        if (!vorgaben.GetItems(k)->Deleted())
            jgd->FachvorgabeDurchsetzen(*vorgaben.GetItems(k));
    return i;
}

void TAktiveJahrgangsdatenListe::FachvorgabeDurchsetzen(const TFachVorgabe& vorgabe)
{
    if (vorgabe.Deleted())
        return;
    for (int i = 0; i < Count(); ++i)
        GetItems(i)->FachvorgabeDurchsetzen(vorgabe);
}

bool TAktiveJahrgangsdatenListe::BewertungenVorhanden()
{
    if (IsEmpty())
        Read();
    for (int i = 0; i < Count(); ++i) {
        TBelegungenListe& b = GetItems(i)->Belegungen();
        if (b.IsEmpty())
            b.Read();
        // Either of the two assessment slots is enough, and the first hit ends the search.
        for (int k = 0; k < b.Count(); ++k)
            if (b.GetItems(k)->GetBewertung(0).IsSet() || b.GetItems(k)->GetBewertung(1).IsSet())
                return true;
    }
    return false;
}

int TJGDListe::GetCountOfJahrgangsstufe(int jahrgangsstufe) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TJGD* j = GetItems(i);
        // Feeds GetAnzahlVertreterSek2Max: 45 matching records give 45 / 20 + 1 = 3.
        if (!j->Deleted() && j->Status() == jgdsNormal && j->JGDStufe() == jahrgangsstufe)
            ++n;
    }
    return n;
}

int TJGDListe::GetAnzahlVertreterSek2(int jahrgangsstufe) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TJGD* j = GetItems(i);
        // The Klassenverbandart tested is the record's own, not the list's field of that name.
        if (j->HatGruppenfunktion() && j->Klassenverbandart() == kvaSEK2Klassenverband && j->JGDStufe() == jahrgangsstufe)
            ++n;
    }
    return n;
}

bool TJGDListe::SindAlleAbgegangen() const
{
    // Without this test an empty list would pass through the loop and yield true.
    if (IsEmpty())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!GetItems(i)->Deleted() && GetItems(i)->Status() == jgdsNormal)
            return false;
    return true;
}

} // namespace orvik
