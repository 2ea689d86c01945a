/*
 * Opens or creates the XML document of an exchange and hands out its root as a typed binding.
 * Newkolvis resets the document and then goes through Getkolvis, so new and loaded documents pass
 * the same root check. The two namespace forms differ only in their scheme.
 * WriteKolvisRootAttributes expects a root bound this way and uses raw libxml2 calls for the
 * attribute in the xsi namespace.
 */
#include "exchange/kolvisxml.h"

#include "exchange/eintfcasterror.h"

namespace orvik {

namespace {
const char* const XsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

QString exchangeNamespace(const char* scheme)
{
    return QString::fromLatin1(scheme) + QLatin1String("://") +
           QString::fromLatin1(KolvisNamespaceHost) + QLatin1String("/KolViS");
}
} // namespace

QString kolvisNamespace() { return exchangeNamespace("http"); }

QString kolvisNamespaceHttps() { return exchangeNamespace("https"); }

TXMLKolViS Getkolvis(XmlDocument& ADocument, KolvisVariant AVariant)
{
    if (!ADocument.isActive())
        ADocument.createNew();
    XmlNode root = ADocument.documentElement();
    // A root created here carries the variant's own namespace, so it passes the check below.
    if (root.isNull())
        root = ADocument.createDocumentElement(
            "kolvis", AVariant == KolvisVariant::Export ? kolvisNamespace() : kolvisNamespaceHttps());
    const QString ns = root.namespaceUri();
    // An export binding takes the http form alone; a document in the https form binds only as
    // import.
    const bool known = ns.compare(kolvisNamespace(), Qt::CaseInsensitive) == 0 ||
                       (AVariant == KolvisVariant::Import &&
                        ns.compare(kolvisNamespaceHttps(), Qt::CaseInsensitive) == 0);
    if (root.localName() != QLatin1String("kolvis") || !known)
        throw EIntfCastError(
            QString::fromUtf8("Das Dokument ist keine KolViS-Austauschdatei: Wurzelelement \"%1\" "
                              "im Namensraum \"%2\".")
                .arg(root.name(), ns));
    return TXMLKolViS(root, AVariant);
}

TXMLKolViS Newkolvis(XmlDocument& ADocument)
{
    ADocument.createNew();
    // a new document has the default options
    ADocument.setCreateNodesOnAccess(true);
    ADocument.setIndent(false);
    return Getkolvis(ADocument, KolvisVariant::Export);
}

void WriteKolvisRootAttributes(const TXMLKolViS& ARoot, const QString& AProgrammversion,
                               const QString& ADbversion)
{
    xmlNodePtr root = ARoot.node().raw();
    // A declaration already in scope is reused; the search gives NULL when there is none.
    xmlNsPtr xsi = xmlSearchNsByHref(root->doc, root, toXml(XsiNamespace));
    if (!xsi)
        xsi = xmlNewNs(root, toXml(XsiNamespace), toXml("xsi"));
    // The value is a pair: the namespace, a space, then the schema file.
    const QByteArray location = (ARoot.node().namespaceUri() + QLatin1Char(' ') +
                                 QLatin1String(KolvisSchemaFileName)).toUtf8();
    xmlSetNsProp(root, xsi, toXml("schemaLocation"), toXml(location));
    ARoot.SetVersion(QString::fromLatin1(KolvisFormatVersion));
    ARoot.SetProgrammversion(AProgrammversion);
    ARoot.SetDbversion(ADbversion);
}

} // namespace orvik
