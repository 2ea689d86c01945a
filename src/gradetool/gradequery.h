#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace orvik {

class GradeFile;

// One row of the grade grid: a course row of the introductory or the
// qualification phase, a row of the class teaching or a pre-course row.
struct GradeRow {
    int ID = 0;
    QString SchuelerNr, Nachname, Vorname, Geschlecht, Fach, Kurs, NotenArt;
    int Von = 0;
    int Bis = 0;
    // null: empty grade; the text "---": the kind has no such grade
    std::array<QVariant, 4> Leistung;

    bool isVorkurs() const { return NotenArt == QLatin1String("Vorkurs"); }
    // Grade n (1 to 4) shows "---" and cannot be edited.
    bool locked(int n) const;
};

// `SLDQuery`: the union of the four kinds over the file's `schueler`,
// ordered by `ID`; a posted grade goes at once into the row's own table.
class GradeQuery {
public:
    static std::vector<GradeRow> read(GradeFile& file);
    // Writes grade n (1 to 4) of the row into its table (null writes NULL).
    static void post(GradeFile& file, const GradeRow& row, int n, const QVariant& value);
};

} // namespace orvik
