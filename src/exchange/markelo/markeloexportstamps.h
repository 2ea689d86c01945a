#pragma once

#include <QString>

#include <optional>

namespace orvik {

// What the year group keeps of its grade-file exports, per teacher: the
// number stamped into each file and the server time of its export. The
// read-back compares the year group's change times with this time, never
// with a time written in the file.
class TMarkeloExportStamps {
public:
    // The year group's info key of a teacher.
    static QString key(const QString& kuerzel);
    // The stored text with one export more (the latest kKept exports stay).
    static QString add(const QString& stored, qint64 number, qint64 serverTime);
    // The server time of the export with that number; nullopt when unknown.
    static std::optional<qint64> find(const QString& stored, qint64 number);

    static constexpr int kKept = 8;
};

} // namespace orvik
