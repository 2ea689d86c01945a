/*
 * Scans SQL text position by position. The scanners share opaqueLength(), which measures a quoted
 * string or comment so that it can be copied or skipped whole; names and statement ends are looked
 * for only outside such parts. expand() turns parameters into '?' and lists their names in the
 * same order, so that values can be bound by position, and it passes macro values through
 * quoteIdentifier(), which throws for an invalid one. splitStatements() and isSingleStatement()
 * also ask isComment() to tell remarks from code. Apart from two compiled patterns nothing
 * outlives a call.
 */
#include "platform/dataset/sqltext.h"

#include "platform/dataset/datasetexception.h"

#include <QRegularExpression>

namespace orvik {

namespace {

// Letters are Unicode letters here, so ':Kürzel' is read as one name, while isValidIdentifier()
// accepts ASCII only. A digit or '$' may continue a name but not start it.
bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Length of a quoted string, comment or identifier starting at i, or 0.
qsizetype opaqueLength(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == u'\'' || c == u'"' || c == u'`') {
        qsizetype j = i + 1;
        while (j < n) {
            // A backslash escapes the next character in '...' and "..." but is plain text between
            // back-quotes. After a trailing backslash j may pass n; the loop then ends and n - i
            // is still right.
            if (c != u'`' && s[j] == u'\\') {
                j += 2;
                continue;
            }
            if (s[j] == c) {
                // A doubled quote stands for one quote inside the string: 'it''s' is a single
                // token of length 7.
                if (j + 1 < n && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1 - i;
            }
            ++j;
        }
        // Unterminated: the rest of the text counts as quoted, so no caller looks for code in it.
        return n - i;
    }
    // MySQL takes '--' as a comment only before a blank or the end, so 'a--1' stays arithmetic.
    // The closing newline is not part of the length and is left to the caller.
    if (c == u'#' || (c == u'-' && i + 1 < n && s[i + 1] == u'-' && (i + 2 >= n || s[i + 2].isSpace()))) {
        const qsizetype e = s.indexOf(u'\n', i);
        return (e < 0 ? n : e) - i;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
        return (e < 0 ? n : e + 2) - i;
    }
    return 0;
}

bool isComment(const QString& s, qsizetype i)
{
    const QChar c = s[i];
    return c == u'#' || c == u'-' || (c == u'/' && !s.mid(i, 3).startsWith(QLatin1String("/*!")));
}

} // namespace

bool SqlText::isValidIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_$]{1,64}$"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // '2024' fails on the second pattern, '2024a' passes both.
    return re.match(name).hasMatch() && !digits.match(name).hasMatch();
}

QString SqlText::quoteIdentifier(const QString& name)
{
    // An empty name and 'a.' yield an empty part, which isValidIdentifier() refuses, so both
    // throw.
    const QStringList parts = name.split(u'.');
    if (parts.size() > 2)
        throw DatasetError(QStringLiteral("Ungültiger Bezeichner: %1").arg(name));
    QStringList out;
    for (const QString& p : parts) {
        if (!isValidIdentifier(p))
            throw DatasetError(QStringLiteral("Ungültiger Bezeichner: %1").arg(name));
        out << u'`' + p + u'`';
    }
    return out.join(u'.');
}

SqlText::Expanded SqlText::expand(const QString& text, const QHash<QString, QString>& macros)
{
    Expanded out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        // Must come before the tests for ':' and '&', or those characters would be replaced inside
        // strings and comments too.
        if (const qsizetype len = opaqueLength(text, i)) {
            out.sql += text.mid(i, len);
            i += len;
            continue;
        }
        if (c == u':' && i + 1 < n) {
            // Both characters are taken at once. Otherwise the second ':' of '::name' would start
            // a parameter on the next pass.
            if (text[i + 1] == u':' || text[i + 1] == u'=') {
                out.sql += text.mid(i, 2);
                i += 2;
                continue;
            }
            // In 'a:b' the ':' directly follows a name and is copied as it stands.
            const bool afterIdent = i > 0 && identChar(text[i - 1]);
            if (identStart(text[i + 1]) && !afterIdent) {
                qsizetype j = i + 1;
                while (j < n && identChar(text[j]))
                    ++j;
                // A repeated name is listed again, as each '?' needs its own value: ':a + :b + :a'
                // gives '? + ? + ?' and the names a, b, a.
                out.params << text.mid(i + 1, j - i - 1);
                out.sql += u'?';
                i = j;
                continue;
            }
        }
        if (c == u'&' && i + 1 < n && identStart(text[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && identChar(text[j]))
                ++j;
            const QString name = text.mid(i + 1, j - i - 1);
            const auto it = macros.constFind(name.toLower());
            if (it != macros.cend()) {
                // With db empty, '&db.t' becomes 't'. With db = x it becomes '`x`.t', the dot
                // being copied by a later pass.
                if (it->isEmpty()) {
                    if (j < n && text[j] == u'.')
                        ++j;
                } else {
                    out.sql += quoteIdentifier(*it);
                }
                i = j;
                continue;
            }
        }
        out.sql += c;
        ++i;
    }
    return out;
}

QStringList SqlText::paramNames(const QString& text)
{
    QStringList names;
    // Names differing only in case count as one, in the first spelling: ':Id, :ID' gives Id.
    for (const QString& p : expand(text).params)
        if (!names.contains(p, Qt::CaseInsensitive))
            names << p;
    return names;
}

QString SqlText::substituteMacros(const QString& text, const QHash<QString, QString>& values)
{
    QString out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (const qsizetype len = opaqueLength(text, i)) {
            out += text.mid(i, len);
            i += len;
            continue;
        }
        if (text[i] == u'&' && i + 1 < n && identStart(text[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && identChar(text[j]))
                ++j;
            const auto it = values.constFind(text.mid(i + 1, j - i - 1).toLower());
            if (it != values.cend()) {
                // The value is not scanned again, so a '&name' within it stays. Unlike in
                // expand(), an empty value leaves a following '.' in place.
                out += *it;
                i = j;
                continue;
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

bool SqlText::isSingleStatement(const QString& text, QString* statement)
{
    const qsizetype n = text.size();
    qsizetype end = -1; // the first ';' outside quotes and comments
    for (qsizetype i = 0; i < n;) {
        const bool executable = text.mid(i, 3) == QLatin1String("/*!") || text.mid(i, 4) == QLatin1String("/*M!");
        if (executable) {
            if (end >= 0)
                return false;
            // Skips only the opening, so that the content is scanned as code and a ';' within it
            // counts.
            i += 3;
            continue;
        }
        if (const qsizetype len = opaqueLength(text, i)) {
            if (end >= 0 && !isComment(text, i))
                return false;
            i += len;
            continue;
        }
        const QChar c = text[i];
        // Further ';' are allowed: 'SELECT 1;;' is still a single statement and end stays at the
        // first one.
        if (c == u';') {
            if (end < 0)
                end = i;
        } else if (end >= 0 && !c.isSpace()) {
            return false;
        }
        ++i;
    }
    if (statement)
        *statement = end < 0 ? text : text.left(end);
    return true;
}

QStringList SqlText::macroNames(const QString& text)
{
    QStringList names;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (const qsizetype len = opaqueLength(text, i)) {
            i += len;
            continue;
        }
        // Without a map there is no telling a macro from an operator: 'a &b' reports b, 'a & b'
        // reports nothing.
        if (text[i] == u'&' && i + 1 < n && identStart(text[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && identChar(text[j]))
                ++j;
            const QString name = text.mid(i + 1, j - i - 1);
            if (!names.contains(name, Qt::CaseInsensitive))
                names << name;
            i = j;
            continue;
        }
        ++i;
    }
    return names;
}

QList<SqlText::Statement> SqlText::splitStatements(const QString& script)
{
    QList<Statement> out;
    QString delimiter = QStringLiteral(";");
    QString current;
    bool hasCode = false;
    int line = 1;
    int startLine = 1;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto flush = [&] {
        if (hasCode)
            out.append({current.trimmed(), startLine});
        current.clear();
        hasCode = false;
    };
    auto atLineStart = [&](qsizetype p) {
        qsizetype k = p;
        while (k > 0 && (script[k - 1] == u' ' || script[k - 1] == u'\t'))
            --k;
        return k == 0 || script[k - 1] == u'\n';
    };
    while (i < n) {
        const QChar c = script[i];
        // Moves along with the scan until the first code character, whose line is then kept.
        if (!hasCode && !c.isSpace() && !opaqueLength(script, i))
            startLine = line;
        // Recognised only between statements, so a column of that name at the start of a continued
        // line is left alone. The scan resumes at the newline, which the main loop then counts.
        if ((c == u'D' || c == u'd') && atLineStart(i) && !hasCode
            && script.mid(i, 10).compare(QLatin1String("DELIMITER "), Qt::CaseInsensitive) == 0) {
            qsizetype e = script.indexOf(u'\n', i);
            if (e < 0)
                e = n;
            const QString d = script.mid(i + 10, e - i - 10).trimmed();
            if (!d.isEmpty())
                delimiter = d;
            current.clear();
            i = e;
            continue;
        }
        if (const qsizetype len = opaqueLength(script, i)) {
            const QString part = script.mid(i, len);
            if (!isComment(script, i)) {
                if (!hasCode)
                    startLine = line;
                hasCode = true;
            }
            if (hasCode) // comments before a statement are not part of it
                current += part;
            // Line breaks in dropped comments and long strings count too, or later statements
            // would report too low a line.
            line += int(part.count(u'\n'));
            i += len;
            continue;
        }
        // Tested after the quoted parts, so a ';' in a string does not split. After 'DELIMITER //'
        // a ';' is ordinary text and a routine's body stays in one piece.
        if (script.mid(i, delimiter.size()) == delimiter) {
            flush();
            i += delimiter.size();
            continue;
        }
        if (c == u'\n')
            ++line;
        if (!c.isSpace())
            hasCode = true;
        current += c;
        ++i;
    }
    // The last statement may come without a delimiter.
    flush();
    return out;
}

} // namespace orvik
