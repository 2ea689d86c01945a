/*
 * Implements the pupil on top of TPerson: plain fields and reference ids, four owned child lists,
 * lookups, ident number and saving. The objects behind the ids are looked up in the context's
 * lists at each call, and a failing lookup yields nullptr. Save first prepares a new pupil with
 * the write check, an ident number and an optional first year record, then stores the tree that
 * Children exposes and finally brings the cached school-year tree in line.
 */
#include "datamodel/schueler.h"

#include "datamodel/abschlussartenliste.h"
#include "datamodel/applicationdata.h"
#include "datamodel/foerderungenliste.h"
#include "datamodel/lehrmittelausleihe.h"
#include "datamodel/schuelerabgleich.h"
#include "datamodel/herkuenfteliste.h"
#include "datamodel/identfactory.h"
#include "datamodel/krankenkassenliste.h"
#include "datamodel/laenderisoliste.h"
#include "datamodel/modelerrors.h"
#include "datamodel/nachbarschulenliste.h"
#include "datamodel/schuljahr.h"
#include "datamodel/schulformenliste.h"
#include "datamodel/sprachenliste.h"
#include "platform/settings/options.h"

namespace orvik {

namespace {

// The context's list entry, nullptr when the context cannot deliver it.
template <class L>
auto* nachschlagen(L* (TApplicationData::*liste)(), const TtiOID& id)
{
    using Item = std::remove_pointer_t<decltype(std::declval<L&>().Find(id))>;
    // Both the list getter and Find run inside the try, so a context that throws while delivering
    // a list leads to nullptr here. Callers therefore cannot tell an unset id from an unknown one
    // or from a list that failed to load.
    try {
        L* l = (ApplicationData().*liste)();
        return l && !id.IsNull() ? l->Find(id) : static_cast<Item*>(nullptr);
    } catch (...) {
        return static_cast<Item*>(nullptr);
    }
}

// Accepts 0 to 4 and throws for -1 or 5. It runs while the setters' arguments are evaluated, so a
// bad value leaves the field and the dirty mark untouched.
TEmpfehlung pruefeEmpfehlung(int v)
{
    if (v < 0 || v > 4)
        throw ERangeError(QStringLiteral("Der Wert %1 liegt außerhalb des gültigen Bereichs für eine Empfehlung.").arg(v));
    return TEmpfehlung(v);
}

} // namespace

// Each list is given this pupil at construction, while the unique_ptr members control its
// lifetime, so lists handed out by reference end with the pupil.
TSchueler::TSchueler()
    : FAttribute(std::make_unique<TAttributWerteListe>(this)), FVerantwortliche(std::make_unique<TSchuelerVerantwortlicherListe>(this)),
      FBefristeteVorgaenge(std::make_unique<TBefristeteVorgaengeListe>(this)),
      FJahrgangsdaten(std::make_unique<TSchuelerJahrgangsdatenListe>(this))
{
    // Defaults without marking the new object changed.
    SetObjectState(posLoading);
    // The default nationality is the entry Deutschland() returns; no list, no entry or an
    // exception just leaves it unset, so a pupil can be created without a loaded context.
    try {
        if (TLaenderIsoListe* l = ApplicationData().LaenderIso())
            if (TLandIso* de = l->Deutschland())
                SetStaatsangehoerigkeitID(de->OID());
    } catch (...) {
        // without the country list the nationality stays empty
    }
    QString schulnummer;
    try {
        schulnummer = ApplicationData().Options().Schulnummer();
    } catch (...) {
        // without a school number the ident number gets the bare placeholder
    }
    SetIdentNummer(IdentPlatzhalter(schulnummer));
    // Ends the loading state only after all defaults are set, so a pupil nobody has edited stays
    // empty instead of changed.
    SetObjectState(posEmpty);
}

TSchueler::~TSchueler() = default;

void TSchueler::SetAufnahmedatum(const QDateTime& v) { SetField(FAufnahmedatum, v); }
void TSchueler::SetAbgangsdatum(const QDateTime& v) { SetField(FAbgangsdatum, v); }
void TSchueler::SetFoerderbedarfAb(const QDateTime& v) { SetField(FFoerderbedarfAb, v); }
void TSchueler::SetGespraechsDatum(const QDateTime& v) { SetField(FGespraechsDatum, v); }
void TSchueler::SetGespraechsDatum2(const QDateTime& v) { SetField(FGespraechsDatum2, v); }
void TSchueler::SetLehrmittelBUTDatum(const QDateTime& v) { SetField(FLehrmittelBUTDatum, v); }

void TSchueler::SetLehrmittelBUT(int v)
{
    if (v < 0 || v > 4)
        throw ERangeError(QStringLiteral("Der Wert %1 liegt außerhalb des gültigen Bereichs für die Lernmittelausleihe.").arg(v));
    SetField(FLehrmittelBUT, TLehrmittelBUT(v));
}

void TSchueler::SetEmpfehlung(int v) { SetField(FEmpfehlung, pruefeEmpfehlung(v)); }
void TSchueler::SetTrendEmpfehlung(int v) { SetField(FTrendEmpfehlung, pruefeEmpfehlung(v)); }

// 0 stands for no year and skips the conversion; GetSBesuchsjahr relies on this and on the four
// digits.
void TSchueler::SetErstEinschulJahr(int v) { SetField(FErstEinschulJahr, v == 0 ? 0 : TSchuljahr::Jahr4Stellen(v)); }
void TSchueler::SetZuzugsjahr(int v) { SetField(FZuzugsjahr, v); }
void TSchueler::SetVonSchule(const QString& v) { SetField(FVonSchule, v); }
void TSchueler::SetNachSchule(const QString& v) { SetField(FNachSchule, v); }
void TSchueler::SetBerufswunsch(const QString& v) { SetField(FBerufswunsch, v); }
void TSchueler::SetBemerkungen(const QString& v) { SetField(FBemerkungen, v); }

void TSchueler::SetWiederholer(const QString& v)
{
    if (v != FWiederholer)
        SetField(FWiederholer, v);
}

void TSchueler::SetFahrschueler(bool v) { SetField(FFahrschueler, v); }
void TSchueler::SetAbschlussId(const TtiOID& id) { SetField(FAbschlussId, id); }
void TSchueler::SetGeburtslandId(const TtiOID& id) { SetField(FGeburtslandId, id); }
void TSchueler::SetVerkehrsspracheId(const TtiOID& id) { SetField(FVerkehrsspracheId, id); }
void TSchueler::SetKrankenkasseId(const TtiOID& id) { SetField(FKrankenkasseId, id); }
void TSchueler::SetNachSchulformId(const TtiOID& id) { SetField(FNachSchulformId, id); }
void TSchueler::SetHerkunftId(const TtiOID& id) { SetField(FHerkunftId, id); }
void TSchueler::SetElternwunschID(const TtiOID& id) { SetField(FElternwunschId, id); }
void TSchueler::SetElternEntscheidungID(const TtiOID& id) { SetField(FElternEntscheidungId, id); }

TAbschlussArt* TSchueler::Abschluss() const { return nachschlagen(&TApplicationData::Abschlussarten, FAbschlussId); }
TLandIso* TSchueler::Geburtsland() const { return nachschlagen(&TApplicationData::LaenderIso, FGeburtslandId); }
TSprache* TSchueler::Verkehrssprache() const { return nachschlagen(&TApplicationData::Sprachen, FVerkehrsspracheId); }
TKrankenkasse* TSchueler::Krankenkasse() const { return nachschlagen(&TApplicationData::Krankenkassen, FKrankenkasseId); }
TSchulform* TSchueler::NachSchulform() const { return nachschlagen(&TApplicationData::Schulformen, FNachSchulformId); }
THerkunft* TSchueler::Herkunft() const { return nachschlagen(&TApplicationData::Herkuenfte, FHerkunftId); }

tNachbarschule* TSchueler::ElternWunsch() const
{
    // Ids of 0 or below mean no chosen school and are not looked up.
    if (FElternwunschId.IsNull() || FElternwunschId.AsInteger() <= 0)
        return nullptr;
    return nachschlagen(&TApplicationData::NachbarschulenListe, FElternwunschId);
}

tNachbarschule* TSchueler::ElternEntscheidung() const
{
    if (FElternEntscheidungId.IsNull() || FElternEntscheidungId.AsInteger() <= 0)
        return nullptr;
    return nachschlagen(&TApplicationData::NachbarschulenListe, FElternEntscheidungId);
}

int TSchueler::AktuellesSchuljahr() const
{
    // A year set on the pupil wins over the context. The context's year is fetched anew each time
    // and not kept, so a switch there shows at the next call; the fallback -1 makes
    // Schulbesuchsjahr return 0.
    if (FAktuellesSchuljahr != -1)
        return FAktuellesSchuljahr;
    try {
        const TSchuljahr* sj = ApplicationData().AktuellesSchuljahr();
        return sj ? sj->Schuljahr4() : -1;
    } catch (...) {
        return -1;
    }
}

// The first school year counts as 1: for 2024 and a start in 2021 the result is 2024 - 2021 + 1 =
// 4. A start after the current year, such as 2026, gives -1 and is raised to 0. Only the current
// year is widened to four digits, so the start year must already have them, as SetErstEinschulJahr
// ensures.
int TSchueler::GetSBesuchsjahr(int aktuellesSchuljahr, int erstEinschuljahr)
{
    if (aktuellesSchuljahr <= 0 || erstEinschuljahr == 0)
        return 0;
    return std::max(0, TSchuljahr::Jahr4Stellen(aktuellesSchuljahr) - erstEinschuljahr + 1);
}

QString TSchueler::IdentPlatzhalter(const QString& schulnummer)
{
    // School number 1234 gives 1000, 01234 and xxxxxxx, 16 characters in all. A number longer than
    // five digits is not cut, so the result grows with it.
    return QStringLiteral("1000") + schulnummer.rightJustified(5, QLatin1Char('0')) + QStringLiteral("xxxxxxx");
}

void TSchueler::GenerateIdent()
{
    if (ObjectState() != posCreate || TIdentFactory::IsValidIdentNummer(IdentNummer()))
        return;
    SetIdentNummer(TIdentFactory::GetUniqueIdent());
    // Checks the number as stored; the exception stops Save before anything is written.
    if (!TIdentFactory::IsValidIdentNummer(IdentNummer()))
        throw EModelError(QStringLiteral("Es konnte keine gültige Identnummer erstellt werden : '%1'").arg(IdentNummer()));
}

TSchuelerJahrgangsdaten* TSchueler::CreateNewJGD()
{
    auto* j = TBaseObject::CreateNew<TSchuelerJahrgangsdaten>(FJahrgangsdaten.get());
    // Until Add the record belongs to this method, so when a context list throws it must be freed
    // before the exception goes on. A list or entry that is missing is no error and sets null.
    try {
        TFoerderungenListe* f = ApplicationData().FoerderungenListe();
        j->SetFoerderung(f ? f->Find(300) : nullptr);
        TLehrmittelausleihenListe* l = ApplicationData().Lehrmittelausleihen();
        j->SetLehrmittelausleihe(l ? l->Find(500) : nullptr);
    } catch (...) {
        delete j;
        throw;
    }
    FJahrgangsdaten->Add(j);
    return j;
}

QString TSchueler::IstAktuellAbgaengerAsString() const
{
    return FBefristeteVorgaenge->IstAktuellAbgaenger() ? FBefristeteVorgaenge->AktuellAbgaengerGrund() : QString();
}

void TSchueler::Save(bool mitNeuemJGD)
{
    if (ObjectState() == posCreate) {
        // The write check stands before GenerateIdent, so a refused save does not draw an ident
        // number.
        PruefeSchreibrecht();
        GenerateIdent();
        // The record is added before TPerson::Save so that it goes out with the tree in the same
        // save.
        if (mitNeuemJGD && FJahrgangsdaten->IsEmpty())
            CreateNewJGD();
    }
    TPerson::Save();
    // Reached only when the save has not thrown, because the cached tree must mirror stored data.
    SchuljahrBaumAbgleichen(*this);
}

void TSchueler::FindeSchueler(const TtiObject* object, const TtiOID& id, bool& found)
{
    found = dynamic_cast<const TSchueler*>(object) && object->OID() == id;
}

bool TSchueler::IsValid(TtiObjectErrors& errors) const
{
    const qsizetype before = errors.size();
    if (Deleted())
        return true;
    // The return value is not needed: the base appends its errors to the same list, and the size
    // comparison below counts them.
    TPerson::IsValid(errors);
    if (!Geburtsdatum().isValid())
        errors << TtiObjectError{QStringLiteral("Geburtsdatum"), QStringLiteral("Schüler: Es wurde kein Geburtsdatum angegeben.")};
    return errors.size() == before;
}

void TSchueler::Children(std::vector<TtiObject*>& out) const
{
    TPerson::Children(out);
    out.push_back(FAttribute.get());
    out.push_back(FVerantwortliche.get());
    out.push_back(FBefristeteVorgaenge.get());
    out.push_back(FJahrgangsdaten.get());
}

void TSchueler::AssignPublishedProps(const TtiObject& source)
{
    TPerson::AssignPublishedProps(source);
    if (const auto* s = dynamic_cast<const TSchueler*>(&source)) {
        SetAufnahmedatum(s->FAufnahmedatum);
        SetAbgangsdatum(s->FAbgangsdatum);
        SetFoerderbedarfAb(s->FFoerderbedarfAb);
        SetGespraechsDatum(s->FGespraechsDatum);
        SetGespraechsDatum2(s->FGespraechsDatum2);
        SetLehrmittelBUTDatum(s->FLehrmittelBUTDatum);
        SetLehrmittelBUT(s->FLehrmittelBUT);
        SetTrendEmpfehlung(s->FTrendEmpfehlung);
        // Copied directly because the source already holds four digits or 0.
        FErstEinschulJahr = s->FErstEinschulJahr;
        SetZuzugsjahr(s->FZuzugsjahr);
        SetVonSchule(s->FVonSchule);
        SetNachSchule(s->FNachSchule);
        SetBerufswunsch(s->FBerufswunsch);
        SetBemerkungen(s->FBemerkungen);
        SetWiederholer(s->FWiederholer);
        SetFahrschueler(s->FFahrschueler);
    }
}

void TSchueler::AssignClassProps(const TtiObject& source)
{
    TPerson::AssignClassProps(source);
    if (const auto* s = dynamic_cast<const TSchueler*>(&source)) {
        SetAbschlussId(s->FAbschlussId);
        SetGeburtslandId(s->FGeburtslandId);
        SetVerkehrsspracheId(s->FVerkehrsspracheId);
        SetKrankenkasseId(s->FKrankenkasseId);
        SetNachSchulformId(s->FNachSchulformId);
        SetHerkunftId(s->FHerkunftId);
        SetElternEntscheidungID(s->FElternEntscheidungId);
        SetElternwunschID(s->FElternwunschId);
        SetEmpfehlung(s->FEmpfehlung);
        // The lists copy through their own Assign, so the target keeps its list objects and
        // references to them stay valid.
        FAttribute->Assign(*s->FAttribute);
        FVerantwortliche->Assign(*s->FVerantwortliche);
        FBefristeteVorgaenge->Assign(*s->FBefristeteVorgaenge);
        FJahrgangsdaten->Assign(*s->FJahrgangsdaten);
    }
}

QVariant TSchueler::GetPropValue(const QString& name) const
{
    // Built once at the first call and shared by all pupils. Keys must be lower case, because the
    // name is lowered before the search; recommendations come out as ints and the school
    // attendance year is computed.
    static const QHash<QString, std::function<QVariant(const TSchueler&)>> props = {
        {QStringLiteral("aufnahmedatum"), [](const TSchueler& s) { return QVariant(s.FAufnahmedatum); }},
        {QStringLiteral("abgangsdatum"), [](const TSchueler& s) { return QVariant(s.FAbgangsdatum); }},
        {QStringLiteral("empfehlung"), [](const TSchueler& s) { return QVariant(int(s.FEmpfehlung)); }},
        {QStringLiteral("trendempfehlung"), [](const TSchueler& s) { return QVariant(int(s.FTrendEmpfehlung)); }},
        {QStringLiteral("ersteinschuljahr"), [](const TSchueler& s) { return QVariant(s.FErstEinschulJahr); }},
        {QStringLiteral("zuzugsjahr"), [](const TSchueler& s) { return QVariant(s.FZuzugsjahr); }},
        {QStringLiteral("vonschule"), [](const TSchueler& s) { return QVariant(s.FVonSchule); }},
        {QStringLiteral("nachschule"), [](const TSchueler& s) { return QVariant(s.FNachSchule); }},
        {QStringLiteral("berufswunsch"), [](const TSchueler& s) { return QVariant(s.FBerufswunsch); }},
        {QStringLiteral("bemerkungen"), [](const TSchueler& s) { return QVariant(s.FBemerkungen); }},
        {QStringLiteral("wiederholer"), [](const TSchueler& s) { return QVariant(s.FWiederholer); }},
        {QStringLiteral("fahrschueler"), [](const TSchueler& s) { return QVariant(s.FFahrschueler); }},
        {QStringLiteral("schulbesuchsjahr"), [](const TSchueler& s) { return QVariant(s.Schulbesuchsjahr()); }},
    };
    const auto it = props.constFind(name.toLower());
    return it != props.constEnd() ? (*it)(*this) : TPerson::GetPropValue(name);
}

} // namespace orvik
