#pragma once

#include <QByteArray>
#include <QString>

namespace orvik {

// Checks a table dump before it is loaded: every statement must have one of
// the shapes mariadb-dump writes for the tables of one database (create,
// fill, lock, session settings). The text is read by the server's lexical
// rules: backslash escapes and quote kinds as the session's sql_mode says,
// `--` a comment only before an ASCII blank, executable `/*! */` comments.
// Whatever could be read in two ways (modes that change quoting, other
// character sets, control characters or non-ASCII text outside literals,
// nested or hidden comment ends) is refused.
class DumpCheck {
public:
    struct Result {
        QString statement; // the start of the refused statement, empty when all pass
        QString reason;    // German, why it was refused
        bool ok() const { return statement.isEmpty() && reason.isEmpty(); }
    };

    // The dump as the client reads it (UTF-8 bytes).
    static Result check(const QByteArray& dump);
    static Result check(const QString& dump);
};

} // namespace orvik
