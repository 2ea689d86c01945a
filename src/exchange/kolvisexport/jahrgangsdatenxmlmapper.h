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
};

class TBelegungenXMLMapper {
public:
    static void ObjToXML(const TXMLBelegungen& AXMLBelegungen, TBelegungenListe* ABelegungen);
};

class TSonderpaedBedarfeXMLMapper {
public:
    static void ObjToXML(const TXMLJahrgangsdaten_sonderpaedbedarfe& AXMLSonderpaedBedarfe,
                         TJGDSonderpaedListe* AListe);
};

} // namespace orvik
