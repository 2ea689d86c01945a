#pragma once

#include "platform/util/exception.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace orvik {

// A template expression that cannot be read or evaluated; on its way out of
// the layout it learns the object and the template it came from.
class ReportError : public Exception {
public:
    explicit ReportError(const QString& reason, const QString& object = {}, const QString& templateName = {})
        : Exception(compose(reason, object, templateName))
        , m_reason(reason)
        , m_object(object)
        , m_template(templateName)
    {
    }
    const QString& reason() const { return m_reason; }
    const QString& object() const { return m_object; }
    const QString& templateName() const { return m_template; }
    // The same error, placed in the object (unless it has one already).
    ReportError inObject(const QString& object) const
    {
        return m_object.isEmpty() ? ReportError(m_reason, object, m_template) : *this;
    }
    ReportError inTemplate(const QString& templateName) const
    {
        return m_template.isEmpty() ? ReportError(m_reason, m_object, templateName) : *this;
    }

private:
    static QString compose(const QString& reason, const QString& object, const QString& templateName)
    {
        if (object.isEmpty() && templateName.isEmpty())
            return reason;
        QString where = QStringLiteral("Fehler in der Berichtsvorlage");
        if (!templateName.isEmpty())
            where += QStringLiteral(" \"%1\"").arg(templateName);
        if (!object.isEmpty())
            where += QStringLiteral(", Objekt \"%1\"").arg(object);
        return where + QStringLiteral(": ") + reason;
    }
    QString m_reason, m_object, m_template;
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
