// Reading direction of the person mappers: person, addresses, places,
// contacts, picture and countries from the exchange file into the model.

#include "datamodel/adressenliste.h"
#include "datamodel/applicationdata.h"
#include "datamodel/bild.h"
#include "datamodel/kontakteliste.h"
#include "datamodel/laenderisoliste.h"
#include "datamodel/landiso.h"
#include "datamodel/modelerrors.h"
#include "datamodel/ort.h"
#include "datamodel/orteliste.h"
#include "datamodel/person.h"
#include "domain/kolvistypes.h"
#include "exchange/kolvisexport/personxmlmapper.h"
#include "exchange/kolvisread/bilddekoder.h"
#include "exchange/kolvisread/listfinder.h"

namespace orvik {

// the binding's empty date (also for a missing element) is the model's empty one
QDateTime LeseDatum(const QDate& d) { return d.isValid() && d != emptyDate() ? d.startOfDay() : QDateTime(); }

// Works in two ways. With bAppend just the contacts are merged into the person and everything else
// stays; without it the fields, addresses, picture and contacts are taken from the file. A null
// person or a missing element changes nothing.
void TPersonXMLMapper::XMLToObj(TPerson* APerson, const TXMLPerson& AXMLPerson, bool bAppend)
{
    if (!APerson || AXMLPerson.isNull())
        return;
    TPerson& p = *APerson;
    const TXMLPerson& x = AXMLPerson;
    // Used for a guardian found in the database, whose stored data must not be replaced by those
    // of the file.
    if (bAppend) {
        // a finder hands out the key alone, marked clean: read it whole
        if (p.ObjectState() != posCreate) {
            p.SetObjectState(posEmpty);
            p.Read();
        }
        TKontakteXMLMapper::XMLToObj(&p.Kontakte(), x.Kontakte(), true);
        return;
    }
    // The first name serves as a fallback: it is set first and replaced when the file has a
    // Rufname of its own.
    p.SetRufname(x.Vorname());
    if (!x.Rufname().isEmpty())
        p.SetRufname(x.Rufname());
    p.SetVornamen(x.Vornamen());
    p.SetNachname(x.Nachname());
    // Adelstitel takes precedence; the plain Titel is read when that is empty.
    p.SetAdelsTitel(x.Adelstitel().isEmpty() ? x.Titel() : x.Adelstitel());
    p.SetAkadTitel(x.Akadtitel());
    p.SetNamenszusatz(x.Namenszusatz());
    p.SetGeburtsdatum(LeseDatum(x.Geburtsdatum()));
    p.SetGeschlecht(int(x.Geschlecht()));
    TAdressenXMLMapper::XMLToObj(&p.Adressen(), x.Adressen());
    TBildXMLMapper::XMLToObj(&p.Bild(), x);
    TKontakteXMLMapper::XMLToObj(&p.Kontakte(), x.Kontakte(), false);
}

// Replaces the addresses by those of the file. A missing element leaves them alone, whereas an
// element without entries marks all the present ones as deleted.
void TAdressenXMLMapper::XMLToObj(TAdressenListe* AAdressen, const TXMLAdressen& AXMLAdressen)
{
    if (!AAdressen || AXMLAdressen.isNull())
        return;
    // The stored addresses have to be loaded first, or the loop below would have none to mark and
    // they would remain beside the new ones.
    LeseListeWennLeer(*AAdressen);
    // Marked rather than taken out, so the old entries still count in Count() and code walking the
    // list has to look at Deleted.
    for (int i = 0; i < AAdressen->Count(); ++i)
        AAdressen->GetItems(i)->SetDeleted(true);
    for (int i = 0; i < AXMLAdressen.Count(); ++i) {
        const TXMLAdresse x = AXMLAdressen.Items(i);
        std::unique_ptr<TAdresse> a(TBaseObject::CreateNew<TAdresse>(AAdressen));
        // Main residence gives 1, second residence 2, neither 0. If both are set, the main
        // residence wins.
        a->SetWohnsitzNr(x.Hauptwohnsitz() ? 1 : x.Zweitwohnsitz() ? 2 : 0);
        a->SetOPNV(x.Opnv());
        // May be nullptr although the file names a place, for instance when the user declines to
        // create it.
        const TOrt* ort = x.Ort().isNull() ? nullptr : TOrtXMLMapper::XMLToObj(x.Ort());
        a->SetOrt(ort);
        const bool mitOrt = ort && !ort->Name().isEmpty();
        a->SetStrasse(mitOrt ? x.Strasse() : QString());
        // An address without a named place is not added; the unique_ptr then frees it. Otherwise
        // release hands it over to the list.
        if (mitOrt)
            AAdressen->Add(a.release());
    }
}

// Finds the place ignoring case, except that the postal code must match exactly. The application
// setting chooses whether an unknown place is created silently or after a question.
TOrt* TOrtXMLMapper::XMLToObj(const TXMLOrt& AXMLOrt)
{
    if (AXMLOrt.isNull())
        return nullptr;
    TOrteListe* orte = ApplicationData().Orte();
    if (!orte)
        return nullptr;
    const TNotFoundOptions art = ApplicationData().OrtNeuAutoAnlegen ? nfoCreate : nfoAskUser;
    return TListFinder::Find(AXMLOrt.Plz(), AXMLOrt.Name(), AXMLOrt.Ortsteil(), AXMLOrt.Landkreis(), *orte, true, art);
}

namespace {

// Each kind of contact is a class of its own, so the type must be known when the object is
// created. An unknown type raises EModelError and no contact results; the caller owns the returned
// object.
TKontakt* neuerKontakt(TKontaktArt typ)
{
    TKontakt* k = nullptr;
    switch (typ) {
    case kaTelefon:
        k = TBaseObject::CreateNew<TTelefonKontakt>(nullptr);
        break;
    case kaEMail:
        k = TBaseObject::CreateNew<TEMailKontakt>(nullptr);
        break;
    case kaBank:
        k = TBaseObject::CreateNew<TBankKontakt>(nullptr);
        break;
    case kaFax:
        k = TBaseObject::CreateNew<TFaxKontakt>(nullptr);
        break;
    default:
        throw EModelError(QStringLiteral("Unbekannter Typ für Kontakt."));
    }
    return k;
}

// Exact comparison, and the first hit is returned. Entries marked as deleted are not left out.
TKontakt* kontaktMitAdresse(const TKontakteListe& liste, const QString& adresse)
{
    for (int i = 0; i < liste.Count(); ++i)
        if (liste.GetItems(i)->Adresse() == adresse)
            return liste.GetItems(i);
    return nullptr;
}

} // namespace

// With bAbgleich the present contacts stay and just the missing ones are added; without it all
// present ones are marked deleted and the file's are added as new.
void TKontakteXMLMapper::XMLToObj(TKontakteListe* AKontakte, const TXMLKontakte& AXMLKontakte, bool bAbgleich)
{
    if (!AKontakte || AXMLKontakte.isNull())
        return;
    // Needed in both modes: for comparing with the stored contacts as well as for marking them.
    LeseListeWennLeer(*AKontakte);
    if (!bAbgleich)
        for (int i = 0; i < AKontakte->Count(); ++i)
            AKontakte->GetItems(i)->SetDeleted(true);
    for (int i = 0; i < AXMLKontakte.Count(); ++i) {
        const TXMLKontakt x = AXMLKontakte.Items(i);
        if (bAbgleich) {
            TKontakt* vorhanden = kontaktMitAdresse(*AKontakte, x.Text());
            // The same text under another type, such as one number for telephone and fax, is a
            // different contact and is added. On a full match just the main contact flag is taken
            // from the file.
            if (vorhanden && vorhanden->Art() == x.Typ()) {
                vorhanden->SetHauptkontakt(x.Hauptkontakt());
                continue;
            }
        }
        std::unique_ptr<TKontakt> k(neuerKontakt(x.Typ()));
        k->SetAdresse(x.Text());
        k->SetHauptkontakt(x.Hauptkontakt());
        AKontakte->Add(k.release());
    }
}

// Takes the picture from the file, or clears the present one if the file has none. Size and format
// are checked before the model is changed, so a refused picture leaves the old one in place.
void TBildXMLMapper::XMLToObj(TBild* ABild, const TXMLPerson& AXMLPerson)
{
    if (!ABild)
        return;
    const TXMLBild bild = AXMLPerson.Bild();
    if (bild.isNull()) {
        // A person who had no picture before is left unchanged.
        if (ABild->Data()) {
            ABild->SetData(std::nullopt);
            ABild->Bildtyp = btLeer;
        }
        return;
    }
    const QString text = bild.Text();
    // Checked on the text, before any memory is spent on decoding. Four characters carry three
    // bytes: a limit of 3,000,000 bytes would allow 4,000,004 characters, the last 4 being room
    // for an incomplete final group.
    if (text.size() > MaxBildBytes / 3 * 4 + 4)
        throw EModelError(QStringLiteral("Das Bild der Person ist größer als %1 MB und wird nicht eingelesen.")
                              .arg(MaxBildBytes / (1024 * 1024)));
    const QByteArray bytes = DecodeBildText(text);
    // JPEG only: anything else never reaches the decoder
    if (!bytes.startsWith("\xFF\xD8"))
        throw EModelError(QStringLiteral("Das Bild der Person ist kein JPEG-Bild und kann nicht eingelesen werden."));
    ABild->SetData(TGrafik::FromBytes(bytes));
    ABild->Bildtyp = btJPG;
}

// Searches by code, then by name. ALandIso is changed on a hit alone, so the caller can pass in
// the present country and keeps it if nothing is found.
void TLandIsoXMLMapper::XMLToObj(TLandIso*& ALandIso, const TXMLLandIso& AXMLLandIso)
{
    if (AXMLLandIso.isNull())
        return;
    TLaenderIsoListe* laender = ApplicationData().LaenderIso();
    if (!laender)
        return;
    TLandIso* l = laender->FindByCode(AXMLLandIso.Code());
    if (!l) {
        // An exception from the search by name is treated like no hit, so an unknown country does
        // not stop the import.
        try {
            l = laender->FindByBezeichnung(AXMLLandIso.Text());
        } catch (const Exception&) {
            l = nullptr;
        }
    }
    if (l)
        ALandIso = l;
}

} // namespace orvik
