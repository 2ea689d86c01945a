/*
 * Matches summary references to the real membership objects and builds the per-person overviews of
 * board seats. The Finde methods are callbacks that report through found whether an object has the
 * right class and the reference's own id. The two overview classes start with empty subject lists,
 * and only the pupil's one loads its group.
 */
#include "datamodel/konferenzteilnahmeref.h"

#include "datamodel/gruppe.h"
#include "datamodel/konferenzteilnahme.h"

namespace orvik {

// The template is called here and not in the header, because its dynamic_cast needs the complete
// membership class.
void TPersonFachkonferenzteilnahmeRef::FindeFachkonferenzteilnahme(const TtiObject* object, bool& found) const
{
    finde<TFachkonferenzteilnahme>(object, found);
}

void TPersonGesamtkonferenzteilnahmeRef::FindeGesamtkonferenzTeilnahme(const TtiObject* object, bool& found) const
{
    finde<TGesamtkonferenzTeilnahme>(object, found);
}

void TPersonSchulvorstandteilnahmeRef::FindeSchulvorstandTeilnahme(const TtiObject* object, bool& found) const
{
    finde<TSchulvorstandTeilnahme>(object, found);
}

void TPersonKlassenkonferenzteilnahmeRef::FindeKlassenkonferenzTeilnahme(const TtiObject* object, bool& found) const
{
    finde<TKlassenkonferenzTeilnahme>(object, found);
}

void TFachFachkonferenzteilnahmeRef::FindeFachkonferenzteilnahme(const TtiObject* object, bool& found) const
{
    // Written out because this class does not derive from TPersonKonferenzteilnahmeRef and so has
    // no finde.
    found = dynamic_cast<const TFachkonferenzteilnahme*>(object) && object->OID() == OID();
}

TSchuelerKonferenzteilnahmen::TSchuelerKonferenzteilnahmen(const TtiOID& personId, const TtiOID& gruppeId)
    : PersonId(personId), FFachkonferenz(std::make_unique<TFachRefListe>(this)), FGruppe(std::make_unique<TGruppe>())
{
    // The id has to be set before Read, which uses it to know which group to load.
    FGruppe->OID() = gruppeId;
    FGruppe->Read();
}

TSchuelerKonferenzteilnahmen::~TSchuelerKonferenzteilnahmen() = default;

// Keeps just the group's id and reads nothing, unlike the pupil's constructor.
TVerantwortlicheKonferenzteilnahmen::TVerantwortlicheKonferenzteilnahmen(const TtiOID& personId, const TtiOID& gruppeId)
    : PersonId(personId), GruppeId(gruppeId), FFachkonferenz(std::make_unique<TFachRefListe>(this))
{
}

TVerantwortlicheKonferenzteilnahmen::~TVerantwortlicheKonferenzteilnahmen() = default;

} // namespace orvik
