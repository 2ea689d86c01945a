/*
 * Maps a person and its dependents from the data model to XML elements. TPersonXMLMapper writes
 * the plain fields and passes the addresses, picture and contacts to their mappers; the address
 * mapper in turn calls the place mapper. Address and contact lists that are still empty are loaded
 * on the way by LeseListeWennLeer, which the year-data mappers share along with KolvisDatum.
 */
#include "exchange/kolvisexport/personxmlmapper.h"

#include "datamodel/adressenliste.h"
#include "datamodel/baseobjectlist.h"
#include "datamodel/kontakteliste.h"
#include "datamodel/landiso.h"
#include "datamodel/ort.h"
#include "datamodel/person.h"
#include "exchange/kolvisexport/bildtext.h"

namespace orvik {

QDate KolvisDatum(const QDateTime& d) { return d.isValid() ? d.date() : QDate(); }

void LeseListeWennLeer(TtiObject& liste)
{
    const TtiObject* besitzer = liste.Owner();
    // A new owner has no stored entries to fetch, so its list is left as it is; the same goes for
    // a list in a state other than posEmpty.
    if (liste.ObjectState() != posEmpty || (besitzer && besitzer->ObjectState() == posCreate))
        return;
    // The object is tried as a list first, then as a plain object; a type that is neither stays
    // unread.
    if (auto* l = dynamic_cast<TBaseObjectList*>(&liste))
        l->Read();
    else if (auto* o = dynamic_cast<TBaseObject*>(&liste))
        o->Read();
}

void TPersonXMLMapper::ObjToXML(const TXMLPerson& AXMLPerson, const TPerson* APerson)
{
    if (!APerson)
        return;
    AXMLPerson.SetRufname(APerson->Rufname());
    // The given names go out through SetVornamen alone; this field is set to an empty text.
    AXMLPerson.SetVorname(QString());
    AXMLPerson.SetVornamen(APerson->Vornamen());
    AXMLPerson.SetNachname(APerson->Nachname());
    AXMLPerson.SetAdelstitel(APerson->AdelsTitel());
    AXMLPerson.SetAkadtitel(APerson->AkadTitel());
    AXMLPerson.SetNamenszusatz(APerson->Namenszusatz());
    AXMLPerson.SetGeburtsdatum(KolvisDatum(APerson->Geburtsdatum()));
    AXMLPerson.SetGeschlecht(APerson->Geschlecht());
    TAdressenXMLMapper::ObjToXML(AXMLPerson.Adressen(), &APerson->Adressen());
    TBildXMLMapper::ObjToXML(AXMLPerson, &APerson->Bild());
    TKontakteXMLMapper::ObjToXML(AXMLPerson.Kontakte(), &APerson->Kontakte());
}

void TAdressenXMLMapper::ObjToXML(const TXMLAdressen& AXMLAdressen, TAdressenListe* AAdressen)
{
    if (!AAdressen)
        return;
    LeseListeWennLeer(*AAdressen);
    for (int i = 0; i < AAdressen->Count(); ++i) {
        const TAdresse* a = AAdressen->GetItems(i);
        const TXMLAdresse x = AXMLAdressen.Add();
        // Number 1 gives true and false, 2 gives false and true, and another number such as 3 sets
        // both flags to false.
        x.SetHauptwohnsitz(a->WohnsitzNr() == 1);
        x.SetZweitwohnsitz(a->WohnsitzNr() == 2);
        x.SetOpnv(a->OPNV());
        if (const TOrt* ort = a->Ort())
            TOrtXMLMapper::ObjToXML(x.Ort(), ort);
        // asking for "ort" makes an empty one for an address without place
        x.SetStrasse(x.Ort().Name().isEmpty() ? QString() : a->Strasse());
    }
}

void TOrtXMLMapper::ObjToXML(const TXMLOrt& AXMLOrt, const TOrt* AOrt)
{
    if (!AOrt)
        return;
    // Landkreis and Ortsteil are written when filled, while name and postcode go out even if
    // empty.
    if (!AOrt->Landkreis().isEmpty())
        AXMLOrt.SetLandkreis(AOrt->Landkreis());
    AXMLOrt.SetName(AOrt->Name());
    if (!AOrt->Ortsteil().isEmpty())
        AXMLOrt.SetOrtsteil(AOrt->Ortsteil());
    AXMLOrt.SetPlz(AOrt->PLZ());
}

void TKontakteXMLMapper::ObjToXML(const TXMLKontakte& AXMLKontakte, TKontakteListe* AKontakte)
{
    if (!AKontakte)
        return;
    LeseListeWennLeer(*AKontakte);
    for (int i = 0; i < AKontakte->Count(); ++i) {
        const TKontakt* k = AKontakte->GetItems(i);
        const TXMLKontakt x = AXMLKontakte.Add();
        x.SetTyp(k->Art());
        x.SetText(k->Adresse());
        x.SetHauptkontakt(k->Hauptkontakt());
    }
}

void TBildXMLMapper::ObjToXML(const TXMLPerson& AXMLPerson, TBild* ABild)
{
    // the person's read brings its picture along: an empty one has none
    if (!ABild)
        return;
    const std::optional<TGrafik>& grafik = ABild->Data();
    if (!grafik || grafik->Bytes().isEmpty())
        return;
    AXMLPerson.Bild().SetText(TBildText::Encode(grafik->Bytes()));
}

void TLandIsoXMLMapper::ObjToXML(const TXMLLandIso& AXMLLandIso, const TLandIso* ALandIso)
{
    AXMLLandIso.SetCode(ALandIso ? ALandIso->Code() : QString());
    AXMLLandIso.SetText(ALandIso ? ALandIso->Bezeichnung() : QString());
}

} // namespace orvik
