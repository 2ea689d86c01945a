#pragma once

// Fills the "jahrgangsdaten" of a pupil from its year-data records, with the
// enrolments and the special-needs foci. Stateless.

#include "exchange/txmljahrgangsdaten.h"

namespace orvik {

class TBelegungenListe;
class TJahrgangsdaten;
class TJGDSonderpaedListe;

class TJahrgangsdatenXMLMapper {
public:
    static void ObjToXML(const TXMLJahrgangsdaten& AXMLJahrgangsdaten, TJahrgangsdaten* AJahrgangsdaten);
    // reading direction (kolvisread/)
    static void XMLToObj(TJahrgangsdaten* AJahrgangsdaten, const TXMLJahrgangsdaten& AXMLJahrgangsdaten,
                         bool BelegungenZufuegen);
};

class TBelegungenXMLMapper {
public:
    static void ObjToXML(const TXMLBelegungen& AXMLBelegungen, TBelegungenListe* ABelegungen);
    static void XMLToObj(TBelegungenListe* ABelegungen, const TXMLBelegungen& AXMLBelegungen, bool Zufuegen);
};

class TSonderpaedBedarfeXMLMapper {
public:
    static void ObjToXML(const TXMLJahrgangsdaten_sonderpaedbedarfe& AXMLSonderpaedBedarfe,
                         TJGDSonderpaedListe* AListe);
    static void XMLToObj(TJGDSonderpaedListe* AListe,
                         const TXMLJahrgangsdaten_sonderpaedbedarfe& AXMLSonderpaedBedarfe);
};

} // namespace orvik
