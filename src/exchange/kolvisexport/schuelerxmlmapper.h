#pragma once

// Fills a "schueler" element with everything a pupil of the administration
// data model carries, in the order of the exchange file: the person, the
// pupil's values, guardians, time-limited events and the year data.

#include "exchange/txmlschueler.h"

namespace orvik {

class TBefristeteVorgaengeListe;
class TSchueler;
class TSchuelerJahrgangsdaten;
class TSchuelerJahrgangsdatenListe;
class TVerantwortlicher;

class TSchuelerXMLMapper {
public:
    static void ObjToXML(const TXMLSchueler& AXMLSchueler, TSchueler* ASchueler);
    // reading direction (kolvisread/): fills and saves the pupil
    static void XMLToObj(TSchueler* ASchueler, const TXMLSchueler& AXMLSchueler, bool cStammdaten,
                         bool bIdentUebernehmen = true);
    static TSchuelerJahrgangsdaten* SucheJahrgangsdaten(const TXMLJahrgangsdaten& AXMLJahrgangsdaten,
                                                        TSchuelerJahrgangsdatenListe& AJahrgangsdatenListe,
                                                        int MaxEntries);
};

class TVerantwortlicherXMLMapper {
public:
    static void ObjToXML(const TXMLVerantwortlicher& AXMLVerantwortlicher,
                         const TVerantwortlicher* AVerantwortlicher);
    static void XMLToObj(TVerantwortlicher* AVerantwortlicher, const TXMLVerantwortlicher& AXMLVerantwortlicher,
                         bool bAppend);
};

class TBefristeterVorgangXMLMapper {
public:
    static void ObjToXML(const TXMLbefristetevorgaenge& AXMLBefristeteVorgaenge,
                         TBefristeteVorgaengeListe* ABefristeteVorgaenge);
    static void XMLToObj(TBefristeteVorgaengeListe* ABefristeteVorgaenge,
                         const TXMLbefristetevorgaenge& AXMLBefristeteVorgaenge);
};

} // namespace orvik
