#pragma once

#include <QString>

#include <memory>

namespace orvik {

// The program's named loggers.
namespace LoggerNames {
inline constexpr const char* Check = "sev9.check";
inline constexpr const char* Fehlerbericht = "sev9.fehlerbericht";
inline constexpr const char* Rueckgaenger = "sev9.rueckgaenger";
inline constexpr const char* ObjectModel = "ObjectModel";
} // namespace LoggerNames

// A named logger; cheap to copy. Messages are UTF-8.
class TLogger {
public:
    explicit TLogger(const QString& name);
    ~TLogger();
    TLogger(const TLogger& other);
    TLogger& operator=(const TLogger& other);

    QString name() const;

    bool isDebugEnabled() const;
    bool isInfoEnabled() const;
    bool isWarnEnabled() const;
    bool isErrorEnabled() const;

    void debug(const QString& message) const;
    void info(const QString& message) const;
    void warn(const QString& message) const;
    void error(const QString& message) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Pushes a nested diagnostic context for its lifetime.
class TNdcScope {
public:
    explicit TNdcScope(const QString& context);
    ~TNdcScope();
    TNdcScope(const TNdcScope&) = delete;
    TNdcScope& operator=(const TNdcScope&) = delete;
};

// Configures logging from the property file "log4d.props" in programDir.
// Without that file, logging is silent. Keys may use the prefix "log4d."
// or "log4cplus.". Returns true when the file was read.
bool configureLogging(const QString& programDir);

// Configures logging from one property file (same key rules).
void configureLoggingFromFile(const QString& propertyFile);

// Everything off.
void configureSilentLogging();

} // namespace orvik
