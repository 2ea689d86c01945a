/*
 * Checks the logging setup with and without a property file, using temporary directories. The
 * second test writes through real loggers into a file and compares its whole content. Both
 * configure the process-wide logging, so each sets the state it needs first.
 */
#include "platform/log/logger.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void writeProps(const QString& path, const QString& text)
{
    QFile f(path);
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

} // namespace

TEST(Logging, WithoutPropertyFileNothingIsLogged)
{
    QTemporaryDir dir;
    EXPECT_FALSE(configureLogging(dir.path()));
    for (const char* name : {LoggerNames::Check, LoggerNames::Fehlerbericht,
                             LoggerNames::Rueckgaenger, LoggerNames::ObjectModel}) {
        TLogger log(QString::fromLatin1(name));
        EXPECT_FALSE(log.isErrorEnabled()) << name;
        EXPECT_FALSE(log.isDebugEnabled()) << name;
    }
}

TEST(Logging, PropertyFileSetsLevelsPerLoggerWithContext)
{
    QTemporaryDir dir;
    const QString logFile = dir.filePath("orvik.log");
    // Both key prefixes are mixed on purpose, as either must work. The root is off, so sev9.check
    // logs only through its own level, and %x prints the nested context.
    writeProps(dir.filePath("log4d.props"),
               "log4d.rootLogger=OFF\n"
               "log4d.logger.sev9.check=WARN, A\n"
               "log4cplus.logger.ObjectModel=OFF, A\n"
               "log4d.appender.A=log4cplus::FileAppender\n"
               "log4d.appender.A.File=" + logFile + "\n"
               "log4d.appender.A.layout=log4cplus::PatternLayout\n"
               "log4d.appender.A.layout.ConversionPattern=%p [%x] %m%n\n");
    ASSERT_TRUE(configureLogging(dir.path()));

    TLogger check(LoggerNames::Check);
    TLogger model(LoggerNames::ObjectModel);
    EXPECT_TRUE(check.isWarnEnabled());
    EXPECT_FALSE(check.isInfoEnabled());
    EXPECT_FALSE(model.isErrorEnabled());
    {
        TNdcScope ndc("Überprüfung");
        check.warn("Schüler 12: Fehler");
        check.info("nicht geschrieben");
    }
    model.error("nicht geschrieben");
    // Has to precede the reading, so that the file is complete.
    configureSilentLogging(); // closes the file appender

    const QString text = readAll(logFile);
    // Comparing the full text also proves that the info and model messages were not written.
    EXPECT_EQ(text, QString::fromUtf8("WARN [Überprüfung] Schüler 12: Fehler\n"));
}
