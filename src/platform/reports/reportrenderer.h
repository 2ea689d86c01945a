#pragma once

#include "platform/reports/reportlayoutresult.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

class QIODevice;
class QPainter;
class QPagedPaintDevice;

namespace orvik {

// Draws laid-out pages with QPainter: to PDF, to page images and to any
// paged device (the printer).
class ReportRenderer {
public:
    // Draws the page with its top left corner at `origin` (device pixels).
    static void drawPage(QPainter& p, const ReportLayoutResult& r, const PlacedPage& page, double dpi,
                         QPointF origin = {});
    static bool toPdf(const ReportLayoutResult& r, QIODevice* out, const QString& title, QString* error = nullptr);
    // The PDF as a file for its owner only, put in place when complete.
    static bool toPdfFile(const ReportLayoutResult& r, const QString& path, const QString& title, QString* error = nullptr);
    static QList<QImage> toImages(const ReportLayoutResult& r, int dpi);
    // With split, a page larger than the device's paper is printed across
    // several sheets, left to right and top to bottom.
    static void print(const ReportLayoutResult& r, QPagedPaintDevice& device, bool split);
    // How many sheets of paperW x paperH a page takes (split printing).
    static int sheetsFor(RUnit pageW, RUnit pageH, RUnit paperW, RUnit paperH, int* columns = nullptr);
};

} // namespace orvik
