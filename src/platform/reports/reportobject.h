#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orvik {

// Lengths in templates and layouts are whole units of 0.01 mm.
using RUnit = int;

enum class RObjKind { DataPage, Page, Band, Memo, Picture, Line, Shape, CheckBox, Subreport };

enum class RBandKind {
    ReportTitle, ReportSummary, PageHeader, PageFooter, ColumnHeader, ColumnFooter,
    MasterData, DetailData, GroupHeader, GroupFooter
};

enum class RPaper { A4, A3 };
enum class RHAlign { Left, Center, Right, Justify };
enum class RVAlign { Top, Center, Bottom };
enum class RShapeKind { Rectangle, RoundRect, Ellipse, Triangle };

// Frame sides of a memo.
enum RFrameSide { rfLeft = 1, rfTop = 2, rfRight = 4, rfBottom = 8 };

struct RFont {
    QString name = QStringLiteral("Arial");
    double size = 9; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    bool operator==(const RFont& o) const
    {
        return name == o.name && size == o.size && bold == o.bold && italic == o.italic
            && underline == o.underline && color == o.color;
    }
};

// One object of a template: a page, a band or an object on a band. The
// members of the kinds share one type so that the merge can copy any of
// them with all stored properties.
class ReportObject {
public:
    explicit ReportObject(RObjKind kind, QString name = {});
    ReportObject(const ReportObject&) = delete;
    ReportObject& operator=(const ReportObject&) = delete;

    RObjKind kind;
    QString name;
    RUnit left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    QString visibleExpr; // empty: always

    // pages
    RPaper paper = RPaper::A4;
    bool landscape = false;
    RUnit marginLeft = 1000, marginTop = 1000, marginRight = 1000, marginBottom = 1000;

    // bands
    RBandKind bandKind = RBandKind::MasterData;
    QString dataset;       // master and detail data
    QString condition;     // group header
    QString newPageExpr;   // a page break before the band when true
    int rowCount = 1;      // a data band without dataset

    // memos
    QString text;
    RFont font;
    int frameSides = 0;
    RUnit frameWidth = 10;
    QColor frameColor = Qt::black;
    QColor fill; // invalid: none
    RHAlign hAlign = RHAlign::Left;
    RVAlign vAlign = RVAlign::Top;
    bool wordWrap = true;
    bool grow = false;
    QString formatKind;    // "", "number", "date"
    QString formatPattern;

    // pictures
    int imageIndex = -1;
    bool keepAspect = true;

    // lines, shapes, check boxes
    RUnit lineWidth = 10;
    QColor lineColor = Qt::black;
    RShapeKind shape = RShapeKind::Rectangle;
    QString checkExpr;     // check box: checked when true
    bool checked = false;

    // subreports
    QString subPage;

    ReportObject* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<ReportObject>>& children() const { return m_children; }
    ReportObject* add(std::unique_ptr<ReportObject> child);
    ReportObject* insert(int index, std::unique_ptr<ReportObject> child);
    std::unique_ptr<ReportObject> take(ReportObject* child);
    int indexOf(const ReportObject* child) const;

    // All descendants, depth first in stored order.
    void descendants(std::vector<ReportObject*>& out) const;
    // A copy with every stored property and the name, without children.
    std::unique_ptr<ReportObject> cloneShallow() const;
    std::unique_ptr<ReportObject> cloneDeep() const;

    bool isPage() const { return kind == RObjKind::Page || kind == RObjKind::DataPage; }
    bool isBand() const { return kind == RObjKind::Band; }
    // The band's kind occurs at most once per page.
    bool isSingleBand() const;
    // Page size in 0.01 mm after orientation.
    RUnit pageWidth() const;
    RUnit pageHeight() const;

private:
    ReportObject* m_parent = nullptr;
    std::vector<std::unique_ptr<ReportObject>> m_children;
};

QString bandKindName(RBandKind k);
bool bandKindFromName(const QString& s, RBandKind& k);

} // namespace orvik
