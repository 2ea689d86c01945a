#pragma once

#include "platform/util/exception.h"

namespace orvik {

// An update or guarded delete met a row that was changed or removed
// since it was read.
class EConcurrentDataModification : public Exception {
public:
    EConcurrentDataModification();
};

// The connected model user lacks the write right.
class EBenutzerKeinSchreibrechtError : public Exception {
public:
    explicit EBenutzerKeinSchreibrechtError(
        const QString& message = QStringLiteral("Fehler: Benutzer hat keine Schreibrechte"));
};

// A task name without registrations, or a visitor class registered twice.
class EVisitorRegistryError : public Exception {
public:
    using Exception::Exception;
};

// A statement of the model failed; the text names the statement.
class EModelDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// A model rule was broken (invalid values, missing table names).
class EModelError : public Exception {
public:
    using Exception::Exception;
};

// An enumeration ordinal outside its type.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// A person who already takes part cannot be added to a conference or a
// parenthood list a second time.
class EPersonBereitsInKonferenz : public Exception {
public:
    using Exception::Exception;
    EPersonBereitsInKonferenz(const QString& message, const QString& personName) : Exception(message), FPersonName(personName) {}
    QString FPersonName;
};

} // namespace orvik
