#pragma once

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetmodel.h"

#include <QHash>
#include <QString>

#include <functional>

namespace orvik {

// The grid model of the catalogue windows: Boolean columns as check boxes
// (optionally with the texts "Wahr" and "Falsch"), masked columns, cells the
// window hides per row and cell colours.
class TKatalogModell : public DatasetModel {
    Q_OBJECT
public:
    enum class Art { Text, Haken, HakenMitText, Maskiert };

    using DatasetModel::DatasetModel;

    void setArt(const QString& feld, Art art) { m_art.insert(feld, art); }
    // The column title (default: the field's display label).
    void setTitel(const QString& feld, const QString& titel) { m_titel.insert(feld, titel); }
    Art art(int column) const;

    // A cell that does not apply to its row: empty and not editable.
    std::function<bool(int row, const QString& feld)> zelleVerborgen;
    // The background of a cell (an invalid colour: the grid's).
    std::function<QVariant(int row, const QString& feld)> hintergrund;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString feld(int column) const;
    bool verborgen(const QModelIndex& index) const;

    QHash<QString, Art> m_art;
    QHash<QString, QString> m_titel;
};

} // namespace orvik
