/*
 * Gives typed access to the data of one pupil. Plain values such as texts, dates, years and
 * recommendations are declared with a macro for their type, while structured parts such as the
 * person, the guardians or the yearly data are handed out as wrappers of their own. The parents'
 * decision and wish can be reached in two ways: as a tXMLNachbarSchule wrapper, or as a plain
 * school form name that is only read.
 */
#pragma once

// One pupil of the exchange file.

#include "exchange/kolvisnode.h"
#include "exchange/txmlbefristetevorgaenge.h"
#include "exchange/txmljahrgangsdatenliste.h"
#include "exchange/txmlkennzahltext.h"
#include "exchange/txmllandiso.h"
#include "exchange/txmlnachbarschule.h"
#include "exchange/txmlperson.h"
#include "exchange/txmlschulform.h"
#include "exchange/txmlverantwortliche.h"

namespace orvik {

class TXMLSchueler : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    // The quoted keys are the names used in the file, and XML names are case-sensitive:
    // "ersteinschulJahr" has to keep its capital J.
    ORVIK_KOLVIS_CHILD(TXMLPerson, Person, "person")
    ORVIK_KOLVIS_TEXT(Identnummer, "identnummer", true)
    ORVIK_KOLVIS_DATE(Foerderbedarfab, "foerderbedarfab", false)
    ORVIK_KOLVIS_DATE(Aufnahmedatum, "aufnahmedatum", false)
    ORVIK_KOLVIS_DATE(Abgangsdatum, "abgangsdatum", false)
    ORVIK_KOLVIS_TEXT(Vonschule, "vonschule", false)
    ORVIK_KOLVIS_ENUM(TEmpfehlung, Vorschuleempf, "vorschuleempf", false)
    ORVIK_KOLVIS_TEXT(Nachschule, "nachschule", false)
    ORVIK_KOLVIS_CHILD(TXMLKennzahltext, Abschluss, "abschluss")
    ORVIK_KOLVIS_TEXT(Berufswunsch, "berufswunsch", false)
    ORVIK_KOLVIS_CARD(ErsteinschulJahr, "ersteinschulJahr", false)
    ORVIK_KOLVIS_TEXT(Krankenkasse, "krankenkasse", false)
    ORVIK_KOLVIS_CHILD(TXMLKennzahltext, Geburtsland, "geburtsland")
    ORVIK_KOLVIS_CHILD(TXMLLandIso, Geburtslandiso, "geburtslandiso")
    ORVIK_KOLVIS_CARD(Zuzugsjahr, "zuzugsjahr", false)
    ORVIK_KOLVIS_CHILD(TXMLKennzahltext, Verkehrssprache, "verkehrssprache")
    ORVIK_KOLVIS_ENUM(TEmpfehlung, Trendempfehlung, "trendempfehlung", false)
    ORVIK_KOLVIS_ENUM(TEmpfehlung, Empfehlung, "empfehlung", false)
    ORVIK_KOLVIS_CHILD(tXMLNachbarSchule, Elternentscheidungneu, "elternentscheidungneu")
    ORVIK_KOLVIS_CHILD(tXMLNachbarSchule, Elternwunschneu, "elternwunschneu")
    // The "schulformname" of the parents' decision and wish; "" when the
    // element is missing, which is never created here.
    QString Elternentscheidung() const;
    // Neither this nor Elternentscheidung has a setter; to change the name, go through the
    // wrappers Elternwunschneu and Elternentscheidungneu.
    QString Elternwunsch() const;
    // Staatsangehoerigkeit and Staatsangehoerigkeitiso are separate elements, as are Geburtsland
    // and Geburtslandiso, so a change to one has to be made in the other as well.
    ORVIK_KOLVIS_CHILD(TXMLKennzahltext, Konfession, "konfession")
    ORVIK_KOLVIS_TEXT(Geburtsort, "geburtsort", false)
    ORVIK_KOLVIS_TEXT(Versbemerkung, "versbemerkung", false)
    ORVIK_KOLVIS_CHILD(TXMLKennzahltext, Staatsangehoerigkeit, "staatsangehoerigkeit")
    ORVIK_KOLVIS_CHILD(TXMLLandIso, Staatsangehoerigkeitiso, "staatsangehoerigkeitiso")
    ORVIK_KOLVIS_CHILD(TXMLVerantwortliche, Verantwortliche, "verantwortliche")
    ORVIK_KOLVIS_CHILD(TXMLbefristetevorgaenge, Befristetevorgaenge, "befristetevorgaenge")
    ORVIK_KOLVIS_CHILD(TXMLKennzahltext, Herkunft, "herkunft")
    ORVIK_KOLVIS_CHILD(TXMLSchulform, Nachschulform, "nachschulform")
    ORVIK_KOLVIS_CHILD(TXMLJahrgangsdatenliste, Jahrgangsdatenliste, "jahrgangsdatenliste")

private:
    QString schulformnameOf(const char* name) const;
};

using IXMLSchueler = TXMLSchueler;

} // namespace orvik
