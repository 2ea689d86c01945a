/*
 * Runs DeutscheZeitformate() over a table of LC_ALL, LC_TIME and LANG settings and compares the
 * three variables afterwards. They belong to the whole process, so the values found at the start
 * are saved and put back at the end.
 */
#include "platform/util/deutschezeitformate.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

TEST(DeutscheZeitformate, TheTimeCategoryBecomesGermanAndTheOthersKeepTheirs)
{
    struct Fall {
        const char* lcAll;
        const char* lcTime;
        const char* lang;
        const char* lcAllDanach;
        const char* lcTimeDanach;
        const char* langDanach;
    };
    // In the second row LC_ALL "C" would override LC_TIME, so it is cleared and its value moves to
    // LANG. In the fourth LC_ALL is already German and nothing changes.
    const Fall faelle[] = {
        {"", "", "C.UTF-8", "", "de_DE.UTF-8", "C.UTF-8"},
        {"C", "", "en_US.UTF-8", "", "de_DE.UTF-8", "C"},
        {"", "de_AT.UTF-8", "C", "", "de_AT.UTF-8", "C"},
        {"de_DE.UTF-8", "", "C", "de_DE.UTF-8", "", "C"},
        {"", "en_GB.UTF-8", "", "", "de_DE.UTF-8", ""},
    };
    const QByteArray vorher[] = {qgetenv("LC_ALL"), qgetenv("LC_TIME"), qgetenv("LANG")};
    // An empty table entry stands for an unset variable.
    const auto setze = [](const char* name, const char* wert) {
        if (*wert)
            qputenv(name, wert);
        else
            qunsetenv(name);
    };
    for (const Fall& f : faelle) {
        setze("LC_ALL", f.lcAll);
        setze("LC_TIME", f.lcTime);
        setze("LANG", f.lang);
        DeutscheZeitformate();
        EXPECT_EQ(qgetenv("LC_ALL"), QByteArray(f.lcAll[0] ? f.lcAllDanach : "")) << f.lcAll;
        EXPECT_EQ(qgetenv("LC_TIME"), QByteArray(f.lcTimeDanach)) << f.lcAll << "|" << f.lcTime;
        EXPECT_EQ(qgetenv("LANG"), QByteArray(f.langDanach)) << f.lcAll << "|" << f.lang;
    }
    setze("LC_ALL", vorher[0].constData());
    setze("LC_TIME", vorher[1].constData());
    setze("LANG", vorher[2].constData());
}

} // namespace
