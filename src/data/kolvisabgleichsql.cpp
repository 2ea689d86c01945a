/*
 * Builds the SQL text that finds pupils recorded differently in two databases and links the two
 * sets by guid; nothing is executed here. KolvisSeite and SevranoSeite return the same sixteen
 * columns for one side each. DiffDataSevrano limits both to matched pupils, combines them with
 * UNION and passes the result to Gruppiert, which drops what both sides agree on. GUIDUpdate
 * stands apart: it is the one statement that changes data. The text relies on MySQL's number
 * conversion and its UPDATE with a join.
 */
#include "data/kolvisabgleichsql.h"

#include <QStringList>

namespace orvik {

namespace {

// The compared columns; Geburtsdatum and EMail keep their nulls.
const char* const Verglichen[] = {"Vorname", "Nachname", "Geburtsdatum", "Geschlecht", "Geburtsort", "Strasse",
                                  "PLZ", "Wohnort", "Telefon", "TelefonMobil", "EMail"};

// The contact columns of every person in one pass over `kontakt`.
// Telefon: the first number not beginning "01", else the first whose
// leading number is not 0; TelefonMobil: the first beginning "01", else
// the second whose leading number is not 0; EMail: the first address.
QString kontakte(const QString& k)
{
    // The inner query numbers each person's contacts by id: rGruppe separately for numbers with
    // and without a leading "01", rZahl among those whose leading number is not 0. The outer MAX
    // then picks the single row with the wanted position. With "0711 5" and "0171 6", Telefon is
    // "0711 5" and TelefonMobil "0171 6"; with "0171 6" alone, Telefon falls back to rZahl = 1 and
    // both columns show it.
    return QStringLiteral(
               "SELECT r.personId, "
               "COALESCE(MAX(CASE WHEN r.Art = 0 AND r.Adresse NOT LIKE '01%' AND r.rGruppe = 1 THEN r.Adresse END), "
               "MAX(CASE WHEN r.Art = 0 AND r.Adresse + 0 <> 0 AND r.rZahl = 1 THEN r.Adresse END), '') AS Telefon, "
               "COALESCE(MAX(CASE WHEN r.Art = 0 AND r.Adresse LIKE '01%' AND r.rGruppe = 1 THEN r.Adresse END), "
               "MAX(CASE WHEN r.Art = 0 AND r.Adresse + 0 <> 0 AND r.rZahl = 2 THEN r.Adresse END), '') AS TelefonMobil, "
               "COALESCE(MAX(CASE WHEN r.Art = 1 AND r.rGruppe = 1 THEN r.Adresse END), '') AS EMail "
               "FROM (SELECT t.personId, t.Art, t.Adresse, "
               "ROW_NUMBER() OVER (PARTITION BY t.personId, t.Art, CASE WHEN t.Art = 0 THEN t.Adresse LIKE '01%' END "
               "ORDER BY t.id) AS rGruppe, "
               "ROW_NUMBER() OVER (PARTITION BY t.personId, t.Art, t.Art = 0 AND t.Adresse + 0 <> 0 ORDER BY t.id) AS rZahl "
               "FROM ")
        + k + QStringLiteral("kontakt t WHERE t.Art IN (0, 1)) r GROUP BY r.personId");
}

} // namespace

QString KolvisAbgleichSql::KolvisSeite(const QString& k)
{
    // The column names of the whole union come from this SELECT, so it has to stay the first half.
    // The inner join to adresse leaves out persons without an address, while the left joins keep
    // those without a town or contacts. The text ends after the last join so that a caller can
    // append a WHERE on p.
    return QStringLiteral("SELECT p.Rufname AS Vorname, p.Nachname AS Nachname, p.Geburtsdatum AS Geburtsdatum, "
                          "UPPER(p.Geschlecht) AS Geschlecht, p.Geburtsort AS Geburtsort, a.Strasse AS Strasse, "
                          "o.plz AS PLZ, o.name AS Wohnort, COALESCE(c.Telefon, '') AS Telefon, "
                          "COALESCE(c.TelefonMobil, '') AS TelefonMobil, COALESCE(c.EMail, '') AS EMail, "
                          "p.id AS SchuelerNr, p.IdentNummer AS SibankIdent, p.lastmodified AS lastmodified, "
                          "p.guid AS guid, 'Kolvis' AS DB FROM ")
        + k + QStringLiteral("person p INNER JOIN ") + k + QStringLiteral("schueler ks ON ks.id = p.id INNER JOIN ") + k
        + QStringLiteral("adresse a ON a.personId = p.id LEFT JOIN ") + k
        + QStringLiteral("ort o ON o.id = a.ortid LEFT JOIN (") + kontakte(k) + QStringLiteral(") c ON c.personId = p.id");
}

QString KolvisAbgleichSql::SevranoSeite()
{
    // UNION pairs columns by position, so their order must follow KolvisSeite exactly. UPPER and
    // COALESCE mirror that side too; otherwise a lower-case gender or a null phone number would
    // count as a difference.
    return QStringLiteral("SELECT s.Vorname, s.Nachname, s.Geburtsdatum, UPPER(s.Geschlecht), s.Geburtsort, s.Strasse, "
                          "s.PLZ, s.Wohnort, COALESCE(s.Telefon, ''), COALESCE(s.TelefonMobil, ''), "
                          "COALESCE(s.EMail, ''), s.SchuelerNr, s.SibankIdent, s.lastmodified, s.guid, 'Sevrano' "
                          "FROM &sevranodb.schueler s");
}

// Two rows with equal compared values, one from each side, form a group of two and are removed by
// HAVING COUNT(*) = 1. If only the street differs, each row is a group of its own and both remain,
// told apart by DB.
QString KolvisAbgleichSql::Gruppiert(const QString& vereinigung)
{
    QStringList spalten, gruppe;
    for (const char* c : Verglichen) {
        const QString col = QString::fromLatin1(c);
        // GROUP BY puts nulls into one group, so two missing birth dates still count as equal
        // without a replacement value.
        const bool mitNull = col == QLatin1String("Geburtsdatum") || col == QLatin1String("EMail");
        const QString expr = mitNull ? QStringLiteral("d.") + col : QStringLiteral("COALESCE(d.%1, '')").arg(col);
        spalten << expr + QStringLiteral(" AS ") + col;
        // The same expression goes into the select list and GROUP BY, so the output shows exactly
        // the value that was compared.
        gruppe << expr;
    }
    // one row per group: MIN is that row's value
    for (const char* c : {"SchuelerNr", "SibankIdent", "lastmodified", "guid", "DB"})
        spalten << QStringLiteral("MIN(d.%1) AS %1").arg(QString::fromLatin1(c));
    // Nachname first; the rest makes the order total
    return QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + vereinigung
        + QStringLiteral(") d GROUP BY ") + gruppe.join(QStringLiteral(", "))
        + QStringLiteral(" HAVING COUNT(*) = 1 ORDER BY Nachname, DB, SchuelerNr, ") + gruppe.join(QStringLiteral(", "));
}

QString KolvisAbgleichSql::DiffDataSevrano()
{
    // The matching pairs (person, pupil).
    const QString paare = QStringLiteral(
        "WITH paare AS ("
        "SELECT p.id AS pid, s.SchuelerNr AS snr FROM &sevranodb.schueler s "
        "INNER JOIN &kolvisdb.person p ON p.guid = s.guid WHERE s.guid <> '' "
        "UNION SELECT p.id, s.SchuelerNr FROM &sevranodb.schueler s "
        "INNER JOIN &kolvisdb.person p ON p.IdentNummer = s.SibankIdent WHERE s.SibankIdent <> '' "
        "UNION SELECT p.id, s.SchuelerNr FROM &sevranodb.schueler s "
        "INNER JOIN &kolvisdb.person p ON p.Geburtsdatum = s.Geburtsdatum AND p.Geburtsort = s.Geburtsort) ");
    // The literal in DB keeps equal rows of the two sides apart, so they survive UNION and can be
    // counted. UNION without ALL still merges exact repeats within one side, such as the same
    // address stored twice, which would otherwise reach a count of two with no counterpart. The
    // pairs are used only through IN, so a pupil matched in several ways is not multiplied.
    const QString vereinigung = KolvisSeite(QStringLiteral("&kolvisdb."))
        + QStringLiteral(" WHERE p.id IN (SELECT pid FROM paare) UNION ") + SevranoSeite()
        + QStringLiteral(" WHERE s.SchuelerNr IN (SELECT snr FROM paare)");
    // The WITH clause has to precede the complete SELECT, because both halves of the union read
    // from it.
    return paare + Gruppiert(vereinigung);
}

QString KolvisAbgleichSql::GUIDUpdate()
{
    // Written for the alias s2, which both halves of the inner union therefore have to use.
    const QString ohneGuid = QStringLiteral("(s2.guid IS NULL OR s2.guid = '')");
    // The inner union collects candidates by birth data with names and by ident number. If both
    // lead to person 7, n is 1 and MIN(k.guid) is that person's guid; if one leads to 7 and the
    // other to 9, n is 2 and the pupil stays unlinked. The last condition also rejects a candidate
    // whose own guid is null or empty.
    return QStringLiteral("UPDATE &sevranodb.schueler s INNER JOIN ("
                          "SELECT k.snr, MIN(k.guid) AS guid, COUNT(DISTINCT k.pid) AS n FROM ("
                          "SELECT s2.SchuelerNr AS snr, p.id AS pid, p.guid AS guid FROM &sevranodb.schueler s2 "
                          "INNER JOIN &kolvisdb.person p ON p.Geburtsdatum = s2.Geburtsdatum "
                          "AND p.Geburtsort = s2.Geburtsort AND p.Rufname = s2.Vorname AND p.Nachname = s2.Nachname "
                          "WHERE ")
        + ohneGuid
        + QStringLiteral(" UNION SELECT s2.SchuelerNr, p.id, p.guid FROM &sevranodb.schueler s2 "
                         "INNER JOIN &kolvisdb.person p ON p.IdentNummer = s2.SibankIdent "
                         "WHERE s2.SibankIdent <> '' AND ")
        + ohneGuid
        + QStringLiteral(") k GROUP BY k.snr) m ON m.snr = s.SchuelerNr "
                         "SET s.guid = m.guid WHERE m.n = 1 AND m.guid <> ''");
}

} // namespace orvik
