#pragma once

#include "platform/util/exception.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace orvik {

// A template expression that cannot be read or evaluated.
class ReportError : public Exception {
public:
    using Exception::Exception;
};

// Resolves the names of an expression while a report runs.
class ReportScope {
public:
    virtual ~ReportScope() = default;
    // Dataset."Field"; false when the dataset or field is unknown.
    virtual bool fieldValue(const QString& dataset, const QString& field, QVariant& value) = 0;
    // Variables, named constants and system values ("Page#").
    virtual bool variable(const QString& name, QVariant& value) = 0;
    virtual bool call(const QString& function, const QVariantList& args, QVariant& value) = 0;
};

// Expressions of templates: literals (12, 1.5, 'Text' with '' for a quote,
// true, false), Dataset."Field", names, Function(a, b), unary - and not,
// * / div mod, + - (+ joins texts), = <> < > <= >=, and, or; parentheses.
// A null operand makes arithmetic and comparisons null (false as a
// condition).
class ReportExpression {
public:
    struct Node;
    // Throws ReportError with the text and the position.
    static std::shared_ptr<const ReportExpression> parse(const QString& text);
    QVariant evaluate(ReportScope& scope) const;
    const QString& text() const { return m_text; }

    // A condition: true, a non-zero number or the text "true"/"WAHR".
    static bool isTrue(const QVariant& v);
    // Display text of a value: numbers without trailing zeros, dates dd.MM.yyyy.
    static QString toText(const QVariant& v);

    ~ReportExpression();

private:
    ReportExpression() = default;
    QString m_text;
    std::unique_ptr<Node> m_root;
};

} // namespace orvik
