#pragma once

#include "check/checktabelle.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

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

    // the tables the check writes, in writing order
    std::vector<TCheckTabelle*> ergebnisTabellen();

    // Writes the pupil's changes of every table in one transaction (a single
    // UPDATE when only stored rows changed); on a failure rolls back,
    // reloads the pupil's rows and passes it on.
    void schreibeSchueler(QSqlDatabase db, const QString& schuelerNr);
    // What writes inside the transaction; by default schreibeGebuendelt.
    using Schreiber = std::function<void(TCheckDaten&, QSqlDatabase, const QString&)>;
    void setzeSchreiber(Schreiber s) { m_schreiber = std::move(s); }
    // The pupil's changes in at most one DELETE per table with deleted rows,
    // one UPDATE over all tables and one INSERT per table with new rows.
    void schreibeGebuendelt(QSqlDatabase db, const QString& schuelerNr);

    // runs a prepared query; raises an Exception with the server's text
    void exec(QSqlQuery& query);
    TCheckTabelle::Ausfuehren ausfuehren();
    // The statement of the text, prepared once until the tables are loaded
    // again; bind by position.
    QSqlQuery& vorbereitet(QSqlDatabase db, const QString& sql);

    long long anzahlStatements = 0;
    long long anzahlVorbereitungen = 0;

private:
    void aktualisiere(QSqlDatabase db, const QString& schuelerNr);
    void ausfuehren(QSqlDatabase db, const QString& sql, const QVariantList& binds);

    bool m_offen = false;
    Schreiber m_schreiber;
    QHash<QString, QSqlQuery> m_vorbereitet;
};

} // namespace orvik
