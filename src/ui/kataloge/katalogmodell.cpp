/*
 * Puts a presentation layer over DatasetModel: a column is turned into its field name, which
 * selects the kind, the title and the callbacks' answer. Hidden cells are settled first, then
 * check boxes and masked values, and the rest goes to the base class. Reading, writing and flags
 * use the same hiding test, so they agree on which cells are blank and locked.
 */
#include "ui/kataloge/katalogmodell.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

namespace orvik {

QString TKatalogModell::feld(int column) const
{
    Field* f = fieldAt(column);
    return f ? f->name() : QString();
}

TKatalogModell::Art TKatalogModell::art(int column) const
{
    return m_art.value(feld(column), Art::Text);
}

bool TKatalogModell::verborgen(const QModelIndex& index) const
{
    return zelleVerborgen && zelleVerborgen(index.row(), feld(index.column()));
}

QVariant TKatalogModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Tested before the kinds so that a hidden cell gives no value for any role, EditRole
    // included; its background colour still shows.
    if (verborgen(index))
        return role == Qt::BackgroundRole && hintergrund ? hintergrund(index.row(), feld(index.column())) : QVariant();
    if (role == Qt::BackgroundRole)
        return hintergrund ? hintergrund(index.row(), feld(index.column())) : QVariant();
    const Art a = art(index.column());
    if (a == Art::Text)
        return DatasetModel::data(index, role);
    // The kinds work on the raw edit value, not the display text. A null becomes an unchecked box,
    // and HakenMitText then shows no word beside it.
    const QVariant wert = DatasetModel::data(index, Qt::EditRole);
    switch (a) {
    case Art::Haken:
    case Art::HakenMitText:
        if (role == Qt::CheckStateRole)
            return wert.toBool() ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole)
            return a == Art::Haken || wert.isNull() ? QVariant() : QVariant(wert.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch"));
        if (role == Qt::EditRole)
            return wert;
        return DatasetModel::data(index, role);
    // Eight dots appear whatever the length, so the length is not revealed either. EditRole yields
    // an empty string, which keeps the value out of an editor.
    case Art::Maskiert:
        // the value is never shown, only its presence
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return wert.toString().isEmpty() ? QString() : QString(8, QChar(0x25CF));
        if (role == Qt::EditRole)
            return QString();
        return DatasetModel::data(index, role);
    case Art::Text:
        break;
    }
    return {};
}

bool TKatalogModell::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || verborgen(index))
        return false;
    const Art a = art(index.column());
    // The view sends a Qt::CheckState, which is stored as a Boolean under EditRole: Checked gives
    // true, the other states false.
    if ((a == Art::Haken || a == Art::HakenMitText) && role == Qt::CheckStateRole)
        return DatasetModel::setData(index, value.toInt() == Qt::Checked, Qt::EditRole);
    return DatasetModel::setData(index, value, role);
}

Qt::ItemFlags TKatalogModell::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = DatasetModel::flags(index);
    if (!index.isValid())
        return f;
    if (verborgen(index))
        return f & ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    const Art a = art(index.column());
    if (a == Art::Haken || a == Art::HakenMitText) {
        f &= ~Qt::ItemIsEditable;
        // f has just lost the editable flag so that no text editor opens over the box; the base is
        // therefore asked again, and a read-only field gets a box that cannot be toggled.
        if (DatasetModel::flags(index) & Qt::ItemIsEditable)
            f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

QVariant TKatalogModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        auto it = m_titel.constFind(feld(section));
        if (it != m_titel.constEnd())
            return *it;
    }
    return DatasetModel::headerData(section, orientation, role);
}

} // namespace orvik
