// Template expressions, parsed and evaluated with numbers at the edges of
// their range (the sanitizers catch an overflow or a trapping division).
#include "platform/reports/reportexpression.h"

#include <cstdint>
#include <limits>

namespace {

// Answers the lookups of an expression without real data, so the input text alone decides which
// values meet which operators.
class Scope : public orvik::ReportScope {
public:
    bool fieldValue(const QString&, const QString& field, QVariant& v) override
    {
        const QVariant values[] = {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                                   std::numeric_limits<quint64>::max(), -1, 0, 1e308, QVariant(),
                                   QStringLiteral("Text")};
        // The name's length picks the entry: one letter gives the largest qint64, five give 1e308,
        // and eight wrap round to the smallest qint64.
        v = values[size_t(field.size()) % std::size(values)];
        return true;
    }
    bool variable(const QString& name, QVariant& v) override
    {
        // Returning false for these names takes evaluation down the path of a variable that was
        // not supplied.
        if (name.startsWith(u'u'))
            return false;
        // Short names give small numbers around zero: "a" is -2 and "abc" is 0, which makes a zero
        // divisor easy to reach.
        v = qint64(name.size()) - 3;
        return true;
    }
    bool call(const QString&, const QVariantList& args, QVariant& v) override
    {
        v = args.isEmpty() ? QVariant() : args.first();
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    Scope scope;
    try {
        const auto e = orvik::ReportExpression::parse(text);
        const QVariant v = e->evaluate(scope);
        orvik::ReportExpression::toText(v);
        orvik::ReportExpression::isTrue(v);
    } catch (const orvik::ReportError&) {
    }
    return 0;
}
