#pragma once

// Fills the person elements of the exchange file from the administration
// data model: the person with its addresses, places, contacts and picture,
// and the country codes. Stateless; a null object writes nothing (the
// country writes empty values).

#include "exchange/txmllandiso.h"
#include "exchange/txmlperson.h"

namespace orvik {

class TAdressenListe;
class TBild;
class TKontakteListe;
class TLandIso;
class TOrt;
class TPerson;
class TtiObject;

class TPersonXMLMapper {
public:
    static void ObjToXML(const TXMLPerson& AXMLPerson, const TPerson* APerson);
};

class TAdressenXMLMapper {
public:
    static void ObjToXML(const TXMLAdressen& AXMLAdressen, TAdressenListe* AAdressen);
};

class TOrtXMLMapper {
public:
    static void ObjToXML(const TXMLOrt& AXMLOrt, const TOrt* AOrt);
};

class TKontakteXMLMapper {
public:
    static void ObjToXML(const TXMLKontakte& AXMLKontakte, TKontakteListe* AKontakte);
};

class TBildXMLMapper {
public:
    // The picture as picture text into the person's "bild"; no "bild"
    // without a graphic or with an empty one.
    static void ObjToXML(const TXMLPerson& AXMLPerson, TBild* ABild);
};

class TLandIsoXMLMapper {
public:
    static void ObjToXML(const TXMLLandIso& AXMLLandIso, const TLandIso* ALandIso);
};

// A date of the model as the binding takes it (invalid for none).
QDate KolvisDatum(const QDateTime& d);

// Reads a list of the model when it is still empty, unless
// its owner is a new object that exists only in memory.
void LeseListeWennLeer(TtiObject& liste);

} // namespace orvik
