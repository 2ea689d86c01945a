/*
 * Transfers the edits of a grade list into the tables of the data module within one transaction.
 * Schreiben walks the list, zeile positions the module's tables on the records behind a changed
 * row, and kopiere posts each differing field. Only after the commit are the new values recorded
 * as read in the list, so after a failure the same edits are still pending and can be written
 * again. Position in the list and the direct-check setting are restored on both paths.
 */
#include "data/kursnotenschreiber.h"

#include "data/dm.h"
#include "data/kursnotenabfrage.h"
#include "domain/abitypes.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

namespace orvik {

namespace {

// Has to equal the number used in TKursNotenAbfrage::DarfEditieren, or sport fields could be
// edited there and not be written here.
constexpr int kSport = 33;

// Used for the error message; a number outside the text table is shown as it is.
QString pkLang(const QVariant& kennung)
{
    const int k = kennung.toInt();
    return k >= 0 && k < PKennungenCount ? abiText(PKennungenText[std::size_t(k)]) : kennung.toString();
}

} // namespace

int TKursNotenSchreiber::Schreiben(TKursNotenAbfrage& q)
{
    q.checkBrowseMode();
    SqlDataset* schueler = m_dm.SchuelerTable();
    // zeile moves the pupil table, so the current pupil is remembered by number and found again at
    // the end.
    const QString aktuell = schueler->isEmpty() ? QString() : schueler->value(QStringLiteral("SchuelerNr")).toString();
    const Bookmark merk = q.bookmark();
    const bool direkt = m_dm.AllowDirectCheck();
    m_dm.setAllowDirectCheck(false);
    int n = 0;
    try {
        // Lives inside the try block, so it has ended, undone if commit was not reached, before
        // the handler re-reads the tables.
        Transaction t(m_dm.context().connectionJahrgangDB());
        for (q.first(); !q.eof(); q.next())
            if (q.Geaendert()) {
                zeile(q);
                ++n;
            }
        t.commit();
    } catch (...) {
        m_dm.setAllowDirectCheck(direkt);
        try {
            neuLesen();
            q.gotoBookmark(merk);
        } catch (...) {
            // the write-back's own failure is the one to report
        }
        // Passes on the original failure, even if re-reading raised another one in between.
        throw;
    }
    m_dm.setAllowDirectCheck(direkt);
    // Needs the commit behind it: a row recorded as read no longer counts as changed.
    for (q.first(); !q.eof(); q.next())
        q.Uebernehmen();
    q.gotoBookmark(merk);
    if (!aktuell.isEmpty())
        m_dm.GotoSchueler(aktuell);
    return n;
}

// The module's rows still hold what the undone posts wrote.
void TKursNotenSchreiber::neuLesen()
{
    for (SqlDataset* t : {m_dm.SchuelerTable(), m_dm.SLDTable(), m_dm.PKurseTable(), m_dm.table(QStringLiteral("Leistg11Table"))})
        if (t && t->isActive()) {
            // A pending edit would still carry a value of the undone write, so it is dropped
            // before the refresh.
            if (t->isEditing())
                t->cancel();
            t->refresh();
        }
}

// Expects ziel to stand on the right record. Each differing field gets its own edit and post, so
// the table's rules run once per field; unchanged fields are left alone.
void TKursNotenSchreiber::kopiere(TKursNotenAbfrage& q, const QString& feld, Dataset& ziel, const QString& zielFeld)
{
    const QVariant neu = q.value(feld);
    if (TKursNotenAbfrage::Gleich(neu, q.Gelesen(feld)))
        return;
    ziel.edit();
    try {
        ziel.setValue(zielFeld, neu);
        ziel.post();
    } catch (...) {
        // Leaves edit state before the failure travels on to Schreiben, which undoes all rows.
        ziel.cancel();
        throw;
    }
}

void TKursNotenSchreiber::zeile(TKursNotenAbfrage& q)
{
    const QString nr = q.value(QStringLiteral("SchuelerNr")).toString();
    // The pupil table must stand on this pupil because the sport fields are written into its
    // current row. A record not found here or below raises and ends the whole write-back.
    if (!m_dm.GotoSchueler(nr))
        throw Exception(QStringLiteral("Schüler ") + nr + QStringLiteral(" nicht gefunden"));
    if (q.Modus() == knKlasse) {
        SqlDataset* l = m_dm.table(QStringLiteral("Leistg11Table"));
        if (!l->locate(QStringLiteral("ID"), q.value(QStringLiteral("ID"))))
            throw Exception(QStringLiteral("Unterricht in Fach %1 von Schüler %2 nicht gefunden")
                                .arg(q.value(QStringLiteral("Fach")).toString(), nr));
        for (const char* f : {"Leistung1", "Leistung2"})
            kopiere(q, QLatin1String(f), *l, QLatin1String(f));
        return;
    }
    SqlDataset* sld = m_dm.SLDTable();
    if (!sld->locate(QStringLiteral("ID"), q.value(QStringLiteral("ID"))))
        throw Exception(QStringLiteral("Kurs %1 von Schüler %2 nicht gefunden").arg(q.value(QStringLiteral("Kurs")).toString(), nr));
    SqlDataset* pk = nullptr;
    const QVariant kennung = q.value(QStringLiteral("Kennung"));
    // In a course list Kennung may be null; pk then stays null and only the grades are copied.
    if (!kennung.isNull()) {
        pk = m_dm.PKurseTable();
        if (!pk->locate(QStringLiteral("SchuelerNr;Kennung"), {nr, kennung}))
            throw Exception(QStringLiteral("Prüfungsfachdaten (%1) für Schüler %2 nicht gefunden").arg(pkLang(kennung), nr));
    }
    if (q.Modus() == knKurs && pk)
        kopiere(q, QStringLiteral("PGR"), *pk, QStringLiteral("PGR"));
    for (const char* f : {"Leistung1", "Leistung2", "Leistung3", "Leistung4"})
        kopiere(q, QLatin1String(f), *sld, QLatin1String(f));
    if (q.Modus() == knPGR && pk) {
        kopiere(q, QStringLiteral("Klausur"), *pk, QStringLiteral("Klausur"));
        kopiere(q, QStringLiteral("mdlPruefungsArt"), *pk, QStringLiteral("MdlPruefungsArt"));
        kopiere(q, QStringLiteral("mdl"), *pk, QStringLiteral("Mdl"));
        // SportPraktisch and SportAttest belong to the pupil, not to the exam row, so they go into
        // the pupil table.
        if (q.value(QStringLiteral("Kategorie")).toInt() == kSport) {
            kopiere(q, QStringLiteral("SportPraktisch"), *m_dm.SchuelerTable(), QStringLiteral("SportPraktisch"));
            kopiere(q, QStringLiteral("SportAttest"), *m_dm.SchuelerTable(), QStringLiteral("SportAttest"));
        }
    }
}

} // namespace orvik
