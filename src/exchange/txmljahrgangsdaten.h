/*
 * Binds the children of a year-data element to typed accessors on top of KolvisNode. Plain values
 * are converted directly, while the school form and the enrolments are nested nodes with classes
 * of their own. The list of special-needs foci is the one part that depends on the variant of the
 * record.
 */
#pragma once

// The record of one school year of a pupil.

#include "exchange/kolvisnode.h"
#include "exchange/txmlkennzahltext.h"
#include "exchange/txmlbelegungen.h"
#include "exchange/txmljahrgangsdaten_sonderpaedbedarfe.h"

namespace orvik {

class TXMLJahrgangsdaten : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    // The names must match the file letter by letter, including the capital D of
    // "lehrmittelausleiheDatum". Offices such as class speaker occur twice, as a boolean and as a
    // jgd enumeration; these are separate elements, and nothing in this class keeps the two in
    // step.
    ORVIK_KOLVIS_TEXT(Schulname, "schulname", false)
    ORVIK_KOLVIS_TEXT(Schulgliederungsbezeichnung, "schulgliederungsbezeichnung", false)
    ORVIK_KOLVIS_CHILD(TXMLKennzahltext, Schulform, "schulform")
    ORVIK_KOLVIS_TEXT(Gruppenbezeichnung, "gruppenbezeichnung", false)
    ORVIK_KOLVIS_CARD(Jahrgangsstufe, "jahrgangsstufe", false)
    ORVIK_KOLVIS_CHILD(TXMLBelegungen, Belegungen, "belegungen")
    ORVIK_KOLVIS_BOOL(Klassensprecher, "klassensprecher")
    ORVIK_KOLVIS_BOOL(Stadtschuelerrat, "stadtschuelerrat")
    ORVIK_KOLVIS_BOOL(Schuelersprecher, "schuelersprecher")
    ORVIK_KOLVIS_BOOL(Kreisschuelerrat, "kreisschuelerrat")
    ORVIK_KOLVIS_TEXT(Lehrmittelausleiheart, "lehrmittelausleiheart", false)
    ORVIK_KOLVIS_BOOL(Lehrmittelbezahlt, "lehrmittelbezahlt")
    ORVIK_KOLVIS_CURR(Lehrmittelgezahlterbetrag, "lehrmittelgezahlterbetrag")
    ORVIK_KOLVIS_DATE(LehrmittelausleiheDatum, "lehrmittelausleiheDatum", false)
    ORVIK_KOLVIS_TEXT(Foerderung, "foerderung", false)
    ORVIK_KOLVIS_DATE(Foerderungab, "foerderungab", false)
    ORVIK_KOLVIS_ENUM(TJahrgangsdatenStatus, Status, "status", false)
    ORVIK_KOLVIS_DATE(Enddatum, "enddatum", false)
    ORVIK_KOLVIS_DATE(Foerderbedarfdeutschab, "foerderbedarfdeutschab", false)
    ORVIK_KOLVIS_ENUM(TJGDKlassensprecher, Jgdklassensprecher, "jgdklassensprecher", false)
    ORVIK_KOLVIS_ENUM(TJGDStadtschuelerrat, Jgdstadtschuelerrat, "jgdstadtschuelerrat", false)
    ORVIK_KOLVIS_ENUM(TJGDSchuelersprecher, Jgdschuelersprecher, "jgdschuelersprecher", false)
    ORVIK_KOLVIS_ENUM(TJGDKreisschuelerrat, Jgdkreisschuelerrat, "jgdkreisschuelerrat", false)
    ORVIK_KOLVIS_TEXT(Profil, "profil", false)
    ORVIK_KOLVIS_TEXT(Profil2, "profil2", false)
    // bound by the export variant only: null on the import side
    TXMLJahrgangsdaten_sonderpaedbedarfe Sonderpaedbedarfe() const
    {
        // On the import side the result is built by the default constructor around a null node,
        // and the element is not looked up. That object carries the default variant Export, so
        // callers must test the node and not the variant to notice it.
        return variant() == KolvisVariant::Export
            ? complex<TXMLJahrgangsdaten_sonderpaedbedarfe>("sonderpaedbedarfe")
            : TXMLJahrgangsdaten_sonderpaedbedarfe();
    }
};

using IXMLJahrgangsdaten = TXMLJahrgangsdaten;

} // namespace orvik
