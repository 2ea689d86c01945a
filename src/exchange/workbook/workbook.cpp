/*
 * Chooses the reader for a workbook by its first bytes, whatever its extension, and turns
 * references such as "D8" into row and column numbers. A file that cannot be opened or has neither
 * signature ends in an EWorkbookError.
 */
#include "exchange/workbook/workbook.h"

#include "exchange/workbook/workbookerror.h"
#include "exchange/workbook/xlsworkbook.h"
#include "exchange/workbook/xlsxworkbook.h"

#include <QFile>

namespace orvik {

std::unique_ptr<Workbook> Workbook::open(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EWorkbookError(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2")
                                 .arg(path, file.errorString()));
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return std::make_unique<XlsxWorkbook>(path);
    if (head == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        return std::make_unique<XlsWorkbook>(path);
    throw EWorkbookError(QStringLiteral("Die Datei \"%1\" ist keine Arbeitsmappe.").arg(path));
}

// On failure row and column stay untouched, so callers have to check the result first.
bool Workbook::parseReference(const QString& reference, int* row, int* column)
{
    int i = 0;
    int col = 0;
    const QString ref = reference.trimmed().toUpper().remove(QLatin1Char('$'));
    while (i < ref.size() && ref[i] >= QLatin1Char('A') && ref[i] <= QLatin1Char('Z')) {
        // Letters are digits in base 26 with A = 1. The limit is column XFD, 16384, and checking
        // at each letter also keeps col from overflowing.
        col = col * 26 + (ref[i].unicode() - 'A' + 1);
        if (col > 16384)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    // toInt would accept a sign, so "B+5" is refused by the digit check.
    if (!ok || r < 1 || !ref[i].isDigit())
        return false;
    *row = r;
    *column = col;
    return true;
}

} // namespace orvik
