/*
 * Holds the query's rows in memory and presents them as a flat table. Setting a file reads all
 * rows anew; after that, an accepted edit is written to the file and then to the row in memory,
 * without another read. Whether a cell is locked decides its display, its edit value and its
 * flags, and setData relies on those flags to turn away cells that cannot be edited.
 */
#include "gradetool/gradegridmodel.h"

#include "platform/gradefile/gradefile.h"

namespace orvik {

GradeGridModel::GradeGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void GradeGridModel::setFile(GradeFile* file)
{
    beginResetModel();
    m_file = file;
    // A null file leaves an empty table. References handed out by row() or rows() no longer hold
    // after this replacement.
    m_rows = file ? GradeQuery::read(*file) : std::vector<GradeRow>{};
    endResetModel();
}

int GradeGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GradeGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

void GradeGridModel::range(const GradeRow& row, int& min, int& max)
{
    min = row.isVorkurs() ? 1 : 0;
    max = row.isVorkurs() ? 6 : 15;
}

QString GradeGridModel::rangeMessage(const GradeRow& row)
{
    return row.isVorkurs() ? QStringLiteral("Bitte geben Sie einen Wert von 1 bis 6 ein.")
                           : QStringLiteral("Bitte geben Sie einen Wert von 0 bis 15 ein.");
}

QVariant GradeGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GradeRow& r = m_rows[size_t(index.row())];
    const int c = index.column();
    if (isGradeColumn(c)) {
        // Grades are numbered from 1 but stored from 0: column Leistung3 gives n = 3 and entry 2.
        const int n = c - Leistung1 + 1;
        const QVariant& v = r.Leistung[size_t(n - 1)];
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::DisplayRole) {
            // Tested before the null check, so a locked cell without a grade shows dashes and not
            // "LEER".
            if (r.locked(n))
                return QStringLiteral("---");
            if (v.isNull())
                return QStringLiteral("LEER");
            // Points are padded to two digits, so 7 shows as "07"; a pre-course 7 would stay one
            // digit wide.
            return QStringLiteral("%1").arg(v.toInt(), r.isVorkurs() ? 1 : 2, 10, QLatin1Char('0'));
        }
        if (role == Qt::EditRole)
            return r.locked(n) || v.isNull() ? QVariant() : v;
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (c) {
    case SchuelerNr: return r.SchuelerNr;
    case Vorname: return r.Vorname;
    case Nachname: return r.Nachname;
    case Geschlecht: return r.Geschlecht;
    case Fach: return r.Fach;
    case Von: return r.Von;
    case Bis: return r.Bis;
    case Kurs: return r.Kurs;
    case NotenArt: return r.NotenArt;
    case ID: return r.ID;
    }
    return {};
}

QVariant GradeGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // captions for the teacher, not the file's field names
    static const char* const names[] = {"Schüler-Nr.", "Vorname", "Nachname", "Geschlecht", "Fach", "Von", "Bis",
                                        "Kurs", "Note 1", "Note 2", "Note 3", "Note 4", "Notenart", "ID"};
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    // The captions stand in the order of the Column enum, so a new column needs its caption at the
    // same place.
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(names[section]) : QVariant();
}

Qt::ItemFlags GradeGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The column test must come first, because locked() uses the number as an index and takes only
    // 1 to 4.
    if (index.isValid() && isGradeColumn(index.column())
        && !m_rows[size_t(index.row())].locked(index.column() - Leistung1 + 1))
        f |= Qt::ItemIsEditable;
    return f;
}

bool GradeGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The flags also cover an invalid index, so the row access below needs no check of its own.
    if (role != Qt::EditRole || !m_file || !(flags(index) & Qt::ItemIsEditable))
        return false;
    GradeRow& r = m_rows[size_t(index.row())];
    const int n = index.column() - Leistung1 + 1;
    const QVariant stored = value.isNull() ? QVariant() : QVariant(value.toInt());
    // The file comes first: if the write throws, the row in memory keeps its old grade and no
    // change is announced.
    GradeQuery::post(*m_file, r, n, stored);
    r.Leistung[size_t(n - 1)] = stored;
    // Makes the view redraw the cell and the proxy test the row against its filters again.
    emit dataChanged(index, index);
    return true;
}

} // namespace orvik
