/*
 * Implements a guardian on top of TPerson: its kind, two rights and two owned lists of references,
 * to parenthood records and to pupils. Each override calls TPerson for the inherited part and adds
 * its own. The pupil list is read on demand for the caption, while the check for other pupils
 * reads a separate list.
 */
#include "datamodel/verantwortlicher.h"

#include "datamodel/modelerrors.h"
#include "datamodel/schueler.h"

namespace orvik {

void TVerantwortlicherElternschaftRef::FindeElternschaft(const TtiObject* object, bool& found) const
{
    // The class is tested along with the id because objects of other classes may carry the same
    // number; a null object counts as not found.
    found = object && object->ClassInfo().InheritsFrom(QStringLiteral("TElternschaft")) && object->OID() == OID();
}

TVerantwortlicher::TVerantwortlicher()
    : FElternschaftsReferenzen(std::make_unique<TVerantwortlicherElternschaftRefListe>(this)),
      FSchuelerReferenzen(std::make_unique<TVerantwortlicherSchuelerRefListe>(this))
{
    // A default, not a change.
    SetObjectState(posLoading);
    SetGeschlecht(gWeiblich);
    SetObjectState(posEmpty);
}

TVerantwortlicher::~TVerantwortlicher() = default;

void TVerantwortlicher::SetArt(int v)
{
    if (v < 0 || v > 16)
        throw ERangeError(QStringLiteral("Der Wert %1 liegt außerhalb des gültigen Bereichs für die Art von Verantwortlichen.").arg(v));
    SetField(FArt, TVerantwortlichenArt(v));
}

void TVerantwortlicher::SetErziehungsberechtigt(bool v) { SetField(FErziehungsberechtigt, v); }
void TVerantwortlicher::SetUmgangsberechtigt(bool v) { SetField(FUmgangsberechtigt, v); }

QString TVerantwortlicher::CaptionMitSchueler()
{
    if (FSchuelerReferenzen->ObjectState() == posEmpty)
        FSchuelerReferenzen->Read();
    QStringList eintraege;
    for (int i = 0; i < FSchuelerReferenzen->Count(); ++i) {
        const TVerantwortlicherSchuelerRef* s = FSchuelerReferenzen->GetItems(i);
        if (s->Abgangsdatum.isValid())
            continue;
        // The surname appears only where it differs: for a guardian Meier, the pupils Ben Meier
        // and Cem Schulz give " (Ben/Schulz, Cem)".
        eintraege << (s->Nachname != Nachname() ? s->Nachname + QStringLiteral(", ") : QString()) + s->Rufname;
    }
    if (eintraege.isEmpty())
        return Caption();
    return Caption() + QStringLiteral(" (") + eintraege.join(QLatin1Char('/')) + QStringLiteral(")");
}

bool TVerantwortlicher::ExistsSchuelerExceptOf(const TSchueler* schueler) const
{
    // A temporary list is read, so the answer comes from the database and the guardian's own
    // reference list stays untouched.
    TVerantwortlicherSchuelerRefListe liste(const_cast<TVerantwortlicher*>(this));
    liste.Read();
    if (liste.Count() == 0)
        return false;
    if (liste.Count() >= 2)
        return true;
    // With a single link, the answer is true unless that link is the given pupil; without a given
    // pupil it is true as well.
    return !schueler || liste.GetItems(0)->OID() != schueler->OID();
}

void TVerantwortlicher::Children(std::vector<TtiObject*>& out) const
{
    TPerson::Children(out);
    out.push_back(FElternschaftsReferenzen.get());
    out.push_back(FSchuelerReferenzen.get());
}

void TVerantwortlicher::AssignPublishedProps(const TtiObject& source)
{
    TPerson::AssignPublishedProps(source);
    // A source that is a person but no guardian passes on just the TPerson part and leaves these
    // three fields alone.
    if (const auto* v = dynamic_cast<const TVerantwortlicher*>(&source)) {
        SetArt(v->FArt);
        SetErziehungsberechtigt(v->FErziehungsberechtigt);
        SetUmgangsberechtigt(v->FUmgangsberechtigt);
    }
}

void TVerantwortlicher::AssignClassProps(const TtiObject& source)
{
    TPerson::AssignClassProps(source);
    if (const auto* v = dynamic_cast<const TVerantwortlicher*>(&source)) {
        // The contents are assigned into the existing lists, so both objects keep their own list.
        FElternschaftsReferenzen->Assign(*v->FElternschaftsReferenzen);
        FSchuelerReferenzen->Assign(*v->FSchuelerReferenzen);
    }
}

QVariant TVerantwortlicher::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Art"))
        return int(FArt);
    if (PropIs(name, "Erziehungsberechtigt"))
        return FErziehungsberechtigt;
    if (PropIs(name, "Umgangsberechtigt"))
        return FUmgangsberechtigt;
    return TPerson::GetPropValue(name);
}

} // namespace orvik
