#pragma once

#include "platform/xml/xmldocument.h"

#include <QString>

namespace orvik {

// Namespace and schema file of the stored report filter.
inline constexpr const char* FilterNamespace = "urn:orvik:kolvis:berichtsfilter";
inline constexpr const char* FilterSchemaFileName = "filter.xsd";

// One "bedingung" element.
class TXMLBedingung {
public:
    explicit TXMLBedingung(XmlNode node) : m_node(node) {}
    QString Feldname() const { return text("feldname"); }
    void SetFeldname(const QString& v) const { setText("feldname", v); }
    QString Feldtyp() const { return text("feldtyp"); }
    void SetFeldtyp(const QString& v) const { setText("feldtyp", v); }
    QString Vergleich() const { return text("vergleich"); }
    void SetVergleich(const QString& v) const { setText("vergleich", v); }
    QString Inhalt() const { return text("inhalt"); }
    void SetInhalt(const QString& v) const { setText("inhalt", v); }
    QString Anzeigewert() const { return text("anzeigewert"); }
    void SetAnzeigewert(const QString& v) const { setText("anzeigewert", v); }

private:
    QString text(const char* name) const;
    void setText(const char* name, const QString& v) const;
    XmlNode m_node;
};

// The "bedingung" elements of a filter.
class TXMLBedingungList {
public:
    explicit TXMLBedingungList(XmlNode filter) : m_filter(filter) {}
    int Count() const { return m_filter.childCount("bedingung"); }
    TXMLBedingung Items(int index) const { return TXMLBedingung(m_filter.child("bedingung", index)); }
    TXMLBedingung Add() const { return TXMLBedingung(m_filter.appendChild("bedingung")); }
    TXMLBedingung Insert(int index) const { return TXMLBedingung(m_filter.insertChildBefore("bedingung", m_filter.child("bedingung", index))); }

private:
    XmlNode m_filter;
};

// The root element "filter".
class TXMLFilter {
public:
    explicit TXMLFilter(XmlNode node) : m_node(node) {}
    XmlNode node() const { return m_node; }
    bool Mitabgaengern() const;
    void SetMitabgaengern(bool v) const;
    QString Version() const { return m_node.attribute("version"); }
    void SetVersion(const QString& v) const { m_node.setAttribute("version", v); }
    QString Verknuepfung() const;
    void SetVerknuepfung(const QString& v) const;
    TXMLBedingungList Bedingung() const { return TXMLBedingungList(m_node); }

private:
    XmlNode m_node;
};

// The root of a loaded document; EModelError "Die gespeicherten Daten
// enthalten keinen KolViS-Berichtsfilter." for another root.
TXMLFilter GetFilter(const XmlDocument& document);
// A new document with the root "filter".
TXMLFilter NewFilter(XmlDocument& document);

} // namespace orvik
