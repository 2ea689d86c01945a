#pragma once

#include "datamodel/personenliste.h"
#include "datamodel/verantwortlicher.h"

#include <memory>

namespace orvik {

// One guardian with surname, first name, street and postcode, as stored.
class TVorhandenenVerantwortlichenFindenListe : public TPersonenListe {
    ORVIK_MODEL_CLASS(TVorhandenenVerantwortlichenFindenListe, TPersonenListe)
public:
    using TPersonenListe::TPersonenListe;
    TVerantwortlicher* GetItems(int index) const { return static_cast<TVerantwortlicher*>(GetItem(index)); }
    TVerantwortlicher* Find(const TtiOID& oid) const { return static_cast<TVerantwortlicher*>(TPersonenListe::Find(oid)); }
    int Add(TVerantwortlicher* item) { return TPersonenListe::Add(item); }
    TtiObject* CreateItem() const override { return new TVerantwortlicher; }

    QString Nachname;
    QString Vornamen; // not searched
    QString Rufname;
    QString Strasse;
    QString PLZ;

    // The first guardian found (its id, addresses and contacts), or nothing.
    static std::unique_ptr<TVerantwortlicher> Finden(const QString& nachname, const QString& rufname, const QString& strasse, const QString& plz);
};

} // namespace orvik
