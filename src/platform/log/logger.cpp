/*
 * Wraps log4cplus behind Qt string types and sets it up, either from a property file or as silent.
 * TLogger and TNdcScope convert their text to UTF-8 and pass it on. The configuration functions
 * act on the library's default hierarchy, so they affect all loggers in it, including ones created
 * earlier.
 */
#include "platform/log/logger.h"

#include <QDir>
#include <QFileInfo>

#include <log4cplus/configurator.h>
#include <log4cplus/hierarchy.h>
#include <log4cplus/helpers/property.h>
#include <log4cplus/initializer.h>
#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>
#include <log4cplus/ndc.h>

namespace orvik {

namespace {

void ensureInitialized()
{
    // A function-local static is built once, on the first call, and destroyed at program exit.
    // Each entry point that may be the first to touch the library calls this beforehand.
    static log4cplus::Initializer initializer;
}

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

} // namespace

struct TLogger::Impl {
    log4cplus::Logger logger;
};

TLogger::TLogger(const QString& name)
    : d(std::make_unique<Impl>())
{
    ensureInitialized();
    d->logger = log4cplus::Logger::getInstance(utf8(name));
}

TLogger::~TLogger() = default;
// Copies the log4cplus handle into a new Impl; both objects then refer to the same underlying
// logger.
TLogger::TLogger(const TLogger& other) : d(std::make_unique<Impl>(*other.d)) {}
TLogger& TLogger::operator=(const TLogger& other)
{
    *d = *other.d;
    return *this;
}

QString TLogger::name() const { return QString::fromStdString(d->logger.getName()); }

bool TLogger::isDebugEnabled() const { return d->logger.isEnabledFor(log4cplus::DEBUG_LOG_LEVEL); }
bool TLogger::isInfoEnabled() const { return d->logger.isEnabledFor(log4cplus::INFO_LOG_LEVEL); }
bool TLogger::isWarnEnabled() const { return d->logger.isEnabledFor(log4cplus::WARN_LOG_LEVEL); }
bool TLogger::isErrorEnabled() const { return d->logger.isEnabledFor(log4cplus::ERROR_LOG_LEVEL); }

// The macro evaluates its message only if the level is enabled, so a disabled call skips the UTF-8
// conversion.
void TLogger::debug(const QString& message) const { LOG4CPLUS_DEBUG(d->logger, utf8(message)); }
void TLogger::info(const QString& message) const { LOG4CPLUS_INFO(d->logger, utf8(message)); }
void TLogger::warn(const QString& message) const { LOG4CPLUS_WARN(d->logger, utf8(message)); }
void TLogger::error(const QString& message) const { LOG4CPLUS_ERROR(d->logger, utf8(message)); }

TNdcScope::TNdcScope(const QString& context)
{
    ensureInitialized();
    log4cplus::getNDC().push(utf8(context));
}

// Removes the context pushed by the constructor. The stack belongs to the thread, so a scope must
// end on the thread that began it, in reverse order of nesting.
TNdcScope::~TNdcScope() { log4cplus::getNDC().pop_void(); }

void configureSilentLogging()
{
    ensureInitialized();
    auto& hierarchy = log4cplus::Logger::getDefaultHierarchy();
    hierarchy.resetConfiguration();
    log4cplus::BasicConfigurator::doConfigure(hierarchy);
    // Must come after resetConfiguration, which lifts any earlier disabling.
    hierarchy.disableAll();
}

void configureLoggingFromFile(const QString& propertyFile)
{
    ensureInitialized();
    log4cplus::helpers::Properties read(utf8(propertyFile));
    log4cplus::helpers::Properties props;
    const std::string legacy = "log4d.";
    for (const auto& key : read.propertyNames()) {
        std::string k = key;
        // True only when the key starts with the prefix: "log4d.rootLogger" becomes
        // "log4cplus.rootLogger", while other keys pass unchanged.
        if (k.rfind(legacy, 0) == 0)
            k = "log4cplus." + k.substr(legacy.size());
        props.setProperty(k, read.getProperty(key));
    }
    auto& hierarchy = log4cplus::Logger::getDefaultHierarchy();
    hierarchy.resetConfiguration();
    // Lifts the block set by configureSilentLogging, which would otherwise override the levels
    // from the file.
    hierarchy.enableAll();
    log4cplus::PropertyConfigurator configurator(props, hierarchy);
    configurator.configure();
}

bool configureLogging(const QString& programDir)
{
    const QString file = QDir(programDir).filePath(QStringLiteral("log4d.props"));
    if (!QFileInfo::exists(file)) {
        configureSilentLogging();
        return false;
    }
    configureLoggingFromFile(file);
    return true;
}

} // namespace orvik
