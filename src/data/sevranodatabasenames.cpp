/*
 * Forwards the database name queries to m_info, a reference held without ownership, so the
 * installation data must outlive this object.
 */
#include "data/sevranodatabasenames.h"

#include "platform/settings/sevranoinfodata.h"

namespace orvik {

QString TSevranoInfoDatabaseNames::jahrgangDBName(int jahrgang) const
{
    return m_info.getMySQLDBNameFromJahrgangID(jahrgang);
}

QString TSevranoInfoDatabaseNames::baseDataDBName() const
{
    return m_info.GetBaseMySQLTabellenName();
}

QString TSevranoInfoDatabaseNames::ablageDBName() const
{
    return m_info.GetAblageMySQLTabellenName();
}

} // namespace orvik
