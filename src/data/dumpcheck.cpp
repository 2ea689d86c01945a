/*
 * Decides whether an SQL text has the shape of a plain table dump and otherwise returns an excerpt
 * with the reason for refusal. Raw bytes are first decoded strictly as UTF-8, then one pass splits
 * the text into tokens and hands them over for judgement at each semicolon. SET statements are
 * followed value by value, and the variables they set are remembered for later statements, so the
 * order in the dump counts. What matches no known shape is refused, and the first refusal ends the
 * check.
 */
#include "data/dumpcheck.h"

#include <QList>
#include <QMap>
#include <QStringDecoder>
#include <QStringList>

namespace orvik {

namespace {

// The kind keeps quoted and bare text apart: `select` in backticks is a Name and may be a column,
// while a bare select is a Word and is matched against keywords. Names and texts are stored
// without quotes and in their own case, and a Punct is a single character.
struct Token {
    enum Kind { Word, Name, Number, Text, Punct } kind;
    QString text; // words upper case
};

// The client's sandbox switch that mariadb-dump writes as its first line.
const QString kSandbox = QStringLiteral("/*M!999999\\- enable the sandbox mode */");
// A value that was never assigned in the dump.
const QString kUnknown = QStringLiteral("\x01unknown");

// Compared with values that valueOf has put in upper case, so new entries have to be upper case as
// well.
const QStringList kSafeCharsets{QStringLiteral("UTF8"),   QStringLiteral("UTF8MB3"), QStringLiteral("UTF8MB4"),
                                QStringLiteral("LATIN1"), QStringLiteral("BINARY"),  QStringLiteral("ASCII")};
// sql_mode flags that leave quoting and escapes as they are.
const QStringList kSafeModeFlags{
    QStringLiteral("NO_AUTO_VALUE_ON_ZERO"),   QStringLiteral("STRICT_TRANS_TABLES"),
    QStringLiteral("STRICT_ALL_TABLES"),       QStringLiteral("ERROR_FOR_DIVISION_BY_ZERO"),
    QStringLiteral("NO_AUTO_CREATE_USER"),     QStringLiteral("NO_ENGINE_SUBSTITUTION"),
    QStringLiteral("NO_ZERO_DATE"),            QStringLiteral("NO_ZERO_IN_DATE"),
    QStringLiteral("ONLY_FULL_GROUP_BY"),      QStringLiteral("NO_UNSIGNED_SUBTRACTION"),
    QStringLiteral("NO_DIR_IN_CREATE"),        QStringLiteral("ALLOW_INVALID_DATES"),
    QStringLiteral("HIGH_NOT_PRECEDENCE"),     QStringLiteral("PAD_CHAR_TO_FULL_LENGTH"),
    QStringLiteral("SIMULTANEOUS_ASSIGNMENT"), QStringLiteral("TIME_ROUND_FRACTIONAL"),
    QStringLiteral("REAL_AS_FLOAT"),           QStringLiteral("TRADITIONAL")};
// Session variables a table dump sets.
const QStringList kSettable{QStringLiteral("SQL_MODE"),           QStringLiteral("CHARACTER_SET_CLIENT"),
                            QStringLiteral("CHARACTER_SET_RESULTS"), QStringLiteral("CHARACTER_SET_CONNECTION"),
                            QStringLiteral("COLLATION_CONNECTION"), QStringLiteral("TIME_ZONE"),
                            QStringLiteral("UNIQUE_CHECKS"),      QStringLiteral("FOREIGN_KEY_CHECKS"),
                            QStringLiteral("SQL_NOTES"),          QStringLiteral("AUTOCOMMIT"),
                            QStringLiteral("CHECK_CONSTRAINT_CHECKS"), QStringLiteral("SQL_QUOTE_SHOW_CREATE"),
                            QStringLiteral("NOTE_VERBOSITY")};

// Other control characters, such as a form feed, are deliberately not blanks here, so run()
// refuses them outside texts.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// With "@" included, @x and @@x each become one word. The dot is left out, so a qualified name
// falls into several tokens and statement() can spot it.
bool isWordStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'$' || c == u'@';
}

bool isWordChar(char16_t c)
{
    return isWordStart(c) || (c >= u'0' && c <= u'9');
}

// Holds the state of one check. The text is kept by reference, so it must outlive the checker, and
// an instance serves a single run because the variable maps are not cleared.
class Checker {
public:
    explicit Checker(const QString& sql) : m_sql(sql) {}

    DumpCheck::Result run();

private:
    // The excerpt starts at the beginning of the statement and is cut to 80 characters, so in a
    // long INSERT it may end before the refused place. An end beyond the text does no harm, since
    // mid() stops at the last character.
    DumpCheck::Result refuse(qsizetype from, qsizetype to, const QString& reason) const
    {
        return {m_sql.mid(from, qMin<qsizetype>(to - from, 80)).simplified(), reason};
    }
    QString statement(const QList<Token>& t);
    QString setStatement(const QList<Token>& t);
    QString assignment(const QList<Token>& a);
    QString valueOf(const Token& t) const;
    static bool safeCharset(const QString& v) { return kSafeCharsets.contains(v); }
    static bool safeMode(const QString& v);

    const QString& m_sql;
    QMap<QString, QString> m_vars;   // user variables set by the dump
    QMap<QString, QString> m_system; // session variables set by the dump
};

// One flag off the list is enough to refuse: "STRICT_ALL_TABLES,ANSI_QUOTES" fails on the second.
// An empty mode passes.
bool Checker::safeMode(const QString& v)
{
    for (const QString& flag : v.split(u',', Qt::SkipEmptyParts)) {
        if (!kSafeModeFlags.contains(flag.trimmed()))
            return false;
    }
    return true;
}

// Resolves a single token to its value in upper case. This lets the usual save and restore work:
// for SET @OLD_SQL_MODE=@@SQL_MODE the session variable is not yet in m_system, so an empty value
// meaning "start value" is stored, and SET SQL_MODE=@OLD_SQL_MODE later gets it back and passes. A
// user variable that was never set gives kUnknown instead.
QString Checker::valueOf(const Token& t) const
{
    if (t.kind == Token::Text || t.kind == Token::Number)
        return t.text.toUpper();
    if (t.kind != Token::Word)
        return kUnknown;
    if (t.text.startsWith(QLatin1String("@@")))
        return m_system.value(t.text.mid(2), QString()); // the session's start value: the client set it
    if (t.text.startsWith(u'@'))
        return m_vars.value(t.text, kUnknown);
    return t.text;
}

// Judges one assignment, already cut at the commas, and returns the reason for refusal or an empty
// text. Accepted values are recorded so that later statements can refer to them.
QString Checker::assignment(const QList<Token>& a)
{
    const auto word = [&a](qsizetype i, const char* w) {
        return i < a.size() && a[i].kind == Token::Word && a[i].text == QLatin1String(w);
    };
    if (word(0, "NAMES") || word(0, "CHARSET") || (word(0, "CHARACTER") && word(1, "SET"))) {
        // The index of the character set: 1 after NAMES or CHARSET, 2 after CHARACTER SET. NAMES
        // utf8 COLLATE x has four tokens, which is v + 3; other lengths count as an expression.
        const qsizetype v = word(0, "CHARACTER") ? 2 : 1;
        const bool collate = word(0, "NAMES") && a.size() == v + 3 && word(v + 1, "COLLATE");
        if (v >= a.size() || (a.size() != v + 1 && !collate))
            return QStringLiteral("Zeichensatz mit einem Ausdruck");
        const QString cs = valueOf(a[v]);
        if (!safeCharset(cs))
            return QStringLiteral("anderer Zeichensatz");
        m_system.insert(QStringLiteral("CHARACTER_SET_CLIENT"), cs);
        return {};
    }
    // GLOBAL is not skipped, so in SET GLOBAL x = 1 it is taken for the name, and the missing "="
    // after it leads to refusal.
    qsizetype i = word(0, "SESSION") || word(0, "LOCAL") ? 1 : 0;
    if (i >= a.size() || a[i].kind != Token::Word)
        return QStringLiteral("unbekannte Zuweisung");
    QString name = a[i].text;
    ++i;
    // ":=" arrives as two punctuation tokens, so the colon is stepped over.
    if (i < a.size() && a[i].text == QLatin1String(":"))
        ++i;
    if (i >= a.size() || a[i].text != QLatin1String("="))
        return QStringLiteral("unbekannte Zuweisung");
    ++i;
    // The sign of a negative number is stepped over, so the value is stored without it.
    if (i < a.size() && a[i].kind == Token::Punct && a[i].text == QLatin1String("-") && i + 1 < a.size()
        && a[i + 1].kind == Token::Number)
        ++i;
    // Exactly one token may remain as the value. Calls and sums have more and are refused.
    if (i + 1 != a.size() || a[i].kind == Token::Punct || a[i].kind == Token::Name)
        return QStringLiteral("Zuweisung mit einem Ausdruck");
    const QString value = valueOf(a[i]);
    if (value == kUnknown)
        return QStringLiteral("Wert einer nicht gesetzten Variablen");
    // "@@X" and "X" share one key in m_system, whereas user variables keep their "@" and may hold
    // any known value; it is checked once it is assigned to a setting.
    if (name.startsWith(QLatin1String("@@")))
        name = name.mid(2);
    else if (name.startsWith(u'@')) {
        m_vars.insert(name, value);
        return {};
    }
    if (!kSettable.contains(name))
        return QStringLiteral("Einstellung \"%1\"").arg(name);
    if (name == QLatin1String("SQL_MODE") && !safeMode(value))
        return QStringLiteral("SQL-Modus \"%1\", der das Lesen der Texte ändert").arg(value);
    if (name.startsWith(QLatin1String("CHARACTER_SET_")) && !value.isEmpty() && !safeCharset(value))
        return QStringLiteral("anderer Zeichensatz");
    // The character set is the part before the first underscore: UTF8MB4_GENERAL_CI gives UTF8MB4.
    // An empty value stands for the session's start value and is let through.
    if (name == QLatin1String("COLLATION_CONNECTION") && !value.isEmpty()
        && !safeCharset(value.section(u'_', 0, 0)))
        return QStringLiteral("anderer Zeichensatz");
    m_system.insert(name, value);
    return {};
}

QString Checker::setStatement(const QList<Token>& t)
{
    QList<Token> a;
    // Runs one step past the last token so that the final assignment, which no comma ends, is
    // judged too. A trailing comma leaves an empty assignment, which is refused.
    for (qsizetype i = 1; i <= t.size(); ++i) {
        if (i == t.size() || (t[i].kind == Token::Punct && t[i].text == QLatin1String(","))) {
            const QString reason = assignment(a);
            if (!reason.isEmpty())
                return reason;
            a.clear();
        } else {
            // Parentheses have to be refused before the split at commas could cut through the
            // arguments of a call.
            if (t[i].kind == Token::Punct && (t[i].text == QLatin1String("(") || t[i].text == QLatin1String(")")))
                return QStringLiteral("Zuweisung mit einem Ausdruck");
            a.append(t[i]);
        }
    }
    return {};
}

// The reason a statement is refused, empty when it has a shape of a table dump.
QString Checker::statement(const QList<Token>& t)
{
    static const QStringList forbidden{QStringLiteral("SELECT"),  QStringLiteral("LOAD_FILE"),
                                       QStringLiteral("OUTFILE"), QStringLiteral("DUMPFILE"),
                                       QStringLiteral("INFILE"),  QStringLiteral("SLEEP"),
                                       QStringLiteral("BENCHMARK")};
    const QString other = QStringLiteral("Anweisung, die eine Tabellensicherung nicht enthält");
    // These tests come before the shapes below and so hold for all statements. Texts and names in
    // backticks are other token kinds and do not count.
    for (const Token& tok : t) {
        if (tok.kind == Token::Word && forbidden.contains(tok.text))
            return other;
        // only a qualified name has a dot outside numbers and texts
        if (tok.kind == Token::Punct && tok.text == QLatin1String("."))
            return QStringLiteral("Name einer anderen Datenbank");
    }
    // Two semicolons in a row, or nothing but comments, leave no tokens and are accepted.
    if (t.isEmpty())
        return {};
    const auto word = [&t](qsizetype i, const char* w) {
        return i < t.size() && t[i].kind == Token::Word && t[i].text == QLatin1String(w);
    };
    const auto isName = [&t](qsizetype i) {
        return i < t.size() && (t[i].kind == Token::Name || t[i].kind == Token::Word);
    };
    const auto hasWord = [&t](const QStringList& words) {
        for (const Token& tok : t)
            if (tok.kind == Token::Word && words.contains(tok.text))
                return true;
        return false;
    };
    if (word(0, "SET"))
        return setStatement(t);
    if (word(0, "UNLOCK") && word(1, "TABLES"))
        return t.size() == 2 ? QString() : other;
    if ((word(0, "LOCK") && word(1, "TABLES")) || (word(0, "DROP") && word(1, "TABLE")))
        return {};
    if ((word(0, "TRUNCATE") && word(1, "TABLE") && isName(2) && t.size() == 3)
        || (word(0, "DELETE") && word(1, "FROM") && isName(2) && t.size() == 3))
        return {};
    // Five tokens exactly, as in ALTER TABLE t DISABLE KEYS; other changes to a table are refused.
    if (word(0, "ALTER") && word(1, "TABLE") && isName(2))
        return t.size() == 5 && (word(3, "DISABLE") || word(3, "ENABLE")) && word(4, "KEYS") ? QString() : other;
    if (word(0, "CREATE") && word(1, "TABLE")) {
        if (hasWord({QStringLiteral("DIRECTORY"), QStringLiteral("CONNECTION")}))
            return QStringLiteral("Tabelle außerhalb der Datenbank");
        // Finds the engine with or without "=". The loop bound keeps i + 2 inside the list, so
        // t[v] can be read without another test. The name may be quoted and thus not yet in upper
        // case.
        for (qsizetype i = 0; i + 2 < t.size(); ++i) {
            if (word(i, "ENGINE")) {
                const qsizetype v = t[i + 1].text == QLatin1String("=") ? i + 2 : i + 1;
                static const QStringList engines{QStringLiteral("INNODB"), QStringLiteral("MYISAM"),
                                                 QStringLiteral("ARIA"), QStringLiteral("MEMORY")};
                if (!engines.contains(t[v].text.toUpper()))
                    return QStringLiteral("Speicher-Engine \"%1\"").arg(t[v].text);
            }
        }
        return {};
    }
    if (word(0, "INSERT") || word(0, "REPLACE")) {
        qsizetype i = 1;
        if (word(i, "IGNORE"))
            ++i;
        if (!word(i, "INTO") || !isName(i + 1))
            return other;
        i += 2;
        while (i < t.size() && !word(i, "VALUES"))
            ++i; // column list
        // Besides texts and numbers, these are the words a row may contain. A function such as NOW
        // is a word off the list and is refused, and so is the ON of an ON DUPLICATE KEY clause.
        // Brackets and commas pass as punctuation.
        static const QStringList values{QStringLiteral("NULL"), QStringLiteral("_BINARY"), QStringLiteral("_UTF8"),
                                        QStringLiteral("_UTF8MB4"), QStringLiteral("_LATIN1"), QStringLiteral("TRUE"),
                                        QStringLiteral("FALSE"), QStringLiteral("DEFAULT")};
        for (++i; i < t.size(); ++i) {
            if ((t[i].kind == Token::Word && !values.contains(t[i].text)) || t[i].kind == Token::Name)
                return QStringLiteral("Ausdruck in den Werten");
        }
        return {};
    }
    return other;
}

// Walks through the text once. start marks the beginning of the current statement for the excerpt,
// and tokens collects it up to the semicolon. The order of the branches matters: comments must be
// recognised before "/", "-" and "#" could be taken for punctuation.
DumpCheck::Result Checker::run()
{
    QList<Token> tokens;
    const QString& sql = m_sql;
    const qsizetype n = sql.size();
    qsizetype start = 0;
    qsizetype i = 0;
    bool conditional = false; // inside /*!...*/, whose content runs
    while (i < n) {
        const char16_t c = sql[i].unicode();
        const char16_t next = i + 1 < n ? sql[i + 1].unicode() : 0;
        if (isBlank(sql[i])) {
            ++i;
        } else if (c < 0x20 || c == 0x7f) {
            return refuse(start, i + 1, QStringLiteral("Steuerzeichen außerhalb eines Textes"));
        } else if (c >= 0x80) {
            return refuse(start, i + 1, QStringLiteral("Nicht-ASCII-Zeichen außerhalb eines Textes"));
        } else if (c == u'#' || (c == u'-' && next == u'-' && (i + 2 >= n || isBlank(sql[i + 2])))) {
            if (conditional)
                return refuse(start, i + 1, QStringLiteral("Kommentar in einem ausführbaren Kommentar"));
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            if (conditional)
                return refuse(start, i + 2, QStringLiteral("verschachtelter Kommentar"));
            const char16_t third = i + 2 < n ? sql[i + 2].unicode() : 0;
            // Tested before the general case, since the line also begins like an executable
            // comment and its backslash would then be refused. It is accepted at the very start of
            // the text and nowhere else.
            if (i == 0 && sql.startsWith(kSandbox)) {
                i = kSandbox.size();
            } else if (third == u'!' || (third == u'M' && i + 3 < n && sql[i + 3] == u'!')) {
                qsizetype d = i + (third == u'M' ? 4 : 3);
                const qsizetype from = d;
                while (d < n && sql[d].isDigit() && sql[d].unicode() < 0x80)
                    ++d;
                // five digits always run on MariaDB; six are compared with the server's version
                if (third == u'M' ? d - from != 6 : (d - from != 0 && d - from != 5))
                    return refuse(start, d, QStringLiteral("unbekannter ausführbarer Kommentar"));
                conditional = true;
                i = d;
            } else {
                const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
                if (end < 0)
                    return refuse(start, n, QStringLiteral("offener Kommentar"));
                i = end + 2;
            }
        } else if (c == u'*' && next == u'/' && conditional) {
            // Just the comment ends here, not the statement: its tokens stay and are judged at the
            // next semicolon.
            conditional = false;
            i += 2;
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            const qsizetype from = i;
            QString text;
            ++i;
            bool closed = false;
            while (i < n) {
                // Backslashes escape in texts but not in backticked names, and the escaped
                // character is stored as it stands. This reading holds because safeMode() refuses
                // NO_BACKSLASH_ESCAPES and ANSI_QUOTES, under which the server would see other
                // text limits.
                if (c != u'`' && sql[i] == u'\\' && i + 1 < n) {
                    text += sql[i + 1];
                    i += 2;
                } else if (sql[i] == c) {
                    // A doubled quote stands for one quote inside the text: 'it''s' gives it's.
                    if (i + 1 < n && sql[i + 1] == c) {
                        text += sql[i];
                        i += 2;
                    } else {
                        ++i;
                        closed = true;
                        break;
                    }
                } else {
                    text += sql[i++];
                }
            }
            if (!closed)
                return refuse(start, n, QStringLiteral("offener Text"));
            // a server that skips the comment ends it at the first "*/"
            if (conditional && sql.mid(from, i - from).contains(QLatin1String("*/")))
                return refuse(start, i, QStringLiteral("Kommentarende in einem Text"));
            tokens.append({c == u'`' ? Token::Name : Token::Text, text});
        } else if (c >= u'0' && c <= u'9') {
            const qsizetype from = i;
            // Letters and dots belong to the number, so 0x1F and 1.5 are one token each and the
            // dot of 1.5 is not mistaken for a qualified name.
            while (i < n && (isWordChar(sql[i].unicode()) || sql[i] == u'.'))
                ++i;
            tokens.append({Token::Number, sql.mid(from, i - from)});
        } else if (isWordStart(c)) {
            const qsizetype from = i;
            while (i < n && isWordChar(sql[i].unicode()))
                ++i;
            tokens.append({Token::Word, sql.mid(from, i - from).toUpper()});
        } else if (c == u';') {
            const QString reason = statement(tokens);
            if (!reason.isEmpty())
                return refuse(start, i, reason);
            tokens.clear();
            ++i;
            start = i;
        } else if (c == u'\\') {
            // Outside texts a backslash introduces a command of the command-line client, such as
            // one that runs a shell command, and not SQL.
            return refuse(start, i + 2, QStringLiteral("Befehl des Kommandozeilenprogramms"));
        } else {
            tokens.append({Token::Punct, QString(sql[i])});
            ++i;
        }
    }
    if (conditional)
        return refuse(start, n, QStringLiteral("offener Kommentar"));
    // The last statement may lack its semicolon and is judged here. After a final semicolon the
    // list is empty and passes.
    const QString reason = statement(tokens);
    if (!reason.isEmpty())
        return refuse(start, n, reason);
    return {};
}

} // namespace

DumpCheck::Result DumpCheck::check(const QString& dump)
{
    return Checker(dump).run();
}

DumpCheck::Result DumpCheck::check(const QByteArray& dump)
{
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call. The conversion takes place when the result is assigned to the QString, so hasError()
    // must be asked afterwards. Without this refusal, replacement characters would be checked in
    // place of the real bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(dump);
    if (decoder.hasError())
        return {QString(), QStringLiteral("kein gültiger UTF-8-Text")};
    return check(text);
}

} // namespace orvik
