/*
 * Exports the grades of each teacher into a password-protected SQLite file. The run reads teachers
 * and students once, then settles name, password and overwriting for each teacher before writeFile
 * selects that teacher's rows and fills the file. Every file gets a random number, which is stored
 * in the year group together with the export time; the import later uses this pair to recognise
 * the file and to detect rows changed since. The stamp is stored only after the finished file has
 * its final name.
 */
#include "exchange/markelo/markeloexport.h"

#include "data/markelopasswoerter.h"
#include "exchange/markelo/markelocontext.h"
#include "exchange/markelo/markeloexportstamps.h"
#include "exchange/markelo/markeloselection.h"
#include "platform/dataset/boundquery.h"
#include "platform/gradefile/gradefile.h"
#include "platform/gradefile/gradefileerror.h"
#include "platform/gradefile/gradefilename.h"
#include "platform/gradefile/randomstring.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace orvik {

namespace {

// lastmodified arrives as seconds since the epoch; the file stores local
// time text, the time base of its column defaults
QVariant localText(const QVariant& epoch)
{
    // NULL stays NULL. As an example, 3600 in a UTC+1 zone becomes the text for 02:00 on 1 January
    // 1970.
    if (epoch.isNull())
        return {};
    return GradeFileDateTimeText(QDateTime::fromSecsSinceEpoch(epoch.toLongLong(), Qt::LocalTime));
}

// lastmodifiedColumn < 0: the column is left to its default; keep < 0: the
// selection's columns from keep on are not written
void insertRows(GradeFile& file, const QString& sql, std::vector<QVariantList> rows, int lastmodifiedColumn,
                int keep = -1)
{
    // One prepared statement serves all rows. Each row must end up with as many values as the
    // statement has placeholders. The cut by keep comes first, so lastmodifiedColumn has to lie
    // below keep when both are given.
    auto stmt = file.prepare(sql);
    for (QVariantList& row : rows) {
        if (keep >= 0)
            row = row.mid(0, keep);
        if (lastmodifiedColumn >= 0)
            row[lastmodifiedColumn] = localText(row[lastmodifiedColumn]);
        stmt->run(row);
    }
}

} // namespace

const QString& TMarkeloExport::passwordAlphabet()
{
    static const QString a = QStringLiteral("QWERTZUPLKJHGFDSAYXCVBNM123456789");
    return a;
}

TMarkeloExport::TMarkeloExport(MarkeloContext& ctx)
    : m_ctx(ctx)
{
}

TMarkeloExport::Result TMarkeloExport::run(const QString& folder)
{
    Result result;
    m_statements = 0;
    m_ctx.setJahrgInfoString(QStringLiteral("MarkeloExportPath"), folder);
    m_ctx.progress(0);
    const QString telvar = m_ctx.telvarProgramFile();
    if (!telvar.isEmpty() && QFileInfo(telvar).isFile()) {
        const QString target = QDir(folder).filePath(QFileInfo(telvar).fileName());
        // If the chosen folder is the program's own folder, source and target are the same file,
        // and the removal below would delete the program itself. A target that does not exist yet
        // has an empty canonical path, so it differs and is copied.
        if (QFileInfo(target).canonicalFilePath() != QFileInfo(telvar).canonicalFilePath()) {
            // QFile::copy does not overwrite, so an older copy has to go first.
            QFile::remove(target);
            QFile::copy(telvar, target); // a failed copy is not reported
        }
    }
    QSqlDatabase db = m_ctx.connectionJahrgangDB();
    const std::vector<QVariantList> lehrer = selection(db, MarkeloSelection::lehrerSql());
    // Read once and kept in the member, because every teacher's file receives the same full list
    // of students.
    m_schueler = selection(db, MarkeloSelection::schuelerSql());
    const QString jgFolder = QDir(folder).filePath(m_ctx.jahrgangDBName());
    bool yesToAll = false;
    const double step = lehrer.empty() ? 0 : 100.0 / double(lehrer.size());
    int n = 0;
    for (const QVariantList& l : lehrer) {
        // Progress moves before the teacher's work: with four teachers it shows 25, 50, 75 and
        // 100.
        m_ctx.progress(int(step * ++n));
        const QString kuerzel = l[0].toString();
        QString password = TMarkeloPasswoerter::open(l[1].toString(), kuerzel);
        // Checked before a password is generated or a path is built, so a refused teacher changes
        // nothing in the year group.
        if (!IsGradeFileAbbreviation(kuerzel)) {
            result.refused << kuerzel; // a separator would lead the file out of its folder
            continue;
        }
        // The result is ignored because mkdir also returns false when the folder already exists,
        // which is the normal case from the second teacher on.
        QDir().mkdir(jgFolder);
        const QString path = QDir(jgFolder).filePath(GradeFileName(kuerzel, GradeFileState::New));
        // Runs ahead of the overwrite question, so the teacher has a stored password even if the
        // file is then skipped. Storing it before writing also means the import can look up the
        // password of every file written with it.
        if (password.isEmpty()) {
            password = RandomString(kPasswordLength, passwordAlphabet());
            ++m_statements;
            execBound(db, QStringLiteral("UPDATE lehrer SET markelo_passwort = ? WHERE Kuerzel = ?"),
                      {TMarkeloPasswoerter::seal(password), kuerzel});
        }
        if (QFileInfo::exists(path)) {
            // Once the answer was yes to all, the question is not asked again during this run.
            // Cancelling keeps the files written so far.
            if (!yesToAll) {
                const DlgAntwort a = m_ctx.askOverwrite(QStringLiteral("Es ist bereits eine Notendatei ") + QDir::toNativeSeparators(path)
                                                        + QStringLiteral(" vorhanden. Soll diese nun überschrieben werden?"));
                if (a == DlgAntwort::Abbrechen) {
                    result.cancelled = true;
                    return result;
                }
                if (a == DlgAntwort::Nein) {
                    ++result.skipped;
                    continue;
                }
                yesToAll = a == DlgAntwort::JaAlle;
            }
        }
        try {
            writeFile(path, GradeFilePassword(password), kuerzel);
        } catch (...) {
            // The attempt is logged before the exception goes on to the caller; teachers after
            // this one get no file.
            m_ctx.logActivity(logDatenbase, logAktExport, kuerzel, QStringLiteral("Notenexport"));
            throw;
        }
        m_ctx.logActivity(logDatenbase, logAktExport, kuerzel, QStringLiteral("Notenexport"));
        ++result.written;
    }
    return result;
}

void TMarkeloExport::writeFile(const QString& path, const QString& password, const QString& lehrer)
{
    QSqlDatabase db = m_ctx.connectionJahrgangDB();
    std::vector<QVariantList> sld = selection(db, MarkeloSelection::sldSql(), lehrer);
    std::vector<QVariantList> leistg11 = selection(db, MarkeloSelection::leistg11Sql(), lehrer);
    std::vector<QVariantList> vorkurse = selection(db, MarkeloSelection::leistVorkurseSql(), lehrer);
    // the year group's own clock, read after the rows: a change after this moment is Orvik's
    QSqlQuery now = execBound(db, QStringLiteral("SELECT UNIX_TIMESTAMP()"));
    qint64 exportTime = now.next() ? now.value(0).toLongLong() : QDateTime::currentSecsSinceEpoch();
    // a row stamped ahead of the server's clock counts as exported, not as changed afterwards
    for (const auto* rows : {&sld, &leistg11, &vorkurse})
        for (const QVariantList& r : *rows)
            exportTime = std::max(exportTime, r.constLast().toLongLong());
    ++m_statements;
    // Gives 1 to 2147483646. Zero must not occur, since it is the SQLite default of user_version
    // and the stamp lookup rejects it; the upper bound fits the signed 32 bits of that field.
    const qint64 number = qint64(QRandomGenerator::system()->bounded(1, std::numeric_limits<int>::max()));

    // The temporary file lies in the same folder as the final one, so the rename does not have to
    // cross drives.
    const QString temp = path + QStringLiteral(".part");
    // An interrupted export may have left a partial file, which would otherwise be opened and
    // filled again.
    QFile::remove(temp);
    {
        // The enclosing block ends the life of this object before the file is renamed below.
        GradeFile file;
        file.setDatabase(temp);
        file.setKey(password);
        file.setCreateMissing(true);
        try {
            file.connect();
            // the create script inside the one transaction: one write to disk per file
            file.begin();
            file.runCreateScript();
            file.exec(QStringLiteral("PRAGMA user_version = %1").arg(number).toUtf8().constData());
            {
                auto stmt = file.prepare(
                    QStringLiteral("INSERT INTO schueler (SchuelerNr, Nachname, Vorname, Geschlecht) VALUES (?, ?, ?, ?)"));
                for (const QVariantList& p : m_schueler)
                    stmt->run(p);
            }
            // Column 16 of the selection is lastmodified. It was needed for the export time above
            // but is cut off here, which leaves 16 values for the 16 placeholders; the file fills
            // its own column default.
            insertRows(file,
                       QStringLiteral("INSERT INTO sld (SchuelerNr, ID, SortKey, Fach, Von, Bis, Kurs, Elfer, "
                                      "Leistung1, Leistung2, Leistung3, Leistung4, Eingebracht1, Eingebracht2, "
                                      "Eingebracht3, Eingebracht4) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       std::move(sld), -1, 16);
            // Here lastmodified, column 8, is written, converted from epoch seconds to local text.
            insertRows(file,
                       QStringLiteral("INSERT INTO leistg11 (SchuelerNr, ID, Fach, SortKey, Von, Bis, Leistung1, "
                                      "Leistung2, lastmodified) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       std::move(leistg11), 8);
            insertRows(file,
                       QStringLiteral("INSERT INTO leistvorkurse (SchuelerNr, ID, Fach, SortKey, Von, Bis, Leistung1, "
                                      "Leistung2, wiederholung, fachart, abschluss, lastmodified) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       std::move(vorkurse), 11);
            file.commit();
        } catch (...) {
            // Roll back and disconnect come before the removal, because Windows does not delete a
            // file that is still open.
            file.rollback();
            file.disconnect();
            QFile::remove(temp);
            throw;
        }
    }
    // QFile::rename does not replace an existing file, so the old one is removed first, and only
    // now that the new one is complete.
    QFile::remove(path);
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        throw EGradeFileError(QStringLiteral("Die Notendatei %1 konnte nicht angelegt werden.").arg(QDir::toNativeSeparators(path)));
    }
    // A failed rename has thrown by now, so no stamp is kept for a file that was not created.
    const QString key = TMarkeloExportStamps::key(lehrer);
    m_ctx.setJahrgInfoString(key, TMarkeloExportStamps::add(m_ctx.getJahrgInfoString(key), number, exportTime));
}

std::vector<QVariantList> TMarkeloExport::selection(const QSqlDatabase& db, const QString& sql, const QString& lehrer)
{
    ++m_statements;
    return MarkeloSelection::rows(db, sql, lehrer);
}

} // namespace orvik
