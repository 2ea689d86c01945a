#pragma once

#include "platform/reports/reportobject.h"

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <optional>
#include <vector>

namespace orvik {

class TfrxDesignerForm;

// One report page of the template editor: the bands as strips labelled
// with their kind and dataset, the objects drawn by the report renderer as
// they print with their expressions as written; selecting, dragging,
// resizing with handles, arrow keys on a 1 mm grid, adding objects.
class TDesignerPageView : public QWidget {
    Q_OBJECT
public:
    TDesignerPageView(TfrxDesignerForm& form, int pageIndex, QWidget* parent = nullptr);

    static constexpr RUnit Grid = 100;   // 1 mm
    static constexpr RUnit Strip = 450;  // the band's label strip
    static constexpr int Pad = 16;       // pixels around the page
    static double scale();               // pixels per 0.01 mm

    int pageIndex() const { return m_page; }
    ReportObject* page() const;
    struct BandGeometry {
        ReportObject* band;
        RUnit stripTop; // from the page's top
        RUnit top;      // the band's content
    };
    std::vector<BandGeometry> bands() const;
    // The caption of a band's strip: its kind, name and dataset.
    static QString bandCaption(const ReportObject& band);

    // Page units <-> widget pixels.
    QPoint toPixel(RUnit x, RUnit y) const;
    QRect pixelRect(const ReportObject& o) const;
    // Where a point of a band's content lies on the widget.
    QPoint bandPoint(const ReportObject& band, RUnit x, RUnit y) const;
    std::optional<BandGeometry> bandAt(QPoint pixel) const;
    ReportObject* objectAt(QPoint pixel) const;
    // The resize handle under the point of the one selected object, or -1.
    int handleAt(QPoint pixel) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    RUnit designHeight() const;
    QRect objectUnits(const ReportObject& o) const; // in page units
    static QList<QRect> handleRects(const QRect& r);
    static RUnit snap(double units);

    TfrxDesignerForm& m_form;
    int m_page;
    enum Drag { None, Move, Resize } m_drag = None;
    int m_handle = -1;
    QPoint m_pressAt;
    QHash<QString, QRect> m_start; // selected objects' rectangles at the press
};

} // namespace orvik
