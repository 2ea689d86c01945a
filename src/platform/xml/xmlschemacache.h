#pragma once

// Compiled XML schemas, one per schema file and process, compiled again only
// when the file's path or modification time changes.

#include <QDateTime>
#include <QString>

#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace orvik {

class XmlSchemaCache
{
public:
    // One schema file compiled under its "targetNamespace" (none when it has
    // none) and, for an http namespace, also under its https form.
    class Schema
    {
    public:
        Schema() = default;
        ~Schema();
        Schema(const Schema&) = delete;
        Schema& operator=(const Schema&) = delete;

        QString targetNamespace() const { return m_targetNamespace; }
        // The compiled form whose namespace equals the document's (exactly,
        // then without regard to case); the target namespace's otherwise.
        xmlSchemaPtr forNamespace(const QString& documentNamespace) const;

    private:
        friend class XmlSchemaCache;
        struct Compiled
        {
            QString ns;
            xmlDocPtr doc = nullptr;
            xmlSchemaPtr schema = nullptr;
        };
        QString m_targetNamespace;
        std::vector<Compiled> m_compiled;   // the target namespace's first
    };

    static XmlSchemaCache& instance();

    // The schema of that file; raises the German message "Die XML-Schemadatei
    // %s konnte nicht gefunden werden. ..." when it is missing, unreadable,
    // malformed or no valid schema.
    std::shared_ptr<const Schema> schema(const QString& schemaFileName);
    void clear();
    int compileCount() const;

    static QString schemaMessage(const QString& schemaFileName);

private:
    struct Entry
    {
        QDateTime modified;
        std::shared_ptr<const Schema> schema;
    };
    static std::shared_ptr<const Schema> compile(const QString& schemaFileName);

    mutable std::mutex m_mutex;
    std::map<QString, Entry> m_entries;
    int m_compileCount = 0;
};

} // namespace orvik
