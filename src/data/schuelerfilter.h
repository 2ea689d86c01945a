#pragma once

#include "data/sfoperator.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

namespace orvik {

// One stored pupil filter: key, description and the operator tree that
// yields the pupil numbers of the open year group. Its XML form has the
// root element "SchuelerFilter" (version 1).
class TSchuelerFilter {
public:
    // A filter whose root is a default comparison.
    TSchuelerFilter(const QString& id, const QString& description);
    ~TSchuelerFilter();
    TSchuelerFilter(TSchuelerFilter&&) noexcept;
    TSchuelerFilter& operator=(TSchuelerFilter&&) noexcept;

    QString ID() const { return m_id; }
    QString Description() const { return m_description; }
    TSFOperator* Root() const { return m_root.get(); }
    // Takes the operator as the new root; the old tree is freed.
    void setRoot(std::unique_ptr<TSFOperator> root);
    // Hands the root over without freeing it, and puts newRoot in its place.
    std::unique_ptr<TSFOperator> replaceRoot(std::unique_ptr<TSFOperator> newRoot);

    void calcFilterResult(QStringList& list, const QSqlDatabase& jahrgang) const;

    QString generateXMLContent() const;
    // Builds a new tree from the text and swaps it in only when that works;
    // throws Exception (German) otherwise, leaving the filter as it was.
    void setXMLContent(const QString& xml);

    // The XML in the ANSI code page with CR LF line ends.
    void ExportXMLTo(const QString& fileName) const;
    void ImportFromXML(const QString& fileName);

private:
    QString m_id;
    QString m_description;
    std::unique_ptr<TSFOperator> m_root;
};

} // namespace orvik
