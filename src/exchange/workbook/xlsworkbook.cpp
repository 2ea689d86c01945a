/*
 * Loads a whole .xls workbook in the constructor and answers later calls from memory. readInChild
 * runs readInThisProcess, which walks the workbook with freexl and packs its cells into a byte
 * string; takeReply then unpacks that string through Reply into m_cells and m_readable. Both ends
 * must agree byte for byte, so a change to what put or readSheet writes needs the matching change
 * in takeReply.
 */
#include "exchange/workbook/xlsworkbook.h"

#include "exchange/workbook/readinchild.h"
#include "exchange/workbook/workbookerror.h"

#include <QFile>
#include <atomic>
#include <csignal>
#include <cstring>
#include <freexl.h>
#include <unistd.h>

namespace orvik {

namespace {

std::atomic<XlsWorkbook::ChildFault> childFault{XlsWorkbook::ChildFault::None};

// Packs row and column into one hash key, the row in the upper 32 bits: row 8, column 4 gives 8 *
// 2^32 + 4 = 34359738372.
quint64 xlsCellKey(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}

// The child's reply: 'E' and freexl's code, 'P' (password), or 'O', the
// sheet count and per sheet 0 (unreadable) or 1, the cell count and per cell
// row, column (from 0) and 'N' with a double or 'T' with a UTF-8 text.
template <typename T> void put(std::string& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Appends the cell count and the cells of one sheet to out. On false nothing has been added,
// because the cells collect in a buffer of their own until the last one is read; a single
// unreadable cell therefore refuses the whole sheet.
bool readSheet(const void* handle, unsigned short index, std::string& out)
{
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, index) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return false;
    std::string cells;
    quint32 count = 0;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                return false;
            const char* text = nullptr;
            double number = 0;
            switch (value.type) {
            case FREEXL_CELL_INT: number = value.value.int_value; break;
            case FREEXL_CELL_DOUBLE: number = value.value.double_value; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                // freexl hands dates and times over as text, so they travel as text cells and not
                // as numbers.
                text = value.value.text_value ? value.value.text_value : "";
                // Empty text is dropped, as are the types of the default case; a cell missing from
                // the reply reads back as empty.
                if (!*text)
                    continue;
                break;
            default: continue;
            }
            put(cells, quint32(r));
            put(cells, quint32(c));
            if (text) {
                cells += 'T';
                put(cells, quint32(std::strlen(text)));
                cells += text;
            } else {
                cells += 'N';
                put(cells, number);
            }
            ++count;
        }
    }
    put(out, count);
    out += cells;
    return true;
}

std::string readInThisProcess(const QByteArray& name)
{
    switch (childFault.load()) {
    case XlsWorkbook::ChildFault::Crash: raise(SIGSEGV); break;
    case XlsWorkbook::ChildFault::Hang: for (;;) pause();
    // Claims 0x7fffffff sheets with no bytes behind the count, which takeReply refuses because the
    // count exceeds left().
    case XlsWorkbook::ChildFault::Garbage: return std::string("O\xff\xff\xff\x7f", 5);
    case XlsWorkbook::ChildFault::None: break;
    }
    std::string out;
    const void* handle = nullptr;
    const int rc = freexl_open(name.constData(), &handle);
    if (rc != FREEXL_OK) {
        out += 'E';
        put(out, qint32(rc));
        return out;
    }
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        out += 'P';
    } else {
        const quint32 sheets = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &info) == FREEXL_OK ? info : 0;
        out += 'O';
        put(out, sheets);
        for (quint32 s = 0; s < sheets; ++s) {
            // The sheet is marked readable on trial. If readSheet fails, the reply is cut back to
            // this point and a single zero byte takes the sheet's place, so the sheets behind it
            // keep their numbers.
            const size_t mark = out.size();
            out += '\1';
            if (!readSheet(handle, static_cast<unsigned short>(s), out)) {
                out.resize(mark);
                out += '\0';
            }
        }
    }
    freexl_close(handle);
    return out;
}

struct BadReply {};

// Reads the child's reply; any fault in it raises BadReply.
class Reply {
public:
    explicit Reply(const std::string& data) : m_data(data) {}
    template <typename T> T take()
    {
        T value{};
        need(sizeof value);
        // Copied bytewise because values lie unaligned in the reply: the sheet count starts at
        // offset 1, right after the status.
        std::memcpy(&value, m_data.data() + m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    QString text(quint32 size)
    {
        need(size);
        m_at += size;
        return QString::fromUtf8(m_data.data() + m_at - size, qsizetype(size));
    }
    size_t left() const { return m_data.size() - m_at; }

private:
    // Has to run before bytes are taken. As m_at thus never passes the end, the subtraction in
    // left() cannot wrap around.
    void need(size_t size)
    {
        if (size > left())
            throw BadReply{};
    }
    const std::string& m_data;
    size_t m_at = 0;
};

} // namespace

// The fault stays in force for later workbooks until it is set back to None.
void XlsWorkbook::setChildFaultForTests(ChildFault fault)
{
    childFault = fault;
}

XlsWorkbook::XlsWorkbook(const QString& path) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    const ChildRead read = readInChild([&] { return readInThisProcess(name); });
    QString why;
    switch (read.outcome) {
    case ChildRead::Outcome::Done: break;
    case ChildRead::Outcome::NoChild:
        why = QStringLiteral("kein Leseprozess startbar (%1)").arg(QString::fromLocal8Bit(std::strerror(read.detail)));
        break;
    case ChildRead::Outcome::Crashed: why = QStringLiteral("das Lesen ist abgestürzt"); break;
    case ChildRead::Outcome::TimedOut: why = QStringLiteral("das Lesen dauert zu lange"); break;
    case ChildRead::Outcome::TooLarge: why = QStringLiteral("sie enthält zu viele Daten"); break;
    }
    if (why.isEmpty()) {
        // Only BadReply becomes a reason here; the EWorkbookError that takeReply raises for 'E'
        // and 'P' passes through with its own message.
        try {
            takeReply(read.data);
        } catch (const BadReply&) {
            why = QStringLiteral("das Lesen lieferte unbrauchbare Daten");
        }
    }
    if (!why.isEmpty())
        throw EWorkbookError(QStringLiteral("Die Arbeitsmappe \"%1\" kann nicht gelesen werden: %2.").arg(path, why));
}

void XlsWorkbook::takeReply(const std::string& data)
{
    Reply reply(data);
    const char status = reply.take<char>();
    if (status == 'E')
        throw EWorkbookError(QStringLiteral("Die Datei \"%1\" ist keine lesbare Arbeitsmappe (Fehler %2).")
                                 .arg(m_path)
                                 .arg(reply.take<qint32>()));
    if (status == 'P')
        throw EWorkbookError(QStringLiteral("Die Arbeitsmappe \"%1\" ist mit einem Kennwort geschützt.").arg(m_path));
    const quint32 sheets = reply.take<quint32>();
    // A sheet takes at least one byte, so a count above the bytes left is refused before resize
    // allocates memory for it.
    if (status != 'O' || sheets > reply.left())
        throw BadReply{};
    m_cells.resize(sheets);
    m_readable.assign(sheets, false);
    for (quint32 s = 0; s < sheets; ++s) {
        const char readable = reply.take<char>();
        if (readable != '\1')
            continue;
        quint32 count = reply.take<quint32>();
        // A cell takes 9 bytes before its value (4 row, 4 column, 1 kind), so with 90 bytes left a
        // count of 11 is refused at once.
        if (count > reply.left() / 9)
            throw BadReply{};
        while (count-- > 0) {
            const quint32 r = reply.take<quint32>();
            const quint32 c = reply.take<quint32>();
            const char kind = reply.take<char>();
            WorkbookCell cell;
            if (kind == 'N')
                cell = WorkbookCell::fromNumber(reply.take<double>());
            else if (kind == 'T')
                cell = WorkbookCell::fromText(reply.text(reply.take<quint32>()));
            else
                throw BadReply{};
            // The reply counts rows and columns from 0, the interface from 1, so the top left cell
            // is stored as row 1, column 1.
            m_cells[s].insert(xlsCellKey(int(r) + 1, int(c) + 1), cell);
        }
        m_readable[s] = true;
    }
    // Leftover bytes mean that the two ends disagree about the layout, so nothing of the reply is
    // used.
    if (reply.left() != 0)
        throw BadReply{};
    m_sheets = int(sheets);
}

int XlsWorkbook::sheetCount() const
{
    return m_sheets;
}

// Checks the number, counted from 1, before it becomes a vector index. An unreadable sheet raises
// an error instead of looking like an empty one.
const XlsWorkbook::Cells& XlsWorkbook::sheetCells(int sheet) const
{
    if (sheet < 1 || sheet > m_sheets)
        throw EWorkbookError(QStringLiteral("Die Arbeitsmappe \"%1\" hat keine Tabelle %2.").arg(m_path).arg(sheet));
    if (!m_readable[size_t(sheet - 1)])
        throw EWorkbookError(
            QStringLiteral("Die Tabelle %1 der Arbeitsmappe \"%2\" kann nicht gelesen werden.").arg(sheet).arg(m_path));
    return m_cells[size_t(sheet - 1)];
}

WorkbookCell XlsWorkbook::cell(int sheet, int row, int column) const
{
    // For a key that was not stored, value() gives a default WorkbookCell, which is empty.
    return sheetCells(sheet).value(xlsCellKey(row, column));
}

} // namespace orvik
