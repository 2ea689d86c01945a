#pragma once

#include <QString>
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
    };
    // Errors of the year group or of a file end the export as exceptions
    // (files written before stay).
    Result run(const QString& folder);

    static constexpr int kPasswordLength = 10;
    static const QString& passwordAlphabet();

private:
    void writeFile(const QString& path, const QString& password, const QString& lehrer);

    MarkeloContext& m_ctx;
    std::vector<QVariantList> m_schueler;
};

} // namespace orvik
