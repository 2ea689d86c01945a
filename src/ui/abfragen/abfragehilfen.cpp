/*
 * Supplies pieces for query editing: sample statements, a widget that lists the named constants,
 * and the text that describes a lookup column's target.
 */
#include "ui/abfragen/abfragehilfen.h"

#include "data/queryfile.h"
#include "domain/abiconsts.h"

#include <QListWidget>

namespace orvik {

namespace {

// The order matters: statements 0 to 3 count per KursID, and statement 4 reads them as &_Tab1 to
// &_Tab4, so index 2 is _Tab3. Its LEFT JOINs keep courses for which a count has no row.
const char* const kExample[5] = {
    "SELECT KursID, COUNT(*) AS Anzahl FROM sld s JOIN schueler Schueler ON Schueler.SchuelerNr = s.SchuelerNr\n"
    "WHERE Schueler.Geschlecht = 'm' GROUP BY KursID",
    "SELECT KursID, COUNT(*) AS Anzahl FROM sld s JOIN schueler Schueler ON Schueler.SchuelerNr = s.SchuelerNr\n"
    "WHERE Schueler.Geschlecht = 'w' GROUP BY KursID",
    "SELECT KursID, COUNT(*) AS Anzahl FROM sld s JOIN schueler Schueler ON Schueler.SchuelerNr = s.SchuelerNr\n"
    "WHERE Schueler.Nation = 'DE' GROUP BY KursID",
    "SELECT KursID, COUNT(*) AS Anzahl FROM sld s JOIN schueler Schueler ON Schueler.SchuelerNr = s.SchuelerNr\n"
    "WHERE Schueler.Nation <> 'DE' GROUP BY KursID",
    "SELECT k.ID, t1.Anzahl AS maennlich, t2.Anzahl AS weiblich, t3.Anzahl AS DE, t4.Anzahl AS andere\n"
    "FROM kurse k LEFT JOIN &_Tab1 t1 ON t1.KursID = k.ID LEFT JOIN &_Tab2 t2 ON t2.KursID = k.ID\n"
    "LEFT JOIN &_Tab3 t3 ON t3.KursID = k.ID LEFT JOIN &_Tab4 t4 ON t4.KursID = k.ID"};

} // namespace

QString MehrschrittBeispiel(int n)
{
    // An n outside 0 to 4 gives a null string instead of reading past the array.
    return n >= 0 && n < 5 ? QString::fromUtf8(kExample[n]) : QString();
}

QListWidget* KonstantenListe(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    const TAbiConsts& consts = AbiConsts();
    for (int i = 0; i < consts.getCount(); ++i)
        list->addItem(u':' + consts.getID(i) + QStringLiteral(" (") + consts.getDesc(i) + u')');
    return list;
}

QString KlartextAngabe(const TQueryField& f)
{
    if (!f.lookup)
        return {};
    // Both values go in with one arg call, so a %2 inside the table name is not taken for a
    // placeholder.
    return QStringLiteral("%1 (%2)").arg(f.lookupTable.isEmpty() ? QStringLiteral("???") : f.lookupTable, f.keyFields);
}

} // namespace orvik
