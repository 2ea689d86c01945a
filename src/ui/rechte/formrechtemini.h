#pragma once

#include <QWidget>

class QTableView;

namespace orvik {

class DatasetModel;
class TdmRecht;

// Who may use one element: the rows of the view `benutzerrechteview`.
class TFormRechteMini : public QWidget {
    Q_OBJECT
public:
    TFormRechteMini(TdmRecht& recht, QWidget* owner = nullptr);

    // Places the window over the rectangle and shows the rows of the element.
    void ShowAtPos(const QRect& rect, const QString& element);

    QTableView* grid;

private:
    TdmRecht& m_recht;
    DatasetModel* m_model;
};

} // namespace orvik
