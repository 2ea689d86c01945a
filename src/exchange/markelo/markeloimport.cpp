/*
 * Reads the edited grade files of a year group back into its database. For each teacher the run
 * looks for an edited file, opens it with the stored password and lets importFile compare it with
 * the current rows. Grades are written only if they are in range, differ, and belong to a row not
 * changed since the export; range errors and conflicts are collected for the user instead. A file
 * that fails is listed and the next teacher follows, while a file read successfully is renamed.
 */
#include "exchange/markelo/markeloimport.h"

#include "data/markelopasswoerter.h"
#include "exchange/markelo/markelocontext.h"
#include "exchange/markelo/markeloexportstamps.h"
#include "exchange/markelo/markeloselection.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/transaction.h"
#include "platform/gradefile/gradefile.h"
#include "platform/gradefile/gradefileerror.h"
#include "platform/gradefile/gradefilereader.h"
#include "platform/gradefile/gradefilename.h"
#include "platform/util/exception.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTimeZone>

#include <algorithm>

namespace orvik {

namespace {

// One of the three grade tables as the import sees it.
struct GradeTable {
    const char* table;
    QString selection;    // the teacher's rows in the year group
    int gradeCount;       // Leistung1 .. Leistung<n>
    int firstGrade;       // column of Leistung1 in the selection
    int lastmodified;     // column of lastmodified in the selection
    int fachColumn;
    // Both ends belong to the range; an empty grade is accepted regardless of it.
    int min;
    int max;
};

QString gradesText(const QVariantList& g)
{
    // The grades 12 and NULL give "12 / leer".
    QStringList parts;
    for (const QVariant& v : g)
        parts << (v.isNull() ? QStringLiteral("leer") : v.toString());
    return parts.join(QStringLiteral(" / "));
}

bool sameGrades(const QVariantList& a, const QVariantList& b)
{
    // NULL and 0 must count as different, since 0 is a valid grade in two of the tables. The
    // second list needs at least as many entries as the first.
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].isNull() != b[i].isNull())
            return false;
        if (!a[i].isNull() && a[i].toInt() != b[i].toInt())
            return false;
    }
    return true;
}

} // namespace

TMarkeloImport::TMarkeloImport(MarkeloContext& ctx)
    : m_ctx(ctx)
{
}

QString TMarkeloImport::importFolder(const QString& chosen, const QString& jahrgangDBName)
{
    QString folder = chosen;
    // The result always ends in a slash, which run relies on when it appends file names. For the
    // year group jg25, "D:/Noten" becomes "D:/Noten/jg25/", while "D:/jg25" already contains the
    // name and only gains the slash.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!folder.contains(jahrgangDBName))
        folder += jahrgangDBName + QLatin1Char('/');
    return folder;
}

TMarkeloImport::Result TMarkeloImport::run(const QString& chosen)
{
    Result result;
    m_statements = 0;
    m_ctx.setJahrgInfoString(QStringLiteral("MarkeloImportPath"), chosen);
    m_ctx.progress(0);
    const QString folder = importFolder(chosen, m_ctx.jahrgangDBName());
    if (!QFileInfo(folder).isDir()) {
        result.folderMissing = true;
        result.message = QStringLiteral("Der Ordner ") + QDir::toNativeSeparators(folder)
                         + QStringLiteral(" existiert nicht. Der Import wird abgebrochen.");
        m_ctx.progress(100);
        return result;
    }
    QSqlDatabase db = m_ctx.connectionJahrgangDB();
    const std::vector<QVariantList> lehrer = selection(db, MarkeloSelection::lehrerSql());
    const double step = lehrer.empty() ? 0 : 100.0 / double(lehrer.size());
    int n = 0;
    for (const QVariantList& l : lehrer) {
        m_ctx.progress(int(step * ++n));
        const QString kuerzel = l[0].toString();
        const QString source = FindGradeFile(folder, GradeFileName(kuerzel, GradeFileState::Edited));
        // No edited file is not an error: the teacher has not returned one, and nothing is
        // reported.
        if (source.isEmpty())
            continue;
        const QString target = folder + GradeFileName(kuerzel, GradeFileState::ReadBack);
        // Each file has its own try block, so a wrong password or a damaged file costs only that
        // teacher's grades. Exceptions of other types than Exception still end the run.
        try {
            GradeFile file;
            GradeFileReader::open(file, source, GradeFilePassword(TMarkeloPasswoerter::open(l[1].toString(), kuerzel)));
            result.rowsUpdated += importFile(file, kuerzel, result);
            // Closed before the rename below, which Windows refuses for an open file.
            file.disconnect();
        } catch (const Exception& e) {
            result.failedFiles << QDir::toNativeSeparators(source) + QStringLiteral(": ") + e.message();
            continue;
        }
        // Reached only after importFile has committed. A failed file keeps its name, so the next
        // import finds it again.
        ++result.filesRead;
        m_ctx.refreshGradeTables();
        m_ctx.logActivity(logDatenbase, logAktImport, source, QStringLiteral("Notenimport"));
        QFile::rename(source, target); // a target of that name keeps the file as it is
    }
    m_ctx.progress(100);
    // Counts files, not changes: a file whose grades all equal the stored ones also leads to the
    // success message.
    if (result.failedFiles.isEmpty() && result.filesRead > 0)
        result.message = QStringLiteral("Alle Daten erfolgreich importiert.");
    else if (result.failedFiles.isEmpty())
        result.message = QStringLiteral("Es wurde keine bearbeitete Notendatei gefunden. Es wurden keine Daten importiert.");
    else
        result.message = QStringLiteral("Es wurden %1 Notendateien eingelesen. Folgende Notendateien konnten nicht "
                                        "eingelesen werden:\n%2")
                             .arg(result.filesRead)
                             .arg(result.failedFiles.join(QLatin1Char('\n')));
    return result;
}

int TMarkeloImport::importFile(GradeFile& file, const QString& lehrer, Result& result)
{
    // The column numbers must follow the order of the selections, which is also the column order
    // of the export's INSERT statements. In sld, for example, Leistung1 to Leistung4 are columns 8
    // to 11. Grades run from 0 to 15, in leistvorkurse from 1 to 6.
    const GradeTable tables[] = {
        {"sld", MarkeloSelection::sldSql(), 4, 8, 16, 3, 0, 15},
        {"leistg11", MarkeloSelection::leistg11Sql(), 2, 6, 8, 2, 0, 15},
        {"leistvorkurse", MarkeloSelection::leistVorkurseSql(), 2, 6, 11, 2, 1, 6},
    };
    GradeFileReader reader(file);
    // the time of the export as the year group keeps it: a time in the file is not trusted
    const std::optional<qint64> exported = TMarkeloExportStamps::find(
        m_ctx.getJahrgInfoString(TMarkeloExportStamps::key(lehrer)), reader.exportNumber());
    // Without the export time there is no way to tell which rows were changed in the meantime, so
    // the whole file is turned down before any row is compared.
    if (!exported)
        throw EGradeFileError(QStringLiteral("Die Notendatei stammt aus keinem Export, den dieser Jahrgang vermerkt "
                                             "hat, und wird nicht eingelesen. Bitte exportieren Sie die Notendatei "
                                             "der Lehrkraft %1 erneut.")
                                  .arg(lehrer));
    // every table read and checked before the year group is touched
    std::vector<std::vector<GradeFileRow>> fileRows;
    for (const GradeTable& t : tables)
        fileRows.push_back(reader.read(QString::fromLatin1(t.table), t.gradeCount));

    QSqlDatabase db = m_ctx.connectionJahrgangDB();
    // Collected locally and handed to the result only after the commit, so a file that fails
    // midway adds no entries.
    std::vector<Fehler> fehler;
    int updated = 0;
    // One transaction spans all three tables, so the updates of a file are committed together.
    Transaction tx(db);
    for (size_t ti = 0; ti < std::size(tables); ++ti) {
        const GradeTable& t = tables[ti];
        struct Current {
            QString schueler, fach;
            QVariantList grades;
            qint64 lastmodified;
        };
        QHash<qint64, Current> current;
        // Keyed by the row ID in column 1. Only this teacher's rows are included, so a file cannot
        // change the grades of another teacher.
        for (const QVariantList& r : selection(db, t.selection, lehrer))
            current.insert(r[1].toLongLong(), {r[0].toString(), r[t.fachColumn].toString(),
                                               r.mid(t.firstGrade, t.gradeCount), r[t.lastmodified].toLongLong()});
        // For leistg11 this gives "Leistung1 = ?, Leistung2 = ?".
        QStringList sets;
        for (int g = 1; g <= t.gradeCount; ++g)
            sets << QStringLiteral("Leistung%1 = ?").arg(g);
        // The time condition repeats the check made below in the program. It protects a row that
        // is changed between the selection and this statement, which the earlier check cannot see.
        const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE ID = ? AND UNIX_TIMESTAMP(lastmodified) <= ?")
                                   .arg(QString::fromLatin1(t.table), sets.join(QStringLiteral(", ")));
        for (const GradeFileRow& row : fileRows[ti]) {
            auto it = current.constFind(row.id);
            if (it == current.constEnd())
                continue; // not the teacher's row (any more)
            QVariantList grades;
            bool inRange = true;
            for (int g = 0; g < t.gradeCount; ++g) {
                const std::optional<qint64>& v = row.grades[size_t(g)];
                // The range is tested on the unclamped value. The clamp only keeps the number
                // short for the message and within int: 120 in sld is refused and shown as 99.
                inRange = inRange && (!v || (*v >= t.min && *v <= t.max));
                grades << (v ? QVariant(int(std::clamp<qint64>(*v, -99, 99))) : QVariant());
            }
            if (!inRange) {
                fehler.push_back({it->schueler, it->fach, gradesText(it->grades), gradesText(grades),
                                  QStringLiteral("Note außerhalb von %1 bis %2").arg(t.min).arg(t.max)});
                continue;
            }
            // Comes before the conflict check, so a row changed in Orvik to the very grades in the
            // file is not reported.
            if (sameGrades(grades, it->grades))
                continue;
            // A row stamped exactly at the export time still counts as exported: with an export at
            // 1000, a stamp of 1000 passes and 1001 is a conflict.
            if (it->lastmodified > *exported) {
                fehler.push_back({it->schueler, it->fach, gradesText(it->grades), gradesText(grades),
                                  QStringLiteral("in Orvik nach dem Export geändert")});
                continue;
            }
            // The order follows the placeholders: grades, ID, export time.
            QVariantList binds = grades;
            binds << row.id << *exported;
            ++m_statements;
            execBound(db, update, binds);
            ++updated;
        }
    }
    tx.commit();
    result.fehler.insert(result.fehler.end(), fehler.begin(), fehler.end());
    return updated;
}

std::vector<QVariantList> TMarkeloImport::selection(const QSqlDatabase& db, const QString& sql, const QString& lehrer)
{
    // Counted here, so that every selection enters the statement count without the callers doing
    // it.
    ++m_statements;
    return MarkeloSelection::rows(db, sql, lehrer);
}

} // namespace orvik
