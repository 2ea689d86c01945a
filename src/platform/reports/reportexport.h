#pragma once

#include "platform/reports/reportlayoutresult.h"

#include <QString>
#include <QStringList>

namespace orvik {

// The file exports of laid-out pages besides PDF. Each returns false with
// a German message in `error` when the file cannot be written.
class ReportExport {
public:
    // Page images, one file per page: the path itself for a single page,
    // else the name with "_<page number>" before the extension. `format`
    // "PNG" or "JPEG" (quality 95).
    static bool toImages(const ReportLayoutResult& r, const QString& path, const QString& format, int dpi,
                         QStringList* written = nullptr, QString* error = nullptr);
    // The texts as rows and columns, ";"-separated, in the ANSI code page
    // (Windows-1252), lines ended by CR LF.
    static bool toCsv(const ReportLayoutResult& r, const QString& path, QString* error = nullptr);
    // The texts as rows with columns padded to their widest cell (UTF-8);
    // pages separated by a form feed.
    static bool toText(const ReportLayoutResult& r, const QString& path, QString* error = nullptr);
    // The file name of page `page` (0-based) of `count` page images.
    static QString imageFileName(const QString& path, int page, int count);

    static QString csvField(const QString& text);
    static bool writeFile(const QString& path, const QByteArray& data, QString* error);
};

} // namespace orvik
