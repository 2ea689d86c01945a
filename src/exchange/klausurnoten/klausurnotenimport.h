#pragma once

#include "exchange/klausurnoten/tschuelerlist.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orvik {

class TDM;
class Workbook;

// Reads the exam results of return workbooks (one per exam subject and
// course; data on the second worksheet) and writes each pupil's exam average
// and grade under exam conditions into the pupil's exam-subject rows.
// Everything it does and refuses goes to the log sink.
class KlausurNotenImport {
public:
    enum class LogStyle { Plain, Red, Bold };
    using LogSink = std::function<void(const QString& text, LogStyle style)>;

    static constexpr int firstDataRow = 18;
    static constexpr int firstGradeColumn = 5; // E
    static constexpr int gradeColumns = 7;     // E to K

    // dm may be null: the workbooks are then only read.
    KlausurNotenImport(TDM* dm, LogSink log);

    // The whole import of the chosen files; ends with the closing line.
    void Run(const QStringList& files);

    void ReadWorkbook(const QString& file);
    // Writes the pupils read into the year group in one transaction, with
    // a savepoint per exam row.
    void TransferPupils();

    static int CountDataRows(const Workbook& book);
    // Index 0 to 6 of the marked column in the marker row; none without.
    static std::optional<int> FindMarkedColumn(const Workbook& book, int dataRows);
    // Exam code 6 (P1) to 10 (P5).
    static int ParseExamKind(const QString& text);
    // Surname and first name of "Nachname, Vorname".
    static std::pair<QString, QString> SplitName(const QString& text);

    const TSchuelerList& Schueler() const { return FSchuelerList; }
    static QString kindName(int index) { return QStringLiteral("P%1").arg(index + 1); }

private:
    void ReadRows(const Workbook& book, int dataRows, std::optional<int> marked, const QString& fach);
    void TransferPupil(const TSchuelerData& schueler, const QString& schuelerNr);
    void LogPlain(const QString& text) { m_log(text, LogStyle::Plain); }
    void LogRed(const QString& text) { m_log(text, LogStyle::Red); }
    void LogBold(const QString& text) { m_log(text, LogStyle::Bold); }

    TDM* m_dm;
    LogSink m_log;
    TSchuelerList FSchuelerList;
};

} // namespace orvik
