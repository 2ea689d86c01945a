#pragma once

#include "data/abiquery.h"

#include <QStringList>

#include <array>

namespace orvik {

// A query that first materialises up to five sub-queries into temporary
// tables of its connection and then opens its own statement, which names
// table n through the macro "&_Tab<n>". The names are unique per object and
// connection: "tmpTable" + the server's connection id + a number drawn once
// per table from a program-wide counter. A sub-query must be one SELECT (or
// WITH) statement; parameters named like a published enumeration member
// (TAbiConsts) are bound to its ordinal, other parameters stay null.
class TMultiQuery : public TAbiQuery {
    Q_OBJECT
public:
    static constexpr int SubQueryCount = 5;

    explicit TMultiQuery(QObject* parent = nullptr);
    TMultiQuery(const QSqlDatabase& db, const QString& sql, QObject* parent = nullptr);
    ~TMultiQuery() override;

    // n = 1..5; an empty text skips the sub-query.
    QStringList SubSQL(int n) const;
    void setSubSQL(int n, const QStringList& lines);
    QStringList SubSQL1() const { return SubSQL(1); }
    QStringList SubSQL2() const { return SubSQL(2); }
    QStringList SubSQL3() const { return SubSQL(3); }
    QStringList SubSQL4() const { return SubSQL(4); }
    QStringList SubSQL5() const { return SubSQL(5); }
    void setSubSQL1(const QStringList& l) { setSubSQL(1, l); }
    void setSubSQL2(const QStringList& l) { setSubSQL(2, l); }
    void setSubSQL3(const QStringList& l) { setSubSQL(3, l); }
    void setSubSQL4(const QStringList& l) { setSubSQL(4, l); }
    void setSubSQL5(const QStringList& l) { setSubSQL(5, l); }

    // Removes every field, declared or created at open (only while closed).
    void clearFields();
    // With it set, the columns of the result that were not declared are
    // hidden at each open (they stay readable, e.g. as keys of lookups).
    void setDeclaredFieldsOnly(bool on) { m_declaredOnly = on; }

    // The per-object part of table n's name, fixed at creation.
    QString tableSuffix(int n) const;
    // The name of temporary table n on the connection of the last opening
    // (empty before the first).
    QString tmpTableName(int n) const;

protected:
    void doOpen() override;
    void doClose() override;

private:
    static void checkIndex(int n);
    QString nameOnConnection(int n, qint64 connectionId) const;
    void createTables();
    void dropTables();

    std::array<QStringList, SubQueryCount> m_subSql;
    std::array<quint64, SubQueryCount> m_suffix{};
    std::array<QString, SubQueryCount> m_names;
    bool m_declaredOnly = false;
};

} // namespace orvik
