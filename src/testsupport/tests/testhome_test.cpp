/*
 * Checks that the environment set up before main() points home and the XDG folders into this
 * process's own folder, both in the raw variables and in what Qt derives from them.
 */
#include "testsupport/testhome.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace orvik::testing;

namespace {

// Settings written by a test land below the process's own folder, never in
// the home of the user who runs the tests.
TEST(TestHomeTest, HomeAndXdgFoldersAreThisProcesssOwn)
{
    const QString own = QString::fromStdString(TestHome::path());
    ASSERT_FALSE(own.isEmpty());
    EXPECT_TRUE(QFileInfo(own).isDir());
    // The folders are created with mode 0700, so others must have no access.
    EXPECT_EQ(QFileInfo(own).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther), 0);
    // The real home comes from the account database, because HOME has already been replaced and
    // would only give the test folder again.
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_NE(QDir(own), QDir(QString::fromLocal8Bit(pw->pw_dir)));

    const struct {
        const char* variable;
        QString expected;
    } cases[] = {{"HOME", own},
                 {"XDG_CONFIG_HOME", own + "/.config"},
                 {"XDG_DATA_HOME", own + "/.local/share"},
                 {"XDG_CACHE_HOME", own + "/.cache"},
                 {"XDG_RUNTIME_DIR", own + "/run"}};
    for (const auto& c : cases) {
        EXPECT_EQ(qEnvironmentVariable(c.variable), c.expected) << c.variable;
        EXPECT_TRUE(QFileInfo(c.expected).isDir()) << c.variable;
    }
    // Qt works these locations out by its own rules, so correct variables alone would not prove
    // where settings land.
    for (const auto loc : {QStandardPaths::ConfigLocation, QStandardPaths::GenericDataLocation,
                           QStandardPaths::HomeLocation, QStandardPaths::RuntimeLocation})
        EXPECT_TRUE(QStandardPaths::writableLocation(loc).startsWith(own)) << QStandardPaths::writableLocation(loc).toStdString();
    EXPECT_EQ(QDir::homePath(), own);
}

} // namespace
