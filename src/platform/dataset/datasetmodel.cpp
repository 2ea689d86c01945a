/*
 * Relays the dataset's row signals as the begin/end calls Qt views expect, and turns cell reads
 * and edits into dataset calls. m_columns maps model columns to field indexes and is worked out
 * again at each reset, so the methods go through fieldAt() to get from a column to its field.
 * Reads name the row and leave the cursor alone, while an edit first moves the cursor to the
 * cell's row and, with auto-post on, posts at once.
 */
#include "platform/dataset/datasetmodel.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetexception.h"

namespace orvik {

DatasetModel::DatasetModel(Dataset* dataset, QObject* parent)
    : QAbstractTableModel(parent), m_ds(dataset)
{
    resolveColumns();
    connect(dataset, &Dataset::rowsAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(dataset, &Dataset::rowsInserted, this, [this](int) { endInsertRows(); });
    connect(dataset, &Dataset::rowsAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(dataset, &Dataset::rowsRemoved, this, [this](int) { endRemoveRows(); });
    // The flag pairs one beginResetModel() with one endResetModel(): a second aboutToReset before
    // resetDone is ignored, as is a resetDone without a start.
    connect(dataset, &Dataset::aboutToReset, this, [this] {
        if (!m_inReset) {
            m_inReset = true;
            beginResetModel();
        }
    });
    connect(dataset, &Dataset::resetDone, this, [this] {
        if (m_inReset) {
            // Must come before endResetModel(), because views ask for the column count as soon as
            // the reset ends.
            resolveColumns();
            m_inReset = false;
            endResetModel();
        }
    });
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (m_inReset || m_columns.empty() || rowCount() == 0)
            return;
        const int last = int(m_columns.size()) - 1;
        // A negative row means that every row may have changed.
        if (row < 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, last));
        else if (row < rowCount())
            emit dataChanged(index(row, 0), index(row, last));
    });
}

void DatasetModel::setColumns(const QStringList& fieldNames)
{
    beginResetModel();
    m_columnNames = fieldNames;
    resolveColumns();
    endResetModel();
}

void DatasetModel::resolveColumns()
{
    m_columns.clear();
    if (!m_ds)
        return;
    if (m_columnNames.isEmpty()) {
        for (int i = 0; i < m_ds->fieldCount(); ++i)
            if (m_ds->field(i).isVisible())
                m_columns.push_back(i);
        return;
    }
    // Names the dataset does not have are skipped, so later columns move up; the next reset tries
    // them again.
    for (const QString& n : m_columnNames)
        if (Field* f = m_ds->findField(n))
            m_columns.push_back(f->index());
}

Field* DatasetModel::fieldAt(int column) const
{
    // The last test catches indexes that became too large because the dataset now has fewer fields
    // than when m_columns was filled.
    if (!m_ds || column < 0 || size_t(column) >= m_columns.size() || m_columns[size_t(column)] >= m_ds->fieldCount())
        return nullptr;
    return &m_ds->field(m_columns[size_t(column)]);
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_ds)
        return 0;
    return m_ds->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    Field* f = fieldAt(index.column());
    if (!f || !index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_ds->displayTextAt(index.row(), f->index());
    if (role == Qt::EditRole)
        return m_ds->valueAt(index.row(), f->index());
    if (weitereRolle)
        return weitereRolle(index.row(), *f, role);
    return {};
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Field* f = fieldAt(index.column());
    if (role != Qt::EditRole || !f || f->isReadOnly() || index.row() >= rowCount())
        return false;
    try {
        // recNo() is 1-based: model row 4 is record 5. The cursor is moved only if it is on
        // another row.
        if (m_ds->recNo() != index.row() + 1)
            m_ds->setRecNo(index.row() + 1);
        m_ds->edit();
        f->setValue(value);
        if (m_autoPost)
            m_ds->post();
        m_lastError.clear();
        return true;
    } catch (const DatasetError& e) {
        m_lastError = e.message();
    } catch (const AbortOperation&) {
        // An abort is silent: with the text empty, errorOccurred is not emitted and the caller
        // only sees false.
        m_lastError.clear();
    }
    // Without auto-post the row stays in edit state, since it may hold unposted values of other
    // cells.
    if (m_autoPost && m_ds->isEditing()) {
        try {
            m_ds->cancel();
        } catch (const DatasetError&) {
            // the failed edit is dropped either way; its error is reported below
        } catch (const AbortOperation&) {
            // the failed edit is dropped either way; its error is reported below
        }
    }
    if (!m_lastError.isEmpty())
        emit errorOccurred(m_lastError);
    return false;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    Field* f = fieldAt(index.column());
    // A field from fieldAt() implies that m_ds is not null, so it can be used here.
    if (f && !f->isReadOnly() && m_ds->canModify())
        fl |= Qt::ItemIsEditable;
    return fl;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        if (Field* f = fieldAt(section))
            return f->displayLabel();
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace orvik
