#pragma once

#include "platform/reports/reportobject.h"

#include <QImage>
#include <QString>

#include <vector>

namespace orvik {

struct PlacedLine {
    QString text;
    RUnit x = 0;       // from the item's left
    RUnit baseline = 0; // from the item's top
    RUnit width = 0;
    bool justify = false;
};

// One placed item of a laid-out page; positions in 0.01 mm from the page's
// top left corner.
struct PlacedItem {
    enum Kind { Text, Line, Shape, Picture, CheckBox } kind = Text;
    QString name;
    RUnit x = 0, y = 0, w = 0, h = 0;
    RFont font;
    std::vector<PlacedLine> lines;
    int frameSides = 0;
    RUnit frameWidth = 10;
    QColor frameColor = Qt::black;
    QColor fill;
    RUnit lineWidth = 10;
    QColor lineColor = Qt::black;
    RShapeKind shape = RShapeKind::Rectangle;
    int imageIndex = -1;
    bool keepAspect = true;
    bool checked = false;
    // Items of the bands every page repeats (page and column header or
    // footer); a one-sheet table export keeps them once.
    enum Frame { Body, Header, Footer } frame = Body;
};

struct PlacedPage {
    RUnit width = 0, height = 0;
    std::vector<PlacedItem> items;
};

// The laid-out report: pages of placed items, and the template's pictures
// (decoded once; shared, so a PDF holds each once).
struct ReportLayoutResult {
    std::vector<PlacedPage> pages;
    std::vector<QImage> images;
    // Canonical text form for golden tests.
    QString dump() const;
};

} // namespace orvik
