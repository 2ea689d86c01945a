#pragma once

#include "platform/dataset/boundquery.h"
#include "ui/kartei/karteifehler.h"

#include <QString>

#include <functional>

namespace orvik {

// Runs one row of a bulk copy inside a savepoint of the open unit of work:
// a failure undoes only that row and leaves its message in `meldung`.
inline bool ZeileImSavepoint(const QSqlDatabase& db, const std::function<void()>& f, QString& meldung)
{
    execBound(db, QStringLiteral("SAVEPOINT kopierzeile"));
    try {
        f();
    } catch (const std::exception& e) {
        meldung = KarteiFehlerText(e);
        execBound(db, QStringLiteral("ROLLBACK TO SAVEPOINT kopierzeile"));
        return false;
    }
    execBound(db, QStringLiteral("RELEASE SAVEPOINT kopierzeile"));
    return true;
}

} // namespace orvik
