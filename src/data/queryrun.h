#pragma once

#include "data/queryfile.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace orvik {

class Dataset;
class Field;
class TGlobalDM;
class TMultiQuery;

// The macros ("&name") of user SQL for one open: "SchuelerFilter" in any
// case becomes the pupil filter's condition, names beginning with "_" stay
// for the multi-step query, every other name is asked once through the
// prompt (name, value in and out; false cancels). The values are pasted
// into the text, so the text only runs on the restricted accounts.
class TQueryMacros {
public:
    using Prompt = std::function<bool(const QString& name, QString& value)>;

    // Without a filter condition "SchuelerFilter" is asked like any other.
    TQueryMacros(std::optional<QString> filterCondition, Prompt prompt);

    // The text with its macros filled; nullopt when the prompt was cancelled.
    std::optional<QString> fill(const QString& text);
    // fill() for each text, in order; nullopt on a cancel.
    std::optional<QStringList> fill(const QStringList& texts);

private:
    std::optional<QString> m_filter;
    Prompt m_prompt;
    QHash<QString, QString> m_values; // lower-case name -> pasted text
};

// Running the statements of a query file on the open year group.
class TQueryRun {
public:
    // The statement texts of a query: for kind 2 the total statement, then
    // the four preparatory ones; otherwise the one statement.
    static QStringList statements(const TQueryFileContent& content);

    // The column definition of a result column: its type's ordinal and size.
    static TQueryField columnOf(const Field& f);

    // The catalogue table of a lookup column's "SchluesselTabelle" (nullptr: none).
    using LookupTables = std::function<Dataset*(const QString& name)>;
    // The catalogue tables of the module (those FillSchluesselTabellen lists).
    static LookupTables lookupTablesOf(const TGlobalDM& g);

    // Puts the SQL into q on the read-only connection and opens it (kinds 0
    // and 2). Each statement must be a single one; false when a prompt was
    // cancelled (q stays closed). Throws on SQL errors, and when a defined
    // data column is missing from the result. With defined columns q shows
    // exactly those in their order (the other columns of the result stay
    // as hidden fields); a lookup column shows the "Bezeichnung" of the
    // catalogue row whose "ID" is its key field's value. Without lookups the
    // lookup columns stay empty; with them a lookup column without key field
    // or known table fails.
    static bool open(TMultiQuery& q, const TQueryFileContent& content, const QSqlDatabase& jahrgang,
                     TQueryMacros& macros, const LookupTables& lookups = {});
    // Runs a kind-1 statement on the account that may change data, inside
    // one transaction that rolls back on any error, after checkChangeRight
    // (before any macro is asked); nullopt on a cancel,
    // otherwise the number of rows changed.
    static std::optional<int> execute(const QStringList& sql, const QSqlDatabase& jahrgang, TQueryMacros& macros);

    // The catalogue element whose right allows queries that change data.
    static const QString& changeRightElement();
    // Throws Exception with a German message unless the logged-in user holds
    // that right (an element missing from the catalogue refuses).
    static void checkChangeRight();

    // The question before a kind-1 file started from a menu runs.
    static QString confirmText(const QString& fileName);
};

} // namespace orvik
