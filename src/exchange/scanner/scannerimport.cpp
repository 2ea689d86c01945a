/*
 * Replaces a pupil's course choices in the open year group with those of a parsed scan.
 * ImportScan() moves to the pupil, looks for existing choices with two counts, asks before
 * replacing them, and runs write() in a transaction. write() works through the shared datasets of
 * TDM and relies on their standing on that pupil, so it must not be called before GotoSchueler()
 * has succeeded. A guard puts the view back on each way out.
 */
#include "exchange/scanner/scannerimport.h"

#include "data/dm.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

#include <QScopeGuard>

namespace orvik {

namespace {

const QString kNr = QStringLiteral("SchuelerNr");

// A refused post can leave the dataset in edit state, which would hinder later moves and reloads.
// The edit is dropped and the original exception passed on.
void postOrCancel(Dataset* d)
{
    try {
        d->post();
    } catch (...) {
        if (d->isEditing())
            d->cancel();
        throw;
    }
}

} // namespace

std::vector<std::pair<int, int>> ScannerImport::runs(SemesterSet semester)
{
    std::vector<std::pair<int, int>> result;
    for (int s = 1; s <= 4; ++s) {
        if (!semester.contains(s))
            continue;
        // A half-year directly after the last run extends it, otherwise a new run starts: {1,3,4}
        // gives (1,1), then (3,3), which grows to (3,4).
        if (!result.empty() && result.back().second == s - 1)
            result.back().second = s;
        else
            result.emplace_back(s, s);
    }
    return result;
}

bool ScannerImport::ImportScan(const TScanSchueler& scan, const ConfirmReplace& confirm)
{
    SqlDataset* schueler = m_dm.SchuelerTable();
    const bool direct = m_dm.AllowDirectCheck();
    const bool filter = m_dm.IsSchuelerFilterActive();
    // Kept as a number, not as a row position, because changing the filter and reloading the
    // tables can move the cursor.
    const QString before = schueler->value(kNr).toString();
    m_dm.setAllowDirectCheck(false);
    if (filter)
        m_dm.DeactivateSchuelerFilter();
    // Runs on success, refusal and exception alike. The filter comes back before the move to the
    // old pupil, and the direct check is restored last and outside the try, so a failing move
    // cannot leave it switched off.
    const auto restore = qScopeGuard([&] {
        try {
            if (filter)
                m_dm.ReactivateSchuelerFilter();
            if (!before.isEmpty())
                m_dm.GotoSchueler(before);
        } catch (...) {
            // a guard must not throw; filter and position only restore the view
        }
        m_dm.setAllowDirectCheck(direct);
    });

    if (!m_dm.GotoSchueler(scan.SchuelerNr))
        throw Exception(QStringLiteral("Schüler %1 im aktuellen Datenbestand nicht gefunden.").arg(scan.SchuelerNr));
    const QSqlDatabase db = m_dm.context().connectionJahrgangDB();
    const auto count = [&](const QString& sql) {
        QSqlQuery q = execBound(db, sql, {scan.SchuelerNr});
        return q.next() && q.value(0).toInt() > 0;
    };
    // Introductory-phase rows survive an import and so raise no question. A NULL in Elfer counts
    // as 0, an ordinary row.
    const bool faecher = count(QStringLiteral("SELECT COUNT(*) FROM sld WHERE SchuelerNr = ? AND NOT COALESCE(Elfer, 0)"));
    const bool pruefungskurse =
        count(QStringLiteral("SELECT COUNT(*) FROM pkurse WHERE SchuelerNr = ? AND Fach IS NOT NULL AND Fach <> ''"));
    if (faecher || pruefungskurse) {
        const QString what = faecher && pruefungskurse ? QStringLiteral("Fächer und Prüfungskurse")
                             : faecher                 ? QStringLiteral("Fächer")
                                                       : QStringLiteral("Prüfungskurse");
        if (!confirm(scan, what))
            return false;
    }
    try {
        // `tx` is destroyed before the handler below runs, so the refresh there reloads the tables
        // once the transaction is over and the datasets drop the undone changes.
        Transaction tx(db);
        write(scan, faecher, pruefungskurse);
        tx.commit();
    } catch (...) {
        m_dm.RefreshAllTables();
        throw;
    }
    return true;
}

void ScannerImport::write(const TScanSchueler& scan, bool faecher, bool pruefungskurse)
{
    SqlDataset* schueler = m_dm.SchuelerTable();
    SqlDataset* sld = m_dm.SLDTable();
    SqlDataset* pk = m_dm.PKurseTable();
    try {
        if (faecher) {
            // Removing a row brings the following one to the cursor, so next() is called only for
            // rows that stay; calling it after remove() would skip rows.
            sld->first();
            while (!sld->eof()) {
                if (!sld->value(QStringLiteral("Elfer")).toBool())
                    sld->remove();
                else
                    sld->next();
            }
        }
        if (pruefungskurse) {
            // Exam rows are emptied, not deleted, since the loop at the end of this method fills
            // existing rows and adds none.
            for (pk->first(); !pk->eof(); pk->next()) {
                if (pk->value(QStringLiteral("Fach")).toString().isEmpty())
                    continue;
                pk->edit();
                pk->setValue(QStringLiteral("Fach"), QVariant());
                postOrCancel(pk);
            }
        }
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Die eingetragenen Daten des Schülers %1 konnten nicht gelöscht werden.\r\n%2")
                            .arg(scan.SchuelerNr, e.message()));
    }

    schueler->edit();
    schueler->setValue(QStringLiteral("Schwerpunkt"), int(scan.Schwerpunkt));
    postOrCancel(schueler);

    for (const TScanBelegung& b : scan.Belegungen)
        for (const auto& [von, bis] : runs(b.Semester))
            AppendSld(scan.SchuelerNr, b.FachKuerzel, b.Typ, von, bis);

    // Each exam row takes the subject of the choice with the same Kennung, the last one if several
    // match. A row without a match is left alone, which is why old subjects had to be cleared
    // first.
    for (pk->first(); !pk->eof(); pk->next()) {
        const int kennung = pk->value(QStringLiteral("Kennung")).toInt();
        QString fach;
        for (const TScanBelegung& b : scan.Belegungen)
            if (b.Kennung == kennung)
                fach = b.FachKuerzel;
        if (fach.isEmpty())
            continue;
        pk->edit();
        pk->setValue(QStringLiteral("Fach"), fach);
        postOrCancel(pk);
    }
}

void ScannerImport::AppendSld(const QString& schuelerNr, const QString& fach, KursTypen typ, int von, int bis)
{
    SqlDataset* sld = m_dm.SLDTable();
    sld->append();
    // The number is set only if append() has not already filled it in.
    if (sld->value(kNr).toString().isEmpty())
        sld->setValue(kNr, schuelerNr);
    sld->setValue(QStringLiteral("Elfer"), false);
    sld->setValue(QStringLiteral("Fach"), fach);
    sld->setValue(QStringLiteral("Typ"), int(typ));
    sld->setValue(QStringLiteral("Von"), von);
    sld->setValue(QStringLiteral("Bis"), bis);
    postOrCancel(sld);
}

} // namespace orvik
