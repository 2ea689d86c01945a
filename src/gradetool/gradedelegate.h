#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace orvik {

// The editor of a grade cell: a whole number in the range of the row's kind,
// an empty text empties the cell. A value out of range shows the kind's
// message and keeps the edit open.
class GradeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GradeDelegate(std::function<void(const QString&)> warn, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The open editor's text is valid for its cell: posts it. False (with the
    // message shown) when it is not; true when no editor is open.
    bool postOpenEditor();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The value of a typed text: null for empty; false when out of range.
    bool parse(const QString& text, const QModelIndex& index, QVariant& value) const;

    std::function<void(const QString&)> m_warn;
    mutable QWidget* m_editor = nullptr;
    mutable QPersistentModelIndex m_index;
};

} // namespace orvik
