#pragma once

#include "platform/dataset/datasetmodel.h"

namespace orvik {

// The rows of the pupil list: while the legend is on, a negatively checked
// pupil shows in red and a repeater's surname in orange.
class TSchuelerListeModell : public DatasetModel {
    Q_OBJECT
public:
    TSchuelerListeModell(Dataset* schueler, int jahrgang, QObject* parent = nullptr);
    void setLegende(bool an);
    bool legende() const { return m_legende; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int m_jahrgang;
    bool m_legende = false;
};

} // namespace orvik
