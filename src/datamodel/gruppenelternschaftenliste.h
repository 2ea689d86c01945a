#pragma once

#include "datamodel/elternschaftenliste.h"
#include "datamodel/gruppenelternschaft.h"

namespace orvik {

// The parenthood records of a group.
class TGruppenelternschaftenListe : public TElternschaftenListe {
    ORVIK_MODEL_CLASS(TGruppenelternschaftenListe, TElternschaftenListe)
public:
    using TElternschaftenListe::TElternschaftenListe;
    TGruppenelternschaft* GetItems(int index) const { return static_cast<TGruppenelternschaft*>(GetItem(index)); }
    TtiObject* CreateItem() const override { return new TGruppenelternschaft; }
    TtiObject* GetItemClass() const override { return CreateItem(); }
    // Without a group: the message "Fehler: Gruppe wurde nicht  festgelegt."
    // and nothing added (nullptr).
    TElternschaft* AddVerantwortlichen(const TVerantwortlicher& v, const TtiObject* gruppe) override;
};

} // namespace orvik
