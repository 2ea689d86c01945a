/*
 * Holds a filter as a tree of operators and converts it to and from XML text and files. Results
 * and XML content come from the root operator, which handles everything below it; this class adds
 * the enclosing element, the version and the checks. Import runs through setXMLContent, export
 * through generateXMLContent, so files and stored text share one format.
 */
#include "data/schuelerfilter.h"

#include "data/sfcomparison.h"
#include "platform/crypto/ansicodepage.h"
#include "platform/util/exception.h"
#include "platform/util/fileerrortext.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvik {

namespace {

// Written to new XML and also the highest version that is accepted when reading.
constexpr int kVersion = 1;

QString parserMessage(const QXmlStreamReader& r)
{
    return QStringLiteral("Der Schüler-Filter ist kein gültiges XML (Zeile %1, Spalte %2): %3")
        .arg(r.lineNumber())
        .arg(r.columnNumber())
        .arg(r.errorString());
}

} // namespace

TSchuelerFilter::TSchuelerFilter(const QString& id, const QString& description)
    : m_id(id)
    , m_description(description)
    , m_root(std::make_unique<TSFComparison>())
{
}

TSchuelerFilter::~TSchuelerFilter() = default;
TSchuelerFilter::TSchuelerFilter(TSchuelerFilter&&) noexcept = default;
TSchuelerFilter& TSchuelerFilter::operator=(TSchuelerFilter&&) noexcept = default;

void TSchuelerFilter::setRoot(std::unique_ptr<TSFOperator> root)
{
    m_root = std::move(root);
}

std::unique_ptr<TSFOperator> TSchuelerFilter::replaceRoot(std::unique_ptr<TSFOperator> newRoot)
{
    // After the swap the parameter holds the old tree, which goes to the caller. A null newRoot
    // leaves the filter without a root; calcFilterResult and generateXMLContent allow for that.
    std::swap(m_root, newRoot);
    return newRoot;
}

void TSchuelerFilter::calcFilterResult(QStringList& list, const QSqlDatabase& jahrgang) const
{
    // Cleared first, so a filter without a root yields an empty list and not the caller's old
    // entries.
    list.clear();
    if (m_root)
        m_root->calcFilterResult(list, jahrgang);
}

QString TSchuelerFilter::generateXMLContent() const
{
    QString text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("SchuelerFilter"));
    w.writeAttribute(QStringLiteral("version"), QString::number(kVersion));
    if (m_root)
        m_root->writeXML(w);
    w.writeEndElement();
    w.writeEndDocument();
    // the declaration names the encoding of the stored and exported text
    text.replace(QLatin1String("<?xml version=\"1.0\"?>"),
                 QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    return text;
}

void TSchuelerFilter::setXMLContent(const QString& xml)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd() && !r.isStartElement())
        r.readNext();
    // Malformed text falls through to the next check, which reports line and column. Empty text,
    // or text that ends before an element starts, gets this plainer message.
    if (!r.isStartElement() && r.error() != QXmlStreamReader::NotWellFormedError)
        throw Exception(QStringLiteral("SchuelerFilter-Element erwartet"));
    if (r.hasError())
        throw Exception(parserMessage(r));
    if (r.name() != QLatin1String("SchuelerFilter"))
        throw Exception(QStringLiteral("SchuelerFilter-Element erwartet"));
    const QString version = r.attributes().value(QLatin1String("version")).toString();
    // A missing version is accepted, and one that is not a number counts as 0; "2" is refused.
    if (!version.isEmpty() && version.trimmed().toInt() > kVersion)
        throw Exception(QStringLiteral("Schueler-Filter Version %1 gefunden.Version %2 erwartet.")
                            .arg(version)
                            .arg(kVersion));
    const SFXmlNode doc = SFXmlNode::read(r, QStringLiteral("Der Schüler-Filter"));
    // Reads on to the end so that errors after the root element, such as a second root, are found
    // too.
    while (!r.atEnd())
        r.readNext();
    if (r.hasError())
        throw Exception(parserMessage(r));
    std::unique_ptr<TSFOperator> root =
        doc.children.isEmpty() ? nullptr : TSFOperator::fromXML(doc.children.first());
    if (!root)
        throw Exception(QStringLiteral("Der Schüler-Filter enthält keinen Filter-Operator "
                                       "(erwartet: TSFComparison, TSFQuery, TSFAND oder TSFOR)."));
    // Reached only after all checks have passed; until then the old tree is untouched.
    m_root = std::move(root);
}

void TSchuelerFilter::ExportXMLTo(const QString& fileName) const
{
    QString text = generateXMLContent();
    // Line ends are first reduced to LF, otherwise an existing CR LF would become CR CR LF in the
    // next step.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\n', QLatin1String("\r\n"));
    if (!text.endsWith(QLatin1String("\r\n")))
        text += QLatin1String("\r\n");
    // QSaveFile replaces the target only on commit, so a failed export leaves an existing file as
    // it was.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(ToAnsi(text)) < 0 || !f.commit())
        throw Exception(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(fileName, FileErrorText::german(f)));
}

void TSchuelerFilter::ImportFromXML(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(fileName, FileErrorText::german(f)));
    QString text = FromAnsi(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setXMLContent(text);
}

} // namespace orvik
