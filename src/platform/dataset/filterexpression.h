#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace orvik {

// A small boolean expression over the fields of a row, for filters and
// client constraints: comparisons (= <> < > <= >=), IS [NOT] NULL,
// [NOT] IN (...), [NOT] LIKE with % and _, AND, OR, NOT, parentheses, text
// literals in single quotes, numbers, TRUE, FALSE, NULL. A text literal
// ending in '*' compared with = matches as a prefix. Comparisons with NULL
// are unknown (SQL rules); an unknown result counts as false.
class FilterExpression {
public:
    explicit FilterExpression(const QString& text); // throws DatasetError on a syntax error
    ~FilterExpression();
    FilterExpression(const FilterExpression&) = delete;
    FilterExpression& operator=(const FilterExpression&) = delete;

    using Getter = std::function<QVariant(const QString& fieldName)>;
    bool matches(const Getter& get, bool caseInsensitive = false) const;
    const QString& text() const { return m_text; }

    struct Node;

private:
    QString m_text;
    std::unique_ptr<Node> m_root;
};

} // namespace orvik
