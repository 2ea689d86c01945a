/*
 * Saves a filter as an XML document and reads it back. SaveToStream creates the root, writes the
 * header and adds one element for each clause that is not empty. LoadFromStream checks the root,
 * validates against the schema, checks the version and then fills the fixed clause slots. A
 * foreign root throws EModelError, while a schema violation or an unsupported version is shown to
 * the user; in these cases the filter keeps its former state, because nothing is assigned before
 * the checks are through.
 */
#include "datamodel/filter.h"
#include "datamodel/filterxml.h"

#include "data/usermessages.h"
#include "datamodel/modelerrors.h"
#include "platform/settings/specialfolders.h"
#include "platform/xml/validatexml.h"
#include "platform/xml/xmlerror.h"

namespace orvik {

namespace {

const char* const kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

void schreibeKopf(const TXMLFilter& f)
{
    xmlNodePtr root = f.node().raw();
    xmlNsPtr xsi = xmlSearchNsByHref(root->doc, root, toXml(kXsiNamespace));
    if (!xsi)
        xsi = xmlNewNs(root, toXml(kXsiNamespace), toXml("xsi"));
    const QByteArray location = (QLatin1String(FilterNamespace) + QLatin1Char(' ') + QLatin1String(FilterSchemaFileName)).toUtf8();
    xmlSetNsProp(root, xsi, toXml("schemaLocation"), toXml(location));
    // LoadFromStream accepts this version only.
    f.SetVersion(QStringLiteral("1.0"));
}

QString fehlerBox(const EValidateXMLError& e)
{
    // Source text and reason are filled in by one arg call, so a sequence such as %5 inside the
    // quoted source text is not taken for a place to fill.
    return QStringLiteral("Beim Einlesen der XML-Daten ist ein Fehler aufgetreten.\rEntweder sind die Daten beschädigt, oder Sie verwenden "
                          "möglicherweise nicht die aktuelle Version von KolViS.\r\rDatei:\t%1\rZeile:\t%2\rSpalte:\t%3\rText:\t%4\rGrund:\t%5")
        .arg(e.URL())
        .arg(e.Line())
        .arg(e.LinePos())
        .arg(e.SrcText(), e.Reason());
}

} // namespace

QString TXMLBedingung::text(const char* name) const
{
    const XmlNode n = m_node.firstChild(name);
    return n ? n.text() : QString();
}

void TXMLBedingung::setText(const char* name, const QString& v) const
{
    // Overwrites the element or appends it when missing, so new elements stand in the order in
    // which the setters are called.
    XmlNode n = m_node.firstChild(name);
    (n ? n : m_node.appendChild(name)).setText(v);
}

bool TXMLFilter::Mitabgaengern() const
{
    const XmlNode n = m_node.firstChild("mitabgaengern");
    const QString t = n ? n.text().trimmed() : QString();
    // Both spellings of an XML schema boolean count; a missing element reads as false.
    return t == QLatin1String("true") || t == QLatin1String("1");
}

void TXMLFilter::SetMitabgaengern(bool v) const
{
    XmlNode n = m_node.firstChild("mitabgaengern");
    (n ? n : m_node.appendChild("mitabgaengern")).setText(v ? QStringLiteral("true") : QStringLiteral("false"));
}

QString TXMLFilter::Verknuepfung() const
{
    const XmlNode n = m_node.firstChild("verknuepfung");
    return n ? n.text() : QString();
}

void TXMLFilter::SetVerknuepfung(const QString& v) const
{
    XmlNode n = m_node.firstChild("verknuepfung");
    (n ? n : m_node.appendChild("verknuepfung")).setText(v);
}

TXMLFilter GetFilter(const XmlDocument& document)
{
    const XmlNode root = document.documentElement();
    if (!root || root.localName() != QLatin1String("filter") || root.namespaceUri() != QLatin1String(FilterNamespace))
        throw EModelError(QStringLiteral("Die gespeicherten Daten enthalten keinen KolViS-Berichtsfilter."));
    return TXMLFilter(root);
}

TXMLFilter NewFilter(XmlDocument& document)
{
    document.createNew();
    return TXMLFilter(document.createDocumentElement("filter", QString::fromLatin1(FilterNamespace)));
}

QByteArray TFilter::SaveToStream() const
{
    try {
        XmlDocument doc;
        doc.setCreateNodesOnAccess(true);
        doc.setIndent(true);
        const TXMLFilter f = NewFilter(doc);
        schreibeKopf(f);
        f.SetMitabgaengern(FMitAbgaengern);
        f.SetVerknuepfung(FUnd ? QStringLiteral("und") : QStringLiteral("oder"));
        for (const auto& k : FKlauseln) {
            // Empty clauses are left out, so gaps close: clauses in slots 0 and 2 come back in
            // slots 0 and 1.
            if (k->IsEmpty())
                continue;
            const TXMLBedingung b = f.Bedingung().Add();
            b.SetFeldname(k->Feldname());
            b.SetFeldtyp(FeldTypName(k->FeldTyp()));
            b.SetVergleich(OperationName(k->Vergleich()));
            b.SetInhalt(k->GetInhalt());
            b.SetAnzeigewert(k->AnzeigeWert());
        }
        return doc.saveToBytes();
    } catch (const EValidateXMLError& e) {
        throw EModelError(QStringLiteral("Fehler beim Analysieren des Filters '%1':\r%2").arg(e.URL().trimmed(), e.Reason()));
    } catch (const XmlError& e) {
        throw EModelError(QStringLiteral("Fehler beim Analysieren des Filters:\r%1").arg(e.message()));
    }
}

void TFilter::LoadFromStream(const QByteArray& stream, const QString& schemaDatei)
{
    XmlDocument doc;
    {
        // another root is named as such, not as a schema violation
        XmlDocument probe;
        // XML that cannot be read is left to the validation below, which shows the error with its
        // position. Only a readable document with another root throws from here.
        try {
            probe.loadFromBytes(stream);
        } catch (const EValidateXMLError&) {
            probe.clear();
        }
        if (probe.isActive())
            GetFilter(probe);
    }
    try {
        ValidateXMLStreamAgainstSchema(doc, stream,
                                       schemaDatei.isEmpty() ? TSpecialFolders::ProgramDir() + QLatin1Char('/') + QLatin1String(FilterSchemaFileName)
                                                             : schemaDatei);
    } catch (const EValidateXMLError& e) {
        userMessages().ShowError(fehlerBox(e));
        return;
    }
    const TXMLFilter f = GetFilter(doc);
    if (f.Version() != QLatin1String("1.0")) {
        userMessages().ShowError(QStringLiteral("Die Version der Filterdefinition wird nicht unterstützt (Version %1).").arg(f.Version()));
        return;
    }
    // From here on the filter changes. Any word other than "und", a missing element included,
    // links the clauses with OR.
    FUnd = f.Verknuepfung() == QLatin1String("und");
    FMitAbgaengern = f.Mitabgaengern();
    const TXMLBedingungList liste = f.Bedingung();
    // Runs over the slots, not the elements: slots without an element are emptied, and elements
    // beyond the last slot are ignored.
    for (int i = 0; i < Count(); ++i) {
        TFilterKlausel& k = *FKlauseln[size_t(i)];
        if (i >= liste.Count()) {
            k.SetFeldname(QString());
            k.SetFeldTyp(fftUnbekannt);
            k.SetVergleich(opOhne);
            k.SetInhalt(QString());
            k.SetAnzeigeWert(QString());
            continue;
        }
        const TXMLBedingung b = liste.Items(i);
        const int op = OperationAusName(b.Vergleich());
        k.SetFeldname(b.Feldname());
        // Name and comparison are set first so that IsEmpty judges the loaded clause and not what
        // the slot held before. An unknown comparison name becomes opOhne.
        k.SetVergleich(op < 0 ? opOhne : TOperation(op));
        if (!k.IsEmpty()) {
            const int typ = FeldTypAusName(b.Feldtyp());
            k.SetFeldTyp(typ < 0 ? fftUnbekannt : TFilterFeldTyp(typ));
            k.SetInhalt(b.Inhalt());
            k.SetAnzeigeWert(b.Anzeigewert());
            // Content "A" of this field is replaced by "5" in content and display value, and
            // fIslamFilter records it. A later save therefore writes 5 and no longer A.
            if (k.Feldname() == QLatin1String("SchuelerKonfessionKennzahl") && k.GetInhalt() == QLatin1String("A")) {
                fIslamFilter = true;
                k.SetInhalt(QStringLiteral("5"));
                k.SetAnzeigeWert(QStringLiteral("5"));
            }
        } else {
            k.SetFeldTyp(fftUnbekannt);
            k.SetInhalt(QString());
            k.SetAnzeigeWert(QString());
        }
    }
}

} // namespace orvik
