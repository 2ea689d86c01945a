/*
 * Writes laid-out pages to image, CSV and text files. Images come from ReportRenderer, one file
 * per page; CSV and text place the page texts in a ReportTextGrid and build the whole output in
 * memory before writeFile() stores it. CSV uses one grid for all pages, so columns are shared
 * across them, while text uses a grid per page with its own column widths.
 */
#include "reportexport.h"

#include "platform/crypto/ansicodepage.h"
#include "platform/reports/reportrenderer.h"
#include "platform/reports/reporttextgrid.h"
#include "platform/util/fileerrortext.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace orvik {

bool ReportExport::writeFile(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile f(path);
    // A short write counts as a failure. Without commit() the temporary file is dropped and an
    // existing target stays as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error =
                QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(path, FileErrorText::german(f));
        return false;
    }
    return true;
}

QString ReportExport::imageFileName(const QString& path, int page, int count)
{
    if (count <= 1)
        return path;
    const QFileInfo fi(path);
    const QString ext = fi.suffix().isEmpty() ? QString() : QStringLiteral(".") + fi.suffix();
    // QFileInfo gives "." for a bare name, so a.png yields a_1.png without a directory, while
    // ./a.png keeps its ./ prefix.
    const QString dir = fi.path() == QLatin1String(".") && !path.startsWith(QLatin1String("./")) ? QString() : fi.path() + u'/';
    return dir + fi.completeBaseName() + QStringLiteral("_%1").arg(page + 1) + ext;
}

bool ReportExport::toImages(const ReportLayoutResult& r, const QString& path, const QString& format, int dpi,
                            QStringList* written, QString* error)
{
    const QList<QImage> images = ReportRenderer::toImages(r, dpi);
    // A failure stops the loop but keeps the pages stored so far, and the written list names them.
    for (int i = 0; i < images.size(); ++i) {
        const QString file = imageFileName(path, i, int(images.size()));
        QImageWriter w(file, format.toLatin1());
        if (format.compare(QLatin1String("JPEG"), Qt::CaseInsensitive) == 0)
            w.setQuality(95);
        if (!w.write(images[i])) {
            if (error)
                *error = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                             .arg(file, FileErrorText::german(w.errorString()));
            return false;
        }
        if (written)
            *written << file;
    }
    return true;
}

QString ReportExport::csvField(const QString& text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString t = text;
    // Quotes inside are doubled before the field is wrapped: a;"b" becomes "a;""b""".
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

bool ReportExport::toCsv(const ReportLayoutResult& r, const QString& path, QString* error)
{
    const ReportTextGrid g = ReportTextGrid::fromPages(r, 0, int(r.pages.size()) - 1);
    QString out;
    for (int row = 0; row < g.rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < g.columnCount(); ++c)
            cells << csvField(g.cell(row, c).text);
        out += cells.join(u';') + QStringLiteral("\r\n");
    }
    return writeFile(path, ToAnsi(out), error);
}

bool ReportExport::toText(const ReportLayoutResult& r, const QString& path, QString* error)
{
    QString out;
    for (int p = 0; p < int(r.pages.size()); ++p) {
        if (p > 0)
            out += u'\f';
        const ReportTextGrid g = ReportTextGrid::fromPages(r, p, p);
        std::vector<qsizetype> widths(size_t(g.columnCount()), 0);
        for (int row = 0; row < g.rowCount(); ++row)
            for (int c = 0; c < g.columnCount(); ++c)
                widths[size_t(c)] = std::max(widths[size_t(c)], g.cell(row, c).text.size());
        for (int row = 0; row < g.rowCount(); ++row) {
            QString line;
            // Each column but the last gets two spaces after its widest cell: widths 5 and 3 give
            // fields of 7 and 3 characters.
            for (int c = 0; c < g.columnCount(); ++c)
                line += g.cell(row, c).text.leftJustified(widths[size_t(c)] + (c + 1 < g.columnCount() ? 2 : 0));
            // The padding at the end of the line is removed again; a row of blank cells becomes an
            // empty line.
            out += line.trimmed().isEmpty() ? QString() : line.remove(QRegularExpression(QStringLiteral("\\s+$")));
            out += u'\n';
        }
    }
    return writeFile(path, out.toUtf8(), error);
}

} // namespace orvik
