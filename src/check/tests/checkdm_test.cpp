#include "checkdm_fixture.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

class CheckDMExample : public CheckDMTest {};

TEST_F(CheckDMExample, Erkunden)
{
    for (int zp : {0, 6, 11, 15, 16, 21}) {
        oeffnen(zp);
        sql(QStringLiteral("UPDATE schueler SET Ueberprueft = NULL"));
        meldungen.clear();
        dm->SammelSchuelerCheck(CheckStaendeSet{csPositiv, csNegativ, csUnbekannt}, false);
        std::cout << "zp " << zp << " " << meldungen.join(QStringLiteral(" | ")).toStdString() << " stmts "
                  << dm->AnzahlStatements() << "\n";
        QSqlQuery q(ctx.db);
        q.exec(QStringLiteral("SELECT SchuelerNr, VOGO, Ueberprueft, Fehlercode, Fehlertext, Block1, kurse_eingebracht FROM schueler ORDER BY SchuelerNr"));
        while (q.next())
            std::cout << "  " << q.value(0).toString().toStdString() << " " << q.value(1).toString().toStdString()
                      << " u=" << q.value(2).toString().toStdString() << " c=" << q.value(3).toString().toStdString()
                      << " b1=" << q.value(5).toString().toStdString() << " ke=" << q.value(6).toString().toStdString()
                      << " " << q.value(4).toString().toStdString() << "\n";
    }
}

} // namespace
