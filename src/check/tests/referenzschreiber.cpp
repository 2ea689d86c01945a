/*
 * Writes one pupil's changed result rows back to the database, table by table. Tables without
 * changes for the pupil are skipped. For the others the choice is between replacing all the
 * pupil's rows and one UPDATE that touches only changed columns. Both ways run their statements
 * through `daten.exec` and then report the pupil to the table as written.
 */
#include "referenzschreiber.h"

#include <QSqlQuery>

namespace orvik::testing {

namespace {
// Quotes a table or column name for MySQL. The name itself must not contain a backtick, as none is
// doubled.
QString q(const QString& id) { return QLatin1Char('`') + id + QLatin1Char('`'); }

void schreibeTabelle(TCheckDaten& daten, TCheckTabelle& t, QSqlDatabase db, const QString& nr)
{
    const QList<int> zeilen = t.zeilenVon(nr);
    if (t.hatNeueOderGeloeschte(nr)) {
        QSqlQuery del(db);
        del.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(t.name()), q(t.gruppe())));
        del.addBindValue(nr);
        daten.exec(del);
        // If the pupil's rows were all deleted, the DELETE alone is enough; an INSERT without
        // value groups would be invalid SQL.
        if (!zeilen.isEmpty()) {
            QStringList spalten;
            for (const QString& s : t.spalten())
                spalten << q(s);
            // One group of placeholders per row: three columns and two rows give (?,?,?),(?,?,?).
            const QString platz = QLatin1Char('(') + QStringList(t.spalten().size(), QStringLiteral("?")).join(u',') +
                                  QLatin1Char(')');
            QSqlQuery ins(db);
            ins.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                            .arg(q(t.name()), spalten.join(u','), QStringList(zeilen.size(), platz).join(u',')));
            // Values are bound by position, so rows and columns must run in the same order as in
            // the statement text.
            for (int i : zeilen)
                for (const QString& s : t.spalten())
                    ins.addBindValue(t.zeile(i).value(s));
            daten.exec(ins);
        }
        t.geschrieben(nr);
        t.ladenFuer(db, daten.ausfuehren(), nr);
        return;
    }
    QList<int> dirty;
    QSet<QString> spaltenSet;
    for (int i : zeilen) {
        // Unchanged rows stay out of `dirty` and so out of the IN list below.
        const QStringList g = t.geaenderteSpalten(i);
        if (g.isEmpty())
            continue;
        dirty << i;
        spaltenSet.unite(QSet<QString>(g.begin(), g.end()));
    }
    if (dirty.isEmpty())
        return;
    QStringList spalten(spaltenSet.begin(), spaltenSet.end());
    // A QSet has no fixed order; sorting gives the same statement text for the same set of
    // columns.
    spalten.sort();
    QStringList teile;
    QVariantList binds;
    for (const QString& s : spalten) {
        // With two rows changed in column Note and the key ID this gives `Note` = CASE `ID` WHEN ?
        // THEN ? WHEN ? THEN ? ELSE `Note` END. The ELSE keeps the stored value of a row that
        // changed only in another column; without it CASE would yield NULL.
        QString text = q(s) + QStringLiteral(" = CASE ") + q(t.schluessel());
        for (int i : dirty) {
            if (!t.geaenderteSpalten(i).contains(s))
                continue;
            text += QStringLiteral(" WHEN ? THEN ?");
            binds << t.zeile(i).value(t.schluessel()) << t.zeile(i).value(s);
        }
        teile << text + QStringLiteral(" ELSE ") + q(s) + QStringLiteral(" END");
    }
    QSqlQuery upd(db);
    upd.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 IN (%5)")
                    .arg(q(t.name()), teile.join(QStringLiteral(", ")), q(t.gruppe()), q(t.schluessel()),
                         QStringList(dirty.size(), QStringLiteral("?")).join(u',')));
    // The order of `binds` follows the statement: first the key and value pairs of the CASE parts,
    // then the pupil, then the keys of the IN list.
    binds << nr;
    for (int i : dirty)
        binds << t.zeile(i).value(t.schluessel());
    for (const QVariant& b : binds)
        upd.addBindValue(b);
    daten.exec(upd);
    t.geschrieben(nr);
}
} // namespace

void referenzSchreiben(TCheckDaten& daten, QSqlDatabase db, const QString& schuelerNr)
{
    for (TCheckTabelle* t : daten.ergebnisTabellen())
        if (t->hatAenderungenFuer(schuelerNr))
            schreibeTabelle(daten, *t, db, schuelerNr);
}

} // namespace orvik::testing
