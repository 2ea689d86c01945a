/*
 * Keeps a second workstation out through MySQL's GET_LOCK. Nehmen and Freigeben both derive the
 * name from the connection's database, so they must be given the same connection.
 */
#include "plannerlink/kwserversperre.h"

#include "platform/dataset/boundquery.h"
#include "platform/util/exception.h"

#include <QCryptographicHash>
#include <QSqlQuery>

namespace orvik {

const char* const TKWServerSperre::Verweigert = "Der Kursplaner dieses Jahrgangs ist an einem anderen Arbeitsplatz aktiv.";

QString TKWServerSperre::Name(const QSqlDatabase& db)
{
    // Lock names are limited to 64 characters; a long database name is hashed.
    const QString name = QStringLiteral("orvik.kursplaner.") + db.databaseName();
    // The prefix has 17 characters, so database names up to 47 stay readable; the hashed form is
    // always 17 + 40 = 57.
    if (name.size() <= 64)
        return name;
    return QStringLiteral("orvik.kursplaner.")
        + QString::fromLatin1(QCryptographicHash::hash(db.databaseName().toUtf8(), QCryptographicHash::Sha1).toHex());
}

void TKWServerSperre::Nehmen(const QSqlDatabase& db)
{
    QSqlQuery q = execBound(db, QStringLiteral("SELECT GET_LOCK(?, 0)"), {Name(db)});
    // GET_LOCK gives 1 when taken, 0 when held elsewhere and NULL on an error, which toInt also
    // turns into 0.
    if (!q.next() || q.value(0).toInt() != 1)
        throw Exception(QString::fromUtf8(Verweigert));
}

void TKWServerSperre::Freigeben(const QSqlDatabase& db)
{
    execBound(db, QStringLiteral("DO RELEASE_LOCK(?)"), {Name(db)});
}

} // namespace orvik
