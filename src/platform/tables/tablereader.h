#pragma once

#include "platform/util/exception.h"

#include <QString>

namespace orvik {

class MemoryTable;

// A foreign table that cannot be read: the file's or the library's own
// message in German.
class TableReadError : public Exception {
public:
    using Exception::Exception;
};

// Reads one foreign table (dBase, Paradox, text) into an in-memory table:
// the fields with their names and types in table order, then the rows in
// file order. The table is closed, redefined and left open.
class TableReader {
public:
    virtual ~TableReader() = default;
    virtual void readInto(MemoryTable& table) = 0;

    // The file beside a table file with the same base name and the given
    // suffix in any case (a memo or blob file), or "" when there is none.
    static QString siblingFile(const QString& tablePath, const QString& suffix);

protected:
    // TableReadError when the table already has a field of this name: the
    // foreign table at tablePath names a field twice.
    static void refuseRepeatedField(const MemoryTable& table, const QString& name, const QString& tablePath);
};

} // namespace orvik
