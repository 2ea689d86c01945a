/*
 * Matches a course's pupil reference to the full enrolment, copies its values and gives them out
 * by name. The link to the enrolment is the shared id, not a pointer.
 */
#include "datamodel/kursbelegungref.h"

#include "datamodel/belegung.h"

namespace orvik {

void TKursBelegungRef::FindeBelegung(const TtiObject* objekt, bool& gefunden) const
{
    // The class is tested as well as the id, so an object of another type with the same id does
    // not match. Each call overwrites the result.
    gefunden = dynamic_cast<const TBelegung*>(objekt) && objekt->OID() == OID();
}

void TKursBelegungRef::AssignPublishedProps(const TtiObject& source)
{
    // A source of another type leaves all values unchanged.
    if (const auto* r = dynamic_cast<const TKursBelegungRef*>(&source)) {
        JGDID = r->JGDID;
        GruppenName = r->GruppenName;
        Rufname = r->Rufname;
        Vornamen = r->Vornamen;
        Nachname = r->Nachname;
        Von = r->Von;
        Bis = r->Bis;
        Geschlecht = r->Geschlecht;
        Niveau = r->Niveau;
    }
}

QVariant TKursBelegungRef::GetPropValue(const QString& name) const
{
    if (PropIs(name, "JGDID"))
        return JGDID;
    if (PropIs(name, "GruppenName"))
        return GruppenName;
    if (PropIs(name, "Rufname"))
        return Rufname;
    if (PropIs(name, "Vornamen"))
        return Vornamen;
    if (PropIs(name, "Nachname"))
        return Nachname;
    if (PropIs(name, "Von"))
        return Von;
    if (PropIs(name, "Bis"))
        return Bis;
    // Enumerations leave as integers, so a reader gets the ordinal and not the text of NiveauKurz.
    if (PropIs(name, "Geschlecht"))
        return int(Geschlecht);
    if (PropIs(name, "Niveau"))
        return int(Niveau);
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik
