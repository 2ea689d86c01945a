/*
 * Holds the presets of one school form, which it knows only by id. Schulform resolves that id in
 * the application's school forms at each call, and the caption is built on it. The rates are
 * numbered from 1 outside and from 0 in the array.
 */
#include "datamodel/schulformvorgaben.h"

#include "datamodel/applicationdata.h"
#include "datamodel/schulformenliste.h"

namespace orvik {

TSchulform* TSchulformVorgaben::Schulform() const { return ApplicationData().Schulformen()->Find(FSchulformId); }

void TSchulformVorgaben::SetSchulform(const TSchulform* schulform)
{
    if (schulform)
        FSchulformId = schulform->OID();
    else
        FSchulformId.SetToNull();
    SetDirty(true);
}

double TSchulformVorgaben::GetLehrmittelausleiheSatz(int index) const
{
    // Year level 1 reads FLAS[0] and 13 reads FLAS[12]; an index outside gives 0.0.
    return index >= 1 && index <= 13 ? FLAS[size_t(index - 1)] : 0.0;
}

void TSchulformVorgaben::SetLehrmittelausleiheSatz(int index, double value)
{
    // An index outside 1 to 13 changes nothing and does not mark the preset dirty.
    if (index < 1 || index > 13)
        return;
    FLAS[size_t(index - 1)] = value;
    SetDirty(true);
}

void TSchulformVorgaben::SetStellVInSchulElternRat(bool v) { SetField(FStellVInSchulElternRat, v); }

void TSchulformVorgaben::SetStellVInSchuelerRat(bool v) { SetField(FStellVInSchuelerRat, v); }

QString TSchulformVorgaben::Bezeichnung() const
{
    const TSchulform* s = Schulform();
    return s ? s->Kuerzel() : QString();
}

void TSchulformVorgaben::AssignPublishedProps(const TtiObject& source)
{
    // The school form's id is not copied here but in AssignClassProps. A source of another type
    // changes nothing.
    if (const auto* s = dynamic_cast<const TSchulformVorgaben*>(&source)) {
        for (int i = 1; i <= 13; ++i)
            SetLehrmittelausleiheSatz(i, s->GetLehrmittelausleiheSatz(i));
        SetStellVInSchulElternRat(s->FStellVInSchulElternRat);
        SetStellVInSchuelerRat(s->FStellVInSchuelerRat);
    }
}

void TSchulformVorgaben::AssignClassProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TSchulformVorgaben*>(&source))
        FSchulformId = s->FSchulformId;
}

QVariant TSchulformVorgaben::GetPropValue(const QString& name) const
{
    // "LAS1" gives FLAS[0] and "las13" gives FLAS[12]; "LAS14" matches none and ends up at the
    // base class.
    for (int i = 1; i <= 13; ++i)
        if (name.compare(QStringLiteral("LAS%1").arg(i), Qt::CaseInsensitive) == 0)
            return FLAS[size_t(i - 1)];
    if (PropIs(name, "StellVInSchulElternRat"))
        return FStellVInSchulElternRat;
    if (PropIs(name, "StellVInSchuelerRat"))
        return FStellVInSchuelerRat;
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik
