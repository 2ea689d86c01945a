#pragma once

#include <QTableView>

namespace orvik {

// The grid's table: incremental search in all but the grade columns, the
// Delete key empties an editable grade cell.
class GradeTableView : public QTableView {
    Q_OBJECT
public:
    explicit GradeTableView(QWidget* parent = nullptr);
    void keyboardSearch(const QString& search) override;
    bool isEditing() const { return state() == EditingState; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace orvik
