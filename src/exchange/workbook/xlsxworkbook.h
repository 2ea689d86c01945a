#pragma once

#include "exchange/workbook/workbook.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvik {

// An Office Open XML workbook (.xlsx) read through libzip and libxml2: the
// workbook's sheet order, the shared strings and the cells of each sheet.
// Entries are read with a limit on their unpacked size; XML is parsed without
// network access, and a document with a DTD is refused.
class XlsxWorkbook : public Workbook {
public:
    static constexpr qint64 maxEntrySize = 64 * 1024 * 1024;

    explicit XlsxWorkbook(const QString& path);

    int sheetCount() const override;
    WorkbookCell cell(int sheet, int row, int column) const override;

private:
    using Cells = QHash<quint64, WorkbookCell>;
    const Cells& sheetCells(int sheet) const;
    QByteArray readEntry(const QString& name) const;

    QString m_path;
    QStringList m_sheetEntries; // zip entry of each sheet, workbook order
    QStringList m_sharedStrings;
    mutable std::vector<Cells> m_cells;
    mutable std::vector<bool> m_loaded;
};

} // namespace orvik
