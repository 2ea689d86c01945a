#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace orvik {

// One prepared statement on a grade file: values bound by position
// (QVariant null binds NULL, a QDateTime binds "yyyy-MM-dd HH:mm:ss"),
// rows stepped one by one. Failures raise EGradeFileError.
class GradeStatement {
public:
    GradeStatement(sqlite3* db, const QString& sql);
    ~GradeStatement();
    GradeStatement(const GradeStatement&) = delete;
    GradeStatement& operator=(const GradeStatement&) = delete;

    void bind(const QVariantList& values);
    // Steps once: true while a row is there.
    bool next();
    // Binds, runs to the end and resets for the next values.
    void run(const QVariantList& values);
    void reset();

    int columnCount() const;
    QString columnName(int i) const;
    // NULL as a null QVariant, integers as qlonglong, reals as double, text as QString.
    QVariant value(int i) const;

private:
    [[noreturn]] void fail(const QString& what) const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
};

// The stored text form of a date-time in a grade file (seconds, no zone).
QString GradeFileDateTimeText(const QDateTime& dt);
QDateTime GradeFileDateTime(const QVariant& stored);

} // namespace orvik
