#pragma once

#include "datamodel/elternschaft.h"

#include <memory>

namespace orvik {

class TGruppe;

// Representative at division level: the division owns the list; the record
// keeps its own copy of the group whose parents the guardian represents
// (id and name; the copy is not walked by the tasks).
class TSchulelternschaft : public TElternschaft {
    ORVIK_MODEL_CLASS(TSchulelternschaft, TElternschaft)
public:
    TSchulelternschaft();
    ~TSchulelternschaft() override;

    // The division owning the list, or nothing.
    TtiObject* Schulgliederung() const { return Owner() ? Owner()->Owner() : nullptr; }
    // The record's copy of the group, or nothing.
    TGruppe* GruppeID() const { return FGruppe.get(); }
    TtiOID GruppeId() const;
    QString GruppenBezeichnung() const { return FGruppenBezeichnung; }
    // Keeps a copy of the group and its name and marks the record changed;
    // nothing changes for no group (or a null id).
    void SetGruppeID(const TGruppe* gruppe);
    void SetGruppeID(const TtiOID& id, const QString& bezeichnung);
    // The values as read, without marking the record changed.
    void LadeGruppe(const TtiOID& id, const QString& bezeichnung);
    void AssignClassProps(const TtiObject& source) override;

private:
    std::unique_ptr<TGruppe> FGruppe;
    QString FGruppenBezeichnung;
};

} // namespace orvik
