#pragma once

#include <QColor>
#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

#include <functional>

namespace orvik {

class TAbiDBGrid;

// Colours of one grid cell; invalid colours leave the grid's own.
struct TZellFarbe {
    QColor hintergrund;
    QColor schrift;
    bool fett = false;
    // The font size in points (0: the grid's own).
    int punktgroesse = 0;
};

// Puts per-cell colours over the drawing of a TAbiDBGrid: the cell is
// filled and drawn by the grid's own delegate with the colours asked for.
// Hidden cells and the highlighted cell keep the grid's drawing.
class TFarbDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Farben = std::function<TZellFarbe(int row, int column)>;
    TFarbDelegate(TAbiDBGrid* grid, Farben farben);

    // Columns whose editor turns what is typed into upper case.
    void setGrossbuchstaben(const QSet<int>& columns) { m_gross = columns; }
    // Columns drawn as check boxes; a click toggles the value.
    void setKontrollkaestchen(const QSet<int>& columns) { m_kaestchen = columns; }
    // The column is edited by a drop-down with the entries of liste (its
    // texts shown, its item data stored); the cell shows the stored value.
    void setAuswahl(int column, QComboBox* liste) { m_auswahl[column] = liste; }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    TAbiDBGrid* m_grid;
    QPointer<QAbstractItemDelegate> m_innen;
    Farben m_farben;
    QSet<int> m_gross;
    QSet<int> m_kaestchen;
    QHash<int, QPointer<QComboBox>> m_auswahl;
};

} // namespace orvik
