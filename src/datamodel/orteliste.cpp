/*
 * Keeps places unique by looking for an equal one before creating another, and gathers the errors
 * of its places without repeating a message.
 */
#include "datamodel/orteliste.h"

#include "datamodel/modelerrors.h"

namespace orvik {

namespace {

// Lower-casing both sides removes case, and the comparison then follows the rules of the current
// locale.
bool gleich(const QString& a, const QString& b) { return a.toLower().localeAwareCompare(b.toLower()) == 0; }

} // namespace

TOrt* TOrteListe::FindCreate(const QString& plz, const QString& ortsname, const QString& ortsteil, const QString& landkreis)
{
    for (int i = 0; i < Count(); ++i) {
        TOrt* o = GetItems(i);
        if (o->PLZ() == plz && gleich(o->Ortsteil(), ortsteil) && gleich(o->Name(), ortsname) && gleich(o->Landkreis(), landkreis))
            return o;
    }
    auto* neu = TBaseObject::CreateNew<TOrt>();
    neu->SetName(ortsname);
    neu->SetPLZ(plz);
    neu->SetLandkreis(landkreis);
    neu->SetOrtsteil(ortsteil);
    QString fehler;
    // Checked before Add, so an invalid place never enters the list and can be deleted here.
    if (!neu->IsValid(fehler)) {
        delete neu;
        throw EModelError(QStringLiteral("Angaben zu einem Ort enthielten Fehler. ") + fehler);
    }
    Add(neu);
    return neu;
}

bool TOrteListe::IsValid(TtiObjectErrors& errors) const
{
    if (ObjectState() == posDelete || ObjectState() == posDeleted)
        return errors.isEmpty();
    for (int i = 0; i < Count(); ++i) {
        if (GetItems(i)->Deleted())
            continue;
        // TOrt::IsValid appends without looking for repeats, so its errors go into a list of their
        // own first and AddErrorOnce merges them.
        TtiObjectErrors own;
        GetItems(i)->IsValid(own);
        for (const TtiObjectError& e : std::as_const(own))
            AddErrorOnce(errors, e.PropName, e.ErrorMessage);
    }
    return errors.isEmpty();
}

} // namespace orvik
