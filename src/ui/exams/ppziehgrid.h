#pragma once

#include <QPoint>
#include <QTableWidget>

#include <functional>

class QMimeData;

namespace orvik {

// A table of the plan windows that starts a drag of the head window's
// bundle after a press and the drag distance, and takes drops from the
// other plan windows.
class TPPZiehGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr const char* MimeTyp = "application/x-orvik-ppverbund";

    explicit TPPZiehGrid(QWidget* parent = nullptr);

    // A press on (row, column): true when a drag may start from it.
    std::function<bool(int row, int column, Qt::MouseButton button)> onPress;
    // Whether a drop from source may land at pos (viewport coordinates).
    std::function<bool(QObject* source, const QPoint& pos)> acceptDrop;
    std::function<void(const QPoint& pos)> onDrop;

    static QMimeData* ZiehDaten();
    // The widget is part of a window of the exam-plan editor.
    static bool AusPlanFenster(QObject* source);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    QPoint m_pressPos;
    bool m_ziehbereit = false;
};

} // namespace orvik
