#pragma once

// Small helpers shared by the rule tests.

#include "domain/rulesettings.h"
#include "rules/checkschueler.h"
#include "rules/echeck.h"

#include <exception>

namespace orvik::test {

inline QString text(const char* s)
{
    return QString::fromUtf8(s);
}

// the message f raises
template <typename F>
QString meldung(F&& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return QStringLiteral("<keine Ausnahme>");
}

// the error code f raises; -1 without an error
template <typename F>
int code(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return FehlerCodeVon(e);
    }
    return -1;
}

// Replaces the rule settings for one test.
struct SettingsScope
{
    SettingsScope() { setRuleSettings(&settings); }
    ~SettingsScope() { setRuleSettings(nullptr); }
    TFixedRuleSettings settings;
};

// the pupil's course of the subject in the half-year
inline TCheckKurs* kurs(TCheckSchueler& s, const char* fach, int sem)
{
    for (TCheckKurs* k : s.AlleKurse()) {
        if (k->fach == QLatin1String(fach) && k->sem == sem)
            return k;
    }
    return nullptr;
}

inline void setzeFach(TPFLeistungen* p, const char* fach, FachKategorien kat, const char* feld)
{
    p->fach = QString::fromLatin1(fach);
    p->kategorie = kat;
    p->aufgabenfeld = QString::fromLatin1(feld);
}

// counts every course of the pupil in block I
inline void zaehleAlleInBlock1(TCheckSchueler& s)
{
    s.BaueKurslisten();
    TFachList fl;
    for (TCheckKurs* k : s.Kurse)
        fl.AddKurs(k);
    s.SetzeZaehlerZurueck(fl);
    for (TCheckKurs* k : s.Kurse)
        k->setEingebracht({abBlock1});
}

} // namespace orvik::test
