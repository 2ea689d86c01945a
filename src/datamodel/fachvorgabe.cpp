/*
 * Implements a preset that gives a group a subject over a range of half-years, with an optional
 * teacher and a foreign-language type. Subject and teacher are ids, resolved through the
 * application's data, with null when that fails. Enforcement starts at the list, which finds its
 * owning group and passes each preset not deleted on to the group's Jahrgangsdaten.
 */
#include "datamodel/fachvorgabe.h"

#include "datamodel/fachvorgabenliste.h"
#include "datamodel/gruppe.h"

#include "datamodel/applicationdata.h"
#include "datamodel/faecherliste.h"
#include "datamodel/lehrerliste.h"
#include "datamodel/modelerrors.h"

namespace orvik {

TFremdsprachenTyp PruefeFremdsprachenTyp(int v)
{
    // SetFremdsprachenTyp calls this before SetField, so a value out of range raises while the
    // field still has its old value.
    if (v < 0 || v > int(fstSonstige))
        throw ERangeError(
            QStringLiteral("Der Wert %1 liegt außerhalb des gültigen Bereichs für den Typen einer Fremdsprache.").arg(v));
    return TFremdsprachenTyp(v);
}

TFach* TFachVorgabe::Fach() const { return FachDerSchule(FFachId); }

void TFachVorgabe::SetFach(const TFach* fach) { SetField(FFachId, fach ? fach->OID() : TtiOID()); }

TLehrer* TFachVorgabe::Lehrer() const
{
    try {
        TLehrerListe* l = ApplicationData().LehrerListe();
        // A missing list, a null id and an exception all give null.
        return l && !FLehrerId.IsNull() ? l->Find(FLehrerId) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void TFachVorgabe::SetLehrer(const TLehrer* lehrer) { SetField(FLehrerId, lehrer ? lehrer->OID() : TtiOID()); }

// Von 1 and Bis 2 are the initial values, so an untouched preset is empty. A teacher or language
// type alone does not change that.
bool TFachVorgabe::IsEmpty() const { return FVon == 1 && FBis == 2 && !Fach(); }

bool TFachVorgabe::Erfuellt(const TFachVorgabe& andere) const
{
    // A preset for half-years 1 to 4 fulfils one for 2 to 3; a preset for 1 to 2 does not, as 3 <=
    // 2 fails. Teacher and language type are not compared.
    return FFachId == andere.FFachId && FVon <= andere.FVon && andere.FBis <= FBis;
}

bool TFachVorgabe::IsValid(TtiObjectErrors& errors) const
{
    errors.clear();
    // A null id and an id that does not resolve get different messages, and at most one of them is
    // added.
    if (!Deleted() && FFachId.IsNull())
        errors << TtiObjectError{QStringLiteral("Fach"), QStringLiteral("Fachvorgabe: Es wurde kein Fach angegeben.")};
    else if (!Deleted() && !Fach())
        errors << TtiObjectError{QStringLiteral("Fach"),
                                 QStringLiteral("Fachvorgabe: Das Fach mit der Id %1 ist nicht vorhanden.").arg(FFachId.AsString())};
    return errors.isEmpty();
}

void TFachVorgabe::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* v = dynamic_cast<const TFachVorgabe*>(&source)) {
        // SetBis and SetVon also work with the other bound; copying the fields directly keeps the
        // result independent of the old range.
        FBis = v->FBis;
        FFachId = v->FFachId;
        FVon = v->FVon;
        FLehrerId = v->FLehrerId;
        FFremdsprachenTyp = v->FFremdsprachenTyp;
    }
}

QVariant TFachVorgabe::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Von"))
        return FVon;
    if (PropIs(name, "Bis"))
        return FBis;
    if (PropIs(name, "FachId"))
        return FFachId.AsVariant();
    if (PropIs(name, "LehrerId"))
        return FLehrerId.AsVariant();
    if (PropIs(name, "FremdsprachenTyp"))
        return int(FFremdsprachenTyp);
    return TBaseObject::GetPropValue(name);
}

void TFachVorgabe::Durchsetzen(TGruppe& gruppe) const { gruppe.Jahrgangsdaten().FachvorgabeDurchsetzen(*this); }

void TFachVorgabenListe::Durchsetzen()
{
    // A list not owned by a TGruppe enforces nothing. Otherwise the presets are applied in list
    // order.
    auto* gruppe = dynamic_cast<TGruppe*>(Owner());
    if (!gruppe)
        return;
    for (int i = 0; i < Count(); ++i)
        if (!GetItems(i)->Deleted())
            GetItems(i)->Durchsetzen(*gruppe);
}

} // namespace orvik
