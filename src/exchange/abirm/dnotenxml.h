#pragma once

// Binding of the averages file "dnoten.xml": root `dnoten` with one empty
// `gruppe` element per course group. NaN stands for an absent point attribute.

#include "platform/xml/xmldocument.h"

#include <QString>

namespace orvik {

// Attribute helpers shared by the bindings of the Abitur return files.
namespace abirmxml {
QString text(const XmlNode& n, const char* name);      // raises when absent
int ganzzahl(const XmlNode& n, const char* name);      // raises when absent or no integer
double dezimal(const XmlNode& n, const char* name);    // NaN when absent
void setDezimal(const XmlNode& n, const char* name, double wert, int stellen);   // NaN removes
// Declares xpath and xsi and sets xsi:schemaLocation and version on the root.
void setzeWurzelAttribute(const XmlNode& root, const QString& schemaLocation, const QString& version);
} // namespace abirmxml

class TXMLDnotenGruppe
{
public:
    explicit TXMLDnotenGruppe(XmlNode node) : m_node(node) {}
    XmlNode node() const { return m_node; }

    QString Gruppe() const;
    QString Name() const;
    QString Fach() const;
    QString Kurs() const;
    int Schueler() const;
    int Schueler_w() const;
    int Schueler_m() const;
    double Punkte_vorabi() const;
    double Punkte_quali() const;
    double Punkte_abi() const;
    double Punkte_abi_w() const;
    double Punkte_abi_m() const;

    void SetGruppe(const QString& v) const;
    void SetName(const QString& v) const;
    void SetFach(const QString& v) const;
    void SetKurs(const QString& v) const;
    void SetSchueler(int v) const;
    void SetSchueler_w(int v) const;
    void SetSchueler_m(int v) const;
    void SetPunkte_vorabi(double v) const;
    void SetPunkte_quali(double v) const;
    void SetPunkte_abi(double v) const;
    void SetPunkte_abi_w(double v) const;
    void SetPunkte_abi_m(double v) const;

private:
    XmlNode m_node;
};

class TXMLDnoten
{
public:
    explicit TXMLDnoten(XmlNode node) : m_node(node) {}
    XmlNode node() const { return m_node; }

    QString Version() const;   // "" when absent
    void SetVersion(const QString& v) const;
    int Count() const;
    TXMLDnotenGruppe Gruppe(int index) const;
    TXMLDnotenGruppe Add() const;
    TXMLDnotenGruppe Insert(int index) const;

private:
    XmlNode m_node;
};

QString DNotenNamespace();   // https form, the document's
// A new document whose root `dnoten` is in the averages namespace.
TXMLDnoten NewDnoten(XmlDocument& document);
// The root of a loaded document; raises when it is no averages file.
TXMLDnoten GetDnoten(XmlDocument& document);

} // namespace orvik
