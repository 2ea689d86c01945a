/*
 * Checks two steps of program start through the process-wide state they change: the registry key
 * that an argument may replace, and the ini warning that has to wait for the window hooks. Both
 * tests put that state back at their end, because later tests in the same process share it.
 */
#include "app/startup.h"

#include "app/tests/appscreenshot.h"
#include "platform/settings/userregistry.h"
#include "platform/settings/zeqini.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

TEST(Startup, RegKeyArgumentReplacesThePerUserKey)
{
    struct Case {
        QStringList args;
        bool replaced;
        QString key;
    };
    // Just the first argument counts: with "x" in front, "/RegKey:zweites" changes nothing. The
    // prefix alone still counts as replaced and leaves an empty key.
    const Case cases[] = {
        {{QStringLiteral("/RegKey:Software\\Schule\\Test")}, true, QStringLiteral("Software\\Schule\\Test")},
        {{QStringLiteral("/regkey:Software/X"), QStringLiteral("/RegKey:ignoriert")}, true, QStringLiteral("Software/X")},
        {{QStringLiteral("\"/REGKEY:Mit Leer\"")}, true, QStringLiteral("Mit Leer")},
        {{QStringLiteral("/RegKey:")}, true, QString()},
        {{QStringLiteral("rechteadmin")}, false, QStringLiteral("Software/Sevrano9")},
        {{QStringLiteral("x"), QStringLiteral("/RegKey:zweites")}, false, QStringLiteral("Software/Sevrano9")},
        {{}, false, QStringLiteral("Software/Sevrano9")},
    };
    for (const Case& c : cases) {
        // Without this reset a case that replaces nothing would see the key of the case before it.
        TUserRegistry::SetKey(QStringLiteral("Software/Sevrano9"));
        EXPECT_EQ(TStartup::ApplyRegKeyArgument(c.args), c.replaced) << c.args.join(u' ').toStdString();
        EXPECT_EQ(TUserRegistry::Key(), c.key) << c.args.join(u' ').toStdString();
    }
    TUserRegistry::SetKey(QStringLiteral("Software/Sevrano9"));
}

TEST(Startup, TheWarningAboutAnOpenIniReachesTheUserAsAMessageBox)
{
    TZeqIni::SetzeSchutzWarnung({});
    const QString text = QStringLiteral("Die Datei \"/etc/Zeq/ZeqServer.ini\" ist für andere Benutzer lesbar.");
    // given while the program starts, before the windows' hooks exist
    TZeqIni::SchutzWarnungMelden(text);
    QStringList gezeigt;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            gezeigt << box->text();
            orvik::testing::saveScreenshot(box, QStringLiteral("startup_ini_warnung"));
            box->accept();
        }
    });
    // The timer must run before the hooks are installed: the box blocks that call, and only a tick
    // inside its own event loop can read and accept it.
    t.start(20);
    TStartup::InstallWindowHooks();
    TZeqIni::SetzeSchutzWarnung({});
    EXPECT_EQ(gezeigt, QStringList{text});
}

} // namespace
