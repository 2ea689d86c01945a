#pragma once

#include "datamodel/elternschaftenliste.h"
#include "datamodel/schulelternschaft.h"

namespace orvik {

// The parenthood records of a division.
class TSchulelternschaftenListe : public TElternschaftenListe {
    ORVIK_MODEL_CLASS(TSchulelternschaftenListe, TElternschaftenListe)
public:
    using TElternschaftenListe::TElternschaftenListe;
    TSchulelternschaft* GetItems(int index) const { return static_cast<TSchulelternschaft*>(GetItem(index)); }
    TSchulelternschaft* Find(const TtiOID& oid) const { return static_cast<TSchulelternschaft*>(TElternschaftenListe::Find(oid)); }
    TtiObject* CreateItem() const override { return new TSchulelternschaft; }
    TtiObject* GetItemClass() const override { return CreateItem(); }
    // gruppe: the group whose parents the guardian represents (a group is
    // copied; another object gives its id and caption).
    TElternschaft* AddVerantwortlichen(const TVerantwortlicher& v, const TtiObject* gruppe) override;
    TSchulelternschaft* AddVerantwortlichen(const TVerantwortlicher& v, const TtiOID& gruppeId, const QString& gruppenBezeichnung);
};

} // namespace orvik
