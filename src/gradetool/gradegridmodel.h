#pragma once

#include "gradetool/gradequery.h"

#include <QAbstractTableModel>

#include <functional>

namespace orvik {

class GradeFile;

// The grid's rows over the grade query; a changed grade is posted into the
// file at once. Grade cells outside `Von`..`Bis` show "---" and are locked,
// an empty grade shows "LEER".
class GradeGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { SchuelerNr, Vorname, Nachname, Geschlecht, Fach, Von, Bis, Kurs, Leistung1, Leistung2, Leistung3,
                  Leistung4, NotenArt, ID, ColumnCount };
    static bool isGradeColumn(int c) { return c >= Leistung1 && c <= Leistung4; }

    explicit GradeGridModel(QObject* parent = nullptr);

    void setFile(GradeFile* file);
    const std::vector<GradeRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Grade cells take an int or a null value; the range is the editor's.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The range of a grade cell: points 0 to 15, pre-course grades 1 to 6.
    static void range(const GradeRow& row, int& min, int& max);
    static QString rangeMessage(const GradeRow& row);
    const GradeRow& row(int r) const { return m_rows[size_t(r)]; }

private:
    GradeFile* m_file = nullptr;
    std::vector<GradeRow> m_rows;
};

} // namespace orvik
