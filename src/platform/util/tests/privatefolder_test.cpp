/*
 * Checks the private folder against a temporary runtime directory, so the user's real one is not
 * touched. The fixture points XDG_RUNTIME_DIR there before each test, and path() reads the
 * variable on every call, so no reset is needed in between. One test covers the mode and ownership
 * rules, the other the removal of leftovers by process id.
 */
#include "platform/util/exception.h"
#include "platform/util/privatefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace orvik;

namespace {

class PrivateFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        old = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    // A variable that was unset comes back empty, which path() treats the same way.
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", old); }
    static int mode(const QString& path)
    {
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 0777;
    }
    // The pid of a process that has ended.
    static qint64 deadPid()
    {
        QProcess p;
        p.start(QStringLiteral("true"), {});
        p.waitForFinished();
        return p.processId() > 0 ? p.processId() : 999999;
    }
    QTemporaryDir runtime;
    QByteArray old;
};

} // namespace

TEST_F(PrivateFolderTest, FolderIsTheUsersOwnWithMode700)
{
    const QString expected = runtime.filePath(QStringLiteral("orvik-%1").arg(::geteuid()));
    EXPECT_EQ(PrivateFolder::path(), expected);
    EXPECT_EQ(mode(expected), 0700);
    ::chmod(QFile::encodeName(expected).constData(), 0755);
    // The folder exists now with mode 0755; the second call has to take the extra bits away again.
    EXPECT_EQ(PrivateFolder::path(), expected);
    EXPECT_EQ(mode(expected), 0700);
    EXPECT_TRUE(PrivateFolder::pattern(QStringLiteral("orvik-client"), QStringLiteral(".cnf"))
                    .endsWith(QStringLiteral("/orvik-client-%1-XXXXXX.cnf").arg(QCoreApplication::applicationPid())));

    // a symbolic link in its place is not followed
    QDir(expected).removeRecursively();
    QTemporaryDir elsewhere;
    // The target is a directory of the same user, so following the link would pass the type and
    // owner checks. Only looking at the link itself makes path() throw.
    ASSERT_TRUE(QFile::link(elsewhere.path(), expected));
    EXPECT_THROW(PrivateFolder::path(), Exception);
}

TEST_F(PrivateFolderTest, OnlyLeftoversOfEndedProcessesAreRemoved)
{
    const QDir dir(PrivateFolder::path());
    const qint64 dead = deadPid();
    const qint64 self = QCoreApplication::applicationPid();
    // Entries 0 and 1 carry the ended process, 2 and 3 this one. Entry 4 has the ended process but
    // a stem that is not asked for, so it must stay.
    const QStringList names{QStringLiteral("orvik-sicherung-%1-abc").arg(dead), QStringLiteral("orvik-client-%1-x.cnf").arg(dead),
                            QStringLiteral("orvik-sicherung-%1-def").arg(self), QStringLiteral("orvik-client-%1-y.cnf").arg(self),
                            QStringLiteral("anderes-%1-z").arg(dead)};
    ASSERT_TRUE(dir.mkdir(names[0]));
    // With a file inside, the directory can only go if it is removed recursively.
    QFile(dir.filePath(names[0] + "/dump.sql")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(dir.mkdir(names[2]));
    for (const QString& f : {names[1], names[3], names[4]})
        QFile(dir.filePath(f)).open(QIODevice::WriteOnly);
    QStringList removed = PrivateFolder::removeStale({QStringLiteral("orvik-sicherung"), QStringLiteral("orvik-client")});
    // The names come back grouped by stem in the order asked for; sorting puts "orvik-client"
    // before "orvik-sicherung", hence entry 1 before 0.
    removed.sort();
    EXPECT_EQ(removed, (QStringList{names[1], names[0]}));
    EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{names[4], names[3], names[2]}));
}
