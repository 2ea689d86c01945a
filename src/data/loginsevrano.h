#pragma once

#include "data/zeqloginlogik.h"

namespace orvik {

// This program's login. The remembered login (name, the password only when
// "Passwort speichern" is ticked, and the two flags) lives in the per-user
// settings below "Anmeldung"; the password is kept encrypted there.
class tLoginSevrano : public TZeqLoginLogik {
public:
    explicit tLoginSevrano(TZeqLoginModel& state, const QString& schulnummer = {});

    void LoadFromIni() override;
    void SaveToIni() override;

    static const QString SettingsKey;

private:
    QString m_schulnummer;
};

} // namespace orvik
