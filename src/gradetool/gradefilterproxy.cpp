/*
 * Shows a row only if it matches each column's non-empty filter text; changing a text tests the
 * rows again.
 */
#include "gradetool/gradefilterproxy.h"

namespace orvik {

GradeFilterProxy::GradeFilterProxy(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void GradeFilterProxy::setColumnFilter(int column, const QString& text)
{
    // Empty entries fill the gap and filter nothing: setting column 3 first makes four entries.
    while (m_filters.size() <= column)
        m_filters << QString();
    m_filters[column] = text;
    invalidateFilter();
}

bool GradeFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    for (int c = 0; c < m_filters.size(); ++c) {
        if (m_filters[c].isEmpty())
            continue;
        const QString cell = sourceModel()->index(sourceRow, c, sourceParent).data(Qt::DisplayRole).toString();
        if (!cell.contains(m_filters[c], Qt::CaseInsensitive))
            return false;
    }
    return true;
}

} // namespace orvik
