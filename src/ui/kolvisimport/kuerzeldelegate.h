#pragma once

// The drop-down editor of a Kürzel cell: the catalogue's entries in upper
// case ("KÜRZEL  Bezeichnung"); the chosen entry's Kürzel is stored.

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

namespace orvik {

class TKuerzelDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Pairs of Kürzel and designation, read when an editor opens.
    using Eintraege = std::function<QList<QPair<QString, QString>>()>;
    TKuerzelDelegate(Eintraege eintraege, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Eintraege m_eintraege;
};

} // namespace orvik
