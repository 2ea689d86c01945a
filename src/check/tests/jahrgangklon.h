#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace orvik::testing {

// Grows the open year group to `anzahl` pupils by copies of its pupils: copy
// k gets the numbers "k" + original number, with every row of every table
// that has a `SchuelerNr` column (results aside), new generated ids and
// guids. The last copy takes the first pupils by number. Returns an error
// text, empty on success.
inline QString klonen(QSqlDatabase db, int anzahl)
{
    QSqlQuery q(db);
    QStringList original;
    if (!q.exec(QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr")))
        return q.lastError().text();
    while (q.next())
        original << q.value(0).toString();
    if (original.isEmpty())
        return QStringLiteral("keine Schüler");
    QStringList tabellen;
    if (!q.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                               "COLUMN_NAME = 'SchuelerNr' AND TABLE_NAME <> 'schueler_punkte' ORDER BY TABLE_NAME")))
        return q.lastError().text();
    while (q.next())
        tabellen << q.value(0).toString();
    // the pupils first: the other tables refer to them
    tabellen.removeAll(QStringLiteral("schueler"));
    tabellen.prepend(QStringLiteral("schueler"));
    if (!q.exec(QStringLiteral("CREATE TEMPORARY TABLE klon_quelle (SchuelerNr varchar(10) PRIMARY KEY)")))
        return q.lastError().text();
    for (int kopie = 2, fehlen = anzahl - int(original.size()); fehlen > 0; ++kopie) {
        const int n = std::min<int>(fehlen, int(original.size()));
        fehlen -= n;
        QSqlQuery ins(db);
        if (!ins.exec(QStringLiteral("DELETE FROM klon_quelle")))
            return ins.lastError().text();
        ins.prepare(QStringLiteral("INSERT INTO klon_quelle VALUES (?)"));
        for (int i = 0; i < n; ++i) {
            ins.bindValue(0, original[i]);
            if (!ins.exec())
                return ins.lastError().text();
        }
        for (const QString& tabelle : tabellen) {
            QSqlQuery c(db);
            c.prepare(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                     "AND TABLE_NAME = ? AND EXTRA NOT LIKE '%auto_increment%' ORDER BY ORDINAL_POSITION"));
            c.addBindValue(tabelle);
            if (!c.exec())
                return c.lastError().text();
            QStringList ziel, quelle;
            while (c.next()) {
                const QString s = c.value(0).toString();
                ziel << QLatin1Char('`') + s + QLatin1Char('`');
                if (s == QLatin1String("SchuelerNr"))
                    quelle << QStringLiteral("CONCAT('%1', t.SchuelerNr)").arg(kopie);
                else if (s == QLatin1String("guid"))
                    quelle << QStringLiteral("UUID()");
                else
                    quelle << QStringLiteral("t.`%1`").arg(s);
            }
            QSqlQuery k(db);
            if (!k.exec(QStringLiteral("INSERT INTO `%1` (%2) SELECT %3 FROM `%1` AS t JOIN klon_quelle USING (SchuelerNr)")
                            .arg(tabelle, ziel.join(u','), quelle.join(u','))))
                return tabelle + QStringLiteral(": ") + k.lastError().text();
        }
    }
    q.exec(QStringLiteral("DROP TEMPORARY TABLE klon_quelle"));
    return {};
}

} // namespace orvik::testing
