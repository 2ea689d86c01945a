/*
 * Builds database names, account names and passwords per program and school from fixed prefixes
 * and the school number.
 */
#include "platform/settings/dbbasicdata.h"

#include "platform/crypto/cryptokeys.h"
#include "platform/crypto/passwordcrypt.h"

namespace orvik {

QString tDBBasicData::DBPrefix(TZeqDBRootUsers program)
{
    // The order must follow TZeqDBRootUsers, here and in SubRootUserPrefix: dbRootUserSevrano is 2
    // and gives "sevrano_". The index is not range checked.
    static const char* const prefixes[TZeqDBRootUsersCount] = {"zeq_", "kolvis", "sevrano_", "qorvel_", "kursvarex_"};
    return QString::fromLatin1(prefixes[program]);
}

QString tDBBasicData::SubRootUserPrefix(TZeqDBRootUsers program)
{
    static const char* const prefixes[TZeqDBRootUsersCount] = {"zeqroot", "kolvisroot", "svrroot", "qorvlroot", "kvxroot"};
    return QString::fromLatin1(prefixes[program]);
}

QString tDBBasicData::getDBPrefix(TZeqDBRootUsers program)
{
    // GetSchulNummer is virtual, so a subclass can supply the number; "1234" would give
    // "sevrano_1234".
    return DBPrefix(program) + GetSchulNummer();
}

QString tDBBasicData::getDBPrefixWithoutSchulnummer(TZeqDBRootUsers program)
{
    return DBPrefix(program);
}

QString tDBBasicData::getMySQLSubRootUsername(TZeqDBRootUsers program)
{
    return SubRootUserPrefix(program) + GetSchulNummer();
}

QString tDBBasicData::getMySQLSubRootPassword(TZeqDBRootUsers program)
{
    // A change to the key word, school number or root password changes the inputs of the
    // derivation.
    return DerivePassword(cryptoKeys().programKeyWords[static_cast<std::size_t>(program)], GetSchulNummer(),
                          fMySQLRootPassword);
}

} // namespace orvik
