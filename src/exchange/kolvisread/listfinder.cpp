/*
 * Searches a catalogue list entry by entry and returns the pointer held in the list. Without a
 * match the TNotFoundOptions value decides between nullptr and a new entry, with the ConfirmCreate
 * overloads putting the question to LeseOberflaeche. A new entry is filled, added to the same list
 * and saved before it is returned, so later references in the import can find it there. Callers
 * must expect nullptr, which stands for a reference left empty.
 */
#include "exchange/kolvisread/listfinder.h"

#include "datamodel/kennzahlbezeichnungenliste.h"
#include "datamodel/konfessionenliste.h"
#include "datamodel/lehrmittelausleihe.h"
#include "datamodel/nachbarschulenliste.h"
#include "datamodel/orteliste.h"
#include "datamodel/schulformenliste.h"
#include "exchange/kolvisread/leseoberflaeche.h"
#include "exchange/txmlkennzahltext.h"
#include "exchange/txmlnachbarschule.h"
#include "exchange/txmlschulform.h"

#include <functional>

namespace orvik {

namespace {

// Shared decision of the finders that offer no "No to all". The question comes as a function so
// that it is put to the user for nfoAskUser alone; nfoCreate agrees and nfoIgnore declines without
// a box.
bool erzeugen(TNotFoundOptions options, const std::function<bool()>& frage)
{
    if (options == nfoCreate)
        return true;
    return options == nfoAskUser && frage();
}

} // namespace

// Equality follows the collation of the current locale, not the bare character codes. With
// IgnoreCase both sides are lowered first, so "KASSEL" equals "Kassel".
bool TListFinder::Gleich(const QString& a, const QString& b, bool IgnoreCase)
{
    if (IgnoreCase)
        return QString::localeAwareCompare(a.toLower(), b.toLower()) == 0;
    return QString::localeAwareCompare(a, b) == 0;
}

// The class name "TKonfessionenListe" loses its "T", "List" is then found at position 12, and
// "Konfessionen" remains. A name without "List" loses just its first character.
QString TListFinder::Artname(const TBezeichnungenListe& AListe)
{
    QString name = AListe.ClassName().mid(1);
    const int list = name.indexOf(QLatin1String("List"));
    return list >= 0 ? name.left(list) : name;
}

// Tries the code number first, then the name, and considers a new entry last. The order matters: a
// matching number wins even if the names differ.
TBezeichnung* TListFinder::Find(const QString& Kennzahl, const QString& Bezeichnung, TBezeichnungenListe& AListe,
                                bool IgnoreCase, TNotFoundOptions Options)
{
    if (Kennzahl.isEmpty() && Bezeichnung.isEmpty())
        return nullptr;
    // Not every list carries code numbers. For one that doesn't, the cast gives nullptr and the
    // search goes by name alone.
    auto* kennzahlListe = dynamic_cast<TKennzahlBezeichnungenListe*>(&AListe);
    if (kennzahlListe && !Kennzahl.isEmpty())
        if (TBezeichnung* b = kennzahlListe->FindByKennzahl(Kennzahl, IgnoreCase))
            return b;
    // Reached also when the code number was given but not found. An entry with the same name is
    // then accepted although its number differs from the one in the file.
    for (int i = 0; i < AListe.Count(); ++i)
        if (Gleich(AListe.GetItems(i)->Bezeichnung(), Bezeichnung, IgnoreCase))
            return AListe.GetItems(i);
    // never an entry without a code number
    if (Kennzahl.isEmpty())
        return nullptr;
    bool anlegen = Options == nfoCreate;
    // Answering "No to all" leaves ConfirmCreate by an exception, before anything has been
    // created.
    if (Options == nfoAskUser || Options == nfoAskWithNoToAll)
        anlegen = ConfirmCreate(AListe, Kennzahl, Options == nfoAskWithNoToAll, Bezeichnung);
    if (!anlegen)
        return nullptr;
    // The list creates the item, so the entry gets the class that belongs to this list; the cast
    // below then tells whether it has a code number to fill.
    auto* neu = static_cast<TBezeichnung*>(AListe.CreateItem());
    neu->ForceAsCreate();
    neu->SetBezeichnung(Bezeichnung);
    if (auto* k = dynamic_cast<TKennzahlBezeichnung*>(neu))
        k->SetKennzahl(Kennzahl);
    // The entry must be in the list before Save, as it is the list that is saved.
    AListe.Add(neu);
    AListe.Save();
    return neu;
}

TBezeichnung* TListFinder::Find(const TXMLKennzahltext& AXMLKennzahltext, TBezeichnungenListe& AListe,
                                bool IgnoreCase, TNotFoundOptions Options)
{
    if (AXMLKennzahltext.isNull())
        return nullptr;
    QString kennzahl = AXMLKennzahltext.Kennzahl();
    // In the list of confessions the file's "A" is looked up, and if need be created, as "5". For
    // other lists "A" is passed on unchanged.
    if (dynamic_cast<TKonfessionenListe*>(&AListe) && kennzahl == QLatin1String("A"))
        kennzahl = QStringLiteral("5");
    return Find(kennzahl, AXMLKennzahltext.Text(), AListe, IgnoreCase, Options);
}

// Name and code number must both match. The same name with another number counts as a different
// school form and can lead to a second entry.
TSchulform* TListFinder::Find(const TXMLSchulform& AXMLSchulform, TSchulformenListe& AListe, bool IgnoreCase,
                              TNotFoundOptions Options)
{
    if (AXMLSchulform.isNull())
        return nullptr;
    const QString bezeichnung = AXMLSchulform.Bezeichnung();
    const int kennzahl = AXMLSchulform.Kennzahl();
    for (int i = 0; i < AListe.Count(); ++i) {
        TSchulform* f = AListe.GetItems(i);
        if (Gleich(f->Bezeichnung(), bezeichnung, IgnoreCase) && f->Kennzahl() == kennzahl)
            return f;
    }
    // The question shows the name alone, although the number took part in the comparison.
    if (!erzeugen(Options, [&] { return ConfirmCreate(QStringLiteral("Schulform"), bezeichnung); }))
        return nullptr;
    auto* neu = new TSchulform;
    neu->ForceAsCreate();
    neu->SetBezeichnung(bezeichnung);
    neu->SetKennzahl(kennzahl);
    neu->SetKuerzel(AXMLSchulform.Kuerzel());
    AListe.Add(neu);
    AListe.Save();
    return neu;
}

// This catalogue has no code number in the search: the first entry with the same name is taken.
TLehrmittelausleihe* TListFinder::Find(const QString& Bezeichnung, TLehrmittelausleihenListe& AListe,
                                       bool IgnoreCase, TNotFoundOptions Options)
{
    for (int i = 0; i < AListe.Count(); ++i)
        if (Gleich(AListe.GetItems(i)->Bezeichnung(), Bezeichnung, IgnoreCase))
            return AListe.GetItems(i);
    if (!erzeugen(Options, [&] { return ConfirmCreate(QStringLiteral("Lehrmittelausleiheart"), Bezeichnung); }))
        return nullptr;
    auto* neu = new TLehrmittelausleihe;
    neu->ForceAsCreate();
    neu->SetBezeichnung(Bezeichnung);
    AListe.Add(neu);
    AListe.Save();
    return neu;
}

// Compares the school form name alone. An entry is returned whatever its VonNach value is, while a
// new one gets "nach".
tNachbarschule* TListFinder::Find(const tXMLNachbarSchule& AXMLNachbarschule, TNachbarschulenListe& AListe,
                                  bool IgnoreCase, TNotFoundOptions Options)
{
    if (AXMLNachbarschule.isNull())
        return nullptr;
    const QString name = AXMLNachbarschule.Schulformname();
    for (int i = 0; i < AListe.Count(); ++i)
        if (Gleich(AListe.GetItems(i)->SchulFormName(), name, IgnoreCase))
            return AListe.GetItems(i);
    if (!erzeugen(Options, [&] { return ConfirmCreate(QStringLiteral("Nachbarschule"), name); }))
        return nullptr;
    auto* neu = new tNachbarschule;
    neu->ForceAsCreate();
    neu->SetSchulFormName(name);
    neu->SetVonNach(QStringLiteral("nach"));
    neu->SetDirty(true);
    AListe.Add(neu);
    AListe.Save();
    return neu;
}

// All four parts must agree, the postal code exactly and the other three through Gleich. The same
// postal code and name with another Ortsteil is therefore a separate place.
TOrt* TListFinder::Find(const QString& PLZ, const QString& Name, const QString& Ortsteil, const QString& Landkreis,
                        TOrteListe& AListe, bool IgnoreCase, TNotFoundOptions Options)
{
    for (int i = 0; i < AListe.Count(); ++i) {
        TOrt* o = AListe.GetItems(i);
        if (o->PLZ() == PLZ && Gleich(o->Ortsteil(), Ortsteil, IgnoreCase) && Gleich(o->Name(), Name, IgnoreCase) &&
            Gleich(o->Landkreis(), Landkreis, IgnoreCase))
            return o;
    }
    if (!erzeugen(Options, [&] { return ConfirmCreate(PLZ, Name, Landkreis, Ortsteil); }))
        return nullptr;
    auto* neu = new TOrt;
    neu->ForceAsCreate();
    neu->SetName(Name);
    neu->SetPLZ(PLZ);
    neu->SetLandkreis(Landkreis);
    neu->SetOrtsteil(Ortsteil);
    AListe.Add(neu);
    AListe.Save();
    return neu;
}

// Returns true for Yes and false for No. AllowNoToAll decides whether the third answer is offered;
// if it is given, the exception passes through Find to the caller, who has to catch it to go on
// without further questions.
bool TListFinder::ConfirmCreate(const TBezeichnungenListe& AListe, const QString& Kennzahl, bool AllowNoToAll,
                                const QString& Bezeichnung)
{
    const QString text = QStringLiteral("Der folgende Listeneintrag kann nicht zugeordnet werden:\r"
                                        "   Typ:         %1\r   Kennzahl:    %2\r   Bezeichnung: %3\r"
                                        "Soll der Eintrag angelegt werden?")
                             .arg(Artname(AListe), Kennzahl, Bezeichnung);
    const TBestaetigung antwort = LeseOberflaeche().Frage(text, AllowNoToAll);
    if (antwort == TBestaetigung::NeinAlle)
        throw EDontAskAgain();
    return antwort == TBestaetigung::Ja;
}

bool TListFinder::ConfirmCreate(const QString& AArtname, const QString& Bezeichnung)
{
    const QString text = QStringLiteral("Der folgende %1 kann nicht zugeordnet werden:\r   Bezeichnung:    %2\r"
                                        "Soll der Eintrag angelegt werden?")
                             .arg(AArtname, Bezeichnung);
    // The third answer is not offered here, and anything but Yes counts as No.
    return LeseOberflaeche().Frage(text, false) == TBestaetigung::Ja;
}

// Landkreis comes before Ortsteil here, but after it in Find and in the text. All four are
// strings, so the compiler will not notice a swapped pair.
bool TListFinder::ConfirmCreate(const QString& PLZ, const QString& Name, const QString& Landkreis,
                                const QString& Ortsteil)
{
    const QString text = QStringLiteral("Der folgende Ortseintrag kann nicht zugeordnet werden:\r\r"
                                        "   PLZ:\t\t%1\r   Name:\t%2\r   Ortsteil:\t%3\r   Landkreis:\t%4\r\r"
                                        "Soll der Eintrag angelegt werden?")
                             .arg(PLZ, Name, Ortsteil, Landkreis);
    return LeseOberflaeche().Frage(text, false) == TBestaetigung::Ja;
}

} // namespace orvik
