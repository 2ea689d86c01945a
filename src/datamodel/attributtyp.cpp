/*
 * Holds the rules for one attribute type: how its fields change, what counts as empty or valid,
 * and which name it gets in reports. The setters mark the object changed, and validation measures
 * the report name rather than the entered one. Copying is split in two: the published fields go
 * through the setters, the data protection flag is copied directly.
 */
#include "datamodel/attributtyp.h"

#include "datamodel/modelerrors.h"

namespace orvik {

void TAttributTyp::SetBezeichnung(const QString& v) { SetField(FBezeichnung, v); }

void TAttributTyp::SetTyp(int v)
{
    // Checked before the cast, so that a value such as -1 or 4 raises and leaves FTyp unchanged.
    if (v < attString || v > attFloat)
        throw ERangeError(QStringLiteral("Der Wert %1 liegt außerhalb des gültigen Bereichs für einen Attributtypen.").arg(v));
    FTyp = TAttributTypTyp(v);
    SetDirty(true);
}

void TAttributTyp::SetVorgabewert(const QString& v) { SetField(FVorgabeWert, v); }

// Maps character by character, so the result can be longer than the name: "Größe (cm)" becomes
// "Groesse_cm".
QString TAttributTyp::BerichtsFeldname() const
{
    QString out;
    for (const QChar c : FBezeichnung) {
        const char16_t u = c.unicode();
        if (u == u' ')
            out += QLatin1Char('_');
        else if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            out += c;
        else if (u == u'Ä')
            out += QStringLiteral("Ae");
        else if (u == u'Ö')
            out += QStringLiteral("Oe");
        else if (u == u'Ü')
            out += QStringLiteral("Ue");
        else if (u == u'ß')
            out += QStringLiteral("ss");
        else if (u == u'ä')
            out += QStringLiteral("ae");
        else if (u == u'ö')
            out += QStringLiteral("oe");
        else if (u == u'ü')
            out += QStringLiteral("ue");
    }
    return out;
}

bool TAttributTyp::IsEmpty() const
{
    // Names and defaults of blanks count as empty, but a type other than attString makes the
    // object non-empty even without texts.
    return FBezeichnung.trimmed().isEmpty() && FVorgabeWert.trimmed().isEmpty() && FTyp == attString;
}

bool TAttributTyp::IsValid(TtiObjectErrors& errors) const
{
    // The list may already hold errors of other objects, so only growth during this call makes the
    // result false.
    const qsizetype before = errors.size();
    if (Deleted())
        return true;
    if (FBezeichnung.trimmed().isEmpty())
        errors << TtiObjectError{QStringLiteral("Bezeichnung"), QStringLiteral("Attribut: Es wurde keine Bezeichnung angegeben.")};
    const QString feld = BerichtsFeldname();
    // The limit applies after umlauts are spelt out: 52 plain letters and one "ß" give 54
    // characters, one too many.
    if (feld.size() > 53)
        errors << TtiObjectError{QStringLiteral("Bezeichnung"),
                                 QStringLiteral("Attribut: Die Bezeichnung\r\n\"%1\"\r\nwird in Berichten zu\r\n\"Eigenschaft%2\"\r\n"
                                                " und somit um %3 Zeichen zu lang.")
                                     .arg(FBezeichnung, feld)
                                     .arg(feld.size() - 53)};
    return errors.size() == before;
}

void TAttributTyp::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TAttributTyp*>(&source)) {
        SetBezeichnung(s->FBezeichnung);
        SetTyp(s->FTyp);
        SetVorgabewert(s->FVorgabeWert);
    }
}

void TAttributTyp::AssignClassProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TAttributTyp*>(&source))
        FDatenschutz = s->FDatenschutz;
}

QVariant TAttributTyp::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Bezeichnung"))
        return FBezeichnung;
    if (PropIs(name, "Typ"))
        return int(FTyp);
    if (PropIs(name, "Vorgabewert"))
        return FVorgabeWert;
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik
