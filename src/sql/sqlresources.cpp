/*
 * Registers the embedded SQL scripts once per process.
 */
#include "sql/sqlresources.h"

#include <QtGlobal>

static void initSqlResourcesOnce()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, hence this global function.
    Q_INIT_RESOURCE(sqlscripts);
}

namespace orvik {

void initSqlResources()
{
    static const bool done = (initSqlResourcesOnce(), true);
    (void)done;
}

} // namespace orvik
