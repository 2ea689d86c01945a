#include "exchange/markelo/markeloimport.h"

#include "exchange/markelo/markelocontext.h"
#include "exchange/markelo/markeloselection.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/transaction.h"
#include "platform/gradefile/gradefile.h"
#include "platform/gradefile/gradefilename.h"
#include "platform/util/exception.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTimeZone>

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
    int min;
    int max;
};

QString gradesText(const QVariantList& g)
{
    QStringList parts;
    for (const QVariant& v : g)
        parts << (v.isNull() ? QStringLiteral("leer") : v.toString());
    return parts.join(QStringLiteral(" / "));
}

bool sameGrades(const QVariantList& a, const QVariantList& b)
{
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].isNull() != b[i].isNull())
            return false;
        if (!a[i].isNull() && a[i].toInt() != b[i].toInt())
            return false;
    }
    return true;
}

qint64 fileEpoch(const QVariant& stored)
{
    QDateTime dt = QDateTime::fromString(stored.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        return -1;
    dt.setTimeSpec(Qt::UTC);
    return dt.toSecsSinceEpoch();
}

} // namespace

TMarkeloImport::TMarkeloImport(MarkeloContext& ctx)
    : m_ctx(ctx)
{
}

QString TMarkeloImport::importFolder(const QString& chosen, const QString& jahrgangDBName)
{
    QString folder = chosen;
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
        if (source.isEmpty())
            continue;
        const QString target = folder + GradeFileName(kuerzel, GradeFileState::ReadBack);
        try {
            GradeFile file;
            file.setDatabase(source);
            file.setKey(l[1].toString());
            file.connect();
            result.rowsUpdated += importFile(file, kuerzel, result);
            file.disconnect();
        } catch (const Exception& e) {
            result.failedFiles << QDir::toNativeSeparators(source) + QStringLiteral(": ") + e.message();
            continue;
        }
        ++result.filesRead;
        m_ctx.refreshGradeTables();
        m_ctx.logActivity(logDatenbase, logAktImport, source, QStringLiteral("Notenimport"));
        QFile::rename(source, target); // a target of that name keeps the file as it is
    }
    m_ctx.progress(100);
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
    const GradeTable tables[] = {
        {"sld", MarkeloSelection::sldSql(), 4, 8, 16, 3, 0, 15},
        {"leistg11", MarkeloSelection::leistg11Sql(), 2, 6, 8, 2, 0, 15},
        {"leistvorkurse", MarkeloSelection::leistVorkurseSql(), 2, 6, 11, 2, 1, 6},
    };
    QSqlDatabase db = m_ctx.connectionJahrgangDB();
    std::vector<Fehler> fehler;
    int updated = 0;
    Transaction tx(db);
    for (const GradeTable& t : tables) {
        struct Current {
            QString schueler, fach;
            QVariantList grades;
            qint64 lastmodified;
        };
        QHash<int, Current> current;
        for (const QVariantList& r : selection(db, t.selection, lehrer))
            current.insert(r[1].toInt(), {r[0].toString(), r[t.fachColumn].toString(),
                                          r.mid(t.firstGrade, t.gradeCount), r[t.lastmodified].toLongLong()});
        QStringList cols;
        for (int g = 1; g <= t.gradeCount; ++g)
            cols << QStringLiteral("Leistung%1").arg(g);
        auto read = file.prepare(QStringLiteral("SELECT ID, %1, lastmodified FROM %2").arg(cols.join(QStringLiteral(", ")),
                                                                                        QString::fromLatin1(t.table)));
        QStringList sets;
        for (const QString& c : cols)
            sets << c + QStringLiteral(" = ?");
        const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE ID = ? AND UNIX_TIMESTAMP(lastmodified) <= ?")
                                   .arg(QString::fromLatin1(t.table), sets.join(QStringLiteral(", ")));
        while (read->next()) {
            const int id = read->value(0).toInt();
            auto it = current.constFind(id);
            if (it == current.constEnd())
                continue; // not the teacher's row (any more)
            QVariantList grades;
            bool inRange = true;
            for (int g = 0; g < t.gradeCount; ++g) {
                QVariant v = read->value(1 + g);
                if (!v.isNull()) {
                    bool ok = false;
                    const int x = v.toString().toInt(&ok);
                    inRange = inRange && ok && x >= t.min && x <= t.max;
                    v = x;
                }
                grades << v;
            }
            if (!inRange) {
                fehler.push_back({it->schueler, it->fach, gradesText(it->grades), gradesText(grades),
                                  QStringLiteral("Note außerhalb von %1 bis %2").arg(t.min).arg(t.max)});
                continue;
            }
            if (sameGrades(grades, it->grades))
                continue;
            const qint64 stamp = fileEpoch(read->value(1 + t.gradeCount));
            if (stamp < 0 || it->lastmodified > stamp) {
                fehler.push_back({it->schueler, it->fach, gradesText(it->grades), gradesText(grades),
                                  QStringLiteral("in Orvik nach dem Export geändert")});
                continue;
            }
            QVariantList binds = grades;
            binds << id << stamp;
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
    ++m_statements;
    return MarkeloSelection::rows(db, sql, lehrer);
}

} // namespace orvik
