/*
 * Reads grades out of a connected grade file and refuses content that does not fit. open() checks
 * the size, stores path and password and connects; read() then looks the table up in
 * sqlite_master, counts its rows up to the cap and converts them into a local vector, so a throw
 * part way hands nothing out. The reader only refers to its GradeFile, which has to outlive it and
 * be connected during the calls.
 */
#include "platform/gradefile/gradefilereader.h"

#include "platform/gradefile/gradefile.h"
#include "platform/gradefile/gradefileerror.h"

#include <QDir>
#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

namespace orvik {

namespace {

// A grade stored as text (as some tools write numbers) is accepted when it is
// a short whole number; anything else is no grade.
std::optional<qint64> textGrade(const GradeStatement& s, int column, bool* ok)
{
    const QString t = s.value(column).toString().trimmed();
    // The limit counts a sign too: "-12345" still passes, "1234567" is turned down before parsing.
    if (t.size() > 6) {
        *ok = false;
        return std::nullopt;
    }
    // For text such as "12.5" or an empty string ok becomes false and the 0 returned here is never
    // used, because read() throws.
    const qint64 v = t.toLongLong(ok);
    return v;
}

} // namespace

GradeFileReader::GradeFileReader(GradeFile& file)
    : m_file(file)
{
}

void GradeFileReader::checkSize(const QString& path)
{
    const QFileInfo info(path);
    // QFileInfo reports size 0 for a missing file, so that case passes here and is left to
    // connect().
    if (info.size() > kMaxFileBytes)
        throw EGradeFileError(QStringLiteral("Die Notendatei %1 ist mit %2 MB zu groß für eine Notendatei "
                                             "(höchstens %3 MB); sie wird nicht eingelesen.")
                                  .arg(QDir::toNativeSeparators(path))
                                  .arg(info.size() / (1024 * 1024))
                                  .arg(kMaxFileBytes / (1024 * 1024)));
}

void GradeFileReader::open(GradeFile& file, const QString& path, const QString& password)
{
    checkSize(path);
    file.setDatabase(path);
    file.setKey(password);
    file.connect();
}

void GradeFileReader::checkTable(const QString& table)
{
    auto s = m_file.prepare(QStringLiteral("SELECT type, sql FROM main.sqlite_master WHERE name = ? COLLATE NOCASE"));
    s->bind({table});
    const bool found = s->next();
    // A virtual table also has the type "table" in sqlite_master, but its sql starts with CREATE
    // VIRTUAL TABLE, so only the second test turns it away.
    const bool real = found && s->value(0).toString() == QLatin1String("table")
                      && s->value(1).toString().trimmed().startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive);
    if (!real)
        throw EGradeFileError(QStringLiteral("Die Notendatei %1 ist keine gültige Notendatei: %2 ist keine Tabelle.")
                                  .arg(QDir::toNativeSeparators(m_file.database()), table));
}

std::vector<GradeFileRow> GradeFileReader::read(const QString& table, int gradeCount)
{
    checkTable(table);
    const QString shown = QDir::toNativeSeparators(m_file.database());
    {
        // counting stops after the cap, so a huge table costs no more than a legal one
        auto count = m_file.prepare(
            QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM main.\"%1\" LIMIT %2)").arg(table).arg(kMaxRows + 1));
        count->next();
        // The inner LIMIT makes 50001 the highest count possible: 50000 passes, and 50001 stands
        // for every larger table.
        if (count->value(0).toLongLong() > kMaxRows)
            throw EGradeFileError(QStringLiteral("Die Notendatei %1 ist keine gültige Notendatei: die Tabelle %2 hat "
                                                 "mehr als %3 Zeilen.")
                                      .arg(shown, table)
                                      .arg(kMaxRows));
    }
    // ID is column 0 and Leistung<g> column g; a gradeCount of 2 gives "ID, Leistung1, Leistung2".
    QStringList cols{QStringLiteral("ID")};
    for (int g = 1; g <= gradeCount; ++g)
        cols << QStringLiteral("Leistung%1").arg(g);
    auto s = m_file.prepare(QStringLiteral("SELECT %1 FROM main.\"%2\" LIMIT %3")
                                .arg(cols.join(QStringLiteral(", ")), table)
                                .arg(kMaxRows));
    std::vector<GradeFileRow> rows;
    while (s->next()) {
        GradeFileRow row;
        const QVariant id = s->value(0);
        // value() yields LongLong only for a stored integer, so a NULL or text ID is refused even
        // if the text looks like a number.
        if (id.typeId() != QMetaType::LongLong)
            throw EGradeFileError(QStringLiteral("Die Notendatei %1 ist keine gültige Notendatei: die Tabelle %2 "
                                                 "enthält eine Zeile ohne ganzzahlige ID.")
                                      .arg(shown, table));
        row.id = id.toLongLong();
        // gradeCount must not exceed 4, as g indexes the four elements of grades.
        for (int g = 0; g < gradeCount; ++g) {
            const QVariant v = s->value(1 + g);
            // Skipping leaves the optional empty, which keeps "no grade" apart from a grade of 0.
            if (v.isNull())
                continue;
            bool ok = true;
            if (v.typeId() == QMetaType::LongLong)
                row.grades[size_t(g)] = v.toLongLong();
            else if (v.typeId() == QMetaType::QString)
                row.grades[size_t(g)] = textGrade(*s, 1 + g, &ok);
            else
                ok = false;
            if (!ok)
                throw EGradeFileError(QStringLiteral("Die Notendatei %1 ist keine gültige Notendatei: die Tabelle %2 "
                                                     "enthält in Zeile %3 eine Note, die keine Zahl ist.")
                                          .arg(shown, table)
                                          .arg(row.id));
        }
        rows.push_back(row);
    }
    return rows;
}

qint64 GradeFileReader::exportNumber()
{
    // SQLite starts user_version at 0, which is why 0 can mean that no number was stamped.
    auto s = m_file.prepare(QStringLiteral("PRAGMA user_version"));
    return s->next() ? s->value(0).toLongLong() : 0;
}

} // namespace orvik
