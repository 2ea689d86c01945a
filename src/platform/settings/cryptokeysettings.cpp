/*
 * Starts from the built-in keys and replaces those for which the ini holds a value.
 */
#include "platform/settings/cryptokeysettings.h"

#include "platform/settings/inifile.h"

namespace orvik {

TCryptoKeys ReadCryptoKeys(const TIniFile& ini)
{
    const QString section = QStringLiteral("Schluessel");
    TCryptoKeys keys = TCryptoKeys::Defaults();
    // ReadString gets an empty fallback, so an absent entry and an empty one look alike and both
    // leave the default in place.
    const auto take = [&](const QString& key, QString& value) {
        const QString v = ini.ReadString(section, key, QString());
        if (!v.isEmpty())
            value = v;
    };
    take(QStringLiteral("Passwortschluessel"), keys.passwordPassphrase);
    take(QStringLiteral("Dateischluessel"), keys.filePassphrase);
    take(QStringLiteral("Ableitungskonstante"), keys.deriveConstant);
    // The number in the key name is the array index, the same one that TZeqDBRootUsers uses for
    // the program.
    for (int i = 0; i < TCryptoKeys::ProgramKeyWordCount; ++i)
        take(QStringLiteral("Programmschluessel%1").arg(i), keys.programKeyWords[static_cast<std::size_t>(i)]);
    return keys;
}

} // namespace orvik
