/*
 * Reads the grades of three tables as one list and writes single grades back to the table they
 * came from. The row's NotenArt links the two directions: the query sets it as a literal in each
 * part, and post() chooses the table by it. Dashes in place of a grade mark a slot that the query
 * does not supply, and they lock it.
 */
#include "gradetool/gradequery.h"

#include "platform/gradefile/gradefile.h"

namespace orvik {

bool GradeRow::locked(int n) const
{
    // With Von = 2 and Bis = 3, grades 1 and 4 are locked.
    if (Von > n || Bis < n)
        return true;
    const QVariant& v = Leistung[size_t(n - 1)];
    return v.typeId() == QMetaType::QString && v.toString() == QLatin1String("---");
}

namespace {

// read() fetches by position, so the parts must keep the same column order. Changing a literal in
// the last column also means changing the comparisons in post().
const char* const kSql =
    "SELECT d.ID, s.SchuelerNr, s.Nachname, s.Vorname, s.Geschlecht, d.Fach, d.Von, d.Bis, d.Kurs, "
    "d.Leistung1, d.Leistung2, d.Leistung3, d.Leistung4, 'E-Phase' AS NotenArt "
    "FROM sld d JOIN schueler s ON s.SchuelerNr = d.SchuelerNr WHERE d.Elfer = 1 "
    "UNION SELECT d.ID, s.SchuelerNr, s.Nachname, s.Vorname, s.Geschlecht, d.Fach, d.Von, d.Bis, d.Kurs, "
    "d.Leistung1, d.Leistung2, d.Leistung3, d.Leistung4, 'Q-Phase' "
    "FROM sld d JOIN schueler s ON s.SchuelerNr = d.SchuelerNr WHERE d.Elfer = 0 "
    "UNION SELECT d.ID, s.SchuelerNr, s.Nachname, s.Vorname, s.Geschlecht, d.Fach, d.Von, d.Bis, '---', "
    "d.Leistung1, d.Leistung2, '---', '---', 'E-Phase Klassenverband' "
    "FROM leistg11 d JOIN schueler s ON s.SchuelerNr = d.SchuelerNr "
    "UNION SELECT d.ID, s.SchuelerNr, s.Nachname, s.Vorname, s.Geschlecht, d.Fach, d.Von, d.Bis, '---', "
    "d.Leistung1, d.Leistung2, '---', '---', 'Vorkurs' "
    "FROM leistvorkurse d JOIN schueler s ON s.SchuelerNr = d.SchuelerNr "
    "ORDER BY 1";

QVariant grade(const QVariant& v)
{
    // Converting would turn both a missing grade and the dashes into 0; kept as they are, they
    // remain an empty cell and a locked one.
    if (v.isNull() || v.typeId() == QMetaType::QString)
        return v;
    return QVariant(v.toInt());
}

} // namespace

std::vector<GradeRow> GradeQuery::read(GradeFile& file)
{
    std::vector<GradeRow> rows;
    auto q = file.prepare(QString::fromLatin1(kSql));
    while (q->next()) {
        GradeRow r;
        r.ID = q->value(0).toInt();
        r.SchuelerNr = q->value(1).toString();
        r.Nachname = q->value(2).toString().left(25);
        r.Vorname = q->value(3).toString().left(20);
        r.Geschlecht = q->value(4).toString();
        r.Fach = q->value(5).toString();
        r.Von = q->value(6).toInt();
        r.Bis = q->value(7).toInt();
        r.Kurs = q->value(8).toString();
        // Result columns 9 to 12 hold the four grades.
        for (int i = 0; i < 4; ++i)
            r.Leistung[size_t(i)] = grade(q->value(9 + i));
        r.NotenArt = q->value(13).toString();
        rows.push_back(std::move(r));
    }
    return rows;
}

// The ID alone does not say which table is meant, so the row's kind must decide. A kind or grade
// number without a target leaves the file untouched.
void GradeQuery::post(GradeFile& file, const GradeRow& row, int n, const QVariant& value)
{
    QString table;
    if (row.NotenArt == QLatin1String("E-Phase") || row.NotenArt == QLatin1String("Q-Phase"))
        table = QStringLiteral("sld");
    else if (row.NotenArt == QLatin1String("E-Phase Klassenverband") && n <= 2)
        table = QStringLiteral("leistg11");
    else if (row.isVorkurs() && n <= 2)
        table = QStringLiteral("leistvorkurse");
    else
        return;
    // Placeholders stand only for values, so the table and column are put into the text. For grade
    // 2 of an "E-Phase Klassenverband" row this updates Leistung2 in leistg11; the values follow
    // the order of the question marks.
    file.exec(QStringLiteral("UPDATE %1 SET Leistung%2 = ? WHERE ID = ?").arg(table).arg(n), {value, row.ID});
}

} // namespace orvik
