/*
 * Reads SQL scripts embedded as Qt resources and runs script text on a given connection.
 * loadResource and hasResource share one lookup that ignores letter case; run cuts the text with
 * split, executes the pieces in order and turns the first failure into an EDBError. Nothing is
 * kept between calls.
 */
#include "platform/db/sqlscript.h"

#include "platform/dataset/sqltext.h"

#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>

namespace orvik {

namespace {

const QString kResourceDir = QStringLiteral(":/sql");

QString findResourcePath(const QString& name)
{
    QString wanted = name.toLower();
    // "Schema" and "SCHEMA.SQL" both become "schema.sql".
    if (!wanted.endsWith(QLatin1String(".sql")))
        wanted += QLatin1String(".sql");
    const QStringList entries = QDir(kResourceDir).entryList(QDir::Files);
    for (const QString& e : entries) {
        // Resource paths are case-sensitive, so the path is built from the listed spelling, not
        // from the wanted one.
        if (e.toLower() == wanted)
            return kResourceDir + QLatin1Char('/') + e;
    }
    return {};
}

} // namespace

QStringList SqlScript::split(const QString& text)
{
    QStringList out;
    for (const SqlText::Statement& st : SqlText::splitStatements(text))
        out.append(st.text);
    return out;
}

void SqlScript::run(QSqlDatabase db, const QString& text, const QString& scriptName)
{
    const QStringList statements = split(text);
    QSqlQuery q(db);
    // Stays invalid when the variable can't be read; restore then changes nothing.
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
            // The three texts go into one arg call, so a %1 inside the SQL or the server's message
            // is not taken for a placeholder.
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
    // Stateless makes a character cut off at the end of the data count as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString does the decoding, so hasError tells something only after it.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw EDBError(QStringLiteral("Das SQL-Skript \"%1\" ist kein gültiger UTF-8-Text.").arg(name));
    return text;
}

} // namespace orvik
