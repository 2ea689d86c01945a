#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace orvik {

// The teachers' grade-file passwords as the year group stores them in
// `lehrer`.`markelo_passwort`: sealed (SecretCipher) under the key of the
// installation, which lies in the base-data database ("MarkeloSchluessel"
// in its info table; made at first use) where the accounts for user-written
// SQL have no access. A display query therefore reads only sealed text.
// Passwords are stored in the one letter case of GradeFilePassword.
class TMarkeloPasswoerter {
public:
    // The base-data database whose info table holds the key.
    static void setBaseData(const QSqlDatabase& baseData);
    // A key given directly (32 bytes); an empty one drops it.
    static void setKey(const QByteArray& key);
    // The key of the base data, made and stored when there is none yet.
    static QByteArray loadOrCreateKey(const QSqlDatabase& baseData);

    // The longest password whose sealed form fits the column.
    static constexpr int kMaxLength = 100;

    // The stored form of a password typed or generated (empty stays empty);
    // a longer one than kMaxLength raises Exception.
    static QString seal(const QString& password);
    // The password of a stored value. A value from before sealing is
    // returned as it stands; a sealed value that does not open under this
    // installation's key raises Exception with a German message.
    static QString open(const QString& stored, const QString& kuerzel = {});

    // Seals every password still stored in clear in the year group; the
    // number of teachers changed.
    static int sealClearTexts(const QSqlDatabase& jahrgang);
};

} // namespace orvik
