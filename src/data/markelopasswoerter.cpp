/*
 * Seals and opens grade-file passwords with one key kept in process-wide state. The key is read
 * from the base data when it is first needed after setBaseData, or handed in through setKey, and
 * then stays cached until one of these two changes it. Sealing a non-empty password and opening a
 * sealed one both go through cipher(), which throws while neither source is available.
 * sealClearTexts runs the remaining readable rows of a year group through the same seal().
 */
#include "data/markelopasswoerter.h"

#include "platform/crypto/secretcipher.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

#include <QRandomGenerator>

#include <optional>

namespace orvik {

namespace {

const QString kKeyName = QStringLiteral("MarkeloSchluessel");

struct State {
    QString baseConnection;
    QByteArray key;
};

State& state()
{
    static State s;
    return s;
}

SecretCipher cipher()
{
    State& s = state();
    if (s.key.isEmpty()) {
        if (s.baseConnection.isEmpty() || !QSqlDatabase::contains(s.baseConnection))
            throw Exception(QStringLiteral("Die Notendatei-Passwörter sind nicht zugänglich: der Schlüssel dieser "
                                           "Installation ist nicht geladen."));
        // Passing false keeps Qt from opening the connection as a side effect of the lookup.
        s.key = TMarkeloPasswoerter::loadOrCreateKey(QSqlDatabase::database(s.baseConnection, false));
    }
    return SecretCipher(s.key);
}

} // namespace

void TMarkeloPasswoerter::setBaseData(const QSqlDatabase& baseData)
{
    // Only the name is kept, not a QSqlDatabase handle, so the connection must still be registered
    // when the key is first needed. Dropping the cached key makes the next use read it from the
    // new database.
    state().baseConnection = baseData.connectionName();
    state().key.clear();
}

void TMarkeloPasswoerter::setKey(const QByteArray& key)
{
    state().key = key;
}

QByteArray TMarkeloPasswoerter::loadOrCreateKey(const QSqlDatabase& baseData)
{
    const QString sql = QStringLiteral("SELECT Memo1 FROM info WHERE KeyValue = ?");
    QSqlQuery q = execBound(baseData, sql, {kKeyName});
    QByteArray key = q.next() ? QByteArray::fromHex(q.value(0).toByteArray()) : QByteArray();
    if (key.size() == SecretCipher::kKeyBytes)
        return key;
    // A stored key of the wrong length raises an error instead of being replaced, because
    // passwords sealed under the old key could not be opened with a new one.
    if (!key.isEmpty())
        throw Exception(QStringLiteral("Der Schlüssel der Notendatei-Passwörter (%1) in den Grunddaten ist "
                                       "beschädigt.")
                            .arg(kKeyName));
    key.resize(SecretCipher::kKeyBytes);
    QRandomGenerator::system()->generate(key.begin(), key.end());
    // a key that another workstation stored meanwhile wins
    execBound(baseData, QStringLiteral("INSERT IGNORE INTO info (KeyValue, Memo1) VALUES (?, ?)"),
              {kKeyName, QString::fromLatin1(key.toHex())});
    // Reading the row back yields the key that really was stored, which may be the other
    // workstation's and not the one generated here.
    q = execBound(baseData, sql, {kKeyName});
    return q.next() ? QByteArray::fromHex(q.value(0).toByteArray()) : key;
}

QString TMarkeloPasswoerter::seal(const QString& password)
{
    if (password.isEmpty())
        return {};
    // the sealed text must fit the column of 255 characters
    if (password.size() > kMaxLength || password.toUtf8().size() > 160)
        throw Exception(QStringLiteral("Das Notendatei-Passwort darf höchstens %1 Zeichen lang sein.").arg(kMaxLength));
    // the grade file's one letter case (GradeFilePassword): upper case
    return cipher().seal(password.toUpper());
}

QString TMarkeloPasswoerter::open(const QString& stored, const QString& kuerzel)
{
    if (!SecretCipher::isSealed(stored))
        return stored;
    const std::optional<QString> clear = cipher().open(stored);
    if (!clear)
        throw Exception(QStringLiteral("Das Notendatei-Passwort der Lehrkraft %1 lässt sich mit dem Schlüssel "
                                       "dieser Installation nicht entschlüsseln.")
                            .arg(kuerzel));
    return *clear;
}

int TMarkeloPasswoerter::sealClearTexts(const QSqlDatabase& jahrgang)
{
    QSqlQuery q = execBound(jahrgang, QStringLiteral("SELECT Kuerzel, markelo_passwort FROM lehrer "
                                                     "WHERE markelo_passwort IS NOT NULL AND markelo_passwort <> '' "
                                                     "AND markelo_passwort NOT LIKE 'v1:%'"));
    // All rows are sealed before the transaction starts, so a missing key or an overlong password
    // throws before anything is updated. Each entry holds the sealed text first and Kuerzel
    // second, the order of the placeholders in the UPDATE.
    QList<QVariantList> changes;
    while (q.next())
        changes << QVariantList{seal(q.value(1).toString()), q.value(0)};
    if (changes.isEmpty())
        return 0;
    Transaction t(jahrgang);
    for (const QVariantList& c : changes)
        execBound(jahrgang, QStringLiteral("UPDATE lehrer SET markelo_passwort = ? WHERE Kuerzel = ?"), c);
    t.commit();
    return int(changes.size());
}

} // namespace orvik
