/*
 * Loads the login data of the current user from the user registry into the shared login state and
 * stores it back. LoadFromIni and SaveToIni use the same entry names under SettingsKey, so a
 * renamed entry has to change in both. The school number comes from the constructor and is not
 * stored.
 */
#include "data/loginsevrano.h"

#include "platform/crypto/passwordcrypt.h"
#include "platform/settings/userregistry.h"

namespace orvik {

const QString tLoginSevrano::SettingsKey = QStringLiteral("Anmeldung");

tLoginSevrano::tLoginSevrano(TZeqLoginModel& state, const QString& schulnummer)
    : TZeqLoginLogik(state)
    , m_schulnummer(schulnummer)
{
}

void tLoginSevrano::LoadFromIni()
{
    TZeqLoginModel& s = State();
    s.Username = TUserRegistry::Read(SettingsKey, QStringLiteral("BenutzerName")).toString();
    s.SaveLogin = TUserRegistry::Read(SettingsKey, QStringLiteral("StoreBenutzerPassword")).toBool();
    // The stored password is decrypted only if the user chose to keep it; otherwise the state gets
    // an empty one.
    s.Password = s.SaveLogin ? DecryptString(TUserRegistry::Read(SettingsKey, QStringLiteral("BenutzerPassword")).toString())
                             : QString();
    s.AutoLogin = TUserRegistry::Read(SettingsKey, QStringLiteral("BenutzerAutoLogon")).toBool();
    s.Schulnummer = m_schulnummer;
    s.LoginProgramm = bapSevrano;
}

void tLoginSevrano::SaveToIni()
{
    const TZeqLoginModel& s = State();
    TUserRegistry::Write(SettingsKey, QStringLiteral("BenutzerName"), s.Username);
    TUserRegistry::Write(SettingsKey, QStringLiteral("StoreBenutzerPassword"), s.SaveLogin);
    // Only a remembered password is written, and only encrypted; the
    // password of the login just made is also in the state when the user
    // chose not to keep it.
    if (s.SaveLogin) {
        // An empty password beside a user name leaves the stored entry untouched; if both are
        // empty, the entry is overwritten.
        if (!s.Password.isEmpty() || s.Username.isEmpty())
            TUserRegistry::Write(SettingsKey, QStringLiteral("BenutzerPassword"), EncryptString(s.Password));
    } else {
        // Clears a password kept from an earlier login once the user no longer wants it stored.
        TUserRegistry::Write(SettingsKey, QStringLiteral("BenutzerPassword"), QString());
    }
    TUserRegistry::Write(SettingsKey, QStringLiteral("BenutzerAutoLogon"), s.AutoLogin);
}

} // namespace orvik
