/*
 * Maps the averages file to typed getters and setters over its XML nodes. The helpers in abirmxml
 * hold the rules for missing and malformed attributes, and the row class applies them per column.
 * The binding keeps no copy of the data: each getter reads the node and each setter changes it at
 * once. A document enters through NewDnoten, which creates the root, or GetDnoten, which checks
 * the one that was loaded.
 */
#include "exchange/abirm/dnotenxml.h"

#include "exchange/abirm/abirmeinstellungen.h"
#include "platform/util/exception.h"

#include <cmath>
#include <limits>

namespace orvik {

namespace abirmxml {

// Only a missing attribute raises; one that is present but empty comes back as an empty text.
QString text(const XmlNode& n, const char* name)
{
    if (!n.hasAttribute(name))
        throw Exception(QString::fromUtf8("Das Attribut \"%1\" fehlt.").arg(QLatin1String(name)));
    return n.attribute(name);
}

// Outer blanks are tolerated, so " 12 " gives 12, while "12.0" and an empty text raise.
int ganzzahl(const XmlNode& n, const char* name)
{
    bool ok = false;
    const int v = text(n, name).trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QString::fromUtf8("Das Attribut \"%1\" enthält keine ganze Zahl (\"%2\").")
                            .arg(QLatin1String(name), n.attribute(name)));
    return v;
}

// Absent and malformed are kept apart: no attribute means no value and gives NaN, but an attribute
// that is empty or reads "7,5" raises.
double dezimal(const XmlNode& n, const char* name)
{
    if (!n.hasAttribute(name))
        return std::numeric_limits<double>::quiet_NaN();
    double v = 0;
    if (!DezimalLesen(n.attribute(name), v))
        throw Exception(QString::fromUtf8("Das Attribut \"%1\" enthält keine Dezimalzahl (\"%2\").")
                            .arg(QLatin1String(name), n.attribute(name)));
    return v;
}

// Removing the attribute on NaN also clears a value set earlier. Other values are rounded to
// stellen places: 11.46 with 1 place is written as "11.5".
void setDezimal(const XmlNode& n, const char* name, double wert, int stellen)
{
    if (std::isnan(wert))
        n.removeAttribute(name);
    else
        n.setAttribute(name, DezimalText(wert, stellen));
}

void setzeWurzelAttribute(const XmlNode& root, const QString& schemaLocation, const QString& version)
{
    // Works on the libxml2 node directly, because the declarations are tied to prefixes. Each one
    // is looked up first, so a second call adds no duplicate.
    xmlNodePtr r = root.raw();
    if (!xmlSearchNs(r->doc, r, toXml("xpath")))
        xmlNewNs(r, toXml(XPathNamespaceUri), toXml("xpath"));
    // Searched by URI, not by prefix, so a declaration already in scope is reused whatever its
    // prefix.
    xmlNsPtr xsi = xmlSearchNsByHref(r->doc, r, toXml(XsiNamespaceUri));
    if (!xsi)
        xsi = xmlNewNs(r, toXml(XsiNamespaceUri), toXml("xsi"));
    // Setting the attribute through the namespace makes it a qualified schemaLocation; a plain
    // attribute of that name would be ignored by schema processors.
    xmlSetNsProp(r, xsi, toXml("schemaLocation"), toXml(schemaLocation.toUtf8()));
    root.setAttribute("version", version);
}

} // namespace abirmxml

using namespace abirmxml;

// Read without the presence check of text(), so a row lacking this attribute does not raise,
// unlike name, fach and kurs below.
QString TXMLDnotenGruppe::Gruppe() const { return m_node.attribute("gruppe"); }
QString TXMLDnotenGruppe::Name() const { return text(m_node, "name"); }
QString TXMLDnotenGruppe::Fach() const { return text(m_node, "fach"); }
QString TXMLDnotenGruppe::Kurs() const { return text(m_node, "kurs"); }
int TXMLDnotenGruppe::Schueler() const { return ganzzahl(m_node, "schueler"); }
int TXMLDnotenGruppe::Schueler_w() const { return ganzzahl(m_node, "schueler_w"); }
int TXMLDnotenGruppe::Schueler_m() const { return ganzzahl(m_node, "schueler_m"); }
// The five averages are optional; callers have to test for NaN before using them.
double TXMLDnotenGruppe::Punkte_vorabi() const { return dezimal(m_node, "punkte_vorabi"); }
double TXMLDnotenGruppe::Punkte_quali() const { return dezimal(m_node, "punkte_quali"); }
double TXMLDnotenGruppe::Punkte_abi() const { return dezimal(m_node, "punkte_abi"); }
double TXMLDnotenGruppe::Punkte_abi_w() const { return dezimal(m_node, "punkte_abi_w"); }
double TXMLDnotenGruppe::Punkte_abi_m() const { return dezimal(m_node, "punkte_abi_m"); }

void TXMLDnotenGruppe::SetGruppe(const QString& v) const { m_node.setAttribute("gruppe", v); }
void TXMLDnotenGruppe::SetName(const QString& v) const { m_node.setAttribute("name", v); }
void TXMLDnotenGruppe::SetFach(const QString& v) const { m_node.setAttribute("fach", v); }
void TXMLDnotenGruppe::SetKurs(const QString& v) const { m_node.setAttribute("kurs", v); }
void TXMLDnotenGruppe::SetSchueler(int v) const { m_node.setAttribute("schueler", QString::number(v)); }
void TXMLDnotenGruppe::SetSchueler_w(int v) const { m_node.setAttribute("schueler_w", QString::number(v)); }
void TXMLDnotenGruppe::SetSchueler_m(int v) const { m_node.setAttribute("schueler_m", QString::number(v)); }
// Averages are written with one decimal, so a saved and reloaded table holds 11.5 where it held
// 11.46.
void TXMLDnotenGruppe::SetPunkte_vorabi(double v) const { setDezimal(m_node, "punkte_vorabi", v, 1); }
void TXMLDnotenGruppe::SetPunkte_quali(double v) const { setDezimal(m_node, "punkte_quali", v, 1); }
void TXMLDnotenGruppe::SetPunkte_abi(double v) const { setDezimal(m_node, "punkte_abi", v, 1); }
void TXMLDnotenGruppe::SetPunkte_abi_w(double v) const { setDezimal(m_node, "punkte_abi_w", v, 1); }
void TXMLDnotenGruppe::SetPunkte_abi_m(double v) const { setDezimal(m_node, "punkte_abi_m", v, 1); }

QString TXMLDnoten::Version() const { return m_node.attribute("version"); }
void TXMLDnoten::SetVersion(const QString& v) const { m_node.setAttribute("version", v); }
// Counts only the gruppe children, the same ones Gruppe() indexes, so valid indexes run from 0 to
// Count() - 1.
int TXMLDnoten::Count() const { return m_node.childCount("gruppe"); }
TXMLDnotenGruppe TXMLDnoten::Gruppe(int index) const { return TXMLDnotenGruppe(m_node.child("gruppe", index)); }
TXMLDnotenGruppe TXMLDnoten::Add() const { return TXMLDnotenGruppe(m_node.appendChild("gruppe")); }
// The new element takes position index, and the one that was there moves back by one.
TXMLDnotenGruppe TXMLDnoten::Insert(int index) const
{
    return TXMLDnotenGruppe(m_node.insertChildBefore("gruppe", m_node.child("gruppe", index)));
}

QString DNotenNamespace() { return LandNamespace("https", "/DNoten"); }

TXMLDnoten NewDnoten(XmlDocument& document)
{
    // The empty document has to exist before its root is created. The root gets the namespace that
    // GetDnoten later demands.
    document.createNew();
    document.setCreateNodesOnAccess(true);
    document.setIndent(true);
    return TXMLDnoten(document.createDocumentElement("dnoten", DNotenNamespace()));
}

TXMLDnoten GetDnoten(XmlDocument& document)
{
    const XmlNode root = document.documentElement();
    // The null test comes first because an empty document has no root to ask for a name. The
    // namespace is compared without regard to case, the root name exactly. The version is not
    // looked at here; TDNoten::Load checks it afterwards.
    if (root.isNull() || root.localName() != QLatin1String("dnoten") ||
        root.namespaceUri().compare(DNotenNamespace(), Qt::CaseInsensitive) != 0)
        throw Exception(QString::fromUtf8("Die Datei ist keine Datei mit Durchschnittsnoten."));
    return TXMLDnoten(root);
}

} // namespace orvik
