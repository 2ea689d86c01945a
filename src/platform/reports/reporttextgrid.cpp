/*
 * Rebuilds a table from placed texts by clustering their coordinates. fromPages first gathers the
 * left edges from the whole page range, so the pages share one set of columns. It then goes page
 * by page, clusters the tops into rows and joins the texts that meet in one cell. Rows are
 * clustered per page, so the rows of a later page come below those of the page before it.
 */
#include "reporttextgrid.h"

#include <algorithm>

namespace orvik {

namespace {

// Index of the cluster (sorted starts) that holds v.
int clusterOf(const std::vector<RUnit>& starts, RUnit v)
{
    // upper_bound finds the first start above v, so the one before it holds v: with starts 0, 500
    // and 900 a v of 620 gives 1. A v left of all starts goes to index 0.
    auto it = std::upper_bound(starts.begin(), starts.end(), v);
    return it == starts.begin() ? 0 : int(it - starts.begin()) - 1;
}

// Sorted values merged into clusters; each cluster is named by its lowest value.
std::vector<RUnit> clusters(std::vector<RUnit> values)
{
    std::sort(values.begin(), values.end());
    std::vector<RUnit> out;
    // The distance counts from the cluster's lowest value, not from the value before, so close
    // values can't chain into one wide cluster: 0, 80, 160 gives 0 and 160.
    for (RUnit v : values)
        if (out.empty() || v - out.back() > ReportTextGrid::Tolerance)
            out.push_back(v);
    return out;
}

} // namespace

QString ReportTextGrid::itemText(const PlacedItem& item)
{
    QStringList parts;
    for (const PlacedLine& l : item.lines)
        parts << l.text;
    return parts.join(u' ').trimmed();
}

ReportTextGrid ReportTextGrid::fromPages(const ReportLayoutResult& r, int first, int last, bool framesOnce)
{
    ReportTextGrid g;
    first = std::max(first, 0);
    last = std::min(last, int(r.pages.size()) - 1);
    const auto taken = [&](const PlacedItem& it, int p) {
        if (it.kind != PlacedItem::Text || itemText(it).isEmpty())
            return false;
        return !framesOnce || it.frame == PlacedItem::Body || (it.frame == PlacedItem::Header && p == first)
            || (it.frame == PlacedItem::Footer && p == last);
    };
    std::vector<RUnit> xs, bodyXs;
    for (int p = first; p <= last; ++p)
        for (const PlacedItem& it : r.pages[size_t(p)].items)
            if (taken(it, p)) {
                xs.push_back(it.x);
                if (it.frame == PlacedItem::Body)
                    bodyXs.push_back(it.x);
            }
    // Frame texts between two body columns later fall into the column on their left. Without body
    // texts the frame's own positions have to serve.
    g.m_columnX = clusters(framesOnce && !bodyXs.empty() ? bodyXs : xs);
    for (int p = first; p <= last; ++p) {
        std::vector<const PlacedItem*> items;
        for (const PlacedItem& it : r.pages[size_t(p)].items)
            if (taken(it, p))
                items.push_back(&it);
        std::vector<RUnit> ys;
        for (const PlacedItem* it : items)
            ys.push_back(it->y);
        const std::vector<RUnit> rows = clusters(ys);
        std::vector<std::vector<std::pair<RUnit, const PlacedItem*>>> cells(rows.size() * g.m_columnX.size());
        for (const PlacedItem* it : items)
            cells[size_t(clusterOf(rows, it->y)) * g.m_columnX.size() + size_t(clusterOf(g.m_columnX, it->x))]
                .push_back({it->x, it});
        for (size_t row = 0; row < rows.size(); ++row) {
            std::vector<Cell> line(g.m_columnX.size());
            for (size_t c = 0; c < g.m_columnX.size(); ++c) {
                auto& parts = cells[row * g.m_columnX.size() + c];
                // Items arrive in page order, so sort by left edge; equal lefts keep their page
                // order.
                std::stable_sort(parts.begin(), parts.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                QStringList texts;
                for (const auto& part : parts) {
                    texts << itemText(*part.second);
                    line[c].bold = line[c].bold || part.second->font.bold;
                }
                line[c].text = texts.join(u' ');
            }
            g.m_rows.push_back(std::move(line));
        }
    }
    return g;
}

} // namespace orvik
