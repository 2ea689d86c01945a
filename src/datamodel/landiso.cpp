/*
 * Builds, edits and describes an ISO country that holds just the id of its lookup country. Land()
 * resolves that id against the context's list on each call, and the caption builds on it. Copying
 * is split: texts in one method, the id in the other.
 */
#include "datamodel/landiso.h"

#include "datamodel/applicationdata.h"
#include "datamodel/laenderisoliste.h"
#include "datamodel/laenderliste.h"

namespace orvik {

TLandIso::TLandIso()
{
    if (const TLaenderListe* laender = ApplicationData().LaenderGelesen())
        if (const TLand* d = static_cast<const TLand*>(laender->FindByKennzahl(QStringLiteral("000"))))
            FLandID = d->OID();
}

void TLandIso::SetCode(const QString& v) { SetField(FCode, v); }

void TLandIso::SetBezeichnung(const QString& v) { SetField(FBezeichnung, v); }

void TLandIso::SetBezeichnung2(const QString& v) { SetField(FBezeichnung2, v); }

TLand* TLandIso::Land() const
{
    try {
        return ApplicationData().Laender()->Find(FLandID);
    } catch (const std::exception&) {
        // A failed lookup falls back to the "not clarified" entry. The comparison with this stops
        // that entry from calling itself without end.
        const TLandIso* u = ApplicationData().LaenderIso()->Ungeklaert();
        return u && u != this ? u->Land() : nullptr;
    }
}

void TLandIso::SetLand(const TLand* land)
{
    if (land)
        FLandID = land->OID();
    else
        FLandID.SetToNull();
    // FLandID is assigned directly here, so the change has to be marked by hand.
    SetDirty(true);
}

QString TLandIso::GetCaption() const
{
    const QString name = FBezeichnung2.isEmpty() ? FBezeichnung : QStringLiteral("%1/%2 ").arg(FBezeichnung2, FBezeichnung);
    // Without a country the bracket is dropped: "Frankreich" with code "FR" gives "Frankreich -
    // FR".
    if (const TLand* l = Land())
        return QStringLiteral("%1 - %2 [%3 - %4]").arg(name, FCode, l->Caption(), l->Kennzahl());
    return QStringLiteral("%1 - %2").arg(name, FCode);
}

bool TLandIso::IsEmpty() const
{
    // Blanks count as empty, and the country id is ignored because the constructor may already
    // have set it.
    return FBezeichnung.trimmed().isEmpty() && FBezeichnung2.trimmed().isEmpty() && FCode.trimmed().isEmpty();
}

void TLandIso::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TLandIso*>(&source)) {
        SetCode(s->FCode);
        SetBezeichnung(s->FBezeichnung);
        SetBezeichnung2(s->FBezeichnung2);
    }
}

void TLandIso::AssignClassProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TLandIso*>(&source))
        FLandID = s->FLandID;
}

QVariant TLandIso::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Code"))
        return FCode;
    if (PropIs(name, "Bezeichnung"))
        return FBezeichnung;
    if (PropIs(name, "Bezeichnung2"))
        return FBezeichnung2;
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik
