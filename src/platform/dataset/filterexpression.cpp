/*
 * Parses a filter text into a tree of nodes once, then evaluates that tree against values supplied
 * by a getter callback. The parser descends from OR through AND, NOT and comparison to single
 * operands, so each level binds tighter than the one before. Malformed text throws DatasetError
 * during construction, before any row is tested. Evaluation uses three-valued logic, with a null
 * QVariant standing for "unknown", and matches() accepts a row only when the final result is known
 * and true.
 */
#include "platform/dataset/filterexpression.h"

#include "platform/dataset/datasetexception.h"

#include <QDateTime>
#include <QRegularExpression>

#include <vector>

namespace orvik {

// The meaning of kids depends on op: Or and And hold two or more operands, Not and IsNull one, Cmp
// and Like left then right, and In the tested value followed by the list items.
struct FilterExpression::Node {
    enum Op { Literal, FieldRef, Or, And, Not, Cmp, IsNull, In, Like };
    Op op = Literal;
    QString cmp; // comparison operator for Cmp
    // Set for IS NOT NULL, NOT IN and NOT LIKE; a leading NOT gets a node of its own.
    bool negate = false;
    QVariant literal;
    QString name;
    std::vector<std::unique_ptr<Node>> kids;
};

namespace {

using Node = FilterExpression::Node;

// String text arrives without its quotes and with doubled quotes already reduced. End is the
// default kind, so a fresh token means the input is used up.
struct Token {
    enum Kind { End, Ident, String, Number, Sym } kind = End;
    QString text;
};

// Works with one token of lookahead: m_tok is the next token not yet consumed. Each parse method
// starts on its first token and leaves m_tok on the one after its last.
class Parser {
public:
    // Loads the first token, which parse() expects to find in m_tok.
    explicit Parser(const QString& s) : m_s(s) { advance(); }

    std::unique_ptr<Node> parse()
    {
        auto n = parseOr();
        // Leftover tokens are an error, so "A = 1 B" is refused instead of being cut short. Empty
        // text already fails in parseOperand().
        if (m_tok.kind != Token::End)
            fail();
        return n;
    }

private:
    [[noreturn]] void fail() const
    {
        throw DatasetError(QStringLiteral("Ungültiger Filterausdruck: %1").arg(m_s));
    }

    void advance()
    {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace())
            ++m_pos;
        m_tok = Token{};
        if (m_pos >= m_s.size())
            return;
        const QChar c = m_s[m_pos];
        // Both quote characters delimit strings, and doubling the delimiter puts it into the text:
        // 'it''s' reads as it's. A missing closing quote fails.
        if (c == u'\'' || c == u'"') {
            const QChar q = c;
            QString out;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_s.size())
                    fail();
                if (m_s[m_pos] == q) {
                    if (m_pos + 1 < m_s.size() && m_s[m_pos + 1] == q) {
                        out += q;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                out += m_s[m_pos++];
            }
            m_tok = {Token::String, out};
        } else if (c.isDigit() || (c == u'.' && m_pos + 1 < m_s.size() && m_s[m_pos + 1].isDigit())) {
            const qsizetype start = m_pos;
            // Collects digits and points loosely; "1.2.3" becomes one token that parseOperand()
            // then refuses.
            while (m_pos < m_s.size() && (m_s[m_pos].isDigit() || m_s[m_pos] == u'.'))
                ++m_pos;
            m_tok = {Token::Number, m_s.mid(start, m_pos - start)};
        } else if (c.isLetter() || c == u'_') {
            const qsizetype start = m_pos;
            while (m_pos < m_s.size() && (m_s[m_pos].isLetterOrNumber() || m_s[m_pos] == u'_'))
                ++m_pos;
            m_tok = {Token::Ident, m_s.mid(start, m_pos - start)};
        } else if (c == u'[') {
            const qsizetype end = m_s.indexOf(u']', m_pos);
            if (end < 0)
                fail();
            m_tok = {Token::Ident, m_s.mid(m_pos + 1, end - m_pos - 1)};
            m_tok.kind = Token::Ident;
            m_pos = end + 1;
            m_quotedIdent = true;
            return;
        } else {
            // Two-character operators are tried first; otherwise "<=" would split into "<" and
            // "=".
            static const QStringList two{QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                         QStringLiteral("!=")};
            const QString t2 = m_s.mid(m_pos, 2);
            if (two.contains(t2)) {
                m_tok = {Token::Sym, t2};
                m_pos += 2;
            } else if (QStringLiteral("=<>(),-").contains(c)) {
                m_tok = {Token::Sym, QString(c)};
                ++m_pos;
            } else {
                fail();
            }
        }
        m_quotedIdent = false;
    }

    bool isKeyword(const char* kw) const
    {
        return m_tok.kind == Token::Ident && !m_quotedIdent && m_tok.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    bool isSym(const char* s) const { return m_tok.kind == Token::Sym && m_tok.text == QLatin1String(s); }
    void expectSym(const char* s)
    {
        if (!isSym(s))
            fail();
        advance();
    }

    static std::unique_ptr<Node> make(Node::Op op)
    {
        auto n = std::make_unique<Node>();
        n->op = op;
        return n;
    }

    // Nesting (brackets, NOT) deeper than this is refused: the parser and the
    // evaluation recurse once per level.
    static constexpr int MaxDepth = 200;

    // Counts a level for as long as the object lives, so every exit from a parse method gives the
    // level back. Level 200 is still accepted and level 201 throws.
    struct Nesting {
        explicit Nesting(Parser& p) : m_p(p)
        {
            if (++m_p.m_depth > MaxDepth)
                throw DatasetError(QStringLiteral("Der Filterausdruck ist zu tief verschachtelt (mehr als %1 Ebenen).")
                                       .arg(MaxDepth));
        }
        ~Nesting() { --m_p.m_depth; }
        Parser& m_p;
    };

    // A chain of OR (AND) is one node with a child per operand, however long.
    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        // A single operand is passed up without a wrapper node. "a or b and c" becomes Or(a,
        // And(b, c)), because parseAnd() has already gathered the AND chain.
        if (!isKeyword("or"))
            return left;
        auto n = make(Node::Or);
        n->kids.push_back(std::move(left));
        while (isKeyword("or")) {
            advance();
            n->kids.push_back(parseAnd());
        }
        return n;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        if (!isKeyword("and"))
            return left;
        auto n = make(Node::And);
        n->kids.push_back(std::move(left));
        while (isKeyword("and")) {
            advance();
            n->kids.push_back(parseNot());
        }
        return n;
    }

    // NOT sits above comparison, so "not A = 1" negates the whole comparison. The recursion also
    // accepts repeated NOT.
    std::unique_ptr<Node> parseNot()
    {
        if (isKeyword("not")) {
            const Nesting nesting(*this);
            advance();
            auto n = make(Node::Not);
            n->kids.push_back(parseNot());
            return n;
        }
        return parseCmp();
    }

    // Takes at most one operator after the operand. "A < B < C" therefore leaves a token over and
    // fails, while an operand without an operator is passed up as a truth value.
    std::unique_ptr<Node> parseCmp()
    {
        auto left = parseOperand();
        if (m_tok.kind == Token::Sym && QStringList{"=", "<>", "!=", "<", ">", "<=", ">="}.contains(m_tok.text)) {
            auto n = make(Node::Cmp);
            // Both spellings of "not equal" become "<>", so eval() has to know just one.
            n->cmp = m_tok.text == QLatin1String("!=") ? QStringLiteral("<>") : m_tok.text;
            advance();
            n->kids.push_back(std::move(left));
            n->kids.push_back(parseOperand());
            return n;
        }
        if (isKeyword("is")) {
            advance();
            auto n = make(Node::IsNull);
            if (isKeyword("not")) {
                n->negate = true;
                advance();
            }
            if (!isKeyword("null"))
                fail();
            advance();
            n->kids.push_back(std::move(left));
            return n;
        }
        bool negate = false;
        // A NOT after the operand is valid only before IN or LIKE; the check at the end of the
        // method refuses anything else.
        if (isKeyword("not")) {
            negate = true;
            advance();
        }
        if (isKeyword("in")) {
            advance();
            auto n = make(Node::In);
            n->negate = negate;
            n->kids.push_back(std::move(left));
            expectSym("(");
            for (;;) {
                // Runs at least once and an operand is mandatory, so an empty list "()" is
                // refused.
                n->kids.push_back(parseOperand());
                if (isSym(",")) {
                    advance();
                    continue;
                }
                break;
            }
            expectSym(")");
            return n;
        }
        if (isKeyword("like")) {
            advance();
            auto n = make(Node::Like);
            n->negate = negate;
            n->kids.push_back(std::move(left));
            n->kids.push_back(parseOperand());
            return n;
        }
        if (negate)
            fail();
        return left;
    }

    std::unique_ptr<Node> parseOperand()
    {
        // Parentheses restart at the lowest precedence, so a complete condition can serve as an
        // operand.
        if (isSym("(")) {
            const Nesting nesting(*this);
            advance();
            auto n = parseOr();
            expectSym(")");
            return n;
        }
        // A minus is part of a number literal only: "-3" is accepted, "-Amount" fails.
        bool minus = false;
        if (isSym("-")) {
            minus = true;
            advance();
        }
        auto n = make(Node::Literal);
        if (m_tok.kind == Token::Number) {
            bool ok = false;
            const double d = m_tok.text.toDouble(&ok);
            if (!ok)
                fail();
            // A point makes the literal a double; without one it stays a 64-bit integer.
            n->literal = m_tok.text.contains(u'.') ? QVariant(minus ? -d : d)
                                                   : QVariant(minus ? -m_tok.text.toLongLong() : m_tok.text.toLongLong());
        } else if (minus) {
            fail();
        } else if (m_tok.kind == Token::String) {
            n->literal = m_tok.text;
        } else if (isKeyword("null")) {
            // NULL is a null QVariant, so "A = null" is always unknown and matches no row; IS NULL
            // is the way to test for it.
            n->literal = QVariant();
        } else if (isKeyword("true") || isKeyword("false")) {
            n->literal = isKeyword("true");
        } else if (m_tok.kind == Token::Ident) {
            n->op = Node::FieldRef;
            n->name = m_tok.text;
        } else {
            fail();
        }
        // Consumes the operand's token for all branches above; the parenthesis branch has already
        // returned.
        advance();
        return n;
    }

    QString m_s;
    qsizetype m_pos = 0;
    int m_depth = 0;
    Token m_tok;
    bool m_quotedIdent = false;
};

// Bool counts as a number, so true equals 1 in a comparison.
bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isDateLike(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime;
}

// -1, 0, 1; nullopt when the values cannot be compared.
std::optional<int> compareValues(const QVariant& a, const QVariant& b, bool ci)
{
    // One numeric side is enough to compare as numbers: 10 is greater than the text "9". Two texts
    // compare as text, which puts "10" before "9". If a side does not convert, the later rules
    // apply.
    if (isNumeric(a) || isNumeric(b)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB)
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A date can be compared with ISO text: a date field equals '2024-03-05' on that day.
    if (isDateLike(a) || isDateLike(b)) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        if (x.isValid() && y.isValid())
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = QString::compare(a.toString(), b.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Maps null to nullopt so the logical operators can tell unknown from false.
std::optional<bool> asTruth(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toBool();
}

// Recurses through the tree; MaxDepth in the parser bounds how deep that can go. Null field values
// travel upward as unknown instead of raising an error.
QVariant eval(const Node& n, const FilterExpression::Getter& get, bool ci)
{
    switch (n.op) {
    case Node::Literal:
        return n.literal;
    case Node::FieldRef:
        return get(n.name);
    case Node::Or:
    case Node::And: {
        // OR: true wins, AND: false wins; otherwise an unknown operand makes the result unknown
        const bool decisive = n.op == Node::Or;
        bool unknown = false;
        for (const auto& kid : n.kids) {
            const auto v = asTruth(eval(*kid, get, ci));
            if (v && *v == decisive)
                return decisive;
            // An unknown operand does not end the loop, since a later one may still decide: null
            // AND false is false, but null AND true stays unknown.
            unknown = unknown || !v;
        }
        return unknown ? QVariant() : QVariant(!decisive);
    }
    case Node::Not: {
        const auto a = asTruth(eval(*n.kids[0], get, ci));
        // Unknown stays unknown under NOT, so "not (A = 1)" does not match a row where A is null.
        return a ? QVariant(!*a) : QVariant();
    }
    // Turns a null into a definite true or false, so the result is never unknown.
    case Node::IsNull: {
        const QVariant v = eval(*n.kids[0], get, ci);
        const bool isNull = v.isNull();
        return n.negate ? !isNull : isNull;
    }
    case Node::Cmp: {
        const QVariant a = eval(*n.kids[0], get, ci);
        const QVariant b = eval(*n.kids[1], get, ci);
        if (a.isNull() || b.isNull())
            return QVariant();
        // With "=", a right-hand text ending in "*" is a prefix test, done before numeric
        // comparison: the number 12 equals '1*'. Other operators treat the star as an ordinary
        // character.
        if (n.cmp == QLatin1String("=") && b.typeId() == QMetaType::QString && b.toString().endsWith(u'*')) {
            const QString prefix = b.toString().chopped(1);
            return a.toString().startsWith(prefix, ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
        }
        const auto c = compareValues(a, b, ci);
        if (!c)
            return QVariant();
        if (n.cmp == QLatin1String("="))
            return *c == 0;
        if (n.cmp == QLatin1String("<>"))
            return *c != 0;
        if (n.cmp == QLatin1String("<"))
            return *c < 0;
        if (n.cmp == QLatin1String(">"))
            return *c > 0;
        if (n.cmp == QLatin1String("<="))
            return *c <= 0;
        return *c >= 0;
    }
    case Node::In: {
        const QVariant a = eval(*n.kids[0], get, ci);
        if (a.isNull())
            return QVariant();
        bool sawNull = false;
        // Starts at 1 because kids[0] is the tested value.
        for (size_t i = 1; i < n.kids.size(); ++i) {
            const QVariant b = eval(*n.kids[i], get, ci);
            if (b.isNull()) {
                sawNull = true;
                continue;
            }
            if (compareValues(a, b, ci) == 0)
                return !n.negate;
        }
        // A null in the list leaves a miss undecided: 1 IN (2, null) and 1 NOT IN (2, null) are
        // both unknown, while 1 IN (1, null) is true.
        return sawNull ? QVariant() : QVariant(n.negate);
    }
    case Node::Like: {
        const QVariant a = eval(*n.kids[0], get, ci);
        const QVariant b = eval(*n.kids[1], get, ci);
        if (a.isNull() || b.isNull())
            return QVariant();
        QString pattern;
        // Builds a regular expression in which "%" is any run of characters and "_" exactly one.
        // The rest is escaped, so a point matches only a point.
        for (const QChar c : b.toString()) {
            if (c == u'%')
                pattern += QStringLiteral(".*");
            else if (c == u'_')
                pattern += u'.';
            else
                pattern += QRegularExpression::escape(QString(c));
        }
        // Anchoring makes the pattern cover the whole value: 'b%' matches "bcd" but not "abc".
        QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
                              ci ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
        const bool m = re.match(a.toString()).hasMatch();
        return n.negate ? !m : m;
    }
    }
    return QVariant();
}

} // namespace

// Parsing happens in the initializer, so an invalid text throws and no object comes into being.
FilterExpression::FilterExpression(const QString& text)
    : m_text(text), m_root(Parser(text).parse())
{
}

// Defined here because Node is complete at this point, which destroying the owned tree requires.
FilterExpression::~FilterExpression() = default;

bool FilterExpression::matches(const Getter& get, bool caseInsensitive) const
{
    const QVariant r = eval(*m_root, get, caseInsensitive);
    // An unknown result counts as no match. A result that is not a bool is converted, so a filter
    // consisting of a numeric field alone accepts non-zero values.
    return !r.isNull() && r.toBool();
}

} // namespace orvik
