/*
 * Brings the school-year tree of the application context in line with a pupil after its save. The
 * pupil's guardians come first: for those marked deleted, the deleted references are used to find
 * their memberships in the tree and show them as deleted. Then the tree is walked for objects
 * carrying the pupil's id, and those other than the saved object itself take over its values.
 * Without a tree in the context the second step is skipped.
 */
#include "datamodel/schuelerabgleich.h"

#include "datamodel/applicationdata.h"
#include "datamodel/konferenzteilnahmeref.h"
#include "datamodel/schuljahrbaum.h"
#include "datamodel/verantwortlicherelternschaftrefliste.h"
#include "datamodel/schueler.h"
#include "datamodel/schuljahrliste.h"

namespace orvik {

namespace {

// Walks depth first and goes down only into children that name this object as their owner. An
// object that is merely referenced is therefore not entered from here, which keeps back references
// from sending the recursion round in circles.
void sammeln(TtiObject& o, const TtiOID& id, std::vector<TSchueler*>& gefunden)
{
    bool treffer = false;
    TSchueler::FindeSchueler(&o, id, treffer);
    // The cast is unchecked, so it relies on FindeSchueler reporting a hit for nothing but a
    // TSchueler.
    if (treffer)
        gefunden.push_back(static_cast<TSchueler*>(&o));
    std::vector<TtiObject*> kinder;
    o.Children(kinder);
    for (TtiObject* k : kinder)
        if (k && k->Owner() == &o)
            sammeln(*k, id, gefunden);
}

// The memberships of the references that a save deleted.
template <class Liste, class Ref>
void geloeschteZeigen(const Liste& refs, void (Ref::*finde)(const TtiObject*, bool&) const)
{
    for (int i = 0; i < refs.Count(); ++i) {
        const Ref* r = refs.GetItems(i);
        if (r->ObjectState() == posDeleted)
            ImSchuljahrBaumGeloeschtZeigen([r, finde](const TtiObject* o, bool& f) { (r->*finde)(o, f); });
    }
}

void verantwortlicheAbgleichen(const TSchueler& schueler)
{
    const TSchuelerVerantwortlicherListe& links = schueler.Verantwortliche();
    for (int i = 0; i < links.Count(); ++i) {
        const TVerantwortlicher* v = links.GetItems(i)->Verantwortlicher();
        // Guardians still in use are passed over, even if some of their references are deleted.
        if (!v || !v->Deleted())
            continue;
        geloeschteZeigen(v->GesamtkonferenzteilnahmeReferenzen(), &TPersonGesamtkonferenzteilnahmeRef::FindeGesamtkonferenzTeilnahme);
        geloeschteZeigen(v->ElternschaftsReferenzen(), &TVerantwortlicherElternschaftRef::FindeElternschaft);
        geloeschteZeigen(v->FachkonferenzteilnahmeReferenzen(), &TPersonFachkonferenzteilnahmeRef::FindeFachkonferenzteilnahme);
        geloeschteZeigen(v->SchulvorstandteilnahmeReferenzen(), &TPersonSchulvorstandteilnahmeRef::FindeSchulvorstandTeilnahme);
        geloeschteZeigen(v->KlassenkonferenzteilnahmeReferenzen(), &TPersonKlassenkonferenzteilnahmeRef::FindeKlassenkonferenzTeilnahme);
    }
}

} // namespace

void SchuljahrBaumAbgleichen(TSchueler& schueler)
{
    verantwortlicheAbgleichen(schueler);
    TSchuljahrListe* baum = ApplicationData().SchuljahrListe();
    if (!baum)
        return;
    // The copies are gathered before the first Assign, so the walk does not run over objects that
    // are being changed.
    std::vector<TSchueler*> kopien;
    sammeln(*baum, schueler.OID(), kopien);
    const TLogger& log = ApplicationData().Log();
    for (TSchueler* k : kopien) {
        // The saved object may sit in the tree itself and must not be assigned to itself.
        if (k == &schueler)
            continue;
        if (log.isDebugEnabled()) {
            const TtiObject* parent = k->Owner();
            log.debug(QStringLiteral("Weitere Schuelerref. nach Speichern: %1, Parent: %2")
                          .arg(k->OID().AsInteger())
                          .arg(parent ? parent->ClassName() + QLatin1Char('[') + QString::number(parent->OID().AsInteger()) + QLatin1Char(']')
                                      : QStringLiteral("<nil>")));
        }
        k->Assign(schueler);
    }
}

} // namespace orvik
