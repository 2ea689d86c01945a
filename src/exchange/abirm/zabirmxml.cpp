/*
 * Builds and reads the elements of the Abitur return document on top of libxml2 nodes.
 * NewRueckmeldung sets up the document and its root, then the setters and adders append children
 * to that root or to a list element returned earlier. Since they append and do not look for an
 * existing element, the order of calls is the order in the file, and a second call adds a second
 * element. The root attributes must be in place before the average is written, because its nil
 * mark uses a namespace declared there.
 */
#include "exchange/abirm/zabirmxml.h"

#include "exchange/abirm/abirmeinstellungen.h"
#include "exchange/abirm/dnotenxml.h"

#include <cmath>
#include <limits>

namespace orvik {

namespace {
XmlNode textKind(const XmlNode& eltern, const char* name, const QString& text)
{
    XmlNode n = eltern.appendChild(name);
    n.setText(text);
    return n;
}
} // namespace

// Text that is empty or not a number gives 0, so a result of 0 does not prove that the element
// held one. Negative counts are read back as they are.
int TXMLAnzahl::zahl(const char* name) const { return m_node.firstChild(name).text().toInt(); }
int TXMLAnzahl::Gesamt() const { return zahl("gesamt"); }
int TXMLAnzahl::Weiblich() const { return zahl("weiblich"); }
int TXMLAnzahl::AuslGesamt() const { return zahl("auslGesamt"); }
int TXMLAnzahl::AuslWeiblich() const { return zahl("auslWeiblich"); }

void TXMLAnzahl::Setze(int auslGesamt, int auslWeiblich, int gesamt, int weiblich) const
{
    textKind(m_node, "auslGesamt", QString::number(auslGesamt));
    textKind(m_node, "auslWeiblich", QString::number(auslWeiblich));
    textKind(m_node, "gesamt", QString::number(gesamt));
    textKind(m_node, "weiblich", QString::number(weiblich));
}

void TXMLGruppe::SetPunkte(const char* name, double v) const { abirmxml::setDezimal(m_node, name, v, 1); }

QString TXMLRueckmeldung::Schulnummer() const { return m_node.firstChild("schulnummer").text(); }
QString TXMLRueckmeldung::Schulart() const { return m_node.firstChild("schulart").text(); }

// Starts from NaN so that an average without a readable number, such as a nil element, is reported
// as NaN and not as 0.
double TXMLRueckmeldung::Durchschnittsnote() const
{
    double v = std::numeric_limits<double>::quiet_NaN();
    DezimalLesen(m_node.firstChild("durchschnittsnote").text(), v);
    return v;
}

void TXMLRueckmeldung::SetSchulnummer(const QString& v) const { textKind(m_node, "schulnummer", v); }
void TXMLRueckmeldung::SetSchulart(const QString& v) const { textKind(m_node, "schulart", v); }

// An average of 1.458 is written as 1.458000. For NaN the element stays empty and only receives
// the nil attribute.
void TXMLRueckmeldung::SetDurchschnittsnote(double v) const
{
    XmlNode n = m_node.appendChild("durchschnittsnote");
    if (!std::isnan(v)) {
        n.setText(DezimalText(v, 6));
        return;
    }
    xmlNodePtr r = n.raw();
    // Finds the xsi declaration by its address among the ancestors, so the node must already hang
    // below the root. If nothing were found, the attribute would be written without a namespace
    // and would no longer mean nil.
    xmlNsPtr xsi = xmlSearchNsByHref(r->doc, r, toXml(XsiNamespaceUri));
    xmlSetNsProp(r, xsi, toXml("nil"), toXml("true"));
}

TXMLAnzahl TXMLRueckmeldung::AddAnzahl(const char* element) const { return TXMLAnzahl(m_node.appendChild(element)); }

// The count is the element's text and the year its attribute, unlike the two adders below, which
// put everything into attributes. The year is written as given, so the caller converts it to the
// two-digit form first.
void TXMLRueckmeldung::AddGeburtsjahrgang(const XmlNode& liste, int jahrgang, int anzahl)
{
    XmlNode n = textKind(liste, "geburtsjahrgang", QString::number(anzahl));
    n.setAttribute("jahrgang", QString::number(jahrgang));
}

void TXMLRueckmeldung::AddBllItem(const XmlNode& liste, const QString& fachkuerzel, int anzahl)
{
    XmlNode n = liste.appendChild("bllitem");
    n.setAttribute("fachkuerzel", fachkuerzel);
    n.setAttribute("anzahl", QString::number(anzahl));
}

// One fixed decimal keeps the trailing zero, so the grade 1 appears as "1.0".
void TXMLRueckmeldung::AddPrueflinge(const XmlNode& spiegel, double zensur, int anzahl)
{
    XmlNode n = spiegel.appendChild("prueflinge");
    n.setAttribute("zensur", DezimalText(zensur, 1));
    n.setAttribute("anzahl", QString::number(anzahl));
}

// Writes the values unchanged, so names and addresses must already be reduced to the permitted
// characters when they arrive here.
void TXMLRueckmeldung::AddTeilnehmer(const XmlNode& liste, const TTeilnehmerWerte& t)
{
    XmlNode n = liste.appendChild("teilnehmer");
    textKind(n, "nachname", t.nachname);
    textKind(n, "vorname", t.vorname);
    textKind(n, "strasse", t.strasse);
    textKind(n, "plz", t.plz);
    textKind(n, "ort", t.ort);
    textKind(n, "zensur", DezimalText(t.zensur, 1));
    textKind(n, "punkte", QString::number(t.punkte));
}

QString ZAbiRMNamespace() { return LandNamespace("https", "/ZAbiRM"); }

TXMLRueckmeldung NewRueckmeldung(XmlDocument& document)
{
    document.createNew();
    document.setCreateNodesOnAccess(true);
    document.setIndent(true);
    TXMLRueckmeldung r(document.createDocumentElement("rueckmeldung", ZAbiRMNamespace()));
    // The schema location is a pair of namespace and schema file name, separated by the space
    // added here.
    abirmxml::setzeWurzelAttribute(r.node(), LandNamespace("http", "/ZAbiRM") + QLatin1Char(' ') +
                                                 QLatin1String(ZAbiRMSchemaFileName),
                                   QStringLiteral("1.0"));
    return r;
}

} // namespace orvik
