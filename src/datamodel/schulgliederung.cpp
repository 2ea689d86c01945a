/*
 * Ties a school form to a school year and works on the groups, courses and parent representatives
 * held by the division. The school form is stored as an id and resolved in the application data,
 * the school year is found through the owner, and the council rules come from the school's
 * presets. The division's lists are created with it, but reading them is a separate step: the
 * methods working on groups read an unread list first, while those on courses take the list as it
 * stands. Level names and the upper-level test both depend on the school form's code.
 */
#include "datamodel/schulgliederung.h"

#include "datamodel/jahrgangsdatenliste.h"
#include "datamodel/konferenzteilnahmenliste.h"

#include "datamodel/applicationdata.h"
#include "datamodel/gruppenliste.h"
#include "datamodel/verantwortlicher.h"
#include "datamodel/kurseliste.h"
#include "datamodel/schule.h"
#include "datamodel/schulformenliste.h"
#include "datamodel/schulformvorgabensliste.h"
#include "datamodel/schuljahr.h"
#include "datamodel/textfunktionen.h"

#include <algorithm>

namespace orvik {

TSchulgliederung::TSchulgliederung()
    : FElternschaften(std::make_unique<TSchulelternschaftenListe>(this)), FGruppen(std::make_unique<TGruppenListe>(this)),
      FKurse(std::make_unique<TKurseListe>(this))
{
    // Both constructors call this, so the four lists made there exist whichever one is used.
    initListen();
}
TSchulgliederung::TSchulgliederung(TtiObject* owner)
    : TBaseObject(owner), FElternschaften(std::make_unique<TSchulelternschaftenListe>(this)),
      FGruppen(std::make_unique<TGruppenListe>(this)), FKurse(std::make_unique<TKurseListe>(this))
{
    initListen();
}

void TSchulgliederung::initListen()
{
    FFachkonferenzteilnahmen = std::make_unique<TFachkonferenzteilnahmenListe>(this);
    FGesamtkonferenzteilnahmen = std::make_unique<TGesamtkonferenzTeilnahmenListe>(this);
    FSchulvorstandteilnahmen = std::make_unique<TSchulvorstandTeilnahmenListe>(this);
    FJGDSListeForFunktionen = std::make_unique<TJGDSListeForFunktionen>(this);
}
TSchulgliederung::~TSchulgliederung() = default;

void TSchulgliederung::Children(std::vector<TtiObject*>& out) const
{
    // Raw pointers only; the division keeps ownership of the lists.
    out.push_back(FElternschaften.get());
    out.push_back(FGruppen.get());
    out.push_back(FKurse.get());
    out.push_back(FFachkonferenzteilnahmen.get());
    out.push_back(FGesamtkonferenzteilnahmen.get());
    out.push_back(FSchulvorstandteilnahmen.get());
    out.push_back(FJGDSListeForFunktionen.get());
}

namespace {

TGruppenListe& gelesen(TGruppenListe& l)
{
    // Only a list still in posEmpty is read, so repeated calls cost no second read. The const
    // methods can use this because the unique_ptr members hand out non-const lists.
    if (l.ObjectState() == posEmpty)
        l.Read();
    return l;
}

} // namespace

int TSchulgliederung::GetGruppenCountOfJahrgangsstufe(int jahrgangsstufe) const
{
    const TGruppenListe& l = gelesen(*FGruppen);
    int n = 0;
    for (int i = 0; i < l.Count(); ++i)
        n += l.GetItems(i)->Jahrgangsstufe() == jahrgangsstufe ? 1 : 0;
    return n;
}

int TSchulgliederung::GruppenJahrgangsstufeMin() const
{
    const TGruppenListe& l = gelesen(*FGruppen);
    // 100 marks "none found": levels 12, 11 and 13 give 11, and an empty list leaves 100, which is
    // returned as 0.
    int m = 100;
    for (int i = 0; i < l.Count(); ++i)
        m = std::min(m, l.GetItems(i)->Jahrgangsstufe());
    return m == 100 ? 0 : m;
}

int TSchulgliederung::Sek2KlassenverbandKleinsteJGStufeFestlegen()
{
    // This call also reads the groups when needed, so the loop can use FGruppen directly. With
    // levels 11, 11 and 12 both groups on 11 are changed and 2 is returned; a repeated call
    // returns 0.
    const int kleinste = GruppenJahrgangsstufeMin();
    int n = 0;
    for (int i = 0; i < FGruppen->Count(); ++i) {
        TGruppe* g = FGruppen->GetItems(i);
        if (g->Jahrgangsstufe() == kleinste && g->Klassenverbandart() != kvaSEK2Klassenverband) {
            g->SetKlassenverbandart(kvaSEK2Klassenverband);
            ++n;
        }
    }
    return n;
}

int TSchulgliederung::KlassenverbandartReset()
{
    TGruppenListe& l = gelesen(*FGruppen);
    const bool sek2 = IstSEK2();
    int n = 0;
    for (int i = 0; i < l.Count(); ++i) {
        TGruppe* g = l.GetItems(i);
        // In an upper-level division only kvaSEK1 is replaced, so groups set to
        // kvaSEK2Klassenverband keep it. In other divisions both upper-level kinds fall back to
        // kvaSEK1.
        if (sek2 && g->Klassenverbandart() == kvaSEK1)
            g->SetKlassenverbandart(kvaSEK2);
        else if (!sek2 && (g->Klassenverbandart() == kvaSEK2 || g->Klassenverbandart() == kvaSEK2Klassenverband))
            g->SetKlassenverbandart(kvaSEK1);
        // Counts dirty groups, including those already dirty before this call.
        n += g->Dirty() ? 1 : 0;
    }
    return n;
}

void TSchulgliederung::ConvertKursNiveaus(bool neu)
{
    for (int i = 0; i < FKurse->Count(); ++i) {
        TKurs* k = FKurse->GetItems(i);
        // The list can also hold open courses of the school year that do not belong to this
        // division; they stay untouched.
        if (k->Schulgliederung() == this)
            k->ConvertNiveau(neu);
    }
}

TKurs* TSchulgliederung::KursVorhanden(const TKurs& kurs) const
{
    for (int i = 0; i < FKurse->Count(); ++i) {
        TKurs* k = FKurse->GetItems(i);
        if (!k->Deleted() && k->IstGleich(kurs))
            return k;
    }
    return nullptr;
}

void TSchulgliederung::GruppenElternschaftenAutoInElternratSetzen(const QSet<int>& funktionen, TGruppe* gruppe)
{
    // Without a preset for the school form this is false as well, and nothing is added.
    if (!StellvertreterInSchulElternRat())
        return;
    std::vector<TGruppe*> gruppen;
    if (gruppe) {
        gruppen.push_back(gruppe);
    } else {
        gelesen(*FGruppen);
        for (int i = 0; i < FGruppen->Count(); ++i)
            gruppen.push_back(FGruppen->GetItems(i));
    }
    // Has to be read before NimmtTeil is asked; in an unread list the representatives stored
    // earlier would not be found and would be added again.
    if (FElternschaften->ObjectState() == posEmpty)
        FElternschaften->Read();
    for (TGruppe* g : gruppen) {
        TGruppenelternschaftenListe& eigene = g->Elternschaften();
        if (eigene.ObjectState() == posEmpty)
            eigene.Read();
        for (int i = 0; i < eigene.Count(); ++i) {
            const TElternschaft* e = eigene.GetItems(i);
            const TVerantwortlicher* v = e->Verantwortlicher();
            // NimmtTeil is asked anew for each candidate, after any earlier additions. Passing the
            // group itself makes the new record keep a full copy of it.
            if (!e->Deleted() && v && funktionen.contains(int(e->Funktion())) && !FElternschaften->NimmtTeil(v))
                FElternschaften->AddVerantwortlichen(*v, g);
        }
    }
}

TSchulform* TSchulgliederung::Schulform() const
{
    // A null or zero id is answered without touching the school forms.
    return FSchulformId.IsNullOrZero() ? nullptr : ApplicationData().Schulformen()->Find(FSchulformId);
}

void TSchulgliederung::SetSchulform(const TSchulform* schulform)
{
    if (schulform)
        FSchulformId = schulform->OID();
    else
        FSchulformId.SetToNull();
    // IstSEK2 resolves FSchulformId, so the new id has to be set before this.
    if (IstSEK2())
        FSGKlassenverbandart = kvaSEK2;
    SetDirty(true);
}

TSchuljahr* TSchulgliederung::Schuljahr() const
{
    TtiObject* parent = Owner();
    // A division is owned either by a list, whose owner is then taken, or directly by its parent.
    // A parent of another type gives nullptr.
    if (parent && parent->IsList())
        parent = parent->Owner();
    return dynamic_cast<TSchuljahr*>(parent);
}

QString TSchulgliederung::Bezeichnung() const
{
    const TSchuljahr* j = Schuljahr();
    return j ? j->Bezeichnung() : QString();
}

bool TSchulgliederung::IstSEK2() const
{
    // Compared with TSchulform::Kennzahl. A division without a school form does not count as
    // upper-level.
    static const int codes[] = {23, 24, 28, 29, 30, 31, 43, 90};
    const TSchulform* s = Schulform();
    if (!s)
        return false;
    for (int c : codes)
        if (s->Kennzahl() == c)
            return true;
    return false;
}

namespace {

const TSchulformVorgaben* vorgabe(const TSchulgliederung& g)
{
    const TSchulformVorgabensListe& v = ApplicationData().Schule()->SchulformVorgaben();
    // The first preset with the same id wins; with none, both council queries answer false.
    for (int i = 0; i < v.Count(); ++i)
        if (v.GetItems(i)->SchulformId() == g.SchulformId())
            return v.GetItems(i);
    return nullptr;
}

} // namespace

bool TSchulgliederung::StellvertreterInSchuelerRat() const
{
    const TSchulformVorgaben* v = vorgabe(*this);
    return v && v->StellVInSchuelerRat();
}

bool TSchulgliederung::StellvertreterInSchulElternRat() const
{
    const TSchulformVorgaben* v = vorgabe(*this);
    return v && v->StellVInSchulElternRat();
}

int TSchulgliederung::GetNiveauBezeichner(QStringList& namen, bool neu)
{
    // Old entries are dropped first, so the result is the exact number of names: 4 for the newer
    // set, 3 for the older.
    namen.clear();
    if (neu)
        namen << QStringLiteral("G-Kurs") << QStringLiteral("E-Kurs") << QStringLiteral("Z-Kurs") << QStringLiteral("-");
    else
        namen << QStringLiteral("gnd.") << QStringLiteral("erh.") << QStringLiteral("-");
    return int(namen.size());
}

int TSchulgliederung::GetNiveauBezeichner(QStringList& namen, int schulformKennzahl, int jahr4)
{
    // Both conditions are needed: a code accepted by IstNiveauSchulform gets the older names for
    // 2010 and the newer ones from 2011.
    return GetNiveauBezeichner(namen, IstNiveauSchulform(schulformKennzahl) && jahr4 > 2010);
}

int TSchulgliederung::GetNiveauBezeichner(QStringList& namen) const
{
    const TSchulform* s = Schulform();
    const TSchuljahr* j = Schuljahr();
    // A missing school form or year is passed as 0; year 0 is not above 2010, so the older names
    // result.
    return GetNiveauBezeichner(namen, s ? s->Kennzahl() : 0, j ? j->Schuljahr4() : 0);
}

QString TSchulgliederung::GetCaption() const
{
    const QString jahr = Schuljahr() ? Schuljahr()->Caption() : QString();
    const QString form = Schulform() ? Schulform()->Bezeichnung() : QString();
    // The dash appears only when both parts are there; with just one of them, that part stands
    // alone.
    return !jahr.isEmpty() && !form.isEmpty() ? jahr + QStringLiteral(" - ") + form : jahr + form;
}

QString TSchulgliederung::GetShortCaption() const
{
    const TSchulform* s = Schulform();
    return s ? s->Kuerzel() : QString();
}

bool TSchulgliederung::IsValid(TtiObjectErrors& errors) const
{
    SchuelerfunktionenPruefen(errors);
    // Errors the caller had already collected also make this false.
    return errors.isEmpty();
}

bool TSchulgliederung::PruefenMitMeldungen(QString& meldungen) const
{
    // Starts with an empty list, so the result depends on this division alone.
    TtiObjectErrors errors;
    const bool ok = IsValid(errors);
    meldungen.clear();
    for (const TtiObjectError& e : std::as_const(errors)) {
        // Separates messages only between entries: two of them give "A\rB", with no break at
        // either end.
        if (!meldungen.isEmpty())
            meldungen += QLatin1Char('\r');
        meldungen += e.ErrorMessage;
    }
    return ok;
}

void TSchulgliederung::SchulgliederungFindenFkt(const TtiObject* objekt, bool& gefunden) const
{
    // Written on every call, so an earlier true is overwritten; nullptr or an object of another
    // type gives false.
    gefunden = dynamic_cast<const TSchulgliederung*>(objekt) && objekt->OID() == OID();
}

void TSchulgliederung::AssignClassProps(const TtiObject& source)
{
    // Copies the id directly instead of calling SetSchulform, so neither SetDirty nor the change
    // of FSGKlassenverbandart is triggered.
    if (const auto* s = dynamic_cast<const TSchulgliederung*>(&source))
        FSchulformId = s->FSchulformId;
}

} // namespace orvik
