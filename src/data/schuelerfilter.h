#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvik {

// The pupil-filter object: a filter definition (XML with the root element
// "SchuelerFilter", version 1 at most) and the pupil numbers of the open
// year group that pass it. The evaluation of the definition belongs to the
// pupil-records module, which installs it with setAuswertung.
class TSchuelerFilter {
public:
    // Fills the list with the pupil numbers that pass the definition.
    using Auswertung = std::function<void(const QString& xmlContent, QSqlDatabase jahrgang, QStringList& result)>;

    TSchuelerFilter(const QString& id, const QString& description);

    QString ID() const { return m_id; }
    QString Description() const { return m_description; }

    // Throws Exception "SchuelerFilter-Element erwartet" for another root.
    void setXMLContent(const QString& xml);
    QString XMLContent() const { return m_xml; }

    // The numbers of the pupils in the filter (empty without an evaluation).
    void calcFilterResult(QStringList& list, QSqlDatabase jahrgang = {}) const;

    static void setAuswertung(Auswertung a);

private:
    QString m_id;
    QString m_description;
    QString m_xml;
};

} // namespace orvik
