/*
 * Shows the current dataset row as a column of cells, one grid row for each configured field.
 * Binding a dataset hooks its dataChange and stateChange signals, which lead to a rewrite of the
 * cell texts. The red marks are set from outside by field name and live on the cell items, so a
 * rewrite of the texts leaves them standing.
 */
#include "ui/kolvisabgleich/vertikalgrid.h"

#include "platform/dataset/dataset.h"

#include <QDateTime>
#include <QHeaderView>

namespace orvik {

TVertikalGrid::TVertikalGrid(const QString& ueberschrift, QList<Zeile> zeilen, QWidget* parent)
    : QTableWidget(int(zeilen.size()), 1, parent), m_zeilen(std::move(zeilen))
{
    setHorizontalHeaderLabels({ueberschrift});
    QStringList captions;
    for (int r = 0; r < m_zeilen.size(); ++r) {
        captions << m_zeilen[r].caption;
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(r, 0, item);
    }
    setVerticalHeaderLabels(captions);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void TVertikalGrid::setDataset(Dataset* dataset)
{
    // Without this the previous dataset would go on refreshing the grid after the switch.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = dataset;
    if (m_ds) {
        connect(m_ds, &Dataset::dataChange, this, &TVertikalGrid::datenGeaendert);
        connect(m_ds, &Dataset::stateChange, this, &TVertikalGrid::Aktualisieren);
    }
    Aktualisieren();
}

int TVertikalGrid::ZeileVon(const QString& feld) const
{
    for (int r = 0; r < m_zeilen.size(); ++r)
        if (m_zeilen[r].feld.compare(feld, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

void TVertikalGrid::setMarkiert(const QString& feld, bool markiert)
{
    const int r = ZeileVon(feld);
    if (r < 0)
        return;
    item(r, 0)->setForeground(markiert ? QBrush(Qt::red) : QBrush());
    // The flag is stored beside the colour so that Markiert can read it back without comparing
    // brushes.
    item(r, 0)->setData(Qt::UserRole, markiert);
}

bool TVertikalGrid::Markiert(const QString& feld) const
{
    const int r = ZeileVon(feld);
    return r >= 0 && item(r, 0)->data(Qt::UserRole).toBool();
}

void TVertikalGrid::Aktualisieren()
{
    // Without an active dataset that has a row, no field is looked up and each cell is blanked.
    const bool zeile = m_ds && m_ds->isActive() && !m_ds->isEmpty();
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const Field* f = zeile ? m_ds->findField(m_zeilen[r].feld) : nullptr;
        const QVariant v = f ? f->value() : QVariant();
        if (v.typeId() == QMetaType::QDate)
            item(r, 0)->setText(v.toDate().toString(QStringLiteral("dd.MM.yyyy")));
        else if (v.typeId() == QMetaType::QDateTime)
            item(r, 0)->setText(v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
        else
            item(r, 0)->setText(f ? f->displayText() : QString());
    }
}

void TVertikalGrid::datenGeaendert(Field* field)
{
    // A change that names a single field is ignored; only a null field rewrites the grid.
    if (!field)
        Aktualisieren();
}

} // namespace orvik
