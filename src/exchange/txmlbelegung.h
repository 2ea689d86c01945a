/*
 * Binds the children of an enrolment element to typed accessors, with the subject and two
 * assessments as nested nodes. Both assessments share one type and differ only in their element
 * names. Here von and bis are cardinal numbers, not dates as in TXMLBefristeterVorgang.
 */
#pragma once

// One course enrolment of a year-data record.

#include "exchange/kolvisnode.h"
#include "exchange/txmlkennzahltext.h"
#include "exchange/txmlbewertung.h"

namespace orvik {

class TXMLBelegung : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    ORVIK_KOLVIS_CHILD(TXMLKennzahltext, Fach, "fach")
    ORVIK_KOLVIS_TEXT(Kurs, "kurs", false)
    ORVIK_KOLVIS_ENUM(TKursNiveau, Niveau, "niveau", true)
    ORVIK_KOLVIS_CARD(Von, "von", true)
    ORVIK_KOLVIS_CARD(Bis, "bis", true)
    ORVIK_KOLVIS_ENUM(TBelegungsArt, Belegungsart, "belegungsart", true)
    ORVIK_KOLVIS_CHILD(TXMLBewertung, Bewertung1, "bewertung1")
    ORVIK_KOLVIS_CHILD(TXMLBewertung, Bewertung2, "bewertung2")
    ORVIK_KOLVIS_ENUM(TFremdsprachenTyp, Fremdsprachentyp, "fremdsprachentyp", false)
};

using IXMLBelegung = TXMLBelegung;

} // namespace orvik
