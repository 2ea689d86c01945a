#pragma once

// Fills a "schueler" element with everything a pupil of the administration
// data model carries, in the order of the exchange file: the person, the
// pupil's values, guardians, time-limited events and the year data.

#include "exchange/txmlschueler.h"

namespace orvik {

class TBefristeteVorgaengeListe;
class TSchueler;
class TVerantwortlicher;

class TSchuelerXMLMapper {
public:
    static void ObjToXML(const TXMLSchueler& AXMLSchueler, TSchueler* ASchueler);
};

class TVerantwortlicherXMLMapper {
public:
    static void ObjToXML(const TXMLVerantwortlicher& AXMLVerantwortlicher,
                         const TVerantwortlicher* AVerantwortlicher);
};

class TBefristeterVorgangXMLMapper {
public:
    static void ObjToXML(const TXMLbefristetevorgaenge& AXMLBefristeteVorgaenge,
                         TBefristeteVorgaengeListe* ABefristeteVorgaenge);
};

} // namespace orvik
