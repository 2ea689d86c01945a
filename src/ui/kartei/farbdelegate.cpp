/*
 * Paints and edits the cells of a TAbiDBGrid on top of the delegate the grid had before. For each
 * visible cell a callback supplies colours and font, which go into the style option before the
 * inner delegate draws it. Columns registered as check boxes, drop-downs or upper-case text get
 * their own painting, event handling or editor; everything else passes to the inner delegate, or
 * to QStyledItemDelegate when there is none. Registrations are keyed by the column index of the
 * grid's model, and check boxes and drop-downs exchange their values with it through Qt::EditRole.
 */
#include "ui/kartei/farbdelegate.h"

#include "platform/dataset/datasetmodel.h"
#include "platform/ui/abidbgrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace orvik {

// Picks up the grid's present delegate in the initializer list, before the body installs this one;
// the other way round m_innen would point to this object and paint would call itself without end.
// The grid is the parent and so deletes the delegate.
TFarbDelegate::TFarbDelegate(TAbiDBGrid* grid, Farben farben)
    : QStyledItemDelegate(grid), m_grid(grid), m_innen(grid->itemDelegate()), m_farben(std::move(farben))
{
    grid->setItemDelegate(this);
}

void TFarbDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem o(option);
    // Selection counts as highlighted only while the grid has the focus; without it a selected
    // cell shows its own colours again.
    const bool markiert = (option.state & QStyle::State_Selected) && m_grid->hasFocus();
    Field* f = m_grid->datasetModel() ? m_grid->datasetModel()->fieldAt(index.column()) : nullptr;
    const bool versteckt = f && m_grid->IsFieldHiddenAt(index.row(), f);
    if (!versteckt && m_farben) {
        const TZellFarbe z = m_farben(index.row(), index.column());
        if (z.fett)
            o.font.setBold(true);
        if (z.punktgroesse > 0)
            o.font.setPointSize(z.punktgroesse);
        // Bold type and font size also apply to the highlighted cell; just the colours are
        // withheld, so that they don't cover the selection.
        if (!markiert) {
            if (z.hintergrund.isValid())
                p->fillRect(option.rect, z.hintergrund);
            if (z.schrift.isValid())
                o.palette.setColor(QPalette::Text, z.schrift);
        }
    }
    // The cell is first drawn without its text, which keeps selection and background, and then the
    // indicator goes on top. Otherwise the stored value would appear as text beside the box.
    if (!versteckt && m_kaestchen.contains(index.column())) {
        QStyleOptionViewItem leer(o);
        initStyleOption(&leer, index);
        leer.text.clear();
        m_grid->style()->drawControl(QStyle::CE_ItemViewItem, &leer, p, m_grid);
        QStyleOptionButton box;
        box.rect = m_grid->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, m_grid);
        // The style's rectangle serves for the size of the indicator; its position is replaced by
        // the centre of the cell.
        box.rect.moveCenter(option.rect.center());
        box.state = QStyle::State_Enabled | (index.data(Qt::EditRole).toBool() ? QStyle::State_On : QStyle::State_Off);
        m_grid->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, m_grid);
        return;
    }
    if (m_innen)
        m_innen->paint(p, o, index);
    else
        QStyledItemDelegate::paint(p, o, index);
}

bool TFarbDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    if (m_kaestchen.contains(index.column())) {
        Field* f = m_grid->datasetModel() ? m_grid->datasetModel()->fieldAt(index.column()) : nullptr;
        // A hidden or read-only cell still swallows the click or the space key below, but its
        // value stays as it is.
        const bool geht = f && !m_grid->IsFieldHiddenAt(index.row(), f) && (model->flags(index) & Qt::ItemIsEditable);
        const bool klick = event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool taste = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        if (klick || taste) {
            // A null value converts to false, so the first toggle of an empty field writes true.
            if (geht)
                model->setData(index, !index.data(Qt::EditRole).toBool(), Qt::EditRole);
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick)
            return true; // no text editor for a check box
    }
    return m_innen ? m_innen->editorEvent(event, model, option, index)
                   : QStyledItemDelegate::editorEvent(event, model, option, index);
}

QSize TFarbDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return m_innen ? m_innen->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
}

QWidget* TFarbDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (QComboBox* liste = m_auswahl.value(index.column())) {
        // The view deletes an editor when editing ends, so it gets a copy and the registered list
        // survives. Copying at each opening also picks up entries added since.
        auto* combo = new QComboBox(parent);
        for (int i = 0; i < liste->count(); ++i)
            combo->addItem(liste->itemText(i), liste->itemData(i));
        return combo;
    }
    QWidget* e = m_innen ? m_innen->createEditor(parent, option, index)
                         : QStyledItemDelegate::createEditor(parent, option, index);
    // textEdited is emitted for typing and not for setText, so the handler doesn't trigger itself.
    // setText moves the cursor to the end: typing x between A and B gives position 2 of 3, which
    // is put back afterwards.
    if (auto* line = qobject_cast<QLineEdit*>(e); line && m_gross.contains(index.column()))
        connect(line, &QLineEdit::textEdited, line, [line](const QString& t) {
            const int pos = line->cursorPosition();
            line->setText(t.toUpper());
            line->setCursorPosition(pos);
        });
    return e;
}

void TFarbDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (m_auswahl.contains(index.column())) {
        auto* combo = static_cast<QComboBox*>(editor);
        // A stored value that is missing from the list yields index -1, and the drop-down opens
        // with no entry chosen.
        combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole)));
        return;
    }
    m_innen ? m_innen->setEditorData(editor, index) : QStyledItemDelegate::setEditorData(editor, index);
}

void TFarbDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (m_auswahl.contains(index.column())) {
        model->setData(index, static_cast<QComboBox*>(editor)->currentData(), Qt::EditRole);
        return;
    }
    m_innen ? m_innen->setModelData(editor, model, index) : QStyledItemDelegate::setModelData(editor, model, index);
}

void TFarbDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    m_innen ? m_innen->updateEditorGeometry(editor, option, index)
            : QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

} // namespace orvik
