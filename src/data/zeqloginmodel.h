#pragma once

#include <QString>

#include <functional>

namespace orvik {

// Which of the maker's programs asks for the login.
enum TBenutzerAnmeldungProgramm : int { bapKolvis, bapSevrano, bapQorvel, bapZeqTool };

// Outcome of a login: logged in, or the program must end.
enum class TAnmeldeErgebnis { aeAngemeldet, aeProgrammBeenden };

// The process-wide login state. The password is held only while a login or
// a password change needs it; after the login it is cleared.
class TZeqLoginModel {
public:
    QString Username;
    QString Password;
    bool SaveLogin = false;
    bool AutoLogin = false;
    bool UserIsActive = false;
    TBenutzerAnmeldungProgramm LoginProgramm = bapSevrano;
    QString Schulnummer;

    // user id, or -1 when name or password is wrong
    std::function<int(const QString& user, const QString& password)> CheckLoginCredentialsFunction;
    // stores the new password for the user of the last successful check
    std::function<bool(const QString& newPassword)> ChangePasswordFunction;

    int LoggedInUserID() const { return m_userId; }
    void SetLoggedInUserID(int id) { m_userId = id; }

    // Forgets the typed password (kept only for the time of one operation).
    void ClearPassword();

private:
    int m_userId = 0;
};

TZeqLoginModel& GetZeqLoginModel();

} // namespace orvik
