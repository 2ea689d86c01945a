#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace orvik {

class GradeFile;

// One grade row of a file: its ID and up to four grades (empty = NULL).
struct GradeFileRow {
    qint64 id = 0;
    std::array<std::optional<qint64>, 4> grades;
};

// The read-back of a connected grade file, distrusting its contents: a
// table must be a real table of the file (no view, no virtual table), a
// table holds at most kMaxRows rows, an ID is an integer and a grade an
// integer or NULL. Any other file is refused with EGradeFileError before a
// single row is handed out.
class GradeFileReader {
public:
    static constexpr int kMaxRows = 50000;
    // Larger files are refused before they are opened.
    static constexpr qint64 kMaxFileBytes = qint64(64) * 1024 * 1024;

    explicit GradeFileReader(GradeFile& file);

    // ID and Leistung1 .. Leistung<gradeCount> of every row of table.
    std::vector<GradeFileRow> read(const QString& table, int gradeCount);
    // The export number stamped into the file (0: none).
    qint64 exportNumber();

    // Throws EGradeFileError when the file at path is larger than kMaxFileBytes.
    static void checkSize(const QString& path);
    // Connects file to the existing file at path under password, after checkSize.
    static void open(GradeFile& file, const QString& path, const QString& password);

private:
    void checkTable(const QString& table);

    GradeFile& m_file;
};

} // namespace orvik
