/*
 * Keeps the data of one stretch of a pupil's career and answers questions about its group, level,
 * school form and loan fee. The base class stores references as ids and looks them up in the
 * application's lists when asked. TAktiveJahrgangsdaten finds its group by climbing two owners,
 * from record to list to group; TSchuelerJahrgangsdaten finds its pupil the same way and returns
 * stored text for names. Copying runs in two steps, AssignPublishedProps for plain values and
 * AssignClassProps for ids and children, with the derived versions calling the base first.
 */
#include "datamodel/jahrgangsdaten.h"

#include "datamodel/aktivebelegung.h"
#include "datamodel/applicationdata.h"
#include "datamodel/befristetervorgang.h"
#include "datamodel/belegungenliste.h"
#include "datamodel/fachvorgabe.h"
#include "datamodel/foerderungenliste.h"
#include "datamodel/gruppe.h"
#include "datamodel/jgdsonderpaed.h"
#include "datamodel/lehrmittelausleihe.h"
#include "datamodel/modelerrors.h"
#include "datamodel/profilliste.h"
#include "datamodel/schueler.h"
#include "datamodel/schule.h"
#include "datamodel/schulformenliste.h"
#include "datamodel/schulformvorgabensliste.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/schuljahr.h"

#include <cmath>

namespace orvik {

namespace {

// The context's entry, nothing when the context cannot deliver it.
template <class L>
auto* eintrag(L* (TApplicationData::*liste)(), const TtiOID& id)
{
    using Item = std::remove_pointer_t<decltype(std::declval<L&>().Find(id))>;
    if (id.IsNull())
        return static_cast<Item*>(nullptr);
    // An exception from fetching the list or searching it turns into null, so the getters built on
    // this treat it like a missing entry.
    try {
        L* l = (ApplicationData().*liste)();
        return l ? l->Find(id) : static_cast<Item*>(nullptr);
    } catch (...) {
        return static_cast<Item*>(nullptr);
    }
}

// A null object yields a null id, which is how the setters clear a reference.
TtiOID idVon(const TtiObject* o) { return o ? o->OID() : TtiOID(); }

} // namespace

Currency CurrencyAusDouble(double v)
{
    // The scaled value snapped to a millionth first, so that a decimal half
    // stays a half in binary; then halves to even.
    const double scaled = std::round(v * double(Currency::Scale) * 1e6) / 1e6;
    return Currency::fromRaw(std::int64_t(std::nearbyint(scaled)));
}
double CurrencyAlsDouble(Currency c) { return double(c.raw()) / double(Currency::Scale); }

// Both child lists are made here and handed this record, so Belegungen and JGDSonderpaedListe have
// an object to return from the start. The loan date defaults to the time of construction.
TJahrgangsdaten::TJahrgangsdaten()
    : FBelegungen(std::make_unique<TBelegungenListe>(this)),
      FJGDSonderpaedListe(std::make_unique<TJGDSonderpaedListe>(this)),
      FLehrmittelausleiheDatum(QDateTime::currentDateTime())
{
}

// Defined here, where the list types are complete; unique_ptr cannot delete a type that is only
// forward declared.
TJahrgangsdaten::~TJahrgangsdaten() = default;

TFoerderung* TJahrgangsdaten::Foerderung() const { return eintrag(&TApplicationData::FoerderungenListe, FFoerderungId); }
void TJahrgangsdaten::SetFoerderung(const TFoerderung* f) { SetField(FFoerderungId, idVon(f)); }
TLehrmittelausleihe* TJahrgangsdaten::Lehrmittelausleihe() const
{
    return eintrag(&TApplicationData::Lehrmittelausleihen, FLehrmittelausleiheId);
}
void TJahrgangsdaten::SetLehrmittelausleihe(const TLehrmittelausleihe* l) { SetField(FLehrmittelausleiheId, idVon(l)); }
TProfil* TJahrgangsdaten::Profil() const { return eintrag(&TApplicationData::ProfilListe, FProfilId); }
void TJahrgangsdaten::SetProfil(const TProfil* p) { SetField(FProfilId, idVon(p)); }
TProfil* TJahrgangsdaten::Profil2() const { return eintrag(&TApplicationData::ProfilListe, FProfil2Id); }
void TJahrgangsdaten::SetProfil2(const TProfil* p) { SetField(FProfil2Id, idVon(p)); }

void TJahrgangsdaten::SetStatus(int v)
{
    // Negative ordinals raise too. The test comes before the cast, so FStatus keeps its old value
    // on an error.
    if (v < 0 || v > int(jgdsFortsetzungSprachlernklasse))
        throw ERangeError(QStringLiteral("Der Wert %1 liegt außerhalb des gültigen Bereichs für einen Jahrgangsdatenstatus.").arg(v));
    SetField(FStatus, TJahrgangsdatenStatus(v));
}

// Raises for any argument, null too: the group follows from where the record hangs, not from a
// link that could be set.
void TJahrgangsdaten::SetGruppe(TGruppe* gruppe)
{
    Q_UNUSED(gruppe);
    throw EModelError(QStringLiteral("Diesen Jahrgangsdaten kann keine Gruppe zugewiesen werden."));
}

bool TJahrgangsdaten::HatSchulgliederungsfunktion() const
{
    return FSchuelersprecher != jssKeineFunktion || FStadtschuelerrat != jssrKeineFunktion || FKreisschuelerrat != jskrKeineFunktion ||
           FLandesschuelerrat;
}

void TJahrgangsdaten::ErzeugeAnschrift(QStringList& zeilen)
{
    // Reading comes first because it can fill the pupil and the group name used below. Without a
    // pupil the lines stay as they are; a TAktiveJahrgangsdaten with a pupil but no group raises
    // from Gruppenbezeichnung.
    if (ObjectState() < posCreate)
        Read();
    if (TSchueler* s = Schueler())
        s->ErzeugeAnschrift(zeilen, Gruppenbezeichnung());
}

QString TJahrgangsdaten::SchuelerCaption() const
{
    const TSchueler* s = Schueler();
    return s ? s->Caption() : QString();
}

QString TJahrgangsdaten::GetCaption() const
{
    const TSchueler* s = Schueler();
    return s ? s->Caption() + QStringLiteral(" - weitere Daten") : QString();
}

QString TJahrgangsdaten::GetShortCaption() const
{
    const TSchueler* s = Schueler();
    return s ? s->Caption() : QString();
}

void TJahrgangsdaten::Children(std::vector<TtiObject*>& out) const
{
    out.push_back(FBelegungen.get());
    out.push_back(FJGDSonderpaedListe.get());
}

void TJahrgangsdaten::AssignPublishedProps(const TtiObject& source)
{
    const auto* j = dynamic_cast<const TJahrgangsdaten*>(&source);
    if (!j)
        return;
    // The fields are written directly, past SetField. The stored level is left to
    // TSchuelerJahrgangsdaten, which copies it in its own version.
    FFoerderungAb = j->FFoerderungAb;
    FKlassensprecher = j->FKlassensprecher;
    FKreisschuelerrat = j->FKreisschuelerrat;
    FLehrmittelausleiheDatum = j->FLehrmittelausleiheDatum;
    FLehrmittelBezahlt = j->FLehrmittelBezahlt;
    FLehrmittelGezahlterBetrag = j->FLehrmittelGezahlterBetrag;
    FSchuelersprecher = j->FSchuelersprecher;
    FStadtschuelerrat = j->FStadtschuelerrat;
    FLandesschuelerrat = j->FLandesschuelerrat;
    FStatus = j->FStatus;
    FEndDatum = j->FEndDatum;
    FFoerderbedarfDeutschAb = j->FFoerderbedarfDeutschAb;
    FUUpdateCount = j->FUUpdateCount;
}

void TJahrgangsdaten::AssignClassProps(const TtiObject& source)
{
    const auto* j = dynamic_cast<const TJahrgangsdaten*>(&source);
    if (!j)
        return;
    FFoerderungId = j->FFoerderungId;
    FLehrmittelausleiheId = j->FLehrmittelausleiheId;
    FProfilId = j->FProfilId;
    FProfil2Id = j->FProfil2Id;
    FJGDSonderpaedListe->Assign(*j->FJGDSonderpaedListe);
    // The enrolments are skipped during a flat assignment, while the special-needs list above is
    // copied either way.
    if (!AssignFlatActive())
        FBelegungen->Assign(*j->FBelegungen);
}

QVariant TJahrgangsdaten::GetPropValue(const QString& name) const
{
    // Built on the first call and shared by all records. The keys are in lower case because the
    // lookup lowers the requested name, so a new entry with a capital would never be found. Enums
    // leave as their ordinals and money as a double.
    static const QHash<QString, std::function<QVariant(const TJahrgangsdaten&)>> props = {
        {QStringLiteral("foerderungab"), [](const TJahrgangsdaten& j) { return QVariant(j.FFoerderungAb); }},
        {QStringLiteral("klassensprecher"), [](const TJahrgangsdaten& j) { return QVariant(int(j.FKlassensprecher)); }},
        {QStringLiteral("kreisschuelerrat"), [](const TJahrgangsdaten& j) { return QVariant(int(j.FKreisschuelerrat)); }},
        {QStringLiteral("schuelersprecher"), [](const TJahrgangsdaten& j) { return QVariant(int(j.FSchuelersprecher)); }},
        {QStringLiteral("stadtschuelerrat"), [](const TJahrgangsdaten& j) { return QVariant(int(j.FStadtschuelerrat)); }},
        {QStringLiteral("landesschuelerrat"), [](const TJahrgangsdaten& j) { return QVariant(j.FLandesschuelerrat); }},
        {QStringLiteral("lehrmittelausleihedatum"), [](const TJahrgangsdaten& j) { return QVariant(j.FLehrmittelausleiheDatum); }},
        {QStringLiteral("lehrmittelbezahlt"), [](const TJahrgangsdaten& j) { return QVariant(j.FLehrmittelBezahlt); }},
        {QStringLiteral("lehrmittelgezahlterbetrag"),
         [](const TJahrgangsdaten& j) { return QVariant(CurrencyAlsDouble(j.FLehrmittelGezahlterBetrag)); }},
        {QStringLiteral("status"), [](const TJahrgangsdaten& j) { return QVariant(int(j.FStatus)); }},
        {QStringLiteral("enddatum"), [](const TJahrgangsdaten& j) { return QVariant(j.FEndDatum); }},
        {QStringLiteral("foerderbedarfdeutschab"), [](const TJahrgangsdaten& j) { return QVariant(j.FFoerderbedarfDeutschAb); }},
        {QStringLiteral("uupdatecount"), [](const TJahrgangsdaten& j) { return QVariant(j.FUUpdateCount); }},
    };
    const auto it = props.constFind(name.toLower());
    return it != props.constEnd() ? (*it)(*this) : TBaseObject::GetPropValue(name);
}

// --- active record ---------------------------------------------------------

TAktiveJahrgangsdaten::TAktiveJahrgangsdaten() : FSchueler(std::make_unique<TSchueler>()) { FSchueler->SetOwner(this); }

TAktiveJahrgangsdaten::~TAktiveJahrgangsdaten() = default;

void TAktiveJahrgangsdaten::SetSchueler(TSchueler* schueler)
{
    // Setting the pupil already held must not reach reset, which would delete the object and leave
    // a dangling pointer to it. Null is accepted and leaves the record without a pupil.
    if (schueler != FSchueler.get()) {
        FSchueler.reset(schueler);
        if (schueler)
            schueler->SetOwner(this);
    }
    SetDirty(true);
}

TGruppe* TAktiveJahrgangsdaten::Gruppe() const
{
    // The direct owner is the list and the list's owner is the group. A record outside a list, or
    // in a list owned by something else, yields null.
    const TtiObject* liste = Owner();
    return liste ? dynamic_cast<TGruppe*>(liste->Owner()) : nullptr;
}

TSchulgliederung* TAktiveJahrgangsdaten::Schulgliederung() const
{
    const TGruppe* g = Gruppe();
    return g ? g->Schulgliederung() : nullptr;
}

int TAktiveJahrgangsdaten::Jahrgangsstufe() const
{
    const TGruppe* g = Gruppe();
    if (!g)
        throw EModelError(QStringLiteral("Die Gruppe der Jahrgangsdaten ist nil."));
    return g->Jahrgangsstufe();
}

TSchulform* TAktiveJahrgangsdaten::Schulform() const
{
    // A missing group ends here as well, because Schulgliederung passes it on as null.
    const TSchulgliederung* sg = Schulgliederung();
    if (!sg)
        throw EModelError(QStringLiteral("Das Schulgliederung der Jahrgangsdaten ist nil."));
    return sg->Schulform();
}

QString TAktiveJahrgangsdaten::Gruppenbezeichnung() const
{
    const TGruppe* g = Gruppe();
    if (!g)
        throw EModelError(QStringLiteral("Die Gruppe der Jahrgangsdaten ist nil."));
    return g->Bezeichnung();
}

QString TAktiveJahrgangsdaten::Schulgliederungbezeichnung() const
{
    const TSchulgliederung* sg = Schulgliederung();
    // The text is that of the school year to which the Schulgliederung belongs; a missing link
    // gives an empty string instead of an error.
    const TSchuljahr* sj = sg ? sg->Schuljahr() : nullptr;
    return sj ? sj->Bezeichnung() : QString();
}

QString TAktiveJahrgangsdaten::Schulname() const
{
    const TSchule* s = ApplicationData().Schule();
    return s ? s->Name() : QString();
}

TKurseListe* TAktiveJahrgangsdaten::KurseDerGliederung() const
{
    const TGruppe* g = Gruppe();
    return g ? g->Kurse() : nullptr;
}

Currency TAktiveJahrgangsdaten::LehrmittelausleiheZuZahlen() const
{
    const TLehrmittelausleihe* art = Lehrmittelausleihe();
    const TGruppe* g = Gruppe();
    const TSchulgliederung* sg = Schulgliederung();
    if (!art || !art->LeihtAus() || !g || !sg)
        return {};
    const TSchulform* form = sg->Schulform();
    TSchule* schule = ApplicationData().Schule();
    if (!form || !schule)
        return {};
    const TSchulformVorgabensListe& vorgaben = schule->SchulformVorgaben();
    for (int i = 0; i < vorgaben.Count(); ++i) {
        const TSchulformVorgaben* v = vorgaben.GetItems(i);
        // Compared by address, so the preset and the Schulgliederung must hand out the same
        // TSchulform object. The first match decides.
        if (v->Schulform() != form)
            continue;
        // For a Kombiklasse or Eingangsstufe the level stored in the record picks the rate,
        // otherwise that of the group.
        const int stufe = g->Kombiklasse() || g->Eingangsstufe() ? JahrgangsstufeKombi() : g->Jahrgangsstufe();
        // A rate of 45.50 at 80 percent gives 36.40.
        return CurrencyAusDouble(v->GetLehrmittelausleiheSatz(stufe) * art->Prozent() / 100.0);
    }
    return {};
}

QString TAktiveJahrgangsdaten::IstAktuellAbgaengerAsString() const
{
    if (!FSchueler)
        return {};
    const TBefristeteVorgaengeListe& l = FSchueler->BefristeteVorgaenge();
    return l.IstAktuellAbgaenger() ? l.AktuellAbgaengerGrund() : QString();
}

QString TAktiveJahrgangsdaten::FunktionAsCaption() const
{
    // Only kvaSEK2 changes the wording; kvaUnbekannt, the initial value, gets the class-speaker
    // texts.
    const bool sek2 = FKlassenverbandart == kvaSEK2;
    switch (Klassensprecher()) {
    case jgkKlassensprecher:
        return sek2 ? QStringLiteral("Schülervertretung") : QStringLiteral("Klassensprecher(in)");
    case jgkStellvertreter:
        return sek2 ? QStringLiteral("Stellv. Schülervertretung") : QStringLiteral("Stellv. Klassensprecher(in)");
    default:
        return {};
    }
}

// Compares the preset with the enrolments of the same subject and adds one for the half-years
// still open. With a preset of 1 to 2 and an enrolment for 1 alone, von and bis both become 2 and
// the second half-year is added. With an enrolment from 1 to 2, von is 2 and bis is 1, and nothing
// happens.
void TAktiveJahrgangsdaten::FachvorgabeDurchsetzen(const TFachVorgabe& vorgabe)
{
    const TFach* fach = vorgabe.Fach();
    if (!fach || vorgabe.Deleted())
        return;
    TBelegungenListe& belegungen = Belegungen();
    // An unread list would look like a pupil without enrolments and lead to duplicates.
    if (belegungen.ObjectState() == posEmpty)
        belegungen.Read();
    bool endetIn2 = false;
    bool beginntIn1 = false;
    for (int i = 0; i < belegungen.Count(); ++i) {
        const TBelegung* b = belegungen.GetItems(i);
        const TFach* bf = b->Fach();
        // Deleted enrolments do not count as cover, and subjects are compared by id rather than by
        // address.
        if (b->Deleted() || !bf || bf->OID() != fach->OID())
            continue;
        endetIn2 = endetIn2 || b->Bis() == 2;
        beginntIn1 = beginntIn1 || b->Von() == 1;
    }
    const int von = vorgabe.Von() == 1 && !beginntIn1 ? 1 : 2;
    const int bis = vorgabe.Bis() == 2 && !endetIn2 ? 2 : 1;
    if (bis < von)
        return;
    auto neu = std::unique_ptr<TAktiveBelegung>(TBaseObject::CreateNew<TAktiveBelegung>(&belegungen));
    neu->SetFach(fach);
    neu->SetVon(von);
    neu->SetBis(bis);
    neu->SetFremdsprachenTyp(vorgabe.FremdsprachenTyp());
    // The unique_ptr holds the enrolment until Add has returned, so an exception on the way frees
    // it; release then leaves the list as owner.
    belegungen.Add(neu.get());
    neu.release();
}

void TAktiveJahrgangsdaten::Children(std::vector<TtiObject*>& out) const
{
    TJahrgangsdaten::Children(out);
    if (FSchueler)
        out.push_back(FSchueler.get());
}

void TAktiveJahrgangsdaten::AssignClassProps(const TtiObject& source)
{
    TJahrgangsdaten::AssignClassProps(source);
    const auto* a = dynamic_cast<const TAktiveJahrgangsdaten*>(&source);
    if (a && !AssignFlatActive() && a->FSchueler)
        FSchueler->Assign(*a->FSchueler);
}

// --- pupil's record --------------------------------------------------------

TSchueler* TSchuelerJahrgangsdaten::Schueler() const
{
    const TtiObject* liste = Owner();
    return liste ? dynamic_cast<TSchueler*>(liste->Owner()) : nullptr;
}

void TSchuelerJahrgangsdaten::SetSchueler(TSchueler* schueler)
{
    Q_UNUSED(schueler);
    throw EModelError(QStringLiteral("Ein schüler kann für diese Jahrgangsdaten nicht gesetzt werden."));
}

TGruppe* TSchuelerJahrgangsdaten::Gruppe() const
{
    // Callers that may hold either kind of record must expect this error, where
    // TAktiveJahrgangsdaten would answer null; the group's name is still available as text.
    throw EModelError(QStringLiteral("Diese Jahrgangsdaten enthalten keine Informationen über Gruppen."));
}

TSchulgliederung* TSchuelerJahrgangsdaten::Schulgliederung() const
{
    throw EModelError(QStringLiteral("Diese Jahrgangsdaten enthalten keine Informationen über Schulgliederungen."));
}

TSchulform* TSchuelerJahrgangsdaten::Schulform() const
{
    if (FSchulformId.IsNull())
        return nullptr;
    // No exception is caught on this path, in contrast to the lookups of the base class.
    TSchulformenListe* l = ApplicationData().Schulformen();
    return l ? l->Find(FSchulformId) : nullptr;
}

void TSchuelerJahrgangsdaten::SetSchulform(const TSchulform* s) { SetField(FSchulformId, idVon(s)); }

QString TSchuelerJahrgangsdaten::GetShortCaption() const
{
    const TSchueler* s = Schueler();
    return s ? s->Nachname() + QStringLiteral(", ") + s->Rufname() : QString();
}

void TSchuelerJahrgangsdaten::AssignPublishedProps(const TtiObject& source)
{
    TJahrgangsdaten::AssignPublishedProps(source);
    // From another kind of record just the shared fields arrive, and the texts here keep their
    // values.
    if (const auto* j = dynamic_cast<const TSchuelerJahrgangsdaten*>(&source)) {
        FSchulname = j->FSchulname;
        FGruppenbezeichnung = j->FGruppenbezeichnung;
        FSchulgliederungbezeichnung = j->FSchulgliederungbezeichnung;
        FJahrgangsstufe = j->FJahrgangsstufe;
        External = j->External;
        JGStufeNull = j->JGStufeNull;
    }
}

void TSchuelerJahrgangsdaten::AssignClassProps(const TtiObject& source)
{
    TJahrgangsdaten::AssignClassProps(source);
    if (const auto* j = dynamic_cast<const TSchuelerJahrgangsdaten*>(&source))
        FSchulformId = j->FSchulformId;
}

} // namespace orvik
