/*
 * Implements a subject of the catalogue with its range check, validation, copying and access to
 * values by name. Each subject creates its own list of conference membership references, hands it
 * out as its child and, after saving, uses it to pass deletions on to the school-year tree.
 * Validation also looks at the other subjects of the owning list, so its result depends on where
 * the subject hangs.
 */
#include "datamodel/fach.h"

#include "datamodel/konferenzteilnahmeref.h"
#include "datamodel/schuljahrbaum.h"

#include "datamodel/faecherliste.h"
#include "datamodel/modelerrors.h"

namespace orvik {

namespace {
QString inQuotes(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
} // namespace

// Both constructors must create the reference list, because Children, Save and
// FachkonferenzTeilnehmerRef() use it without a null check.
TFach::TFach() : FFachkonferenzTeilnehmerRef(std::make_unique<TFachFachkonferenzteilnahmeRefListe>(this)) {}
TFach::TFach(TtiObject* owner) : TBaseObject(owner), FFachkonferenzTeilnehmerRef(std::make_unique<TFachFachkonferenzteilnahmeRefListe>(this)) {}
// Defined here because the header only forward-declares the type of the reference list, and
// unique_ptr needs the complete type to delete it.
TFach::~TFach() = default;

void TFach::Children(std::vector<TtiObject*>& out) const { out.push_back(FFachkonferenzTeilnehmerRef.get()); }

void TFach::Save()
{
    // The states are tested after the base save, and only posDeleted counts; a reference at
    // posDelete is passed over.
    TBaseObject::Save();
    for (int i = 0; i < FFachkonferenzTeilnehmerRef->Count(); ++i) {
        const TFachFachkonferenzteilnahmeRef* r = FFachkonferenzTeilnehmerRef->GetItems(i);
        if (r->ObjectState() == posDeleted)
            ImSchuljahrBaumGeloeschtZeigen([r](const TtiObject* o, bool& f) { r->FindeFachkonferenzteilnahme(o, f); });
    }
}

void TFach::SetKategorie(int v)
{
    // The upper bound is the last enumerator, so a category added after fkIslam is refused until
    // this line changes.
    if (v < 0 || v > int(fkIslam))
        throw ERangeError(QStringLiteral("Der Wert %1 liegt außerhalb des gültigen Bereichs für eine Fachkategorie.").arg(v));
    SetField(FKategorie, TFachKategorie(v));
}

bool TFach::IsEmpty() const
{
    // A subject with StatRel set never counts as empty, even with blank texts. Ausgewaehlt,
    // Fachfolge and Fachkonferenz have no influence on the result.
    if (FStatRel)
        return false;
    return FKennzahl.trimmed().isEmpty() && FBezeichnung.trimmed().isEmpty() && FKategorie == fkSonstige;
}

bool TFach::IsValid(TtiObjectErrors& errors) const
{
    // Without a TFaecherListe as owner the search for duplicates is skipped. Values are compared
    // trimmed and in upper case, so " de" and "DE" clash. Deleted subjects of the list take part
    // in the comparison; the subject itself is left out by its OID.
    if (const auto* liste = dynamic_cast<const TFaecherListe*>(Owner())) {
        const QString eigene = FKennzahl.trimmed().toUpper();
        for (int i = 0; i < liste->Count(); ++i) {
            const TFach* f = liste->GetItems(i);
            if (f->OID() != OID() && f->Kennzahl().trimmed().toUpper() == eigene) {
                AddErrorOnce(errors, QStringLiteral("Kennzahl"),
                             QStringLiteral("FaecherListe: Ein Fach mit der Kennzahl ") + inQuotes(FKennzahl) +
                                 QStringLiteral(" ist mehrfach vorhanden."));
                break;
            }
        }
    }
    if (!Deleted()) {
        const bool ohneName = FBezeichnung.trimmed().isEmpty();
        const bool ohneKennzahl = FKennzahl.trimmed().isEmpty();
        // When both are missing, one joint message is given and the method returns, since each of
        // the single messages below quotes the other value to name the subject.
        if (ohneName && ohneKennzahl) {
            errors << TtiObjectError{QStringLiteral("Bezeichnung"), QStringLiteral("Fach: Kennzahl und Bezeichnung wurden nicht angegeben.")};
            return false;
        }
        if (ohneName)
            errors << TtiObjectError{QStringLiteral("Bezeichnung"),
                                     QStringLiteral("Fach ") + inQuotes(FKennzahl) + QStringLiteral(": Es wurde keine Bezeichnung angegeben.")};
        if (ohneKennzahl)
            errors << TtiObjectError{QStringLiteral("Kennzahl"),
                                     QStringLiteral("Fach ") + inQuotes(FBezeichnung) + QStringLiteral(": Es wurde keine Kennzahl angegeben.")};
    }
    // Errors that were in the list on entry also make the result false.
    return errors.isEmpty();
}

void TFach::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* f = dynamic_cast<const TFach*>(&source)) {
        // The fields are copied directly and not through SetField. The reference list is not
        // copied; this subject keeps its own.
        FBezeichnung = f->FBezeichnung;
        FKennzahl = f->FKennzahl;
        FKategorie = f->FKategorie;
        FAusgewaehlt = f->FAusgewaehlt;
        FStatRel = f->FStatRel;
        FFachfolge = f->FFachfolge;
        FFachkonferenz = f->FFachkonferenz;
    }
}

QVariant TFach::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Bezeichnung"))
        return FBezeichnung;
    if (PropIs(name, "Kennzahl"))
        return FKennzahl;
    // The enumeration is handed out as its ordinal, for example 1 for fkFremdsprache.
    if (PropIs(name, "Kategorie"))
        return int(FKategorie);
    if (PropIs(name, "Ausgewaehlt"))
        return FAusgewaehlt;
    if (PropIs(name, "StatRel"))
        return FStatRel;
    if (PropIs(name, "Fachfolge"))
        return FFachfolge;
    if (PropIs(name, "Fachkonferenz"))
        return FFachkonferenz;
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik
