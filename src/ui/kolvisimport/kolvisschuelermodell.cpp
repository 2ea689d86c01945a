/*
 * Keeps the pupils in load order in m_items and maps each view row to an item through m_order, so
 * sorting moves indices and not items. setEintraege takes ownership of the items and resets that
 * map; display and ticking then look rows up through eintrag(). The tick lives in the item, so it
 * survives sorting, and the methods here that change it finish with markierungGeaendert.
 */
#include "ui/kolvisimport/kolvisschuelermodell.h"

#include <algorithm>
#include <numeric>

namespace orvik {

TKolViSSchuelerModell::TKolViSSchuelerModell(QObject* parent) : QAbstractTableModel(parent) {}

TKolViSSchuelerModell::~TKolViSSchuelerModell() = default;

void TKolViSSchuelerModell::setEintraege(std::vector<std::unique_ptr<TElXSchuelerTreeItem>> items)
{
    beginResetModel();
    m_items = std::move(items);
    m_order.resize(m_items.size());
    // Restores the load order, 0, 1, 2 for three items; it must be complete before endResetModel,
    // when views read the rows again.
    std::iota(m_order.begin(), m_order.end(), size_t(0));
    endResetModel();
    emit markierungGeaendert();
}

std::vector<const TElXSchuelerTreeItem*> TKolViSSchuelerModell::markierte() const
{
    std::vector<const TElXSchuelerTreeItem*> r;
    // Walks m_order, so the result follows the order on screen. The pointers are borrowed and end
    // with the next setEintraege.
    for (size_t i : m_order)
        if (m_items[i]->Checked)
            r.push_back(m_items[i].get());
    return r;
}

int TKolViSSchuelerModell::markierteAnzahl() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](const auto& i) { return i->Checked; }));
}

void TKolViSSchuelerModell::setzeMarkierung(const std::function<bool(const TElXSchuelerTreeItem&)>& markiert)
{
    for (auto& i : m_items)
        i->Checked = markiert(*i);
    // Without items there is no last row to name, but the signal below is still sent so that
    // listeners can recount.
    if (!m_items.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    emit markierungGeaendert();
}

int TKolViSSchuelerModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

int TKolViSSchuelerModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : KolvisSpaltenAnzahl; }

QVariant TKolViSSchuelerModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TElXSchuelerTreeItem& e = eintrag(index.row());
    if (role == Qt::DisplayRole)
        return e.text(index.column());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return e.Checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool TKolViSSchuelerModell::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != 0)
        return false;
    // A partially checked value counts as unticked.
    eintrag(index.row()).Checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit markierungGeaendert();
    return true;
}

Qt::ItemFlags TKolViSSchuelerModell::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TKolViSSchuelerModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < KolvisSpaltenAnzahl)
        return KolvisSpaltenTitel().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TKolViSSchuelerModell::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= KolvisSpaltenAnzahl || !KolvisSpalteSortierbar(column))
        return;
    emit layoutAboutToBeChanged();
    // Being stable, the sort keeps the previous order among equal keys: sorting by one column and
    // then another leaves ties in the first column's order. Descending flips the comparison
    // instead of reversing the result, so this holds both ways.
    std::stable_sort(m_order.begin(), m_order.end(), [&](size_t a, size_t b) {
        const int c = KolvisSortVergleich(m_items[a]->sortWert(column), m_items[b]->sortWert(column));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    emit layoutChanged();
}

} // namespace orvik
