#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

namespace orvik {

// The filter row's conditions: per column a text that the cell's display
// text must contain (without regard to case).
class GradeFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit GradeFilterProxy(QObject* parent = nullptr);
    void setColumnFilter(int column, const QString& text);
    QString columnFilter(int column) const { return m_filters.value(column); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QStringList m_filters;
};

} // namespace orvik
