/*
 * Holds a place whose setters go through SetField, and builds its caption, its checks and its
 * access by property name from the same four texts. Copying uses the setters too, so a copy takes
 * the same path as an edit.
 */
#include "datamodel/ort.h"

namespace orvik {

void TOrt::SetLandkreis(const QString& v) { SetField(FLandkreis, v); }

void TOrt::SetName(const QString& v) { SetField(FName, v); }

void TOrt::SetOrtsteil(const QString& v) { SetField(FOrtsteil, v); }

void TOrt::SetPLZ(const QString& v) { SetField(FPLZ, v); }

QString TOrt::GetCaption() const
{
    QString s = FPLZ + QLatin1Char(' ') + FName;
    // The two-argument arg() replaces both markers in one pass, so a "%1" inside a name stays as
    // it is. With both extras, "12345 Ort" becomes "12345 Ort (Teil)" and then "12345 Ort (Teil)
    // (Kreis)".
    if (!FOrtsteil.isEmpty())
        s = QStringLiteral("%1 (%2)").arg(s, FOrtsteil);
    if (!FLandkreis.isEmpty())
        s = QStringLiteral("%1 (%2)").arg(s, FLandkreis);
    return s;
}

bool TOrt::IsEmpty() const
{
    return FLandkreis.trimmed().isEmpty() && FName.trimmed().isEmpty() && FOrtsteil.trimmed().isEmpty()
        && FPLZ.trimmed().isEmpty();
}

bool TOrt::IsValid(TtiObjectErrors& errors) const
{
    // The caller's list may already hold errors; only those added here decide the result. A
    // deleted place adds none.
    const qsizetype before = errors.size();
    if (!Deleted()) {
        if (FPLZ.trimmed().isEmpty())
            errors << TtiObjectError{QStringLiteral("PLZ"), QStringLiteral("Ort: Es wurde keine Postleitzahl angegeben.")};
        if (FName.trimmed().isEmpty())
            errors << TtiObjectError{QStringLiteral("Name"), QStringLiteral("Ort: Es wurde kein Wohnort angegeben.")};
    }
    return errors.size() == before;
}

void TOrt::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TOrt*>(&source)) {
        SetLandkreis(s->FLandkreis);
        SetName(s->FName);
        SetOrtsteil(s->FOrtsteil);
        SetPLZ(s->FPLZ);
    }
}

QVariant TOrt::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Landkreis"))
        return FLandkreis;
    if (PropIs(name, "Name"))
        return FName;
    if (PropIs(name, "Ortsteil"))
        return FOrtsteil;
    if (PropIs(name, "PLZ"))
        return FPLZ;
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik
