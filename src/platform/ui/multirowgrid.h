#pragma once

#include <QStringList>
#include <QTableWidget>

namespace orvik {

// A string grid whose cells show several lines: a carriage return (13)
// inside a cell's text starts a new line.
class TMultiRowGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TMultiRowGrid(QWidget* parent = nullptr);
    TMultiRowGrid(int rows, int columns, QWidget* parent = nullptr);

    // the lines a cell text is drawn in; a line feed after a carriage return
    // stays at the start of the next line
    static QStringList CellLines(const QString& text);
};

} // namespace orvik
