#pragma once

#include "check/checktabelle.h"

#include <QSqlDatabase>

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

    // Writes the pupil's changes of every table in one transaction; on a
    // failure rolls back, reloads the pupil's rows and passes it on.
    void schreibeSchueler(QSqlDatabase db, const QString& schuelerNr);

    // runs a prepared query; raises an Exception with the server's text
    void exec(QSqlQuery& query);
    TCheckTabelle::Ausfuehren ausfuehren();

    long long anzahlStatements = 0;

private:
    bool m_offen = false;
};

} // namespace orvik
