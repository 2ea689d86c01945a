#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantList>

#include <vector>

namespace orvik {

class MarkeloContext;

// Writes one grade file per teacher of the open year group into the
// year-group folder below `folder`; a missing password is generated and
// stored first. Each file is filled in one SQLite transaction under a
// temporary name and renamed when complete.
class TMarkeloExport {
public:
    explicit TMarkeloExport(MarkeloContext& ctx);

    struct Result {
        bool cancelled = false;
        int written = 0;
        int skipped = 0;
        // abbreviations that cannot name a file (path separators): no file written
        QStringList refused;
    };
    // Errors of the year group or of a file end the export as exceptions
    // (files written before stay).
    Result run(const QString& folder);

    static constexpr int kPasswordLength = 10;
    static const QString& passwordAlphabet();

    // Statements sent to the year group's server by the last run.
    int statements() const { return m_statements; }

private:
    std::vector<QVariantList> selection(const QSqlDatabase& db, const QString& sql, const QString& lehrer = {});
    void writeFile(const QString& path, const QString& password, const QString& lehrer);

    MarkeloContext& m_ctx;
    int m_statements = 0;
    std::vector<QVariantList> m_schueler;
};

} // namespace orvik
