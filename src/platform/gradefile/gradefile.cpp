/*
 * Opens an encrypted SQLite grade file with SQLCipher and runs statements and transactions on it.
 * connect() comes first, since the other calls work on the handle it leaves in m_db; it creates no
 * tables, which is left to runCreateScript(). A null m_db means not connected. The password is set
 * aside before opening and put back into m_key after a failed open or a disconnect, and SQLite
 * errors are raised as EGradeFileError except where a result is deliberately ignored.
 */
#include "platform/gradefile/gradefile.h"

#include "platform/gradefile/gradefileerror.h"
#include "platform/gradefile/gradefilename.h"
#include "platform/gradefile/gradefileschema.h"
#include "platform/gradefile/sqlitetext.h"
#include "platform/util/exception.h"
#include "platform/util/privatefile.h"

#include <QDir>
#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

namespace orvik {

namespace {
// Pinned on every open so that a later library default cannot change the scheme.
const char* const kCipherSettings = "PRAGMA cipher = 'aes-256-cbc';"
                                    "PRAGMA kdf_iter = 64000;"
                                    "PRAGMA cipher_page_size = 1024;"
                                    "PRAGMA cipher_use_hmac = ON;";
} // namespace

GradeFile::~GradeFile()
{
    disconnect();
}

void GradeFile::beforeConnect()
{
    m_keptPassword = m_key;
    m_lastKeyText = GradeFileKey(m_keptPassword);
}

// Any change made to m_key while connected is dropped here, so the next connect() starts from the
// same password as the last one.
void GradeFile::afterDisconnect()
{
    m_key = m_keptPassword;
}

// Callers build reason from m_db before the handle is closed here. SQLite can leave a handle even
// when opening fails, so it must be closed, and m_db must become null or a later connect() would
// return at once.
void GradeFile::failOpen(const QString& reason)
{
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    afterDisconnect();
    throw EGradeFileError(reason);
}

void GradeFile::connect()
{
    if (m_db)
        return;
    const QString shown = QDir::toNativeSeparators(m_path);
    // Checked before beforeConnect(), so there is nothing to restore when this throws.
    if (!m_create && !QFileInfo(m_path).isFile())
        throw EGradeFileError(QStringLiteral("Die Notendatei %1 existiert nicht.").arg(shown));
    beforeConnect();
    // a new file holds pupils' grades: made for its owner only before SQLite
    // opens it (its journal files take the same mode)
    if (m_create && !QFileInfo::exists(m_path)) {
        try {
            PrivateFile::create(m_path);
        } catch (const Exception& e) {
            afterDisconnect();
            throw EGradeFileError(e.message());
        }
    }
    const int flags = SQLITE_OPEN_READWRITE | (m_create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_db, flags, nullptr) != SQLITE_OK)
        failOpen(QStringLiteral("Die Notendatei %1 kann nicht geöffnet werden: %2")
                     .arg(shown, SqliteText::german(m_db)));
    // The order is fixed: the key comes first, then the cipher settings, and both before anything
    // reads the database. SQLCipher derives the key only at the first page access, so a wrong
    // password still passes this step.
    if (sqlite3_key(m_db, m_lastKeyText.constData(), int(m_lastKeyText.size())) != SQLITE_OK
        || sqlite3_exec(m_db, kCipherSettings, nullptr, nullptr, nullptr) != SQLITE_OK)
        failOpen(QStringLiteral("Die Notendatei %1 kann nicht verschlüsselt geöffnet werden: %2")
                     .arg(shown, SqliteText::german(m_db)));
    // the first read shows whether the key fits
    if (sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK)
        failOpen(QStringLiteral("Die Notendatei %1 lässt sich mit diesem Passwort nicht öffnen "
                                "(falsches Passwort oder beschädigte Datei).")
                     .arg(shown));
    // SQLite keeps this setting per connection and not in the file, so it is made on every open.
    sqlite3_exec(m_db, "PRAGMA foreign_keys = OFF;", nullptr, nullptr, nullptr);
}

void GradeFile::disconnect()
{
    // Without this check a second call, such as the destructor's after an explicit disconnect(),
    // would overwrite a newly set m_key with the old password.
    if (!m_db)
        return;
    // The _v2 form accepts statements from prepare() that are still alive; SQLite then frees the
    // connection when the last of them is finalized.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    afterDisconnect();
}

// Execution stops at the first failing statement, and earlier ones keep their effect unless a
// transaction is rolled back. The error text belongs to SQLite, so it is copied into text before
// sqlite3_free().
void GradeFile::exec(const char* script)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, script, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString text = SqliteText::german(sqlite3_extended_errcode(m_db),
                                                QString::fromUtf8(error ? error : sqlite3_errmsg(m_db)));
        sqlite3_free(error);
        throw EGradeFileError(QStringLiteral("Notendatei %1: %2").arg(QDir::toNativeSeparators(m_path), text));
    }
}

void GradeFile::exec(const QString& sql, const QVariantList& values)
{
    GradeStatement(m_db, sql).run(values);
}

std::unique_ptr<GradeStatement> GradeFile::prepare(const QString& sql)
{
    return std::make_unique<GradeStatement>(m_db, sql);
}

void GradeFile::runCreateScript()
{
    exec(GradeFileCreateScript());
}

// SQLite does not nest BEGIN; a second one before commit() or rollback() raises.
void GradeFile::begin()
{
    exec("BEGIN;");
}

void GradeFile::commit()
{
    exec("COMMIT;");
}

// The result is ignored because SQLite may already have rolled back by itself after an error, and
// a failure here would hide the first one.
void GradeFile::rollback()
{
    sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
}

} // namespace orvik
