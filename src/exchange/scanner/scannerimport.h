#pragma once

#include "exchange/scanner/tscanschueler.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace orvik {

class TDM;

// Writes a confirmed scan into the open year group: focus, one `sld` row
// per run of consecutive half-years, and the exam subjects into the
// pupil's existing `pkurse` rows. All of it is one transaction.
class ScannerImport {
public:
    // Asked when the pupil already has data; `what` is "Fächer",
    // "Fächer und Prüfungskurse" or "Prüfungskurse". False: nothing is written.
    using ConfirmReplace = std::function<bool(const TScanSchueler& scan, const QString& what)>;

    explicit ScannerImport(TDM& dm) : m_dm(dm) {}

    // False when the replace question was cancelled; raises Exception on a
    // fault, leaving the year group as before. Direct check, pupil filter
    // and the current pupil are restored however it ends.
    bool ImportScan(const TScanSchueler& scan, const ConfirmReplace& confirm);

    // Runs of consecutive half-years: {1,2,4} -> (1,2), (4,4).
    static std::vector<std::pair<int, int>> runs(SemesterSet semester);

private:
    void write(const TScanSchueler& scan, bool faecher, bool pruefungskurse);
    void AppendSld(const QString& schuelerNr, const QString& fach, KursTypen typ, int von, int bis);

    TDM& m_dm;
};

} // namespace orvik
