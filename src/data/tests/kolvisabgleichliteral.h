#pragma once

#include "data/kolvisabgleichsql.h"

#include <QString>

namespace orvik::testing {

// The comparison written step by step as its rules read: the match as one
// OR condition, every contact column a subquery per row. The reference of
// the tests and the benchmark. `leereIdentsPassen`: an empty ident number
// and an empty guid match as well (the rule before the correction).
inline QString KolvisSeiteWoertlich()
{
    const QString t = QStringLiteral("(SELECT t.Adresse FROM &kolvisdb.kontakt t WHERE t.personId = p.id AND t.Art = ");
    return QStringLiteral("SELECT p.Rufname AS Vorname, p.Nachname AS Nachname, p.Geburtsdatum AS Geburtsdatum, "
                          "UPPER(p.Geschlecht) AS Geschlecht, p.Geburtsort AS Geburtsort, a.Strasse AS Strasse, "
                          "o.plz AS PLZ, o.name AS Wohnort, COALESCE(")
        + t + QStringLiteral("0 AND t.Adresse NOT LIKE '01%' ORDER BY t.id LIMIT 1), ") + t
        + QStringLiteral("0 AND t.Adresse + 0 <> 0 ORDER BY t.id LIMIT 1), '') AS Telefon, COALESCE(") + t
        + QStringLiteral("0 AND t.Adresse LIKE '01%' ORDER BY t.id LIMIT 1), ") + t
        + QStringLiteral("0 AND t.Adresse + 0 <> 0 ORDER BY t.id LIMIT 1 OFFSET 1), '') AS TelefonMobil, COALESCE(") + t
        + QStringLiteral("1 ORDER BY t.id LIMIT 1), '') AS EMail, p.id AS SchuelerNr, p.IdentNummer AS SibankIdent, "
                         "p.lastmodified AS lastmodified, p.guid AS guid, 'Kolvis' AS DB "
                         "FROM &kolvisdb.person p INNER JOIN &kolvisdb.schueler ks ON ks.id = p.id "
                         "INNER JOIN &kolvisdb.adresse a ON a.personId = p.id LEFT JOIN &kolvisdb.ort o ON o.id = a.ortid");
}

inline QString DiffDataSevranoWoertlich(bool leereIdentsPassen = false)
{
    const QString regel = leereIdentsPassen
        ? QStringLiteral("((s.Geburtsdatum = p.Geburtsdatum AND s.Geburtsort = p.Geburtsort) "
                         "OR s.SibankIdent = p.IdentNummer OR s.guid = p.guid)")
        : QStringLiteral("((s.Geburtsdatum = p.Geburtsdatum AND s.Geburtsort = p.Geburtsort) "
                         "OR (s.SibankIdent = p.IdentNummer AND s.SibankIdent <> '') OR (s.guid = p.guid AND s.guid <> ''))");
    const QString vereinigung = KolvisSeiteWoertlich()
        + QStringLiteral(" WHERE EXISTS (SELECT 1 FROM &sevranodb.schueler s WHERE ") + regel + QStringLiteral(") UNION ")
        + KolvisAbgleichSql::SevranoSeite()
        + QStringLiteral(" WHERE EXISTS (SELECT 1 FROM &kolvisdb.person p WHERE ") + regel + QStringLiteral(")");
    return KolvisAbgleichSql::Gruppiert(vereinigung);
}

} // namespace orvik::testing
