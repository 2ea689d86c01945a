#pragma once

#include "platform/dataset/dataset.h"

#include <QHash>

namespace orvik {

// An in-memory table with fields defined at run time: the same dataset API
// without a server. Rows live as long as the table is open; closing
// empties it. Named indexes order the rows by fields.
class MemoryTable : public Dataset {
    Q_OBJECT
public:
    explicit MemoryTable(QObject* parent = nullptr);

    // Field definitions (while closed).
    Field& addField(const QString& name, QMetaType::Type type, int size = 0);
    void clearFields();

    // Named index over fields ("Nachname;Vorname", a field may end in
    // " DESC"); setIndexName("") returns to the order of insertion.
    void addIndex(const QString& name, const QString& fields, bool caseInsensitive = false);
    void setIndexName(const QString& name);
    QString indexName() const { return m_indexName; }

    // Removes every row (stays open).
    void emptyTable();

protected:
    void doOpen() override {}
    bool reloadsOnRefresh() const override { return false; }
    void doInsertRow(std::vector<QVariant>&, const std::vector<bool>&) override {}
    void doUpdateRow(const std::vector<QVariant>&, std::vector<QVariant>&, const std::vector<bool>&) override {}
    void doDeleteRow(const std::vector<QVariant>&) override {}

private:
    struct IndexDef {
        QString fields;
        bool caseInsensitive = false;
    };
    QHash<QString, IndexDef> m_indexDefs;
    QString m_indexName;
};

} // namespace orvik
