#pragma once

#include "platform/reports/reportlayoutresult.h"

#include <QString>

namespace orvik {

// One HTML file of laid-out pages: each page a box of its paper size, its
// texts, lines, shapes and frames positioned in millimetres, pictures
// embedded as PNG data.
class ReportHtmlExport {
public:
    static QByteArray toHtml(const ReportLayoutResult& r, const QString& title);
    static bool write(const ReportLayoutResult& r, const QString& path, const QString& title, QString* error = nullptr);
};

} // namespace orvik
