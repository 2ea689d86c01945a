#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;
class QToolButton;

namespace orvik {

class GradeDelegate;
class GradeFile;
class GradeFilterProxy;
class GradeGridModel;
class GradeTableView;

// `svg`: the filter row ("Filter erstellen..."), the table of grade rows and
// the navigator with its Post button; the column headers' context menu shows
// and hides columns.
class GradeGrid : public QWidget {
    Q_OBJECT
public:
    explicit GradeGrid(std::function<void(const QString&)> warn, QWidget* parent = nullptr);

    void setFile(GradeFile* file);
    // Posts a started edit; false when its value is refused.
    bool post();

    GradeTableView* view() const { return m_view; }
    GradeGridModel* model() const { return m_model; }
    GradeFilterProxy* proxy() const { return m_proxy; }
    QLineEdit* filterEdit(int column) const { return m_filters[size_t(column)]; }
    QToolButton* postButton() const { return m_post; }
    void setColumnShown(int column, bool shown);

private:
    void placeFilters();

    GradeGridModel* m_model;
    GradeFilterProxy* m_proxy;
    GradeTableView* m_view;
    GradeDelegate* m_delegate;
    QWidget* m_filterRow;
    std::vector<QLineEdit*> m_filters;
    QToolButton* m_post;
};

} // namespace orvik
