#pragma once

#include <QTableView>

#include <functional>

namespace orvik {

// A grid cell: column X, row Y; row 0 is the title row, data rows count
// from 1; -1 where there is no cell.
struct TGridCoord {
    int X = -1;
    int Y = -1;
    bool operator==(const TGridCoord&) const = default;
};

// A data grid that reports mouse presses outside its title row and lets the
// current row follow a drag.
class TErwDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TErwDBGrid(QWidget* parent = nullptr);

    // the cell at a position in the grid's own coordinates
    TGridCoord CellOfCoord(int x, int y) const;

    // called after the grid's own handling of a press outside the title row;
    // pos in the grid's own coordinates
    std::function<void(TErwDBGrid* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)>
        OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
};

} // namespace orvik
