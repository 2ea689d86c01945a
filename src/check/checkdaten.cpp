/*
 * Holds the tables of the check in memory and writes the changed result rows back to the database.
 * There are two ways to write: schreibeSchueler() sends one pupil at once, while vormerken() notes
 * pupils whose rows schreibeVorgemerkte() then sends as one bundle, possibly on a helper thread. A
 * running bundle stays in m_laufend until vorgemerkteAbschliessen() takes its outcome, hands the
 * server's keys to the new rows and, after a refusal, falls back to writing each pupil alone.
 * Refreshing the tables or starting another bundle therefore finishes the running one first.
 */
#include "check/checkdaten.h"

#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>
#include <utility>

namespace orvik {

// Each table gets its name, key column, group column and sort order. Tables with an empty group
// are not divided by pupil or course. The key need not be unique: valenzen uses KursID as both key
// and group.
TCheckDaten::TCheckDaten()
    : schueler(QStringLiteral("schueler"), QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"),
               QStringLiteral("`SchuelerNr`")),
      schuelerPunkte(QStringLiteral("schueler_punkte"), QStringLiteral("id"), QStringLiteral("SchuelerNr"),
                     QStringLiteral("`SchuelerNr`, `KurseEingebracht`, `id`")),
      pkurse(QStringLiteral("pkurse"), QStringLiteral("id"), QStringLiteral("SchuelerNr"),
             QStringLiteral("`SchuelerNr`, `Kennung`, `id`")),
      sprachen(QStringLiteral("sprachen"), QStringLiteral("id"), QStringLiteral("SchuelerNr"),
               QStringLiteral("`SchuelerNr`, `id`")),
      sld(QStringLiteral("sld"), QStringLiteral("ID"), QStringLiteral("SchuelerNr"),
          QStringLiteral("`SchuelerNr`, `SortKey`, `ID`")),
      wahlinfo(QStringLiteral("wahlinfo"), QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"),
               QStringLiteral("`SchuelerNr`")),
      kurse(QStringLiteral("kurse"), QStringLiteral("Kuerzel"), {}, QStringLiteral("`Kuerzel`")),
      valenzen(QStringLiteral("valenzen"), QStringLiteral("KursID"), QStringLiteral("KursID"),
               QStringLiteral("`KursID`, `SortKey`, `Anfang`")),
      faecher(QStringLiteral("faecher"), QStringLiteral("Kuerzel"), {}, QStringLiteral("`Kuerzel`")),
      themen(QStringLiteral("themen"), QStringLiteral("Kuerzel"), {}, QStringLiteral("`Kuerzel`")),
      sportarten(QStringLiteral("sportarten"), QStringLiteral("Kuerzel"), {}, QStringLiteral("`Kuerzel`")),
      belfaecher(QStringLiteral("belfaecher"), QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"),
                 QStringLiteral("`SchuelerNr`, `SortKey`")),
      tzr(QStringLiteral("tzr"), QStringLiteral("TagZeitRaum"), {}, QStringLiteral("`TagZeitRaum`")),
      leistg11(QStringLiteral("leistg11"), QStringLiteral("ID"), QStringLiteral("SchuelerNr"),
               QStringLiteral("`SchuelerNr`, `ID`")),
      leistvorkurse(QStringLiteral("leistvorkurse"), QStringLiteral("ID"), QStringLiteral("SchuelerNr"),
                    QStringLiteral("`SchuelerNr`, `ID`")),
      leisten(QStringLiteral("leisten"), QStringLiteral("Kuerzel"), {}, QStringLiteral("`Kuerzel`"))
{
}

std::vector<TCheckTabelle*> TCheckDaten::alleTabellen()
{
    return {&schueler, &schuelerPunkte, &pkurse,  &sprachen, &sld,        &wahlinfo, &kurse,        &valenzen,
            &faecher,  &themen,         &sportarten, &belfaecher, &tzr, &leistg11, &leistvorkurse, &leisten};
}

// These are the tables that are written back; a result column in another table would not reach the
// server through this class.
std::vector<TCheckTabelle*> TCheckDaten::ergebnisTabellen()
{
    return {&schueler, &schuelerPunkte, &pkurse, &sld, &sprachen};
}

// An own writer takes the place of schreibeGebuendelt() and also switches bundling off, since
// vormerken() then refuses every pupil. An empty function restores the built-in way.
void TCheckDaten::setzeSchreiber(Schreiber s)
{
    m_schreiber = std::move(s);
    for (TCheckTabelle* t : ergebnisTabellen())
        t->setzeAlleGesetzten(bool(m_schreiber));
}

// Counts and times the statement before looking at its result, so refused statements are in the
// figures too.
void TCheckDaten::exec(QSqlQuery& query)
{
    ++anzahlStatements;
    QElapsedTimer t;
    t.start();
    const bool ok = query.exec();
    sqlNanosekunden += t.nsecsElapsed();
    if (!ok) {
        // the server's own text where it gave one
        const QSqlError e = query.lastError();
        throw Exception(e.databaseText().isEmpty() ? e.text() : e.databaseText());
    }
}

// The returned function holds this object's address and must not outlive it.
TCheckTabelle::Ausfuehren TCheckDaten::ausfuehren()
{
    return [this](QSqlQuery& query) { exec(query); };
}

QSqlQuery& TCheckDaten::vorbereitet(QSqlDatabase db, const QString& sql)
{
    // The connection name is part of the key because a prepared query belongs to the connection it
    // was prepared on. Use the returned reference before the next call, as a later insert may move
    // the entries.
    const QString schluessel = db.connectionName() + QLatin1Char('\n') + sql;
    auto it = m_vorbereitet.find(schluessel);
    if (it != m_vorbereitet.end())
        return *it;
    QSqlQuery q(db);
    ++anzahlVorbereitungen;
    if (!q.prepare(sql))
        throw Exception(q.lastError().text());
    return *m_vorbereitet.insert(schluessel, q);
}

void TCheckDaten::ausfuehren(QSqlDatabase db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery& q = vorbereitet(db, sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    exec(q);
}

std::optional<QDateTime> TCheckDaten::termin(int tzrZeile)
{
    // A row without a date or time is remembered as well, so an empty result is not worked out
    // again. The cache goes by row number and has to be cleared whenever tzr is loaded anew.
    if (auto it = m_termine.constFind(tzrZeile); it != m_termine.constEnd())
        return *it;
    const TCheckZeile& z = tzr.zeile(tzrZeile);
    const QVariant tag = z.value(QStringLiteral("Tag"));
    const QVariant zeit = z.value(QStringLiteral("Zeit"));
    std::optional<QDateTime> t;
    if (!tag.isNull() && !zeit.isNull())
        t = QDateTime(tag.toDate(), zeit.toTime());
    m_termine.insert(tzrZeile, t);
    return t;
}

void TCheckDaten::oeffnen(QSqlDatabase db)
{
    m_vorbereitet.clear();
    m_termine.clear();
    alleLaden(db, alleTabellen());
    m_offen = true;
}

void TCheckDaten::schliessen()
{
    // a bundle still being written ends first; its outcome no longer counts
    m_nebenSchreiben->trennen();
    // Only now may the bundle go: the helper thread works directly on the one inside m_laufend,
    // and trennen() has waited for it.
    m_laufend.reset();
    m_vorbereitet.clear();
    m_termine.clear();
    m_laden->trennen();
    auto tabellen = alleTabellen();
    for (auto it = tabellen.rbegin(); it != tabellen.rend(); ++it)
        (*it)->schliessen();
    m_offen = false;
}

void TCheckDaten::refresh(QSqlDatabase db)
{
    // The running bundle refers to rows by their number, which a reload could change, so its
    // outcome is taken over first. A refused pupil ends the refresh with an exception.
    vorgemerkteAbschliessen(db, [](const QString&, const QString& meldung) { throw Exception(meldung); });
    m_vorbereitet.clear();
    m_termine.clear();
    std::vector<TCheckTabelle*> geladen;
    for (TCheckTabelle* t : alleTabellen())
        if (t->istGeladen())
            geladen.push_back(t);
    alleLaden(db, geladen);
}

void TCheckDaten::alleLaden(QSqlDatabase db, const std::vector<TCheckTabelle*>& tabellen)
{
    const TCheckLadeHelfer::Zaehler z = m_laden->laden(db, tabellen, ausfuehren());
    anzahlStatements += z.statements;
    sqlNanosekunden += z.nanosekunden;
}

void TCheckDaten::refresh(QSqlDatabase db, const QString& tabelle)
{
    // Same order as in the full refresh, but the prepared statements stay, as the connection is
    // still the same one.
    vorgemerkteAbschliessen(db, [](const QString&, const QString& meldung) { throw Exception(meldung); });
    m_termine.clear();
    for (TCheckTabelle* t : alleTabellen())
        if (t->istGeladen() && t->name().compare(tabelle, Qt::CaseInsensitive) == 0)
            t->laden(db, ausfuehren());
}

// Writes one pupil's pending changes, or returns without a statement if there are none. On failure
// the changed tables are loaded again for this pupil and the exception goes on to the caller, so
// memory does not keep values the server refused.
void TCheckDaten::schreibeSchueler(QSqlDatabase db, const QString& schuelerNr)
{
    std::vector<TCheckTabelle*> geaendert;
    for (TCheckTabelle* t : ergebnisTabellen())
        if (t->hatAenderungenFuer(schuelerNr))
            geaendert.push_back(t);
    if (geaendert.empty())
        return;
    // changed rows alone go out in one UPDATE, atomic by itself
    bool einzeln = !m_schreiber;
    // neueAufGeloeschte() has to run before the question, since it can change which rows count as
    // new or deleted. After the first table that needs a transaction the others are passed over
    // here; schreibeGebuendelt() makes the call for each table anyway.
    for (TCheckTabelle* t : geaendert) {
        if (einzeln)
            t->neueAufGeloeschte(schuelerNr);
        einzeln = einzeln && !t->hatNeueOderGeloeschte(schuelerNr);
    }
    try {
        // Declared inside the try block so that the transaction has ended before the handler reads
        // the rows again.
        std::optional<Transaction> tr;
        if (!einzeln) {
            tr.emplace(db);
            ++anzahlStatements;
        }
        if (m_schreiber)
            m_schreiber(*this, db, schuelerNr);
        else
            schreibeGebuendelt(db, schuelerNr);
        if (tr) {
            tr->commit();
            ++anzahlStatements;
        }
    } catch (...) {
        // the reload drops the pupil's own pending changes; other pupils' stay
        for (TCheckTabelle* t : geaendert) {
            try {
                t->ladenFuer(db, ausfuehren(), schuelerNr);
            } catch (...) {
                // already handling the first failure, which is what counts; a table left unloaded stays forgotten
            }
        }
        throw;
    }
}

namespace {
QString quoted(const QString& id) { return QLatin1Char('`') + id + QLatin1Char('`'); }
// For example, plaetze(3) gives "?,?,?".
QString plaetze(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(u','); }
} // namespace

// Deletes first, then updates, then inserts. The inserts must follow the update because their
// fallback reloads the pupil's rows, which would drop changes not yet sent.
void TCheckDaten::schreibeGebuendelt(QSqlDatabase db, const QString& schuelerNr)
{
    for (TCheckTabelle* t : ergebnisTabellen()) {
        t->neueAufGeloeschte(schuelerNr);
        // Deleted keys 7 and 9 of sld become DELETE ... WHERE `SchuelerNr` = ? AND `ID` IN (?,?),
        // with the pupil's number bound before 7 and 9.
        const QVariantList weg = t->geloeschteSchluessel(schuelerNr);
        if (weg.isEmpty())
            continue;
        ausfuehren(db,
                   QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 IN (%4)")
                       .arg(quoted(t->name()), quoted(t->gruppe()), quoted(t->schluessel()), plaetze(weg.size())),
                   QVariantList{schuelerNr} + weg);
    }
    aktualisiere(db, schuelerNr);
    for (TCheckTabelle* t : ergebnisTabellen()) {
        const QList<int> neu = t->neueZeilen(schuelerNr);
        if (neu.isEmpty())
            continue;
        // With a first key of 40, three new rows get 40, 41 and 42. Without one, the rows are read
        // back from the server to learn their keys.
        if (const std::optional<qlonglong> erster = einfuegen(db, *t, neu)) {
            for (int j = 0; j < neu.size(); ++j)
                t->gespeichert(neu[j], QVariant(*erster + j));
        } else {
            t->geschrieben(schuelerNr);
            t->ladenFuer(db, ausfuehren(), schuelerNr);
        }
    }
    for (TCheckTabelle* t : ergebnisTabellen())
        t->geschrieben(schuelerNr);
}

// Builds one INSERT for all the given rows: two rows of three columns give VALUES (?,?,?),(?,?,?)
// and six binds, row after row. The key column is included, null where the server is to assign it.
// The list must not be empty, or VALUES would have nothing after it; callers check that.
TCheckBuendel::Satz TCheckDaten::einfuegenSatz(const TCheckTabelle& t, const QList<int>& neu)
{
    TCheckBuendel::Satz satz;
    QStringList spalten;
    satz.ohneSchluessel = true;
    for (const QString& s : t.spalten())
        spalten << quoted(s);
    for (int i : neu) {
        satz.ohneSchluessel = satz.ohneSchluessel && t.zeile(i).value(t.schluessel()).isNull();
        for (const QString& s : t.spalten())
            satz.binds << t.zeile(i).value(s);
    }
    const QString zeile = QLatin1Char('(') + plaetze(spalten.size()) + QLatin1Char(')');
    satz.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                   .arg(quoted(t.name()), spalten.join(u','), QStringList(neu.size(), zeile).join(u','));
    return satz;
}

std::optional<qlonglong> TCheckDaten::einfuegen(QSqlDatabase db, TCheckTabelle& t, const QList<int>& neu)
{
    const TCheckBuendel::Satz satz = einfuegenSatz(t, neu);
    QSqlQuery& q = vorbereitet(db, satz.sql);
    for (int i = 0; i < satz.binds.size(); ++i)
        q.bindValue(i, satz.binds[i]);
    exec(q);
    // the keys of one multi-row insert are consecutive
    const QVariant erster = q.lastInsertId();
    // Counting on from the first key holds only if the server numbered every row. One row with its
    // own key is enough to return nothing.
    if (!satz.ohneSchluessel || !erster.isValid())
        return std::nullopt;
    return erster.toLongLong();
}

// One UPDATE over the pupil's row of `schueler` and the changed rows of the
// other tables, each joined by pupil and key; a column of several rows is set
// by a CASE on the key.
void TCheckDaten::aktualisiere(QSqlDatabase db, const QString& schuelerNr)
{
    QStringList joins, saetze;
    // The binds are kept apart because the joins stand before SET in the text, although both are
    // collected in the same pass. They are put together in text order, with the pupil's number for
    // WHERE last.
    QVariantList joinBinds, setBinds;
    int n = 0;
    for (TCheckTabelle* t : ergebnisTabellen()) {
        QList<int> zeilen;
        QList<QStringList> spalten;
        for (int i : t->zeilenVon(schuelerNr)) {
            QStringList g = t->geaenderteSpalten(i);
            if (g.isEmpty())
                continue;
            zeilen << i;
            spalten << std::move(g);
        }
        // The pupil's own row is the base t0 of the statement, so its columns are set directly and
        // need no join or CASE.
        if (t == &schueler) {
            for (int z = 0; z < zeilen.size(); ++z)
                for (const QString& s : spalten[z]) {
                    saetze << QStringLiteral("t0.") + quoted(s) + QStringLiteral(" = ?");
                    setBinds << t->zeile(zeilen[z]).value(s);
                }
            continue;
        }
        if (zeilen.isEmpty())
            continue;
        const QString a = QStringLiteral("t%1").arg(++n);
        QVariantList schluessel;
        for (int i : zeilen)
            schluessel << t->zeile(i).value(t->schluessel());
        // A left join, so that a row missing on the server does not stop the changes to the
        // pupil's other tables.
        joins << QStringLiteral("LEFT JOIN %1 AS %2 ON %2.%3 = t0.`SchuelerNr` AND %2.%4 IN (%5)")
                     .arg(quoted(t->name()), a, quoted(t->gruppe()), quoted(t->schluessel()),
                          plaetze(schluessel.size()));
        joinBinds << schluessel;
        QMap<QString, QList<int>> nachSpalte;
        for (int z = 0; z < zeilen.size(); ++z)
            for (const QString& s : spalten[z])
                nachSpalte[s] << zeilen[z];
        // If rows 7 and 9 are joined but only 7 changed this column, the CASE has one WHEN for key
        // 7, and ELSE leaves row 9 with the value it has.
        for (auto it = nachSpalte.cbegin(); it != nachSpalte.cend(); ++it) {
            QString satz = QStringLiteral("%1.%2 = CASE %1.%3").arg(a, quoted(it.key()), quoted(t->schluessel()));
            for (int i : *it) {
                satz += QStringLiteral(" WHEN ? THEN ?");
                setBinds << t->zeile(i).value(t->schluessel()) << t->zeile(i).value(it.key());
            }
            saetze << satz + QStringLiteral(" ELSE %1.%2 END").arg(a, quoted(it.key()));
        }
    }
    // With no changed column the SET list would be empty and the statement invalid.
    if (saetze.isEmpty())
        return;
    ausfuehren(db,
               QStringLiteral("UPDATE `schueler` AS t0 %1 SET %2 WHERE t0.`SchuelerNr` = ?")
                   .arg(joins.join(u' '), saetze.join(QStringLiteral(", "))),
               joinBinds + setBinds + QVariantList{schuelerNr});
}

namespace {
// With 150 changed rows a table gets three UPDATEs, of 64, 64 and 22 rows.
constexpr qsizetype cZeilenJeUpdate = 64;
} // namespace

// The same tables as ergebnisTabellen(), but with schuelerPunkte at the end. A refused INSERT of
// another table then stops the bundle before new rows go into the one table a rollback does not
// clear.
std::vector<TCheckTabelle*> TCheckDaten::buendelTabellen()
{
    return {&schueler, &pkurse, &sld, &sprachen, &schuelerPunkte};
}

// False means that the pupil does not fit into a bundle and the caller has to use
// schreibeSchueler(). True also covers a pupil without changes, who is not noted at all.
bool TCheckDaten::vormerken(const QString& schuelerNr)
{
    if (m_schreiber)
        return false;
    bool aenderungen = false;
    for (TCheckTabelle* t : ergebnisTabellen()) {
        if (!t->hatAenderungenFuer(schuelerNr))
            continue;
        aenderungen = true;
        t->neueAufGeloeschte(schuelerNr);
        // A bundle consists of UPDATEs and INSERTs only, so deletions need the pupil's own write.
        if (t->hatGeloeschte(schuelerNr))
            return false;
        // New keys are counted on from the server's first one, which does not work for rows that
        // bring their own.
        for (int i : t->neueZeilen(schuelerNr))
            if (!t->zeile(i).value(t->schluessel()).isNull())
                return false;
        // the bundled UPDATE finds rows by their key alone: a changed key or
        // one that another row holds too goes in the pupil's own write
        for (int i : t->zeilenVon(schuelerNr)) {
            const QStringList spalten = t->geaenderteSpalten(i);
            if (!spalten.isEmpty() && (spalten.contains(t->schluessel()) || !t->schluesselEindeutig(i)))
                return false;
        }
    }
    // A number noted twice would put the pupil's new rows into the bundle twice.
    if (aenderungen && !m_vorgemerkt.contains(schuelerNr))
        m_vorgemerkt << schuelerNr;
    return true;
}

// Copies the values of the noted pupils into statements, so the helper thread needs no access to
// the tables. The row numbers stay behind in l.eingefuegt for the caller to assign the keys later.
void TCheckDaten::buendelBauen(Laufend& l)
{
    TCheckBuendel& b = l.buendel;
    for (TCheckTabelle* t : buendelTabellen()) {
        QList<int> zeilen;
        for (const QString& nr : l.nummern)
            for (int i : t->zeilenVon(nr))
                if (t->istGeaendert(i))
                    zeilen << i;
        // the server walks a CASE for each row: a few rows per statement keep that short
        for (qsizetype a = 0; a < zeilen.size(); a += cZeilenJeUpdate)
            b.saetze.push_back(aktualisiereVorgemerkte(*t, zeilen.mid(a, cZeilenJeUpdate)));
    }
    // new rows after every UPDATE, the table without transactions last
    for (TCheckTabelle* t : buendelTabellen()) {
        for (const QString& nr : l.nummern) {
            const QList<int> neu = t->neueZeilen(nr);
            if (neu.isEmpty())
                continue;
            TCheckBuendel::Satz satz = einfuegenSatz(*t, neu);
            // Two counts run side by side: after three UPDATEs the first INSERT has place 0 among
            // the INSERTs but index 3 among the statements. The first finds its key, the second
            // tells whether it ran.
            satz.einfuegung = b.einfuegungen++;
            l.eingefuegt.push_back({t, nr, neu, int(b.saetze.size()), std::nullopt});
            b.saetze.push_back(std::move(satz));
        }
    }
}

// Sends the noted pupils. With nebenher the method may return before anything is written, and
// refusals are reported by a later call that finishes the bundle.
void TCheckDaten::schreibeVorgemerkte(QSqlDatabase db, const Fehlschlag& fehlschlag, bool nebenher)
{
    vorgemerkteAbschliessen(db, fehlschlag);
    const QStringList nummern = std::exchange(m_vorgemerkt, {});
    if (nummern.isEmpty())
        return;
    auto l = std::make_unique<Laufend>();
    l->nummern = nummern;
    buendelBauen(*l);
    // Inside an open transaction the bundle stays on the caller's connection: a second one would
    // not see the uncommitted rows and might wait for their locks.
    l->nebenher = nebenher && db.isOpen() && !Transaction::isOpen(db);
    m_laufend = std::move(l);
    if (m_laufend->nebenher) {
        ++buendelNebenher;
        m_nebenSchreiben->starten(db, &m_laufend->buendel);
        return;
    }
    // The bundle is still Offen here, so this call runs it at once on the caller's connection.
    vorgemerkteAbschliessen(db, fehlschlag);
}

void TCheckDaten::vorgemerkteAbschliessen(QSqlDatabase db, const Fehlschlag& fehlschlag)
{
    if (!m_laufend)
        return;
    if (m_laufend->nebenher)
        m_nebenSchreiben->warten();
    // Taken out of the member first, so that no finished bundle is left behind if fehlschlag or a
    // reload throws.
    const std::unique_ptr<Laufend> l = std::move(m_laufend);
    TCheckBuendel& b = l->buendel;
    if (b.stand == TCheckBuendel::Stand::Offen || b.stand == TCheckBuendel::Stand::OhneVerbindung) {
        // here, on the caller's connection
        b.stand = TCheckBuendel::Stand::Offen;
        // A map of its own, because ausfuehren() looks statements up by text alone while
        // m_vorbereitet also has the connection in its key.
        QHash<QString, QSqlQuery> vorbereitetHier;
        try {
            Transaction tr(db);
            ++anzahlStatements;
            b.ausfuehren(db, vorbereitetHier);
            if (b.stand == TCheckBuendel::Stand::Geschrieben) {
                ++anzahlStatements;
                tr.commit();
            }
        } catch (const Exception& e) {
            // Begin or commit failed. With -1 no INSERT matches as the refused one, so no pupil is
            // singled out for it.
            b.stand = TCheckBuendel::Stand::Abgelehnt;
            b.meldung = e.message();
            b.abgelehntBei = -1;
        }
    }
    anzahlStatements += b.statements;
    anzahlVorbereitungen += b.vorbereitungen;
    sqlNanosekunden += b.nanosekunden;
    // Only INSERTs that ran can have a key; the rest keep none.
    for (Eingefuegt& x : l->eingefuegt)
        if (x.satz < b.gelaufen)
            x.erster = b.ersteSchluessel[std::size_t(b.saetze[std::size_t(x.satz)].einfuegung)];
    if (b.stand != TCheckBuendel::Stand::Geschrieben) {
        einzelnNachAblehnung(db, *l, fehlschlag);
        return;
    }
    for (const Eingefuegt& x : l->eingefuegt) {
        if (x.erster) {
            for (int j = 0; j < x.zeilen.size(); ++j)
                x.tabelle->gespeichert(x.zeilen[j], QVariant(*x.erster + j));
        } else {
            x.tabelle->geschrieben(x.schuelerNr);
            x.tabelle->ladenFuer(db, ausfuehren(), x.schuelerNr);
        }
    }
    // Reached only after a commit, so changes still count as pending when the bundle was refused.
    for (const QString& nr : l->nummern)
        for (TCheckTabelle* t : ergebnisTabellen())
            t->geschrieben(nr);
}

// Finds out who caused the refusal and saves the others. If the refused statement is an INSERT, it
// belongs to one pupil, who is reported with the server's text and not tried again. If it is an
// UPDATE, it may cover many pupils; nobody is blamed in advance, and the faulty one shows up when
// written alone.
void TCheckDaten::einzelnNachAblehnung(QSqlDatabase db, Laufend& l, const Fehlschlag& fehlschlag)
{
    // rolled back (rows of the table without transactions that were updated
    // are written again with the same values; rows it kept from an INSERT
    // count as stored): each pupil alone
    const TCheckBuendel& b = l.buendel;
    std::vector<Eingefuegt> gelaufen;
    for (const Eingefuegt& x : l.eingefuegt)
        if (x.satz < b.gelaufen)
            gelaufen.push_back(x);
    QSet<QString> gescheitert = behalteneEinfuegungen(db, gelaufen);
    // the pupil whose INSERT was refused fails as its own write would
    for (const Eingefuegt& x : l.eingefuegt)
        if (x.satz == b.abgelehntBei)
            gescheitert.insert(x.schuelerNr);
    // An exception from fehlschlag is held back until all pupils have had their turn; the first
    // one is then thrown on and later ones are dropped.
    std::exception_ptr weiter;
    auto scheitern = [&](const QString& nr, const QString& meldung) {
        try {
            fehlschlag(nr, meldung);
        } catch (...) {
            if (!weiter)
                weiter = std::current_exception();
        }
    };
    for (const QString& nr : l.nummern) {
        if (gescheitert.contains(nr)) {
            // what it had not stored is dropped
            neuLadenFuer(db, nr);
            scheitern(nr, b.meldung);
            continue;
        }
        try {
            schreibeSchueler(db, nr);
        } catch (const Exception& einzeln) {
            scheitern(nr, einzeln.message());
        }
    }
    if (weiter)
        std::rethrow_exception(weiter);
}

// Asks the server which rows of the finished INSERTs are still there and marks those as stored, so
// that they are not inserted a second time. Returns the pupils for whom this cannot be settled,
// either because no first key is known or because the query failed; writing them again could
// double their rows.
QSet<QString> TCheckDaten::behalteneEinfuegungen(QSqlDatabase db, const std::vector<Eingefuegt>& eingefuegt)
{
    QSet<QString> offen;
    for (const Eingefuegt& x : eingefuegt) {
        if (!x.erster) {
            offen.insert(x.schuelerNr);
            continue;
        }
        // the rows a rollback took away are gone by their keys
        QVariantList schluessel;
        for (int j = 0; j < x.zeilen.size(); ++j)
            schluessel << QVariant(*x.erster + j);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3)")
                      .arg(quoted(x.tabelle->schluessel()), quoted(x.tabelle->name()), plaetze(schluessel.size())));
        for (const QVariant& k : schluessel)
            q.addBindValue(k);
        try {
            exec(q);
        } catch (const Exception&) {
            offen.insert(x.schuelerNr);
            continue;
        }
        QSet<qlonglong> da;
        while (q.next())
            da.insert(q.value(0).toLongLong());
        // With first key 40 and three rows, 40 to 42 are looked up. Those not found stay new and
        // go out again with the pupil's own write.
        for (int j = 0; j < x.zeilen.size(); ++j)
            if (da.contains(*x.erster + j))
                x.tabelle->gespeichert(x.zeilen[j], QVariant(*x.erster + j));
    }
    return offen;
}

void TCheckDaten::neuLadenFuer(QSqlDatabase db, const QString& schuelerNr)
{
    // Each table has its own try, so one that cannot be read does not keep the others from being
    // reloaded.
    for (TCheckTabelle* t : ergebnisTabellen()) {
        try {
            t->ladenFuer(db, ausfuehren(), schuelerNr);
        } catch (...) {
            // already handling the first failure, which is what counts; a table left unloaded stays forgotten
        }
    }
}

// One UPDATE of the rows by key; a column is set by a CASE on the key over
// the rows that changed it.
TCheckBuendel::Satz TCheckDaten::aktualisiereVorgemerkte(const TCheckTabelle& t, const QList<int>& zeilen)
{
    TCheckBuendel::Satz satz;
    // The map sorts the columns, so the order of the SET list does not depend on which row changed
    // a column first. Equal shapes give equal text and can share a prepared statement.
    QMap<QString, QList<int>> nachSpalte;
    for (int i : zeilen)
        for (const QString& s : t.geaenderteSpalten(i))
            nachSpalte[s] << i;
    QStringList saetze;
    // If row 7 changed columns A and B and row 9 only A, then A gets two WHEN pairs and B one. The
    // ELSE keeps B of row 9, which the WHERE also matches.
    for (auto it = nachSpalte.cbegin(); it != nachSpalte.cend(); ++it) {
        QString teil = QStringLiteral("%1 = CASE %2").arg(quoted(it.key()), quoted(t.schluessel()));
        for (int i : *it) {
            teil += QStringLiteral(" WHEN ? THEN ?");
            satz.binds << t.zeile(i).value(t.schluessel()) << t.zeile(i).value(it.key());
        }
        saetze << teil + QStringLiteral(" ELSE %1 END").arg(quoted(it.key()));
    }
    // The keys for IN come after the CASE pairs, as in the text. In the example the binds are 7,
    // its A, 9, its A, 7, its B, and then 7 and 9.
    for (int i : zeilen)
        satz.binds << t.zeile(i).value(t.schluessel());
    satz.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 IN (%4)")
                   .arg(quoted(t.name()), saetze.join(QStringLiteral(", ")), quoted(t.schluessel()),
                        plaetze(zeilen.size()));
    return satz;
}

} // namespace orvik
