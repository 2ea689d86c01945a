// The two difference queries of the KolViS comparison, refreshed as the
// main window's timer does every five minutes: a seeded KolViS database of
// about 1,500 pupils beside the example year group cloned to 250 pupils.
// Forms: 0 as the rules read (one OR match, a subquery per contact column,
// empty idents matching), 1 the same with empty idents matching nobody,
// 2 ours (three keyed equi-joins, one window pass over the contacts).
#include "../tests/kolvisabgleich_fixture.h"
#include "../tests/kolvisabgleich_seed.h"
#include "../tests/kolvisabgleichliteral.h"

#include "data/kolvisabgleichsql.h"

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

struct AbgleichDaten {
    AbgleichDaten()
    {
        tools = std::make_unique<ToolsFixture>();
        if (!tools->server.isConfigured())
            return;
        tools->beispielJahrgang();
        const DbServer s = rootDbServer(tools->server);
        jahrgang = DbConnection::add(tools->names.stem() + QStringLiteral("_abgleich"), s, tools->names.jahrgangDBName(1612));
        DbConnection::open(jahrgang);
        QSqlQuery q(jahrgang);
        // copies of the first pupil up to 250 pupils
        q.exec(QStringLiteral("CREATE TEMPORARY TABLE vorlage AS SELECT * FROM schueler WHERE SchuelerNr = '12001'"));
        q.exec(QStringLiteral("SELECT COUNT(*) FROM schueler"));
        const int vorhanden = q.next() ? q.value(0).toInt() : 0;
        for (int n = 1; n <= 250 - vorhanden; ++n) {
            q.exec(QStringLiteral("UPDATE vorlage SET SchuelerNr = '%1'").arg(12100 + n));
            q.exec(QStringLiteral("INSERT INTO schueler SELECT * FROM vorlage"));
        }
        kolvisName = tools->names.stem() + QStringLiteral("_kolvis");
        q.exec(QStringLiteral("CREATE DATABASE `%1`").arg(kolvisName));
        kolvis = DbConnection::add(tools->names.stem() + QStringLiteral("_kolvisconn"), s, kolvisName);
        DbConnection::open(kolvis);
        QString fehler;
        if (!KolvisSchemaAnlegen(kolvis, &fehler) || !(fehler = KolvisSaeen(kolvis, jahrgang, 42, 1667)).isEmpty()) {
            qWarning().noquote() << fehler;
            return;
        }
        q.exec(QStringLiteral("SELECT COUNT(*) FROM schueler"));
        schueler = q.next() ? q.value(0).toInt() : 0;
        QSqlQuery k(kolvis);
        k.exec(QStringLiteral("SELECT COUNT(*) FROM schueler"));
        kolvisSchueler = k.next() ? k.value(0).toInt() : 0;
        ok = true;
    }
    ~AbgleichDaten()
    {
        for (QSqlDatabase* db : {&jahrgang, &kolvis}) {
            const QString name = db->connectionName();
            db->close();
            *db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
    }
    std::unique_ptr<ToolsFixture> tools;
    QSqlDatabase jahrgang, kolvis;
    QString kolvisName;
    bool ok = false;
    int schueler = 0;
    int kolvisSchueler = 0;
};

void BM_Abgleich(benchmark::State& state)
{
    static AbgleichDaten d;
    if (!d.ok) {
        state.SkipWithError("no test server");
        return;
    }
    const int form = int(state.range(0));
    // ours reads the KolViS half on the KolViS connection, as TDM does
    SqlDataset sevrano(d.jahrgang, form == 2 ? KolvisAbgleichSql::DiffDataSevrano() : DiffDataSevranoWoertlich(form == 0));
    SqlDataset kolvis(form == 2 ? d.kolvis : d.jahrgang,
                      form == 2 ? KolvisAbgleichSql::KolvisSeite(QString()) : KolvisSeiteWoertlich());
    for (SqlDataset* q : {&sevrano, &kolvis}) {
        q->setReadOnly(true);
        q->setMacro(QStringLiteral("kolvisdb"), d.kolvisName);
        if (q->macroNames().contains(QStringLiteral("sevranodb")))
            q->setMacro(QStringLiteral("sevranodb"), d.jahrgang.databaseName());
    }
    sevrano.setFilter(QStringLiteral("DB = 'Sevrano'"));
    sevrano.setFiltered(true);
    sevrano.open();
    kolvis.open();
    for (auto _ : state) {
        kolvis.refresh();
        sevrano.refresh();
    }
    state.counters["Schueler"] = d.schueler;
    state.counters["KolvisSchueler"] = d.kolvisSchueler;
    state.counters["Unterschiede"] = sevrano.recordCount();
    sevrano.setFiltered(false);
    state.counters["Zeilen"] = sevrano.recordCount();
}
BENCHMARK(BM_Abgleich)->ArgName("Form")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
