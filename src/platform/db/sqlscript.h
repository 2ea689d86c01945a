#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace orvik {

// SQL scripts: the embedded ones of the program (Qt resources below ":/sql")
// and how a script is split and run statement by statement.
class SqlScript {
public:
    // Splits a script into statements. Respects quoted strings ('…', "…"),
    // quoted identifiers (`…`), comments (-- …, # …, /* … */; executable
    // comments /*! … */ are kept) and DELIMITER lines.
    static QStringList split(const QString& text);

    // Runs the statements in order and stops at the first one that fails:
    // throws EDBError with the server's message, the statement number and
    // the start of the statement. The session's foreign-key checks are
    // restored afterwards in every outcome. `scriptName` only names the
    // script in the message.
    static void run(QSqlDatabase db, const QString& text, const QString& scriptName = {});

    // The text of the embedded script `name` (".sql" optional), found
    // without regard to letter case; UTF-8, a byte-order mark is dropped.
    // Throws EDBError when there is no such script or it is no valid UTF-8.
    static QString loadResource(const QString& name);
    // Whether an embedded script of that name exists.
    static bool hasResource(const QString& name);
};

} // namespace orvik
