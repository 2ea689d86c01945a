#pragma once

#include "datamodel/elternschaft.h"

namespace orvik {

// Representative at division level: the division owns the list; the group
// whose parents the guardian represents is kept by id and name.
class TSchulelternschaft : public TElternschaft {
    ORVIK_MODEL_CLASS(TSchulelternschaft, TElternschaft)
public:
    using TElternschaft::TElternschaft;
    // The division owning the list, or nothing.
    TtiObject* Schulgliederung() const { return Owner() ? Owner()->Owner() : nullptr; }
    TtiOID GruppeId() const { return FGruppeId; }
    QString GruppenBezeichnung() const { return FGruppenBezeichnung; }
    // Keeps the group's id and name and marks the record changed; a null id changes nothing.
    void SetGruppeID(const TtiOID& id, const QString& bezeichnung)
    {
        if (id.IsNull())
            return;
        FGruppeId = id;
        FGruppenBezeichnung = bezeichnung;
        SetDirty(true);
    }
    // The values as read, without marking the record changed.
    void LadeGruppe(const TtiOID& id, const QString& bezeichnung)
    {
        FGruppeId = id;
        FGruppenBezeichnung = bezeichnung;
    }
    void AssignClassProps(const TtiObject& source) override
    {
        TElternschaft::AssignClassProps(source);
        if (const auto* s = dynamic_cast<const TSchulelternschaft*>(&source))
            LadeGruppe(s->FGruppeId, s->FGruppenBezeichnung);
    }

private:
    TtiOID FGruppeId;
    QString FGruppenBezeichnung;
};

} // namespace orvik
