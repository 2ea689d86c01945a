#include "platform/db/sqlscript.h"

#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>

namespace orvik {

namespace {

const QString kResourceDir = QStringLiteral(":/sql");

bool startsWithAt(const QString& text, qsizetype pos, const QString& what, Qt::CaseSensitivity cs)
{
    return QStringView(text).mid(pos, what.size()).compare(what, cs) == 0 && pos + what.size() <= text.size();
}

// Index of the first character of the line that contains pos.
bool atLineStart(const QString& text, qsizetype pos)
{
    for (qsizetype i = pos - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n'))
            return true;
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r'))
            return false;
    }
    return true;
}

QString findResourcePath(const QString& name)
{
    QString wanted = name.toLower();
    if (!wanted.endsWith(QLatin1String(".sql")))
        wanted += QLatin1String(".sql");
    const QStringList entries = QDir(kResourceDir).entryList(QDir::Files);
    for (const QString& e : entries) {
        if (e.toLower() == wanted)
            return kResourceDir + QLatin1Char('/') + e;
    }
    return {};
}

} // namespace

QStringList SqlScript::split(const QString& text)
{
    QStringList out;
    QString delimiter = QStringLiteral(";");
    QString current;
    const qsizetype n = text.size();
    qsizetype i = 0;

    auto finish = [&]() {
        const QString s = current.trimmed();
        if (!s.isEmpty())
            out.append(s);
        current.clear();
    };

    while (i < n) {
        const QChar c = text.at(i);

        if ((c == QLatin1Char('D') || c == QLatin1Char('d')) && atLineStart(text, i)
            && startsWithAt(text, i, QStringLiteral("DELIMITER"), Qt::CaseInsensitive)
            && i + 9 < n && (text.at(i + 9) == QLatin1Char(' ') || text.at(i + 9) == QLatin1Char('\t'))
            && current.trimmed().isEmpty()) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            if (end < 0)
                end = n;
            const QString d = text.mid(i + 9, end - i - 9).trimmed();
            if (!d.isEmpty())
                delimiter = d;
            i = end;
            continue;
        }

        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const bool backslash = c != QLatin1Char('`');
            current.append(c);
            ++i;
            while (i < n) {
                const QChar d = text.at(i);
                current.append(d);
                ++i;
                if (backslash && d == QLatin1Char('\\') && i < n) {
                    current.append(text.at(i));
                    ++i;
                } else if (d == c) {
                    if (i < n && text.at(i) == c) { // doubled quote
                        current.append(c);
                        ++i;
                    } else {
                        break;
                    }
                }
            }
            continue;
        }

        if (c == QLatin1Char('#')
            || (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-')
                && (i + 2 >= n || text.at(i + 2).isSpace()))) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
            continue;
        }

        if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            const bool executable = i + 2 < n
                && (text.at(i + 2) == QLatin1Char('!') || text.at(i + 2) == QLatin1Char('M'));
            qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            if (executable)
                current.append(QStringView(text).mid(i, end - i));
            else
                current.append(QLatin1Char(' '));
            i = end;
            continue;
        }

        if (startsWithAt(text, i, delimiter, Qt::CaseSensitive)) {
            finish();
            i += delimiter.size();
            continue;
        }

        current.append(c);
        ++i;
    }
    finish();
    return out;
}

void SqlScript::run(QSqlDatabase db, const QString& text, const QString& scriptName)
{
    const QStringList statements = split(text);
    QSqlQuery q(db);
    QVariant fkChecks;
    if (q.exec(QStringLiteral("SELECT @@SESSION.foreign_key_checks")) && q.next())
        fkChecks = q.value(0);
    auto restore = [&]() {
        if (fkChecks.isValid()) {
            QSqlQuery r(db);
            r.exec(QStringLiteral("SET SESSION foreign_key_checks = %1").arg(fkChecks.toInt() ? 1 : 0));
        }
    };
    for (qsizetype k = 0; k < statements.size(); ++k) {
        if (!q.exec(statements.at(k))) {
            const QSqlError err = q.lastError();
            restore();
            const QString where = scriptName.isEmpty()
                ? QStringLiteral("Anweisung %1").arg(k + 1)
                : QStringLiteral("Anweisung %1 von \"%2\"").arg(k + 1).arg(scriptName);
            throw EDBError(QStringLiteral("%1 fehlgeschlagen: %2\n%3")
                               .arg(where, err.databaseText().isEmpty() ? err.text() : err.databaseText(),
                                    statements.at(k).left(200)),
                           err.nativeErrorCode());
        }
    }
    restore();
}

bool SqlScript::hasResource(const QString& name)
{
    return !findResourcePath(name).isEmpty();
}

QString SqlScript::loadResource(const QString& name)
{
    const QString path = findResourcePath(name);
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw EDBError(QStringLiteral("Das SQL-Skript \"%1\" ist im Programm nicht vorhanden.").arg(name));
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw EDBError(QStringLiteral("Das SQL-Skript \"%1\" ist kein gültiger UTF-8-Text.").arg(name));
    return text;
}

} // namespace orvik
