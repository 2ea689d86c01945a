#pragma once

#include "platform/util/exception.h"

#include <QMetaType>
#include <QString>

namespace orvik {

// A table target that cannot be written.
class TableWriteError : public Exception {
public:
    using Exception::Exception;
};

// One column of an exported table: its name, the kind of its field and
// the field's size (a text without a size, or longer than a table
// column holds, is a memo).
struct ExportColumn {
    QString name;
    QMetaType::Type type = QMetaType::QString;
    int size = 0;
    bool isMemo() const { return type == QMetaType::QString && (size <= 0 || size > 254); }
};

} // namespace orvik
