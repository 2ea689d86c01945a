#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace orvik {

class Dataset;

// What the info data module needs of the global data module: its three
// connections, the open year group, the milestone table and the broadcast
// of a changed consideration of introductory-phase grades.
class InfoDMContext {
public:
    virtual ~InfoDMContext() = default;
    virtual QSqlDatabase connectionBaseDataDB() = 0;
    virtual QSqlDatabase connectionJahrgangDB() = 0;
    virtual QSqlDatabase connectionAblageDB() = 0;
    // Number of the current year group (e.g. 1612).
    virtual int AktuellerJahrgangNr() = 0;
    virtual bool existJahrgang(int jahrgang) = 0;
    // Connects the year-group connection to the current year group's
    // database when it is not connected; false (with the server's message)
    // when that fails, and the year-group stores then stay closed.
    virtual bool connectJahrgangDB(QString* error)
    {
        QSqlDatabase db = connectionJahrgangDB();
        if (db.isOpen() || db.open())
            return true;
        if (error)
            *error = db.lastError().text();
        return false;
    }
    // The 22 milestones (`ID`, `Bezeichnung`, `BezeichnungKurz`, `GUID`);
    // nullptr while there is none.
    virtual Dataset* ZeitpunktVirtualTable() = 0;
    // Broadcasts 2037.
    virtual void BelBeruecksichtigungWurdeGeandert() = 0;
};

} // namespace orvik
