/*
 * Edits a grade cell as text and hands the model an int or a null value. Opening an editor records
 * it with its cell, and the key filter and the explicit post both work on that record. Each way of
 * committing goes through the same parse: the filter holds back a refused text before the base
 * class can commit it, and the post writes the value itself and then closes the editor.
 */
#include "gradetool/gradedelegate.h"

#include "gradetool/gradegridmodel.h"

#include <QAbstractProxyModel>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

namespace orvik {

namespace {
// Follows the proxies down to the grid model, since row numbers in a filtered view differ from
// those of the source. The pointer refers into the model's own rows, so it must not be kept across
// a change of file. Null if there is no grid model underneath.
const GradeRow* rowOf(const QModelIndex& index)
{
    QModelIndex src = index;
    const QAbstractItemModel* m = index.model();
    while (auto proxy = qobject_cast<const QAbstractProxyModel*>(m)) {
        src = proxy->mapToSource(src);
        m = proxy->sourceModel();
    }
    auto grid = qobject_cast<const GradeGridModel*>(m);
    return grid && src.isValid() ? &grid->row(src.row()) : nullptr;
}
} // namespace

GradeDelegate::GradeDelegate(std::function<void(const QString&)> warn, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_warn(std::move(warn))
{
}

QWidget* GradeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* e = new QLineEdit(parent);
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(4);
    m_editor = e;
    m_index = index;
    // The comparison matters when an old editor is destroyed after a new one has opened: only the
    // recorded editor may clear the pointer.
    connect(e, &QObject::destroyed, this, [this, e] {
        if (m_editor == e)
            m_editor = nullptr;
    });
    return e;
}

void GradeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant v = index.data(Qt::EditRole);
    static_cast<QLineEdit*>(editor)->setText(v.isNull() ? QString() : v.toString());
}

bool GradeDelegate::parse(const QString& text, const QModelIndex& index, QVariant& value) const
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        value = QVariant();
        return true;
    }
    const GradeRow* row = rowOf(index);
    if (!row)
        return false;
    int min = 0, max = 15;
    GradeGridModel::range(*row, min, max);
    bool ok = false;
    // A comma counts as a decimal point. In a pre-course row "2,5" becomes 3 and "0,4" becomes 0,
    // which is refused; in a points row "2,5" is refused, but "12,0" passes as 12.
    double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // pre-course grades are whole: a typed decimal is rounded half up
    if (ok && row->isVorkurs())
        d = std::floor(d + 0.5);
    if (!ok || d != std::floor(d) || d < min || d > max)
        return false;
    value = int(d);
    return true;
}

void GradeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QVariant v;
    if (parse(static_cast<QLineEdit*>(editor)->text(), index, v))
        model->setData(index, v, Qt::EditRole);
}

bool GradeDelegate::postOpenEditor()
{
    if (!m_editor || !m_index.isValid())
        return true;
    auto* e = static_cast<QLineEdit*>(m_editor);
    QVariant v;
    if (!parse(e->text(), m_index, v)) {
        if (const GradeRow* row = rowOf(m_index))
            m_warn(GradeGridModel::rangeMessage(*row));
        return false;
    }
    // The index belongs to the view's model, so the value passes through the proxy to the grid
    // model. The close that follows needs no commit of its own.
    const_cast<QAbstractItemModel*>(m_index.model())->setData(m_index, v, Qt::EditRole);
    emit closeEditor(m_editor, NoHint);
    return true;
}

bool GradeDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor && (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut)) {
        bool commit = event->type() == QEvent::FocusOut;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            commit = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
        }
        if (commit) {
            QVariant v;
            if (!parse(editor->text(), m_index, v)) {
                // leaving the grid keeps the edit; a key asks for a valid value
                if (event->type() == QEvent::KeyPress)
                    if (const GradeRow* row = rowOf(m_index))
                        m_warn(GradeGridModel::rangeMessage(*row));
                // Consuming the event keeps the base class from committing and closing the editor;
                // a valid text falls through to it.
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace orvik
