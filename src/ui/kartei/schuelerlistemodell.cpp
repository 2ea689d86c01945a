/*
 * Adds the column choice, the headings and the legend colours of the pupil list to DatasetModel.
 * Only the text colour and the horizontal captions are decided here; other roles go to the base
 * class. The colours are worked out on each request from the row's own values, so switching the
 * legend only has to announce a change.
 */
#include "ui/kartei/schuelerlistemodell.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "ui/kartei/karteihilfen.h"

#include <QBrush>

namespace orvik {

TSchuelerListeModell::TSchuelerListeModell(Dataset* schueler, int jahrgang, QObject* parent)
    : DatasetModel(schueler, parent), m_jahrgang(jahrgang)
{
    // The order matters to the list: it hides the last column, Ueberprueft, by position and starts
    // its search in column 2, Nachname.
    setColumns({QStringLiteral("SchuelerNr"), QStringLiteral("Vorname"), QStringLiteral("Nachname"),
                QStringLiteral("Geschlecht"), QStringLiteral("Geburtsdatum"), QStringLiteral("Geburtsort"),
                QStringLiteral("Strasse"), QStringLiteral("PLZ"), QStringLiteral("Wohnort"), QStringLiteral("VOGO"),
                QStringLiteral("Eintrittsjahr"), QStringLiteral("DauerBildungsgang"), QStringLiteral("Ueberprueft")});
}

void TSchuelerListeModell::setLegende(bool an)
{
    if (m_legende == an)
        return;
    m_legende = an;
    // An empty model has no last row to name, hence the test on the row count.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

QVariant TSchuelerListeModell::data(const QModelIndex& idx, int role) const
{
    if (role != Qt::ForegroundRole)
        return DatasetModel::data(idx, role);
    Dataset* s = dataset();
    Field* f = fieldAt(idx.column());
    if (!m_legende || !s || !f || idx.row() >= rowCount())
        return {};
    const QVariant u = s->valueAt(idx.row(), s->fieldByName(QStringLiteral("Ueberprueft")).index());
    // Only a stored false gives red; a null leaves the row uncoloured. Red is tested first, so it
    // wins over a repeater's orange.
    if (!u.isNull() && !u.toBool())
        return QBrush(KarteiRot());
    if (f->name() == QLatin1String("Nachname")
        && KarteiWiederholer(s->valueAt(idx.row(), s->fieldByName(QStringLiteral("Eintrittsjahr")).index()), m_jahrgang))
        return QBrush(KarteiOrange());
    return {};
}

QVariant TSchuelerListeModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (Field* f = fieldAt(section)) {
            // Only the caption differs. The field keeps its name, which the list uses for sorting
            // and searching.
            if (f->name() == QLatin1String("Vorname"))
                return QStringLiteral("Rufname");
            if (f->name() == QLatin1String("VOGO"))
                return QStringLiteral("Verordnung");
            return f->name();
        }
    }
    return DatasetModel::headerData(section, orientation, role);
}

} // namespace orvik
