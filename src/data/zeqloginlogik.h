#pragma once

#include "data/zeqloginmodel.h"

namespace orvik {

// The window side of a login: the login dialog and an information box.
class TZeqLoginPrompt {
public:
    virtual ~TZeqLoginPrompt() = default;
    virtual void ShowInformation(const QString& text) = 0;
    // Shows the login dialog modally on the state; true when it ended with
    // "OK", false with "abort" (cancelled, or the third failure).
    virtual bool RunLoginDialog(TZeqLoginModel& state) = 0;
};

// The login: where the remembered login is kept (LoadFromIni, SaveToIni)
// and how it is acquired.
class TZeqLoginLogik {
public:
    explicit TZeqLoginLogik(TZeqLoginModel& state);
    virtual ~TZeqLoginLogik() = default;

    virtual void LoadFromIni() = 0;
    virtual void SaveToIni() = 0;

    void SetPrompt(TZeqLoginPrompt* prompt) { m_prompt = prompt; }
    TZeqLoginPrompt* Prompt() const { return m_prompt; }
    TZeqLoginModel& State() const { return m_state; }

    // LoadFromIni, acquire, and SaveToIni in every outcome; afterwards the
    // state holds no password.
    TAnmeldeErgebnis login();
    void logout();

    // The acquisition step: no dialog while a user is logged in; automatic
    // login with the remembered data (a failure switches it off); else the
    // dialog. Without a prompt the dialog counts as cancelled.
    static TAnmeldeErgebnis AcquireLoginInformations(TZeqLoginModel& state, TZeqLoginPrompt* prompt);

    // The checks of a new password in the change dialog: the warning text,
    // empty when it passes.
    static QString PruefeNeuesPasswort(const QString& neu, const QString& bestaetigung);
    // After the change dialog ended with OK: checks the state's user and the
    // old password, then stores the new one through the callback. Throws
    // EBenutzerInvalid or EPasswordInvalid.
    static bool ChangePassword(TZeqLoginModel& state, const QString& altesPasswort, const QString& neuesPasswort);

private:
    TZeqLoginModel& m_state;
    TZeqLoginPrompt* m_prompt = nullptr;
};

} // namespace orvik
