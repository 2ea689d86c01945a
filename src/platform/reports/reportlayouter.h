#pragma once

#include "platform/reports/reportexpression.h"
#include "platform/reports/reportlayoutresult.h"

#include <QSet>
#include <QString>
#include <QVariant>

#include <vector>

namespace orvik {

class Report;
class ReportDataSource;
class ReportObject;
class TextMeasurer;

// Lays a report out into pages of placed items: title, page and column
// headers and footers on each page, data bands per row with detail bands
// and groups, a band that does not fit moved to the next page, growing
// memos stretching their band, subreports inside their band.
class ReportLayouter : private ReportScope {
public:
    explicit ReportLayouter(Report& report);
    // One pass; totalPages is what [TotalPages#] reads.
    ReportLayoutResult run(int totalPages);
    // The lines of `text` in memo `m` as it prints (alignment, growing);
    // `it` holds the memo's rectangle and gets its lines.
    static void placeMemoText(const ReportObject& m, const QString& text, TextMeasurer& measurer, PlacedItem& it);

private:
    struct Block;
    struct BlockBuilder;
    bool fieldValue(const QString& dataset, const QString& field, QVariant& value) override;
    bool variable(const QString& name, QVariant& value) override;
    bool call(const QString& function, const QVariantList& args, QVariant& value) override;

    QVariant eval(const QString& expr);
    // eval, with a failure placed in the object
    QVariant evalIn(const ReportObject& o, const QString& expr);
    bool shown(const ReportObject& o);
    QString expandText(const QString& text, const ReportObject& memo);

    void layoutPage(const ReportObject& page);
    void startPage(const ReportObject* title = nullptr);
    void endPage();
    void placeBand(const ReportObject& band, bool dataBand = true);
    // Items of a band at (x0, y0); returns its height.
    RUnit layoutBand(const ReportObject& band, RUnit x0, RUnit y0, std::vector<PlacedItem>& out, int depth);
    RUnit layoutSubreport(const ReportObject& page, RUnit x0, RUnit y0, std::vector<PlacedItem>& out, int depth);
    void runBlocks(const std::vector<Block>& blocks, bool paged, RUnit x0, RUnit& y, std::vector<PlacedItem>* out,
                   int depth);
    void memoItem(const ReportObject& m, RUnit x, RUnit y, PlacedItem& it);

    Report& m_report;
    ReportLayoutResult m_result;
    int m_totalPages = 0;
    int m_lineNo = 0;
    int m_varDepth = 0;
    const ReportObject* m_page = nullptr;
    const ReportObject* m_pageHeader = nullptr;
    const ReportObject* m_pageFooter = nullptr;
    const ReportObject* m_columnHeader = nullptr;
    const ReportObject* m_columnFooter = nullptr;
    RUnit m_y = 0, m_bottom = 0;
    bool m_hasData = false;
    bool m_inHeader = false;
    QSet<QString> m_subreportPages;
};

} // namespace orvik
