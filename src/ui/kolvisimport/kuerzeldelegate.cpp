/*
 * Edits a cell with a combo box whose entries are fetched from the callback at each opening,
 * keeping the bare Kürzel as item data so that the upper-case display text is not what gets
 * stored.
 */
#include "ui/kolvisimport/kuerzeldelegate.h"

#include <QComboBox>

namespace orvik {

TKuerzelDelegate::TKuerzelDelegate(Eintraege eintraege, QObject* parent)
    : QStyledItemDelegate(parent), m_eintraege(std::move(eintraege))
{
}

QWidget* TKuerzelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    combo->addItem(QString(), QString());
    for (const auto& [kuerzel, bez] : m_eintraege())
        combo->addItem((kuerzel + QStringLiteral("  ") + bez).toUpper(), kuerzel);
    return combo;
}

void TKuerzelDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const int i = combo->findData(index.data(Qt::EditRole).toString());
    // A Kürzel that the catalogue does not list selects row 0, the blank entry.
    combo->setCurrentIndex(i < 0 ? 0 : i);
}

void TKuerzelDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    model->setData(index, combo->currentData().toString(), Qt::EditRole);
}

} // namespace orvik
