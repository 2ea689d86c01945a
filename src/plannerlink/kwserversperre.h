#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orvik {

// The server-side named lock of one year group's planner. It belongs to the
// connection that took it, so a second workstation is refused while the
// first holds it, and the server frees it when that connection ends.
class TKWServerSperre {
public:
    static const char* const Verweigert;

    // Takes the lock of database db without waiting; throws Exception with
    // Verweigert when another connection holds it.
    static void Nehmen(const QSqlDatabase& db);
    static void Freigeben(const QSqlDatabase& db);
    // The lock's name for the database.
    static QString Name(const QSqlDatabase& db);
};

} // namespace orvik
