/*
 * Gives typed access to a person's names, birth date and sex, and hands out wrappers for the
 * nested addresses, picture and contacts. The class declares no fields of its own.
 */
#pragma once

// The person of a pupil or of a guardian.

#include "exchange/kolvisnode.h"
#include "exchange/txmladressen.h"
#include "exchange/txmlbild.h"
#include "exchange/txmlkontakte.h"

namespace orvik {

class TXMLPerson : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    // Vorname, Vornamen and Rufname have three different keys, so none is derived from another.
    ORVIK_KOLVIS_TEXT(Vorname, "vorname", true)
    ORVIK_KOLVIS_TEXT(Vornamen, "vornamen", true)
    ORVIK_KOLVIS_TEXT(Nachname, "nachname", true)
    ORVIK_KOLVIS_TEXT(Titel, "titel", false)
    ORVIK_KOLVIS_TEXT(Adelstitel, "adelstitel", false)
    ORVIK_KOLVIS_TEXT(Akadtitel, "akadtitel", false)
    ORVIK_KOLVIS_TEXT(Namenszusatz, "namenszusatz", false)
    ORVIK_KOLVIS_DATE(Geburtsdatum, "geburtsdatum", true)
    ORVIK_KOLVIS_ENUM(TGeschlecht, Geschlecht, "geschlecht", true)
    ORVIK_KOLVIS_CHILD(TXMLAdressen, Adressen, "adressen")
    ORVIK_KOLVIS_CHILD(TXMLBild, Bild, "bild")
    ORVIK_KOLVIS_CHILD(TXMLKontakte, Kontakte, "kontakte")
    ORVIK_KOLVIS_TEXT(Rufname, "rufname", false)
};

using IXMLPerson = TXMLPerson;

} // namespace orvik
