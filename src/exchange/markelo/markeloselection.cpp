/*
 * Holds the SELECT texts for the rows exchanged with teachers, and a reader that runs one of them
 * and hands back plain value lists. Three texts carry a `:lehrer` placeholder and keep a grade row
 * only if the teacher is assigned to it; the teacher and pupil lists take no parameter. The reader
 * returns values by position, without names, so the column order of each SELECT is a contract with
 * whoever indexes the rows.
 */
#include "exchange/markelo/markeloselection.h"

#include "platform/dataset/sqldataset.h"

namespace orvik {

QString MarkeloSelection::lehrerSql()
{
    return QStringLiteral("SELECT Kuerzel, markelo_passwort FROM lehrer ORDER BY Kuerzel");
}

QString MarkeloSelection::schuelerSql()
{
    return QStringLiteral("SELECT SchuelerNr, Nachname, Vorname, Geschlecht FROM schueler ORDER BY SchuelerNr");
}

QString MarkeloSelection::sldSql()
{
    // The teacher is tied to a row through its course. The IN subquery tests membership only, so
    // several matching `kurse` entries do not repeat a grade row.
    return QStringLiteral(
        "SELECT d.SchuelerNr, d.ID, d.SortKey, d.Fach, d.Von, d.Bis, d.Kurs, d.Elfer, "
        "d.Leistung1, d.Leistung2, d.Leistung3, d.Leistung4, "
        "d.Eingebracht1, d.Eingebracht2, d.Eingebracht3, d.Eingebracht4, "
        "UNIX_TIMESTAMP(d.lastmodified) AS lastmodified "
        "FROM sld d JOIN schueler p ON p.SchuelerNr = d.SchuelerNr "
        "WHERE d.Kurs IN (SELECT k.Kuerzel FROM kurse k WHERE k.Lehrer = :lehrer) "
        "ORDER BY d.SchuelerNr, d.ID");
}

QString MarkeloSelection::leistg11Sql()
{
    // EXISTS instead of a join keeps each grade row single, even when several assignment rows
    // match or the teacher stands in both Lehrer1 and Lehrer2.
    return QStringLiteral(
        "SELECT d.SchuelerNr, d.ID, d.Fach, d.SortKey, d.Von, d.Bis, d.Leistung1, d.Leistung2, "
        "UNIX_TIMESTAMP(d.lastmodified) AS lastmodified "
        "FROM leistg11 d JOIN schueler p ON p.SchuelerNr = d.SchuelerNr "
        "WHERE EXISTS (SELECT 1 FROM leistg11lehrer t WHERE t.Fach = d.Fach AND t.Klasse = p.Klasse11 "
        "AND (t.Lehrer1 = :lehrer OR t.Lehrer2 = :lehrer)) "
        "ORDER BY d.SchuelerNr, d.ID");
}

QString MarkeloSelection::leistVorkurseSql()
{
    return QStringLiteral(
        "SELECT d.SchuelerNr, d.ID, d.Fach, d.SortKey, d.Von, d.Bis, d.Leistung1, d.Leistung2, "
        "d.wiederholung, d.fachart, d.abschluss, UNIX_TIMESTAMP(d.lastmodified) AS lastmodified "
        "FROM leistvorkurse d JOIN schueler p ON p.SchuelerNr = d.SchuelerNr "
        "WHERE EXISTS (SELECT 1 FROM leistvorkurselehrer t WHERE t.Fach = d.Fach AND t.Klasse = p.KlasseVorkurs "
        "AND (t.Lehrer1 = :lehrer OR t.Lehrer2 = :lehrer)) "
        "ORDER BY d.SchuelerNr, d.ID");
}

std::vector<QVariantList> MarkeloSelection::rows(const QSqlDatabase& db, const QString& sql, const QString& lehrer)
{
    SqlDataset ds(db, sql);
    // The teacher is bound only when the text has the placeholder, so statements with and without
    // it share this reader.
    if (sql.contains(QLatin1String(":lehrer")))
        ds.setParam(QStringLiteral("lehrer"), lehrer);
    ds.open();
    std::vector<QVariantList> result;
    result.reserve(size_t(ds.recordCount()));
    for (ds.first(); !ds.eof(); ds.next()) {
        QVariantList row;
        row.reserve(ds.fieldCount());
        for (int i = 0; i < ds.fieldCount(); ++i)
            row << ds.field(i).value();
        result.push_back(std::move(row));
    }
    return result;
}

} // namespace orvik
