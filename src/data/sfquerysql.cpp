// The query operator's evaluation on the restricted connection.
#include "data/sfquery.h"

#include "data/abiquery.h"
#include "data/usersqlconnection.h"

namespace orvik {

void TSFQuery::calcFilterResult(QStringList& list, const QSqlDatabase& jahrgang) const
{
    list.clear();
    // the parameters are part of the text, so the check comes after them
    const QString sql = UserSqlConnection::singleStatement(expandedText());
    TAbiQuery q(UserSqlConnection::connectionFor(jahrgang), sql);
    q.open();
    const Field& nr = q.fieldByName(QStringLiteral("SchuelerNr"));
    for (q.first(); !q.eof(); q.next())
        list << nr.asString();
}

} // namespace orvik
