#pragma once

#include "check/checkbuendel.h"
#include "check/checkladehelfer.h"
#include "check/checktabelle.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>
#include <optional>

#include <memory>
#include <vector>

namespace orvik {

// The year-group tables the check reads and writes, held in memory while a
// year group is open, with a counter of the statements sent.
class TCheckDaten {
public:
    TCheckDaten();

    TCheckTabelle schueler, schuelerPunkte, pkurse, sprachen, sld, wahlinfo, kurse, valenzen, faecher, themen,
        sportarten, belfaecher, tzr, leistg11, leistvorkurse, leisten;

    // in opening order
    std::vector<TCheckTabelle*> alleTabellen();
    void oeffnen(QSqlDatabase db);
    void schliessen();
    bool istOffen() const { return m_offen; }
    // reloads every open table
    void refresh(QSqlDatabase db);
    // reloads one table by its name (when open)
    void refresh(QSqlDatabase db, const QString& tabelle);

    // the date and time of a row of `tzr` (made once per load: a local
    // date-time is costly); none when day or time is missing
    std::optional<QDateTime> termin(int tzrZeile);

    // the tables the check writes, in writing order
    std::vector<TCheckTabelle*> ergebnisTabellen();

    // Writes the pupil's changes of every table in one transaction (a single
    // UPDATE when only stored rows changed); on a failure rolls back,
    // reloads the pupil's rows and passes it on.
    void schreibeSchueler(QSqlDatabase db, const QString& schuelerNr);
    // What writes inside the transaction; by default schreibeGebuendelt.
    // Another writer sees the changes as the former write-back did (every
    // column set since the last write; see TCheckTabelle::setzeAlleGesetzten).
    using Schreiber = std::function<void(TCheckDaten&, QSqlDatabase, const QString&)>;
    void setzeSchreiber(Schreiber s);
    // The pupil's changes in at most one DELETE per table with deleted rows,
    // one UPDATE over all tables and one INSERT per table with new rows.
    void schreibeGebuendelt(QSqlDatabase db, const QString& schuelerNr);

    // ---- several pupils in one write
    // Keeps the pupil for schreibeVorgemerkte when its changes are updates
    // of stored rows (a new row on the key of a deleted one counts as such)
    // and new rows without a key, and the default writer is set; false when
    // it must be written at once.
    bool vormerken(const QString& schuelerNr);
    int anzahlVorgemerkt() const { return int(m_vorgemerkt.size()); }
    // Writes the kept pupils in one transaction with one UPDATE per table
    // and one INSERT per pupil and table with new rows. When the server
    // refuses it, each pupil is written again alone; a pupil whose own write
    // fails (or whose INSERT failed in the bundle) has its rows reloaded and
    // is handed to `fehlschlag` with the server's text. New rows a table
    // without transactions kept count as stored. A failure raised by
    // `fehlschlag` is passed on after every kept pupil was handled.
    // `nebenher`: the bundle is written on a connection of its own while the
    // caller goes on (not inside a unit of work of `db`); its outcome is
    // handled at the next call (or vorgemerkteAbschliessen), before a
    // reload and when the tables are closed.
    using Fehlschlag = std::function<void(const QString& schuelerNr, const QString& meldung)>;
    void schreibeVorgemerkte(QSqlDatabase db, const Fehlschlag& fehlschlag, bool nebenher = false);
    // Waits for a bundle written on the side and handles its outcome.
    void vorgemerkteAbschliessen(QSqlDatabase db, const Fehlschlag& fehlschlag);

    // runs a prepared query; raises an Exception with the server's text
    void exec(QSqlQuery& query);
    TCheckTabelle::Ausfuehren ausfuehren();
    // The statement of the text, prepared once until the tables are loaded
    // again; bind by position.
    QSqlQuery& vorbereitet(QSqlDatabase db, const QString& sql);

    long long anzahlStatements = 0;
    // bundles written on the side
    int buendelNebenher = 0;
    long long anzahlVorbereitungen = 0;
    // time spent waiting for the server on the statements run (summed
    // over the connections of a load side by side)
    long long sqlNanosekunden = 0;
    // the loads of every table (tests look at it)
    TCheckLadeHelfer& ladeHelfer() { return *m_laden; }

private:
    void aktualisiere(QSqlDatabase db, const QString& schuelerNr);
    // One INSERT of the table's rows; the key the server gave the first row
    // (the others follow it), none when a row brought its own key or the
    // server gave none.
    std::optional<qlonglong> einfuegen(QSqlDatabase db, TCheckTabelle& t, const QList<int>& neu);
    static TCheckBuendel::Satz einfuegenSatz(const TCheckTabelle& t, const QList<int>& neu);
    // a bundle's new rows, their keys known once it stands
    struct Eingefuegt {
        TCheckTabelle* tabelle;
        QString schuelerNr;
        QList<int> zeilen;
        // the INSERT's place among the bundle's statements
        int satz = -1;
        std::optional<qlonglong> erster;
    };
    // a bundle being written or to be handled
    struct Laufend {
        TCheckBuendel buendel;
        QStringList nummern;
        std::vector<Eingefuegt> eingefuegt;
        bool nebenher = false;
    };
    void buendelBauen(Laufend& l);
    // the kept pupils again, each alone, after the bundle was refused
    void einzelnNachAblehnung(QSqlDatabase db, Laufend& l, const Fehlschlag& fehlschlag);
    // after a bundle was refused: the inserted rows that are stored anyway
    // count as stored; returns the pupils for which that could not be found out
    QSet<QString> behalteneEinfuegungen(QSqlDatabase db, const std::vector<Eingefuegt>& eingefuegt);
    // the pupil's pending changes dropped, its rows read again
    void neuLadenFuer(QSqlDatabase db, const QString& schuelerNr);
    void ausfuehren(QSqlDatabase db, const QString& sql, const QVariantList& binds);
    // one UPDATE of the changed rows of the kept pupils in the table
    static TCheckBuendel::Satz aktualisiereVorgemerkte(const TCheckTabelle& t, const QList<int>& zeilen);
    // the tables in the order of the bundled write: the one that cannot
    // roll back last, so a refusal elsewhere leaves it untouched
    std::vector<TCheckTabelle*> buendelTabellen();

    // every open table again, side by side
    void alleLaden(QSqlDatabase db, const std::vector<TCheckTabelle*>& tabellen);

    bool m_offen = false;
    std::unique_ptr<TCheckLadeHelfer> m_laden = std::make_unique<TCheckLadeHelfer>();
    std::unique_ptr<Laufend> m_laufend;
    // after m_laufend: it writes a bundle m_laufend holds
    std::unique_ptr<TCheckSchreibHelfer> m_nebenSchreiben = std::make_unique<TCheckSchreibHelfer>();
    Schreiber m_schreiber;
    QHash<QString, QSqlQuery> m_vorbereitet;
    QStringList m_vorgemerkt;
    QHash<int, std::optional<QDateTime>> m_termine;
};

} // namespace orvik
