/*
 * Keeps a dataset purely in memory: fields and named indexes are defined here, while row storage
 * and ordering come from the Dataset base. A named index is only a stored field list that
 * setIndexName hands to setIndexFieldNames.
 */
#include "platform/dataset/memorytable.h"

#include "platform/dataset/datasetexception.h"

namespace orvik {

MemoryTable::MemoryTable(QObject* parent) : Dataset(parent) {}

Field& MemoryTable::addField(const QString& name, QMetaType::Type type, int size)
{
    if (isActive())
        throw DatasetError(QStringLiteral("Feld '%1' kann bei geöffneter Tabelle nicht angelegt werden").arg(name));
    if (findField(name))
        throw DatasetError(QStringLiteral("Feld '%1' existiert bereits").arg(name));
    return addDataField(name, type, size);
}

void MemoryTable::clearFields()
{
    removeFields([](const Field&) { return true; });
}

void MemoryTable::addIndex(const QString& name, const QString& fields, bool caseInsensitive)
{
    // Redefining a name replaces its entry, but an order already applied stays until setIndexName
    // runs again.
    m_indexDefs.insert(name.toLower(), {fields, caseInsensitive});
}

void MemoryTable::setIndexName(const QString& name)
{
    if (name.isEmpty()) {
        m_indexName.clear();
        setIndexFieldNames(QString());
        return;
    }
    const auto it = m_indexDefs.constFind(name.toLower());
    if (it == m_indexDefs.cend())
        throw DatasetError(QStringLiteral("Index '%1' nicht gefunden").arg(name));
    m_indexName = name;
    setIndexFieldNames(it->fields, it->caseInsensitive);
}

void MemoryTable::emptyTable()
{
    if (!isActive())
        return;
    // Closing drops the rows, and doOpen loads none.
    close();
    open();
}

} // namespace orvik
