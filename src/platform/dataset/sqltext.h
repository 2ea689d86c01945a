#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvik {

// Scanning of SQL text: named parameters (":name") become positional
// placeholders bound as values, macros ("&name") become back-quoted
// identifiers, scripts are split into statements. Quotes ('...', "...",
// `...`), comments (-- , #, /* */) and DELIMITER lines are respected.
class SqlText {
public:
    struct Expanded {
        QString sql;          // with "?" in place of each parameter
        QStringList params;   // parameter names in order of occurrence
    };
    struct Statement {
        QString text;
        int line = 1;         // line of the statement's first character
    };

    // Names of this program's databases, tables and columns: letters,
    // digits, '_' and '$', at most 64 characters, not only digits.
    static bool isValidIdentifier(const QString& name);
    // `name`, or `a`.`b` for a qualified name; throws DatasetError for an invalid one.
    static QString quoteIdentifier(const QString& name);

    // macros: lower-case name -> identifier (already validated); an empty
    // identifier removes the macro and a '.' right after it (so "&db.t"
    // means t in the connection's database). Macros not in the map stay as
    // they are ('&' is also MySQL's bitwise and).
    static Expanded expand(const QString& text, const QHash<QString, QString>& macros = {});
    static QStringList paramNames(const QString& text);
    static QStringList macroNames(const QString& text);
    // Macros replaced by raw text (lower-case name -> text), for SQL that
    // users write and run on their restricted account; others stay.
    static QString substituteMacros(const QString& text, const QHash<QString, QString>& values);

    // False when code follows a ';' (a second statement). An executable
    // comment ("/*!", "/*M!") counts as code. *statement gets the text
    // without the closing ';' and what follows it.
    static bool isSingleStatement(const QString& text, QString* statement = nullptr);

    // Splits a script at ';' (or the delimiter set by a "DELIMITER x" line);
    // statements holding only blanks and comments are dropped.
    static QList<Statement> splitStatements(const QString& script);
};

} // namespace orvik
