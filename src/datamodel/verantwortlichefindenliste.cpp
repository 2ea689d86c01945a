/*
 * Searches guardians by surname, street and postcode: one search gathers suggestions over a
 * pupil's addresses, the other returns a single match. Both fill the public search fields of a
 * list before calling Read, which works from them.
 */
#include "datamodel/verantwortlichefindenliste.h"

#include "datamodel/ort.h"
#include "datamodel/schueler.h"
#include "datamodel/vorhandenenverantwortlichenfindenliste.h"

namespace orvik {

std::unique_ptr<TVerantwortlicheFindenListe> TVerantwortlicheFindenListe::ErzeugenFuer(const TSchueler& schueler)
{
    auto liste = std::make_unique<TVerantwortlicheFindenListe>();
    for (int i = 0; i < schueler.Adressen().Count(); ++i) {
        const TAdresse* a = schueler.Adressen().GetItems(i);
        liste->Nachname = schueler.Nachname();
        liste->Strasse = a->Strasse();
        const TOrt* ort = a->Ort();
        liste->PLZ = ort ? ort->PLZ() : QString();
        // Put back to posEmpty for each address, so that every Read starts from the same state.
        liste->SetObjectState(posEmpty);
        liste->Read();
    }
    // Runs backwards because Remove shifts the later items down; going forwards would skip the one
    // after each removal.
    for (int i = liste->Count() - 1; i >= 0; --i) {
        const TtiOID id = liste->GetItems(i)->OID();
        for (int k = 0; k < schueler.Verantwortliche().Count(); ++k) {
            const TVerantwortlicher* v = schueler.Verantwortliche().GetItems(k)->Verantwortlicher();
            if (v && v->OID() == id) {
                liste->Remove(liste->GetItems(i));
                break;
            }
        }
    }
    return liste;
}

std::unique_ptr<TVerantwortlicher> TVorhandenenVerantwortlichenFindenListe::Finden(const QString& nachname, const QString& rufname,
                                                                                   const QString& strasse, const QString& plz)
{
    TVorhandenenVerantwortlichenFindenListe liste;
    liste.Nachname = nachname;
    liste.Rufname = rufname;
    liste.Strasse = strasse;
    liste.PLZ = plz;
    liste.Read();
    if (liste.Count() == 0)
        return nullptr;
    TVerantwortlicher* v = liste.GetItems(0);
    liste.Extract(v);
    // Extract leaves the owner set, and it would point to the local list, which is destroyed on
    // return together with the other hits.
    v->SetOwner(nullptr);
    return std::unique_ptr<TVerantwortlicher>(v);
}

} // namespace orvik
