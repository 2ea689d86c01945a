#include "exchange/workbook/xlsworkbook.h"

#include "exchange/workbook/workbookerror.h"

#include <QFile>
#include <freexl.h>

namespace orvik {

namespace {

quint64 xlsCellKey(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}

} // namespace

XlsWorkbook::XlsWorkbook(const QString& path) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    const int rc = freexl_open(name.constData(), &m_handle);
    if (rc != FREEXL_OK) {
        m_handle = nullptr;
        throw EWorkbookError(
            QStringLiteral("Die Datei \"%1\" ist keine lesbare Arbeitsmappe (Fehler %2).").arg(path).arg(rc));
    }
    unsigned int info = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(m_handle);
        m_handle = nullptr;
        throw EWorkbookError(QStringLiteral("Die Arbeitsmappe \"%1\" ist mit einem Kennwort geschützt.").arg(path));
    }
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &info) == FREEXL_OK)
        m_sheets = int(info);
    m_cells.resize(size_t(m_sheets));
    m_loaded.assign(size_t(m_sheets), false);
}

XlsWorkbook::~XlsWorkbook()
{
    if (m_handle)
        freexl_close(m_handle);
}

int XlsWorkbook::sheetCount() const
{
    return m_sheets;
}

const XlsWorkbook::Cells& XlsWorkbook::sheetCells(int sheet) const
{
    if (sheet < 1 || sheet > m_sheets)
        throw EWorkbookError(QStringLiteral("Die Arbeitsmappe \"%1\" hat keine Tabelle %2.").arg(m_path).arg(sheet));
    const size_t index = size_t(sheet - 1);
    if (m_loaded[index])
        return m_cells[index];
    const auto fail = [&] {
        throw EWorkbookError(
            QStringLiteral("Die Tabelle %1 der Arbeitsmappe \"%2\" kann nicht gelesen werden.").arg(sheet).arg(m_path));
    };
    if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK)
        fail();
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
        fail();
    Cells& cells = m_cells[index];
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(m_handle, r, c, &value) != FREEXL_OK)
                fail();
            WorkbookCell cell;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell = WorkbookCell::fromNumber(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                cell = WorkbookCell::fromNumber(value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                cell = WorkbookCell::fromText(QString::fromUtf8(value.value.text_value));
                break;
            default:
                break;
            }
            if (!cell.isEmpty())
                cells.insert(xlsCellKey(int(r) + 1, int(c) + 1), cell);
        }
    }
    m_loaded[index] = true;
    return cells;
}

WorkbookCell XlsWorkbook::cell(int sheet, int row, int column) const
{
    return sheetCells(sheet).value(xlsCellKey(row, column));
}

} // namespace orvik
