/*
 * Checks the file helpers and the temporary folder fixture against real files, including hidden,
 * empty and missing ones.
 */
#include "testsupport/tempfoldertest.h"

#include <QDir>

using namespace orvik::testing;

namespace {

using TestFiles = TempFolderTest;

TEST_F(TestFiles, WriteMakesTheFoldersAndTreeListsHiddenFilesRelative)
{
    write("a/b/c.txt", "tief");
    write(".versteckt", QByteArray());
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    write("x.bin", QByteArray("\0\1", 2));
    const QMap<QString, QByteArray> expected{
        {".versteckt", QByteArray()}, {"a/b/c.txt", "tief"}, {"x.bin", QByteArray("\0\1", 2)}};
    EXPECT_EQ(fileTree(tmp.path()), expected);
    EXPECT_TRUE(exists("a/b"));
    EXPECT_EQ(read("a/b/c.txt"), "tief");
}

TEST_F(TestFiles, MissingFilesReadAsTheGivenTextAndCannotBeWrittenOverAFolder)
{
    EXPECT_EQ(read("fehlt"), "<missing>");
    EXPECT_EQ(readFile(path("fehlt")), QByteArray());
    EXPECT_TRUE(fileTree(path("fehlt")).isEmpty());
    QDir().mkpath(path("ordner"));
    // The parent folder exists, so the failure comes from opening a folder for writing.
    EXPECT_FALSE(writeFile(path("ordner"), "x"));
}

} // namespace
