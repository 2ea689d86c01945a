/*
 * Runs the login and logout and checks password changes. The state object carries data between the
 * steps: login() loads the remembered data into it, AcquireLoginInformations tries the automatic
 * login and then the dialog, and the outcome is saved. Credentials are checked by callbacks that
 * the state must supply, and a user ID of 1 or more means logged in.
 */
#include "data/zeqloginlogik.h"

#include "data/loginerrors.h"
#include "data/passwordhash.h"

namespace orvik {

TZeqLoginLogik::TZeqLoginLogik(TZeqLoginModel& state)
    : m_state(state)
{
}

TAnmeldeErgebnis TZeqLoginLogik::login()
{
    // The guard exists before LoadFromIni is called, so it also runs when loading or acquiring
    // throws. Saving comes before clearing because SaveToIni may still need the password.
    struct Finally {
        TZeqLoginLogik& l;
        ~Finally()
        {
            try {
                l.SaveToIni();
            } catch (...) {
                // a destructor must not throw; the login's own outcome is what counts
            }
            l.m_state.ClearPassword();
        }
    } finally{*this};
    LoadFromIni();
    return AcquireLoginInformations(m_state, m_prompt);
}

void TZeqLoginLogik::logout()
{
    m_state.Username.clear();
    m_state.ClearPassword();
    m_state.AutoLogin = false;
    m_state.SetLoggedInUserID(-1);
    m_state.UserIsActive = false;
    m_state.SaveLogin = false;
    // Saved last, so that the stored data loses the remembered login too.
    SaveToIni();
}

TAnmeldeErgebnis TZeqLoginLogik::AcquireLoginInformations(TZeqLoginModel& state, TZeqLoginPrompt* prompt)
{
    if (state.LoggedInUserID() >= 1)
        return TAnmeldeErgebnis::aeAngemeldet;
    if (state.AutoLogin) {
        if (!state.CheckLoginCredentialsFunction)
            throw Exception(QStringLiteral("CheckLoginCredentialsFunction is undefined for ZeqLogin"));
        // An inadmissible password never reaches the callback; it yields 0 and counts as a failed
        // login.
        const int id = PasswordHash::Zulaessig(state.Password)
            ? state.CheckLoginCredentialsFunction(state.Username, state.Password)
            : 0;
        if (id > 0) {
            state.SetLoggedInUserID(id);
            state.UserIsActive = true;
            return TAnmeldeErgebnis::aeAngemeldet;
        }
        // Switched off before the dialog opens; login() then saves this, so the failed attempt
        // isn't repeated at the next start.
        state.AutoLogin = false;
        if (prompt)
            prompt->ShowInformation(QStringLiteral("Die automatische Zeq-Tool-Anmeldung wurde aufgrund des unkorrekten "
                                                   "Benutzernamen bzw. Passwortes deaktiviert."));
    }
    // Ending the dialog with OK isn't enough: it must also have set a user ID above 0.
    if (prompt && prompt->RunLoginDialog(state) && state.LoggedInUserID() > 0)
        return TAnmeldeErgebnis::aeAngemeldet;
    state.UserIsActive = false;
    state.SetLoggedInUserID(0);
    return TAnmeldeErgebnis::aeProgrammBeenden;
}

QString TZeqLoginLogik::PruefeNeuesPasswort(const QString& neu, const QString& bestaetigung)
{
    if (neu != bestaetigung)
        return QStringLiteral("Die eingegebenen Passwörter stimmen nicht überein. Geben Sie Ihr Passwort in beide "
                              "Textfelder ein.");
    if (!PasswordHash::Zulaessig(neu))
        return QString::fromUtf8(PasswordHash::UnzulaessigMessage);
    if (neu.size() < 4)
        return QStringLiteral("Das Passwort muss mindestens 4 Zeichen lang sein");
    // The length check above guarantees a first character. "aaaa" has 4 matches in 4 characters
    // and is refused; "aaab" has 3 and passes.
    if (neu.count(neu.at(0)) == neu.size())
        return QStringLiteral("Das Passwort darf keine Folge gleicher Zeichen sein.");
    return {};
}

bool TZeqLoginLogik::ChangePassword(TZeqLoginModel& state, const QString& altesPasswort, const QString& neuesPasswort)
{
    if (!state.CheckLoginCredentialsFunction)
        throw Exception(QStringLiteral("CheckLoginCredentialsFunction is undefined for ZeqLogin"));
    // The state must hold the current password here, although login() clears it at its end. The
    // typed old password is compared with it only afterwards.
    if (state.CheckLoginCredentialsFunction(state.Username, state.Password) <= 0)
        throw EBenutzerInvalid(QStringLiteral("Benutzername existiert nicht"));
    if (!PasswordHash::Equal(altesPasswort, state.Password))
        throw EPasswordInvalid(QStringLiteral("Passwort war nicht korrekt!"));
    if (!PasswordHash::Zulaessig(neuesPasswort))
        throw Exception(QString::fromUtf8(PasswordHash::UnzulaessigMessage));
    // Without a callback, or when it reports failure, the state keeps the old password.
    if (!state.ChangePasswordFunction || !state.ChangePasswordFunction(neuesPasswort))
        return false;
    state.Password = neuesPasswort;
    return true;
}

} // namespace orvik
