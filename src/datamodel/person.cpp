/*
 * Implements a person who owns lists of addresses and contacts, a picture and four lists of
 * conference references, created with the person and never null. Simple values pass through
 * SetField; confession and nationality are kept as identifiers and looked up in the application's
 * lists on demand. Validation and copying reach into the owned objects, while Children hands them
 * out for walks over the tree. Copying is split in two: AssignPublishedProps takes the plain
 * values, AssignClassProps the owned objects and the two identifiers.
 */
#include "datamodel/person.h"

#include "datamodel/konferenzteilnahmeref.h"

#include "datamodel/applicationdata.h"
#include "datamodel/konfessionenliste.h"
#include "datamodel/laenderisoliste.h"
#include "datamodel/modelerrors.h"

namespace orvik {

QVariant GeschlechtToText(TGeschlecht g)
{
    switch (g) {
    case gMaennlich:
        return QStringLiteral("m");
    case gWeiblich:
        return QStringLiteral("w");
    case gDivers:
        return QStringLiteral("d");
    default:
        // A null of type string, which GeschlechtFromText turns back into gUnbestimmt. An empty
        // string that is not null would raise there instead.
        return QVariant(QMetaType::fromType<QString>());
    }
}

TGeschlecht GeschlechtFromText(const QVariant& text)
{
    if (text.isNull())
        return gUnbestimmt;
    // Compared exactly: "m" is accepted, "M" raises.
    const QString s = text.toString();
    if (s == QLatin1String("m"))
        return gMaennlich;
    if (s == QLatin1String("w"))
        return gWeiblich;
    if (s == QLatin1String("d"))
        return gDivers;
    throw EModelError(QStringLiteral("Ungültiger Wert \"%1\" für Geschlecht.").arg(s));
}

TPerson::TPerson() : FAdressen(std::make_unique<TAdressenListe>(this)), FKontakte(std::make_unique<TKontakteListe>(this)),
      FBild(std::make_unique<TBild>(this)),
      FFachkonferenzRefs(std::make_unique<TPersonFachkonferenzteilnahmeRefListe>(this)),
      FGesamtkonferenzRefs(std::make_unique<TPersonGesamtkonferenzteilnahmeRefListe>(this)),
      FSchulvorstandRefs(std::make_unique<TPersonSchulvorstandteilnahmeRefListe>(this)),
      FKlassenkonferenzRefs(std::make_unique<TPersonKlassenkonferenzteilnahmeRefListe>(this))
{
}

// Defined here because the unique_ptr members need the complete reference list types, which the
// header only declares.
TPerson::~TPerson() = default;

void TPerson::SetRufname(const QString& v) { SetField(FRufname, v); }
void TPerson::SetVornamen(const QString& v) { SetField(FVornamen, v); }
void TPerson::SetNachname(const QString& v) { SetField(FNachname, v); }
void TPerson::SetAdelsTitel(const QString& v) { SetField(FAdelsTitel, v); }
void TPerson::SetAkadTitel(const QString& v) { SetField(FAkadTitel, v); }
void TPerson::SetNamenszusatz(const QString& v) { SetField(FNamenszusatz, v); }
void TPerson::SetGeburtsdatum(const QDateTime& v) { SetField(FGeburtsdatum, v); }
void TPerson::SetGeburtsort(const QString& v) { SetField(FGeburtsort, v); }
void TPerson::SetIdentNummer(const QString& v) { SetField(FIdentNummer, v); }
void TPerson::SetKonfessionId(const TtiOID& id) { SetField(FKonfessionId, id); }
void TPerson::SetStaatsangehoerigkeitID(const TtiOID& id) { SetField(FStaatsangehoerigkeitId, id); }

void TPerson::SetGeschlecht(int v)
{
    // Tested before the cast, so no number outside the four values 0 to 3 reaches the field.
    if (v < 0 || v > 3)
        throw ERangeError(QStringLiteral("Der Wert %1 liegt außerhalb des gültigen Bereichs für ein Geschlecht.").arg(v));
    SetField(FGeschlecht, TGeschlecht(v));
}

TKonfession* TPerson::Konfession() const
{
    // An error while fetching the list or searching it counts as not found, so callers have to
    // expect nullptr even when an identifier is set.
    try {
        TKonfessionenListe* l = ApplicationData().Konfessionen();
        return l && !FKonfessionId.IsNull() ? l->Find(FKonfessionId) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// nullptr clears the identifier. Only the OID is kept, not the pointer.
void TPerson::SetKonfession(const TKonfession* k) { SetKonfessionId(k ? k->OID() : TtiOID()); }

TLandIso* TPerson::Staatsangehoerigkeit() const
{
    try {
        TLaenderIsoListe* l = ApplicationData().LaenderIso();
        return l && !FStaatsangehoerigkeitId.IsNull() ? l->Find(FStaatsangehoerigkeitId) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void TPerson::SetStaatsangehoerigkeit(const TLandIso* l) { SetStaatsangehoerigkeitID(l ? l->OID() : TtiOID()); }

int TPerson::AlterAm(const QDate& heute) const
{
    if (!FGeburtsdatum.isValid())
        return 0;
    const QDate geb = FGeburtsdatum.date();
    if (geb > heute)
        return 0;
    int jahre = heute.year() - geb.year();
    // The year difference is one too high until the birthday is reached: born on 20 May 2010, the
    // age on 19 May 2024 is 14 - 1 = 13, and 14 a day later. Someone born on 29 February turns a
    // year older on 1 March in a common year.
    if (heute.month() < geb.month() || (heute.month() == geb.month() && heute.day() < geb.day()))
        --jahre;
    return jahre;
}

QString TPerson::GetCaption() const
{
    QStringList teile;
    // This order is the order in the caption: "Muster", "Eva" and the academic title "Dr." give
    // "Muster, Eva, Dr.".
    for (const QString& t : {FNachname, FRufname, FNamenszusatz, FAdelsTitel, FAkadTitel})
        if (!t.isEmpty())
            teile << t;
    QString s = teile.join(QStringLiteral(", ")).trimmed();
    // A part made only of blanks is not empty and gets joined. As the last part it leaves
    // "Muster," after trimming, and the comma is cut off here.
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s;
}

bool TPerson::IsValid(TtiObjectErrors& errors) const
{
    // Errors the caller already collected do not make this person invalid; only the growth of the
    // list counts.
    const qsizetype before = errors.size();
    if (Deleted())
        return true;
    if (FNachname.trimmed().isEmpty())
        errors << TtiObjectError{QStringLiteral("Nachname"), QStringLiteral("Person: Es wurde kein Nachname angegeben.")};
    if (FRufname.trimmed().isEmpty())
        errors << TtiObjectError{QStringLiteral("Rufname"), QStringLiteral("Person: Es wurde kein Rufname angegeben.")};
    if (FGeschlecht == gUnbestimmt)
        errors << TtiObjectError{QStringLiteral("Geschlecht"), QStringLiteral("Person: Es wurde kein Geschlecht angegeben.")};
    // Collects the errors of an owned object in a separate list, so the prefix goes only on those:
    // an error on "PLZ" of an address arrives as "Adressen, PLZ". Deleted entries are passed over.
    const auto sammle = [&errors](const TtiObject& o, const QString& praefix) {
        if (o.Deleted())
            return;
        TtiObjectErrors eigene;
        o.IsValid(eigene);
        for (TtiObjectError e : eigene) {
            e.PropName = praefix + e.PropName;
            errors << e;
        }
    };
    for (int i = 0; i < FKontakte->Count(); ++i)
        sammle(*FKontakte->GetItems(i), QStringLiteral("Kontakte, "));
    for (int i = 0; i < FAdressen->Count(); ++i)
        sammle(*FAdressen->GetItems(i), QStringLiteral("Adressen, "));
    return errors.size() == before;
}

// Appends to out without clearing it. The pointers stay owned by the person. Confession and
// nationality are missing because the person holds only their identifiers.
void TPerson::Children(std::vector<TtiObject*>& out) const
{
    out.push_back(FAdressen.get());
    out.push_back(FKontakte.get());
    out.push_back(FBild.get());
    out.push_back(FFachkonferenzRefs.get());
    out.push_back(FGesamtkonferenzRefs.get());
    out.push_back(FSchulvorstandRefs.get());
    out.push_back(FKlassenkonferenzRefs.get());
}

void TPerson::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TPerson*>(&source)) {
        SetRufname(s->FRufname);
        SetVornamen(s->FVornamen);
        SetNachname(s->FNachname);
        SetAdelsTitel(s->FAdelsTitel);
        SetAkadTitel(s->FAkadTitel);
        SetNamenszusatz(s->FNamenszusatz);
        SetGeburtsdatum(s->FGeburtsdatum);
        SetGeburtsort(s->FGeburtsort);
        // Goes through the range check like a value from outside; the enum converts to int by
        // itself.
        SetGeschlecht(s->FGeschlecht);
        SetIdentNummer(s->FIdentNummer);
        SetDatenschutz(s->FDatenschutz);
    }
}

void TPerson::AssignClassProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const TPerson*>(&source)) {
        // Assign works on the person's own objects, so the pointers stay the same and references
        // handed out earlier remain valid. The four reference lists are not copied.
        FAdressen->Assign(*s->FAdressen);
        FKontakte->Assign(*s->FKontakte);
        FBild->Assign(*s->FBild);
        SetKonfessionId(s->FKonfessionId);
        SetStaatsangehoerigkeitID(s->FStaatsangehoerigkeitId);
    }
}

QVariant TPerson::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Rufname"))
        return FRufname;
    if (PropIs(name, "Vornamen"))
        return FVornamen;
    if (PropIs(name, "Nachname"))
        return FNachname;
    if (PropIs(name, "AdelsTitel"))
        return FAdelsTitel;
    if (PropIs(name, "AkadTitel"))
        return FAkadTitel;
    if (PropIs(name, "Namenszusatz"))
        return FNamenszusatz;
    if (PropIs(name, "Geburtsdatum"))
        return FGeburtsdatum;
    if (PropIs(name, "Geburtsort"))
        return FGeburtsort;
    // Handed out as a number, not as the text of GeschlechtToText.
    if (PropIs(name, "Geschlecht"))
        return int(FGeschlecht);
    if (PropIs(name, "IdentNummer"))
        return FIdentNummer;
    if (PropIs(name, "KonfessionId"))
        return FKonfessionId.AsVariant();
    if (PropIs(name, "StaatsangehoerigkeitID"))
        return FStaatsangehoerigkeitId.AsVariant();
    // Computed from today's date at each call, so it has no field and no setter.
    if (PropIs(name, "Alter"))
        return Alter();
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik
