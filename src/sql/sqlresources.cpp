#include "sql/sqlresources.h"

#include <QtGlobal>

static void initSqlResourcesOnce()
{
    Q_INIT_RESOURCE(sql);
}

namespace orvik {

void initSqlResources()
{
    static const bool done = (initSqlResourcesOnce(), true);
    (void)done;
}

} // namespace orvik
