// Report templates: read, written and read again; every expression in them
// parsed and evaluated.
#include "platform/reports/reportdocument.h"
#include "platform/reports/reportexpression.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Supplies values by the parity of a name's length: an odd field name gives the smallest qint64
// and an odd variable name the largest, while even ones give 1.5 and a text.
class Scope : public orvik::ReportScope {
public:
    bool fieldValue(const QString&, const QString& field, QVariant& v) override
    {
        v = field.size() % 2 ? QVariant(std::numeric_limits<qint64>::min()) : QVariant(1.5);
        return true;
    }
    bool variable(const QString& name, QVariant& v) override
    {
        v = name.size() % 2 ? QVariant(std::numeric_limits<qint64>::max()) : QVariant(QStringLiteral("x"));
        return true;
    }
    bool call(const QString&, const QVariantList& args, QVariant& v) override
    {
        v = qint64(args.size());
        return true;
    }
};

// Catches the error of each expression separately, so a malformed one does not keep the later ones
// from being tried.
void run(const QString& text)
{
    if (text.isEmpty())
        return;
    Scope scope;
    try {
        orvik::ReportExpression::parse(text)->evaluate(scope);
    } catch (const orvik::ReportError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orvik::ReportDocument doc;
    if (!doc.loadFromData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    const QByteArray written = doc.saveToData();
    orvik::ReportDocument again;
    // The second writing is compared with the first, not with the input, which may be laid out
    // differently from what the writer produces.
    if (!again.loadFromData(written) || again.saveToData() != written)
        std::abort(); // what the writer writes reads back the same
    for (const auto& v : doc.variables)
        run(v.second);
    for (const orvik::ReportObject* o : doc.allObjects()) {
        for (const QString* e : {&o->visibleExpr, &o->condition, &o->newPageExpr, &o->checkExpr})
            run(*e);
        // [expressions] of a memo's text
        for (qsizetype i = o->text.indexOf(u'['); i >= 0; i = o->text.indexOf(u'[', i + 1)) {
            // The search resumes one character after each opening bracket, so nested ones are
            // tried too: "a [b[c] d" yields "b[c" and then "c".
            const qsizetype j = o->text.indexOf(u']', i);
            // With no closing bracket after this position, a later opening bracket cannot have one
            // either.
            if (j < 0)
                break;
            run(o->text.mid(i + 1, j - i - 1));
        }
    }
    return 0;
}
