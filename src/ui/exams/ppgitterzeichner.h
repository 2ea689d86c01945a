#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

namespace orvik {

class TPPGitterDlg;

// Paints the cells of the plan grid from what the window says they show.
class TPPGitterZeichner : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TPPGitterZeichner(TPPGitterDlg* gitter);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The anchor drawn on locked exams.
    static QPixmap Ankerbitmap();

private:
    TPPGitterDlg* m_gitter;
    QPixmap m_anker;
};

} // namespace orvik
