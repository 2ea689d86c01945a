/*
 * Holds a guardian together with an office, an optional period and three council flags. Plain
 * values are set through SetField, while the guardian is an owned child whose owner must be this
 * record. Copying from another record is split in two: AssignPublishedProps takes the plain values
 * through the setters, and AssignClassProps fills a guardian object of the record's own.
 */
#include "datamodel/elternschaft.h"

#include "datamodel/modelerrors.h"

namespace orvik {

TElternschaft::~TElternschaft() = default;

void TElternschaft::SetVerantwortlicher(TVerantwortlicher* v)
{
    // Handing in the object already held must stop here, since reset would delete it and leave the
    // record with a dangling pointer.
    if (v == FVerantwortlicher.get())
        return;
    FVerantwortlicher.reset(v);
    if (v)
        v->SetOwner(this);
    SetDirty(true);
}

void TElternschaft::SetFunktion(int v)
{
    if (v == FFunktion)
        return;
    // The check runs before the cast, so 5 or -1 raises and the old value stays.
    if (v < 0 || v > 4)
        throw ERangeError(QStringLiteral("Der Wert %1 liegt außerhalb des gültigen Bereichs für die Funktion in einer Elternschaft.").arg(v));
    SetField(FFunktion, TZuordnungsListenFunktion(v));
}

void TElternschaft::SetVon(const QDateTime& v) { SetField(FVon, v); }
void TElternschaft::SetBis(const QDateTime& v) { SetField(FBis, v); }
void TElternschaft::SetKreiselternrat(bool v) { SetField(FKreiselternrat, v); }
void TElternschaft::SetStadtelternrat(bool v) { SetField(FStadtelternrat, v); }
void TElternschaft::SetLandeselternrat(bool v) { SetField(FLandeselternrat, v); }

bool TElternschaft::AktivAm(const QDateTime& jetzt) const
{
    // Both bounds are inclusive, and an invalid one leaves its side open. With only Bis set to
    // 12:00, the record is active at 12:00 and no longer at 12:01.
    if (FVon.isValid() && jetzt < FVon)
        return false;
    return !FBis.isValid() || jetzt <= FBis;
}

QString TElternschaft::WeitereFunktionen() const
{
    QStringList l;
    if (FKreiselternrat)
        l << QStringLiteral("im Kreiselternrat");
    if (FStadtelternrat)
        l << QStringLiteral("im Stadtelternrat");
    if (FLandeselternrat)
        l << QStringLiteral("im Landeselternrat");
    return l.join(QStringLiteral(", "));
}

void TElternschaft::Children(std::vector<TtiObject*>& out) const
{
    if (FVerantwortlicher)
        out.push_back(FVerantwortlicher.get());
}

void TElternschaft::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TElternschaft*>(&source)) {
        SetFunktion(s->FFunktion);
        SetVon(s->FVon);
        SetBis(s->FBis);
        SetKreiselternrat(s->FKreiselternrat);
        SetStadtelternrat(s->FStadtelternrat);
        SetLandeselternrat(s->FLandeselternrat);
    }
}

void TElternschaft::AssignClassProps(const TtiObject& source)
{
    const auto* s = dynamic_cast<const TElternschaft*>(&source);
    if (!s)
        return;
    // A source without a guardian empties this record too. Otherwise an existing guardian object
    // is kept and overwritten, so pointers obtained from Verantwortlicher() stay valid.
    if (!s->FVerantwortlicher) {
        FVerantwortlicher.reset();
        return;
    }
    if (!FVerantwortlicher) {
        FVerantwortlicher = std::make_unique<TVerantwortlicher>();
        FVerantwortlicher->SetOwner(this);
    }
    FVerantwortlicher->Assign(*s->FVerantwortlicher);
}

} // namespace orvik
