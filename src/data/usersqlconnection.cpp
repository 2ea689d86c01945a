#include "data/usersqlconnection.h"

#include "platform/dataset/sqltext.h"
#include "platform/db/mysqldbtoolsbase.h"
#include "platform/util/exception.h"

#include <QCryptographicHash>

namespace orvik {

namespace {

const QString kConnectionName = QStringLiteral("orvik_benutzersql");

DbServer& storedLogin()
{
    static DbServer login;
    return login;
}

} // namespace

QString UserSqlConnection::accountName(const QString& schoolPrefix)
{
    return schoolPrefix + QStringLiteral("_abfrage");
}

QString UserSqlConnection::passwordFor(const QString& programPassword)
{
    const QByteArray hash = QCryptographicHash::hash((QStringLiteral("abfrage:") + programPassword).toUtf8(),
                                                     QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(32));
}

bool UserSqlConnection::createAccount(tMySQLDBToolsBase& tools, const QString& rootName,
                                      const QString& rootPassword, const QString& schoolPrefix,
                                      const QString& yearGroupPrefix, const QString& programPassword)
{
    return tools.createReadOnlyMySQLUser(rootName, rootPassword, yearGroupPrefix, passwordFor(programPassword),
                                         accountName(schoolPrefix));
}

void UserSqlConnection::setLogin(const DbServer& login)
{
    storedLogin() = login;
    if (QSqlDatabase::contains(kConnectionName))
        QSqlDatabase::database(kConnectionName, false).close();
}

DbServer UserSqlConnection::login() { return storedLogin(); }

QSqlDatabase UserSqlConnection::connectionFor(const QSqlDatabase& jahrgang)
{
    const DbServer& l = storedLogin();
    if (l.user.isEmpty())
        throw Exception(QStringLiteral("Benutzerdefinierte Abfragen sind nicht möglich: das Datenbankkonto für "
                                       "Abfragen ist nicht eingerichtet."));
    const QString database = jahrgang.databaseName();
    if (database.isEmpty())
        throw Exception(QStringLiteral("Benutzerdefinierte Abfragen brauchen einen geöffneten Jahrgang."));
    QSqlDatabase db = QSqlDatabase::contains(kConnectionName) ? QSqlDatabase::database(kConnectionName, false)
                                                              : DbConnection::add(kConnectionName, l, database);
    if (db.isOpen() && db.databaseName() == database) {
        // a statement before may have changed the session
        DbConnection::applySessionSettings(db);
        return db;
    }
    DbConnection::configure(db, l);
    db.setDatabaseName(database);
    QString error;
    if (!DbConnection::open(db, &error))
        throw Exception(QStringLiteral("Benutzerdefinierte Abfragen sind nicht möglich: das Datenbankkonto für "
                                       "Abfragen kann sich nicht anmelden (%1).")
                            .arg(error));
    return db;
}

QString UserSqlConnection::singleStatement(const QString& sql)
{
    QString statement;
    if (!SqlText::isSingleStatement(sql, &statement))
        throw Exception(QStringLiteral("Eine Abfrage darf nur eine SQL-Anweisung enthalten."));
    return statement;
}

} // namespace orvik
