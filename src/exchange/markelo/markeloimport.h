#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QStringList>

#include <vector>

namespace orvik {

class GradeFile;
class MarkeloContext;

// Reads the teachers' "_bearbeitet" files back into the open year group:
// per file one transaction; a row is taken over only when it belongs to the
// teacher's current selection and the year group's row has not changed since
// the export. The file is renamed to "_eingelesen" after the commit.
class TMarkeloImport {
public:
    explicit TMarkeloImport(MarkeloContext& ctx);

    // One row of the error list: pupil, subject, the year group's grades and
    // the file's, or the reason a row or file was refused.
    struct Fehler {
        QString schueler;
        QString fach;
        QString orvik;
        QString datei;
        QString grund;
    };
    struct Result {
        bool folderMissing = false;
        int filesRead = 0;
        int rowsUpdated = 0;
        QStringList failedFiles; // path: reason
        std::vector<Fehler> fehler;
        // The closing text for the user.
        QString message;
    };
    Result run(const QString& folder);

    // The folder of step 3: the chosen folder, with the year group's
    // database name appended unless the path already holds it.
    static QString importFolder(const QString& chosen, const QString& jahrgangDBName);

    // Statements sent to the year group's server by the last run.
    int statements() const { return m_statements; }

private:
    std::vector<QVariantList> selection(const QSqlDatabase& db, const QString& sql, const QString& lehrer = {});
    int importFile(GradeFile& file, const QString& lehrer, Result& result);

    MarkeloContext& m_ctx;
    int m_statements = 0;
};

} // namespace orvik
