#include "data/schuelerfilter.h"

#include "platform/util/exception.h"

#include <QXmlStreamReader>

namespace orvik {

namespace {
TSchuelerFilter::Auswertung& auswertung()
{
    static TSchuelerFilter::Auswertung a;
    return a;
}
} // namespace

TSchuelerFilter::TSchuelerFilter(const QString& id, const QString& description)
    : m_id(id)
    , m_description(description)
{
}

void TSchuelerFilter::setXMLContent(const QString& xml)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd() && !r.isStartElement())
        r.readNext();
    if (!r.isStartElement() || r.name() != QLatin1String("SchuelerFilter"))
        throw Exception(QStringLiteral("SchuelerFilter-Element erwartet"));
    const QStringView version = r.attributes().value(QLatin1String("version"));
    if (!version.isEmpty() && version.toInt() > 1)
        throw Exception(QStringLiteral("Die Version %1 des Schüler-Filters wird nicht unterstützt.").arg(version));
    m_xml = xml;
}

void TSchuelerFilter::calcFilterResult(QStringList& list, QSqlDatabase jahrgang) const
{
    list.clear();
    if (auswertung())
        auswertung()(m_xml, jahrgang, list);
}

void TSchuelerFilter::setAuswertung(Auswertung a)
{
    auswertung() = std::move(a);
}

} // namespace orvik
