#pragma once

#include "platform/gradefile/gradestatement.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct sqlite3;

namespace orvik {

// The connection to one encrypted grade file. Outside an open connection
// key() holds the bare password; connecting forms prefix + password for
// sqlite3_key (bytes, never PRAGMA text), pins the cipher settings and reads
// sqlite_master at once, so a wrong key fails here with the file named.
class GradeFile {
public:
    GradeFile() = default;
    ~GradeFile();
    GradeFile(const GradeFile&) = delete;
    GradeFile& operator=(const GradeFile&) = delete;

    void setDatabase(const QString& path) { m_path = path; }
    const QString& database() const { return m_path; }
    void setKey(const QString& password) { m_key = password; }
    const QString& key() const { return m_key; }
    // Orvik's export lets a missing file be created; Telvar never does.
    void setCreateMissing(bool create) { m_create = create; }

    void connect();
    void disconnect();
    bool isConnected() const { return m_db != nullptr; }
    // The key text of the last connect (for tests of the key forming).
    const QByteArray& lastKeyText() const { return m_lastKeyText; }

    // Runs a script of statements without values.
    void exec(const char* script);
    void exec(const QString& sql, const QVariantList& values);
    std::unique_ptr<GradeStatement> prepare(const QString& sql);
    // Drops and creates the six tables.
    void runCreateScript();

    void begin();
    void commit();
    void rollback();

    sqlite3* handle() const { return m_db; }

private:
    void beforeConnect();
    void afterDisconnect();
    [[noreturn]] void failOpen(const QString& reason);

    QString m_path;
    QString m_key;
    QString m_keptPassword;
    QByteArray m_lastKeyText;
    bool m_create = false;
    sqlite3* m_db = nullptr;
};

} // namespace orvik
