#pragma once

#include <QString>

struct sqlite3;

namespace orvik {

// The last error of a grade-file connection for a user: the library's
// English text ("database or disk is full") wrapped in a German sentence
// that says what failed and what to do; the library's text in brackets.
class SqliteText
{
public:
    static QString german(sqlite3* db);
    // The same for an error code and the library's text.
    static QString german(int code, const QString& libraryText);
};

} // namespace orvik
