#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include <functional>

#include <vector>

namespace orvik {

class Dataset;
class Field;

// A table model over a dataset for grids: one row per visible row, one
// column per visible field (or the fields named with setColumns). Edits go
// through the dataset (edit, Field::setValue, post); a refused edit leaves
// the dataset unchanged and reports the message through errorOccurred.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset* dataset, QObject* parent = nullptr);

    Dataset* dataset() const { return m_ds; }
    void setColumns(const QStringList& fieldNames);
    Field* fieldAt(int column) const;
    // Post after each edited cell (default), else the row is posted when
    // the dataset leaves it.
    void setAutoPost(bool on) { m_autoPost = on; }
    QString lastError() const { return m_lastError; }
    // Further roles of a cell (background, tool tip ...); none when unset.
    std::function<QVariant(int row, const Field& field, int role)> weitereRolle;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void errorOccurred(const QString& message);

private:
    void resolveColumns();

    QPointer<Dataset> m_ds;
    QStringList m_columnNames;
    std::vector<int> m_columns;
    bool m_autoPost = true;
    bool m_inReset = false;
    QString m_lastError;
};

} // namespace orvik
