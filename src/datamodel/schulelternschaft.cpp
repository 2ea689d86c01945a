/*
 * Ties a guardian's record to a private copy of a group, so that later changes to the original
 * group do not reach the record. Both SetGruppeID overloads and AssignClassProps go through
 * LadeGruppe, which replaces the copy; only the SetGruppeID overloads then mark the record dirty.
 */
#include "datamodel/schulelternschaft.h"

#include "datamodel/gruppe.h"

namespace orvik {

// Defined here because unique_ptr needs the complete TGruppe to destroy it, and the header only
// declares that class.
TSchulelternschaft::TSchulelternschaft() = default;
TSchulelternschaft::~TSchulelternschaft() = default;

TtiOID TSchulelternschaft::GruppeId() const { return FGruppe ? FGruppe->OID() : TtiOID(); }

void TSchulelternschaft::SetGruppeID(const TGruppe* gruppe)
{
    if (!gruppe)
        return;
    LadeGruppe(gruppe->OID(), gruppe->Bezeichnung());
    FGruppe->AssignPublishedProps(*gruppe);
    FGruppe->SetLehrer1Id(gruppe->Lehrer1Id());
    FGruppe->SetLehrer2Id(gruppe->Lehrer2Id());
    FGruppe->SetStandortID(gruppe->StandortID());
    SetDirty(true);
}

void TSchulelternschaft::SetGruppeID(const TtiOID& id, const QString& bezeichnung)
{
    // A null id is ignored, so this cannot remove a group; LadeGruppe can.
    if (id.IsNull())
        return;
    LadeGruppe(id, bezeichnung);
    SetDirty(true);
}

void TSchulelternschaft::LadeGruppe(const TtiOID& id, const QString& bezeichnung)
{
    // Stored before the null check, so a name can stand without a group.
    FGruppenBezeichnung = bezeichnung;
    if (id.IsNull()) {
        FGruppe.reset();
        return;
    }
    FGruppe = std::make_unique<TGruppe>();
    FGruppe->SetObjectState(posLoading);
    FGruppe->OID() = id;
    FGruppe->SetBezeichnung(bezeichnung);
    FGruppe->SetObjectState(posClean);
}

void TSchulelternschaft::AssignClassProps(const TtiObject& source)
{
    TElternschaft::AssignClassProps(source);
    if (const auto* s = dynamic_cast<const TSchulelternschaft*>(&source)) {
        if (s->FGruppe) {
            LadeGruppe(s->FGruppe->OID(), s->FGruppenBezeichnung);
            FGruppe->AssignPublishedProps(*s->FGruppe);
        } else {
            LadeGruppe(TtiOID(), s->FGruppenBezeichnung);
        }
    }
}

} // namespace orvik
