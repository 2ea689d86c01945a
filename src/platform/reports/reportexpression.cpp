/*
 * Parses the expressions of a template into a tree and evaluates that tree against a ReportScope.
 * parse() runs a recursive parser with one method per level of precedence, from orExpr() as the
 * loosest to primary() as the tightest. evaluate() walks the tree through eval() and binary(),
 * which ask the scope for fields, names and functions. Evaluation does not change the tree, so one
 * parsed expression serves many rows. Errors of both stages are thrown as ReportError.
 */
#include "reportexpression.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <limits>
#include <vector>

namespace orvik {

// One node of the parsed tree. args holds the operands in source order: left and right for Binary,
// one for Unary, the arguments for Call and none for the rest; value is set for literals only.
struct ReportExpression::Node {
    enum Kind { Literal, Field, Name, Call, Unary, Binary } kind;
    QVariant value;
    QString a, b; // field: dataset, field; name; call: function; op
    std::vector<std::unique_ptr<Node>> args;
    int depth = 1; // levels of the tree below and with this node
    explicit Node(Kind k) : kind(k) {}
};

namespace {

using Node = ReportExpression::Node;

// Parentheses, signs, "not" and calls inside one another; the tree's depth
// (a long chain of operators is a deep tree). Both keep the recursive parser,
// the evaluation and the destruction far from the end of the stack.
constexpr int kMaxNesting = 64;
// A lone operand has depth 1 and each further operator in a chain adds one, so 999 operators in a
// row reach 1000 and still pass.
constexpr int kMaxTreeDepth = 1000;

// The start of a long expression in a message.
QString shortText(const QString& s)
{
    constexpr qsizetype kShown = 80;
    return s.size() <= kShown ? s : s.left(kShown) + QStringLiteral("…");
}

// Bool counts as a number, so True + 1 gives 2. Text does not, even if it holds digits.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Char: case QMetaType::UChar: case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

// Whole numbers that fit into 64 bits with a sign.
bool isIntegral(const QVariant& v)
{
    if (v.typeId() == QMetaType::ULongLong)
        return v.toULongLong() <= quint64(std::numeric_limits<qint64>::max());
    return isNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

[[noreturn]] void overflow(const QString& op)
{
    throw ReportError(QStringLiteral("Das Ergebnis von \"%1\" liegt außerhalb des Zahlenbereichs "
                                     "(größer als %2 oder kleiner als %3).")
                          .arg(op)
                          .arg(std::numeric_limits<qint64>::max())
                          .arg(std::numeric_limits<qint64>::min()));
}

// An operand of div or mod: a whole number or a number rounded to one.
qint64 wholeOperand(const QVariant& v, const QString& op)
{
    if (isIntegral(v))
        return v.toLongLong();
    // Halves round away from zero, so 7.5 div 2 is 8 div 2, which gives 4.
    const double d = std::round(v.toDouble());
    // 2^63 is exact as a double; the range is [-2^63, 2^63)
    if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        overflow(op);
    return qint64(d);
}

// Reads the text from left to right; p is the next unread position. word() and sym() move p past a
// match and otherwise only past white space, so the alternatives can be tried one after the other.
// s is a reference, so the text must outlive the parser.
class Parser {
public:
    explicit Parser(const QString& t) : s(t) {}

    [[noreturn]] void error(const QString& what) const
    {
        throw ReportError(
            QStringLiteral("Fehler im Ausdruck \"%1\" an Stelle %2: %3").arg(shortText(s)).arg(p + 1).arg(what));
    }
    // One more level of nesting while it lives.
    struct Level {
        explicit Level(Parser& ps) : ps(ps)
        {
            if (++ps.nesting > kMaxNesting)
                ps.error(QStringLiteral("Der Ausdruck ist zu tief verschachtelt (mehr als %1 Ebenen).").arg(kMaxNesting));
        }
        ~Level() { --ps.nesting; }
        Parser& ps;
    };
    // Call it once all operands are attached. Each operand already carries its final depth, so one
    // look at the direct children is enough and the tree is not walked again.
    std::unique_ptr<Node> deepest(std::unique_ptr<Node> n)
    {
        for (const auto& a : n->args)
            n->depth = std::max(n->depth, a->depth + 1);
        if (n->depth > kMaxTreeDepth)
            error(QStringLiteral("Der Ausdruck ist zu lang (mehr als %1 Operatoren hintereinander).").arg(kMaxTreeDepth));
        return n;
    }
    void ws()
    {
        while (p < s.size() && s[p].isSpace())
            ++p;
    }
    bool peekWord(const char* w)
    {
        ws();
        const QLatin1String word(w);
        if (s.mid(p, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        // The character after the word must not continue a name: "or" is not found in "order" or
        // "or_1".
        const qsizetype e = p + word.size();
        return e >= s.size() || !(s[e].isLetterOrNumber() || s[e] == u'_');
    }
    bool word(const char* w)
    {
        if (!peekWord(w))
            return false;
        p += qsizetype(strlen(w));
        return true;
    }
    bool sym(const char* t)
    {
        ws();
        const QLatin1String x(t);
        if (s.mid(p, x.size()) != x)
            return false;
        p += x.size();
        return true;
    }

    std::unique_ptr<Node> bin(std::unique_ptr<Node> l, const QString& op, std::unique_ptr<Node> r)
    {
        auto n = std::make_unique<Node>(Node::Binary);
        n->a = op;
        n->args.push_back(std::move(l));
        n->args.push_back(std::move(r));
        return deepest(std::move(n));
    }

    // The loops here and in andExpr(), addExpr() and mulExpr() make the operators group from the
    // left: 10 - 3 - 2 is (10 - 3) - 2, which gives 5.
    std::unique_ptr<Node> orExpr()
    {
        auto l = andExpr();
        while (word("or"))
            l = bin(std::move(l), QStringLiteral("or"), andExpr());
        return l;
    }
    std::unique_ptr<Node> andExpr()
    {
        auto l = notExpr();
        while (word("and"))
            l = bin(std::move(l), QStringLiteral("and"), notExpr());
        return l;
    }
    // "not" takes a whole comparison: not a = b means not (a = b), and it binds tighter than
    // "and".
    std::unique_ptr<Node> notExpr()
    {
        if (word("not")) {
            const Level level(*this);
            auto n = std::make_unique<Node>(Node::Unary);
            n->a = QStringLiteral("not");
            n->args.push_back(notExpr());
            return deepest(std::move(n));
        }
        return cmpExpr();
    }
    std::unique_ptr<Node> cmpExpr()
    {
        auto l = addExpr();
        // The two-character signs must be tried first, or "<" would match the start of "<=". Only
        // one comparison is taken: in a < b < c the second "<" is left over and parse() rejects
        // it.
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"})
            if (sym(op))
                return bin(std::move(l), QLatin1String(op), addExpr());
        return l;
    }
    std::unique_ptr<Node> addExpr()
    {
        auto l = mulExpr();
        for (;;) {
            if (sym("+"))
                l = bin(std::move(l), QStringLiteral("+"), mulExpr());
            else if (sym("-"))
                l = bin(std::move(l), QStringLiteral("-"), mulExpr());
            else
                return l;
        }
    }
    std::unique_ptr<Node> mulExpr()
    {
        auto l = unary();
        for (;;) {
            if (sym("*"))
                l = bin(std::move(l), QStringLiteral("*"), unary());
            else if (sym("/"))
                l = bin(std::move(l), QStringLiteral("/"), unary());
            else if (word("div"))
                l = bin(std::move(l), QStringLiteral("div"), unary());
            else if (word("mod"))
                l = bin(std::move(l), QStringLiteral("mod"), unary());
            else
                return l;
        }
    }
    std::unique_ptr<Node> unary()
    {
        if (sym("-")) {
            const Level level(*this);
            auto n = std::make_unique<Node>(Node::Unary);
            n->a = QStringLiteral("-");
            n->args.push_back(unary());
            return deepest(std::move(n));
        }
        return primary();
    }
    // Expects p on the opening quote and leaves it behind the closing one. A doubled quote stands
    // for one: 'it''s' gives it's.
    QString quoted(QChar q)
    {
        QString out;
        ++p;
        for (;;) {
            if (p >= s.size())
                error(QStringLiteral("Text ohne Ende"));
            if (s[p] == q) {
                if (p + 1 < s.size() && s[p + 1] == q) {
                    out += q;
                    p += 2;
                    continue;
                }
                ++p;
                return out;
            }
            out += s[p++];
        }
    }
    std::unique_ptr<Node> primary()
    {
        ws();
        if (p >= s.size())
            error(QStringLiteral("Ausdruck fehlt"));
        const QChar c = s[p];
        if (c == u'(') {
            const Level level(*this);
            ++p;
            auto n = orExpr();
            if (!sym(")"))
                error(QStringLiteral("\")\" fehlt"));
            return n;
        }
        if (c == u'\'') {
            auto n = std::make_unique<Node>(Node::Literal);
            n->value = quoted(u'\'');
            return n;
        }
        if (c.isDigit()) {
            const qsizetype st = p;
            while (p < s.size() && s[p].isDigit())
                ++p;
            bool dbl = false;
            // The point belongs to the number only if a digit follows it, so 1.5 is a double and
            // 15 a 64-bit whole number.
            if (p + 1 < s.size() && s[p] == u'.' && s[p + 1].isDigit()) {
                dbl = true;
                ++p;
                while (p < s.size() && s[p].isDigit())
                    ++p;
            }
            auto n = std::make_unique<Node>(Node::Literal);
            const QString num = s.mid(st, p - st);
            bool ok = false;
            if (dbl) {
                const double d = num.toDouble(&ok);
                ok = ok && std::isfinite(d);
                n->value = d;
            } else {
                // The minus sign is read by unary(), so the largest literal is 9223372036854775807
                // with either sign.
                n->value = num.toLongLong(&ok);
            }
            if (!ok) {
                // Back to the first digit, so the message names the position where the number
                // starts.
                p = st;
                error(QStringLiteral("die Zahl %1 ist zu groß").arg(shortText(num)));
            }
            return n;
        }
        if (c.isLetter() || c == u'_') {
            const qsizetype st = p;
            while (p < s.size() && (s[p].isLetterOrNumber() || s[p] == u'_'))
                ++p;
            // a dotted dataset name ("ZeugnDM.TB") when a field follows
            for (qsizetype q = p; q + 1 < s.size() && s[q] == u'.' && (s[q + 1].isLetter() || s[q + 1] == u'_');) {
                // For ZeugnDM.TB."X" p moves on to the end of TB and the dataset is ZeugnDM.TB.
                // Without a quoted field behind it p stays after the first part.
                qsizetype e = q + 1;
                while (e < s.size() && (s[e].isLetterOrNumber() || s[e] == u'_'))
                    ++e;
                if (e + 1 < s.size() && s[e] == u'.' && s[e + 1] == u'"')
                    q = p = e;
                else
                    break;
            }
            if (p < s.size() && s[p] == u'#')
                ++p;
            const QString id = s.mid(st, p - st);
            if (id.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || id.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                auto n = std::make_unique<Node>(Node::Literal);
                n->value = id.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                return n;
            }
            // No white space is skipped here: the point and the quote must follow the name
            // directly, while a call may have spaces before its parenthesis.
            if (p + 1 < s.size() && s[p] == u'.' && s[p + 1] == u'"') {
                ++p;
                auto n = std::make_unique<Node>(Node::Field);
                n->a = id;
                n->b = quoted(u'"');
                return n;
            }
            if (sym("(")) {
                const Level level(*this);
                auto n = std::make_unique<Node>(Node::Call);
                n->a = id;
                if (!sym(")")) {
                    do
                        n->args.push_back(orExpr());
                    while (sym(","));
                    if (!sym(")"))
                        error(QStringLiteral("\")\" fehlt"));
                }
                return deepest(std::move(n));
            }
            auto n = std::make_unique<Node>(Node::Name);
            n->a = id;
            return n;
        }
        error(QStringLiteral("unerwartetes Zeichen \"%1\"").arg(c));
    }

    const QString& s;
    qsizetype p = 0;
    int nesting = 0;
};

// Two numbers compare as doubles and two dates as points in time, a plain date standing for its
// midnight. Any other pair compares as text, case included: the number 10 is less than the text
// '9'.
int compareValues(const QVariant& l, const QVariant& r)
{
    if (isNumber(l) && isNumber(r)) {
        const double a = l.toDouble(), b = r.toDouble();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    if ((l.typeId() == QMetaType::QDate || l.typeId() == QMetaType::QDateTime)
        && (r.typeId() == QMetaType::QDate || r.typeId() == QMetaType::QDateTime)) {
        const QDateTime a = l.toDateTime(), b = r.toDateTime();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    return QString::compare(ReportExpression::toText(l), ReportExpression::toText(r));
}

QVariant eval(const Node& n, ReportScope& scope);

QVariant binary(const Node& n, ReportScope& scope)
{
    const QString& op = n.a;
    // The right side is evaluated only if the left does not settle the result, so x <> 0 and 10 /
    // x > 1 does not divide when x is 0. A null side counts as false.
    if (op == QLatin1String("and"))
        return ReportExpression::isTrue(eval(*n.args[0], scope)) && ReportExpression::isTrue(eval(*n.args[1], scope));
    if (op == QLatin1String("or"))
        return ReportExpression::isTrue(eval(*n.args[0], scope)) || ReportExpression::isTrue(eval(*n.args[1], scope));
    const QVariant l = eval(*n.args[0], scope);
    const QVariant r = eval(*n.args[1], scope);
    // Null spreads through all operators below, comparisons too: null = null gives null, which
    // isTrue() reads as false.
    if (l.isNull() || r.isNull())
        return QVariant();
    if (op == QLatin1String("="))
        return compareValues(l, r) == 0;
    if (op == QLatin1String("<>"))
        return compareValues(l, r) != 0;
    if (op == QLatin1String("<"))
        return compareValues(l, r) < 0;
    if (op == QLatin1String(">"))
        return compareValues(l, r) > 0;
    if (op == QLatin1String("<="))
        return compareValues(l, r) <= 0;
    if (op == QLatin1String(">="))
        return compareValues(l, r) >= 0;
    // One side that is not a number turns + into joining text: '1' + 2 gives 12 as text, while '3'
    // * 2 is converted and gives 6.
    if (op == QLatin1String("+") && !(isNumber(l) && isNumber(r)))
        return ReportExpression::toText(l) + ReportExpression::toText(r);
    bool ok1 = false, ok2 = false;
    const double a = l.toDouble(&ok1), b = r.toDouble(&ok2);
    if (!ok1 || !ok2)
        throw ReportError(QStringLiteral("Keine Zahl in \"%1\"").arg(op));
    const bool ints = isIntegral(l) && isIntegral(r);
    if (op == QLatin1String("div") || op == QLatin1String("mod")) {
        const qint64 x = wholeOperand(l, op), y = wholeOperand(r, op);
        if (y == 0)
            throw ReportError(QStringLiteral("Division durch Null"));
        if (y == -1) { // the smallest number divided by -1 does not fit
            // C++ leaves the remainder of the smallest number by -1 undefined, so the known result
            // 0 is returned without dividing.
            if (op == QLatin1String("mod"))
                return qint64(0);
            if (x == std::numeric_limits<qint64>::min())
                overflow(op);
            return -x;
        }
        // C++ cuts towards zero: -7 div 2 gives -3 and -7 mod 2 gives -1.
        return op == QLatin1String("div") ? x / y : x % y;
    }
    // Whole numbers stay exact in 64 bits and throw when the result does not fit. "/" goes on to
    // the doubles below, so 7 / 2 gives 3.5.
    if (ints) {
        const qint64 x = l.toLongLong(), y = r.toLongLong();
        qint64 z = 0;
        const bool over = op == QLatin1String("+")   ? __builtin_add_overflow(x, y, &z)
                          : op == QLatin1String("-") ? __builtin_sub_overflow(x, y, &z)
                          : op == QLatin1String("*") ? __builtin_mul_overflow(x, y, &z)
                                                     : false;
        if (over)
            overflow(op);
        if (op != QLatin1String("/"))
            return z;
    }
    if (op == QLatin1String("+"))
        return a + b;
    if (op == QLatin1String("-"))
        return a - b;
    if (op == QLatin1String("*"))
        return a * b;
    // Only "/" gets this far.
    if (b == 0)
        throw ReportError(QStringLiteral("Division durch Null"));
    return a / b;
}

QVariant eval(const Node& n, ReportScope& scope)
{
    QVariant v;
    switch (n.kind) {
    case Node::Literal:
        return n.value;
    case Node::Field:
        if (!scope.fieldValue(n.a, n.b, v))
            throw ReportError(QStringLiteral("Unbekanntes Feld %1.\"%2\"").arg(n.a, n.b));
        return v;
    case Node::Name:
        if (!scope.variable(n.a, v))
            throw ReportError(QStringLiteral("Unbekannter Name %1").arg(n.a));
        return v;
    case Node::Call: {
        // Only the chosen branch is evaluated: IIF(x = 0, 0, 10 / x) does not divide when x is 0.
        // With a number of arguments other than three the call goes to the scope like any other
        // function.
        if (n.a.compare(QLatin1String("IIF"), Qt::CaseInsensitive) == 0 && n.args.size() == 3)
            return eval(*n.args[ReportExpression::isTrue(eval(*n.args[0], scope)) ? 1 : 2], scope);
        QVariantList args;
        for (const auto& a : n.args)
            args << eval(*a, scope);
        if (!scope.call(n.a, args, v))
            throw ReportError(QStringLiteral("Unbekannte Funktion %1").arg(n.a));
        return v;
    }
    case Node::Unary: {
        const QVariant x = eval(*n.args[0], scope);
        if (n.a == QLatin1String("not"))
            return !ReportExpression::isTrue(x);
        if (x.isNull())
            return QVariant();
        if (!isIntegral(x))
            return -x.toDouble();
        if (x.toLongLong() == std::numeric_limits<qint64>::min())
            overflow(QStringLiteral("-"));
        return -x.toLongLong();
    }
    case Node::Binary:
        return binary(n, scope);
    }
    return v;
}

} // namespace

ReportExpression::~ReportExpression() = default;

std::shared_ptr<const ReportExpression> ReportExpression::parse(const QString& text)
{
    std::shared_ptr<ReportExpression> e(new ReportExpression);
    e->m_text = text;
    Parser ps(e->m_text);
    e->m_root = ps.orExpr();
    ps.ws();
    // orExpr() stops at the first thing it cannot use. For "1 2" that is the 2, and the error
    // names position 3.
    if (ps.p != e->m_text.size())
        ps.error(QStringLiteral("unerwarteter Rest"));
    return e;
}

QVariant ReportExpression::evaluate(ReportScope& scope) const { return eval(*m_root, scope); }

// Text is true only as "true" in any case or as WAHR in capitals; other text, "1" included, is
// false.
bool ReportExpression::isTrue(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (isNumber(v))
        return v.toDouble() != 0;
    const QString s = v.toString();
    return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("WAHR");
}

// Joining with + and comparing as text use these forms too, so a changed date format also changes
// how a date compares with text.
QString ReportExpression::toText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // 15 digits hide the rounding of doubles: 0.1 + 0.2 shows as 0.3, not 0.30000000000000004.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    default:
        return v.toString();
    }
}

} // namespace orvik
