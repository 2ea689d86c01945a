#pragma once

#include "datamodel/personenliste.h"
#include "datamodel/verantwortlicher.h"

#include <memory>

namespace orvik {

class TSchueler;

// Guardians of probable siblings: guardians of pupils whose guardians carry
// the surname and live at the street and postcode.
class TVerantwortlicheFindenListe : public TPersonenListe {
    ORVIK_MODEL_CLASS(TVerantwortlicheFindenListe, TPersonenListe)
public:
    using TPersonenListe::TPersonenListe;
    TVerantwortlicher* GetItems(int index) const { return static_cast<TVerantwortlicher*>(GetItem(index)); }
    TVerantwortlicher* Find(const TtiOID& oid) const { return static_cast<TVerantwortlicher*>(TPersonenListe::Find(oid)); }
    int Add(TVerantwortlicher* item) { return TPersonenListe::Add(item); }
    TtiObject* CreateItem() const override { return new TVerantwortlicher; }

    // Searched as given (bound unchanged).
    QString Nachname;
    QString Strasse;
    QString PLZ;

    // The guardians found over every address the pupil holds, without
    // those already linked to the pupil.
    static std::unique_ptr<TVerantwortlicheFindenListe> ErzeugenFuer(const TSchueler& schueler);
};

} // namespace orvik
