#pragma once

// Binding of the Abitur return file (root `rueckmeldung`). Children are
// appended in the order the writer calls the adders.

#include "platform/xml/xmldocument.h"

#include <QString>

namespace orvik {

class TXMLAnzahl
{
public:
    explicit TXMLAnzahl(XmlNode node) : m_node(node) {}
    int Gesamt() const;
    int Weiblich() const;
    int AuslGesamt() const;
    int AuslWeiblich() const;
    // Writes the four children in the order auslGesamt, auslWeiblich, gesamt, weiblich.
    void Setze(int auslGesamt, int auslWeiblich, int gesamt, int weiblich) const;

private:
    int zahl(const char* name) const;
    XmlNode m_node;
};

class TXMLGruppe
{
public:
    explicit TXMLGruppe(XmlNode node) : m_node(node) {}
    XmlNode node() const { return m_node; }
    void SetName(const QString& v) const { m_node.setAttribute("name", v); }
    void SetAbi(int v) const { m_node.setAttribute("abi", QString::number(v)); }
    void SetFach(const QString& v) const { m_node.setAttribute("fach", v); }
    void SetKurs(const QString& v) const { m_node.setAttribute("kurs", v); }
    void SetSchueler(int v) const { m_node.setAttribute("schueler", QString::number(v)); }
    void SetSchueler_w(int v) const { m_node.setAttribute("schueler_w", QString::number(v)); }
    void SetSchueler_m(int v) const { m_node.setAttribute("schueler_m", QString::number(v)); }
    // NaN removes the attribute.
    void SetPunkte(const char* name, double v) const;

private:
    XmlNode m_node;
};

struct TTeilnehmerWerte {
    QString nachname, vorname, strasse, plz, ort;
    double zensur = 0;
    int punkte = 0;
};

class TXMLRueckmeldung
{
public:
    explicit TXMLRueckmeldung(XmlNode node) : m_node(node) {}
    XmlNode node() const { return m_node; }

    QString Version() const { return m_node.attribute("version"); }
    QString Schulnummer() const;
    QString Schulart() const;
    double Durchschnittsnote() const;   // NaN when nil
    int GruppeCount() const { return m_node.childCount("gruppe"); }
    TXMLGruppe Gruppe(int index) const { return TXMLGruppe(m_node.child("gruppe", index)); }

    void SetVersion(const QString& v) const { m_node.setAttribute("version", v); }
    void SetSchulnummer(const QString& v) const;
    void SetSchulart(const QString& v) const;
    // Six digits after the point; NaN writes an empty element with xsi:nil "true".
    void SetDurchschnittsnote(double v) const;
    TXMLAnzahl AddAnzahl(const char* element) const;
    XmlNode AddGeburtsjahrgaenge() const { return m_node.appendChild("geburtsjahrgaenge"); }
    static void AddGeburtsjahrgang(const XmlNode& liste, int jahrgang, int anzahl);
    XmlNode AddBesonderelernleistung() const { return m_node.appendChild("besonderelernleistung"); }
    static void AddBllItem(const XmlNode& liste, const QString& fachkuerzel, int anzahl);
    XmlNode AddZensurenspiegel() const { return m_node.appendChild("zensurenspiegel"); }
    static void AddPrueflinge(const XmlNode& spiegel, double zensur, int anzahl);
    TXMLGruppe AddGruppe() const { return TXMLGruppe(m_node.appendChild("gruppe")); }
    XmlNode AddBesteteilnehmer() const { return m_node.appendChild("besteteilnehmer"); }
    static void AddTeilnehmer(const XmlNode& liste, const TTeilnehmerWerte& t);

private:
    XmlNode m_node;
};

QString ZAbiRMNamespace();   // https form, the document's
// A new indented document whose root `rueckmeldung` carries the root attributes.
TXMLRueckmeldung NewRueckmeldung(XmlDocument& document);

} // namespace orvik
