/*
 * Checks how PrivateFile replaces a file: the resulting mode, the bytes, and what remains in the
 * folder. save() takes the content itself, saveVia() hands a temporary path to a callback that
 * does the writing. Both tests list the folder afterwards, hidden entries included, so a forgotten
 * temporary file would show up.
 */
#include "platform/util/exception.h"
#include "platform/util/privatefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace orvik;

namespace {

// The mask keeps the set-id and sticky bits too. For a missing file st stays zeroed and the result
// is 0.
int mode(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// The marker tells a file that cannot be opened from an empty one.
QByteArray inhalt(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

TEST(PrivateFileSave, ModeContentAndReplacement)
{
    // Fixes the mask so that the expected default is known: 0666 without 022 is 0644. It belongs
    // to the process and is put back at the end.
    const mode_t alt = ::umask(022);
    struct Fall {
        const char* name;
        bool geteilt;      // folder with the set-group-id bit
        int vorher;        // mode of an existing file, 0 for none
        int erwartet;
    } const faelle[] = {
        {"new file", false, 0, 0600},
        {"replaces a readable file", false, 0644, 0600},
        {"shared folder keeps its default", true, 0, 0644},
        {"shared folder, existing private file", true, 0600, 0644},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        if (f.geteilt) {
            ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 02770), 0);
        }
        const QString pfad = dir.filePath(QStringLiteral("export.txt"));
        if (f.vorher) {
            // save() chooses its own mode, so the old file gets the mode of the table row
            // afterwards.
            PrivateFile::save(pfad, "alt");
            ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), mode_t(f.vorher)), 0);
        }
        // The carriage return shows that line ends are written unconverted.
        PrivateFile::save(pfad, "neu\r\n");
        EXPECT_EQ(inhalt(pfad), QByteArray("neu\r\n"));
        EXPECT_EQ(mode(pfad), f.erwartet);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("export.txt")});
    }
    ::umask(alt);
}

TEST(PrivateFileSave, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.filePath(QStringLiteral("Rueckmld.xml"));
    PrivateFile::save(pfad, "alt");
    QString gesehen;
    EXPECT_THROW(PrivateFile::saveVia(pfad,
                                      [&](const QString& temporaer) {
                                          gesehen = temporaer;
                                          // The temporary file must be private before any content
                                          // goes into it.
                                          EXPECT_EQ(mode(temporaer), 0600);
                                          throw Exception(QStringLiteral("kaputt"));
                                      }),
                 Exception);
    // Proves that the callback ran, so the exception came from it and not from an earlier step.
    EXPECT_FALSE(gesehen.isEmpty());
    EXPECT_EQ(inhalt(pfad), QByteArray("alt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Rueckmld.xml")});

    // a missing folder: the message names the file
    const QString fehlt = dir.filePath(QStringLiteral("fehlt/Rueckmld.xml"));
    try {
        PrivateFile::save(fehlt, "x");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"%1\"").arg(fehlt))) << e.message().toStdString();
    }
}

} // namespace
