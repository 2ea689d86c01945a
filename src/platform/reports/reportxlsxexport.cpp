/*
 * Writes laid-out pages as a workbook by way of the text grid. write lets the library build the
 * file under a temporary path, fills one sheet per page or one for all, and sends each non-empty
 * cell through wertAusText, which decides between number, date and text. One format cache serves
 * all sheets of the workbook. Failures leave the save callback as an Exception and end as a false
 * result with a message.
 */
#include "reportxlsxexport.h"

#include "platform/reports/reporttextgrid.h"
#include "platform/util/exception.h"
#include "platform/util/privatefile.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <map>

namespace orvik {

namespace {

// Formats by number kind, made once per workbook (libxlsxwriter keeps them).
class Formate {
public:
    Formate(lxw_workbook* wb) : m_wb(wb) {}
    lxw_format* get(const QString& numFormat, bool bold)
    {
        // A null format means the library's default, so plain cells need no entry in the
        // workbook's format table.
        if (numFormat.isEmpty() && !bold)
            return nullptr;
        // The reference points into the map: a new key starts as null, and assigning f below fills
        // the entry for the next call.
        lxw_format*& f = m_formats[{numFormat, bold}];
        if (!f) {
            f = workbook_add_format(m_wb);
            if (bold)
                format_set_bold(f);
            if (!numFormat.isEmpty())
                format_set_num_format(f, numFormat.toUtf8().constData());
        }
        return f;
    }

private:
    lxw_workbook* m_wb;
    std::map<std::pair<QString, bool>, lxw_format*> m_formats;
};

lxw_datetime lxwZeit(const QDateTime& t)
{
    lxw_datetime d{};
    d.year = t.date().year();
    d.month = t.date().month();
    d.day = t.date().day();
    d.hour = t.time().hour();
    d.min = t.time().minute();
    d.sec = t.time().second();
    return d;
}

void schreibeZelle(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const QString& text, bool bold, Formate& formate)
{
    const ReportXlsxExport::Wert w = ReportXlsxExport::wertAusText(text);
    switch (w.art) {
    case ReportXlsxExport::Wert::Zahl:
        worksheet_write_number(ws, row, col, w.zahl, formate.get(w.zahlenformat, bold));
        return;
    case ReportXlsxExport::Wert::Zeitpunkt: {
        lxw_datetime d = lxwZeit(w.zeitpunkt);
        worksheet_write_datetime(ws, row, col, &d, formate.get(w.zahlenformat, bold));
        return;
    }
    case ReportXlsxExport::Wert::Text:
        // Text cells get the text as it stands in the grid; the trimmed form serves the
        // recognition in wertAusText.
        worksheet_write_string(ws, row, col, text.toUtf8().constData(), formate.get(QString(), bold));
        return;
    }
}

void fillSheet(lxw_worksheet* ws, const ReportTextGrid& g, Formate& formate)
{
    for (int c = 0; c < g.columnCount(); ++c) {
        // column width in characters from the distance to the next column (about 2 mm a character)
        const RUnit next = c + 1 < g.columnCount() ? g.columnX(c + 1) : g.columnX(c) + 2500;
        // Positions are in 0.01 mm, so 200 units make one character: a gap of 3000 gives width 15.
        // Narrow gaps are raised to 4, and the last column, which has no neighbour, counts as 2500
        // wide, that is 12.5.
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::max(4.0, (next - g.columnX(c)) / 200.0), nullptr);
    }
    for (int row = 0; row < g.rowCount(); ++row)
        for (int c = 0; c < g.columnCount(); ++c) {
            const ReportTextGrid::Cell& cell = g.cell(row, c);
            if (!cell.text.isEmpty())
                schreibeZelle(ws, lxw_row_t(row), lxw_col_t(c), cell.text, cell.bold, formate);
        }
}

} // namespace

ReportXlsxExport::Wert ReportXlsxExport::wertAusText(const QString& text)
{
    // Starts as Text and is returned that way when neither pattern gives a valid value.
    Wert w;
    // German numbers as the reports print them: no leading zeros (pupil
    // numbers and postcodes stay text), "." groups thousands, "," decimals
    static const QRegularExpression zahl(QStringLiteral("^(-?)(0|[1-9][0-9]{0,2}(?:\\.[0-9]{3})+|[1-9][0-9]*)(?:,([0-9]+))?$"));
    static const QRegularExpression datum(
        QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})(?: ([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$"));
    const QString t = text.trimmed();
    // "1.234,50" is captured as "1.234" and "50", becomes 1234.50 and gets the format "#,##0.00";
    // "007" doesn't match. The limit of 18 counts sign and separators too, and longer digit
    // strings stay text.
    if (const auto m = zahl.match(t); m.hasMatch() && t.size() <= 18) {
        QString ganz = m.captured(2);
        const bool gruppiert = ganz.contains(u'.');
        ganz.remove(u'.');
        const QString nachkomma = m.captured(3);
        bool ok = false;
        const double d = (m.captured(1) + ganz + (nachkomma.isEmpty() ? QString() : u'.' + nachkomma)).toDouble(&ok);
        if (ok) {
            w.art = Wert::Zahl;
            w.zahl = d;
            w.zahlenformat = (gruppiert ? QStringLiteral("#,##0") : QStringLiteral("0"))
                + (nachkomma.isEmpty() ? QString() : u'.' + QString(nachkomma.size(), u'0'));
            if (!gruppiert && nachkomma.isEmpty())
                w.zahlenformat.clear();   // the general format shows an integer as it is
            return w;
        }
    }
    if (const auto m = datum.match(t); m.hasMatch()) {
        const QDate tag(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        const bool mitZeit = !m.captured(4).isEmpty();
        // Missing seconds are an empty capture, which converts to 0, so "12:30" becomes 12:30:00.
        const QTime zeit = mitZeit ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()) : QTime(0, 0);
        // The pattern checks digits only; the calendar check sends "31.02.2024" or "25:10" back to
        // text. Spreadsheet dates count from 1900, so earlier years stay text as well.
        if (tag.isValid() && zeit.isValid() && tag.year() >= 1900) {
            w.art = Wert::Zeitpunkt;
            w.zeitpunkt = QDateTime(tag, zeit);
            w.zahlenformat = !mitZeit ? QStringLiteral("dd.mm.yyyy")
                : m.captured(6).isEmpty() ? QStringLiteral("dd.mm.yyyy hh:mm")
                                          : QStringLiteral("dd.mm.yyyy hh:mm:ss");
            return w;
        }
    }
    return w;
}

bool ReportXlsxExport::write(const ReportLayoutResult& r, const QString& path, bool sheetPerPage, QString* error)
{
    try {
        PrivateFile::saveVia(path, [&](const QString& temporaer) {
            // The library writes to the temporary path, while the error messages name the path the
            // caller asked for.
            lxw_workbook* wb = workbook_new(QFile::encodeName(temporaer).constData());
            if (!wb)
                throw Exception(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(path));
            Formate formate(wb);
            // A report without pages takes the other branch and gives one empty sheet.
            if (sheetPerPage && !r.pages.empty()) {
                for (int p = 0; p < int(r.pages.size()); ++p) {
                    const QByteArray name = QStringLiteral("Seite %1").arg(p + 1).toUtf8();
                    // Each page is its own grid here, with its own columns and with its header and
                    // footer kept.
                    fillSheet(workbook_add_worksheet(wb, name.constData()), ReportTextGrid::fromPages(r, p, p), formate);
                }
            } else {
                fillSheet(workbook_add_worksheet(wb, "Bericht"),
                          ReportTextGrid::fromPages(r, 0, int(r.pages.size()) - 1, true), formate);
            }
            // Closing writes the file and frees the workbook with its formats, so it has to come
            // after the last sheet and before the callback returns; write errors show up in its
            // result.
            const lxw_error rc = workbook_close(wb);
            if (rc != LXW_NO_ERROR)
                throw Exception(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                                    .arg(path, QString::fromUtf8(lxw_strerror(rc))));
        });
    } catch (const Exception& e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

} // namespace orvik
