/*
 * Gives each test a real module on the example database and plays the program around it.
 * RecordingDMContext answers the module from public fields and collects what it reports, so a test
 * sets fields beforehand and reads the lists afterwards. DMTest connects, builds the module on
 * that context and opens its tables; TearDown takes this apart in reverse order.
 */
#pragma once

#include "data/dm.h"
#include "domain/abitypes.h"
#include "platform/util/exception.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/dbconnection.h"
#include "testnames.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace orvik::testing {

// A context that answers from fields and records what the module asks.
class RecordingDMContext : public TDMContext {
public:
    QSqlDatabase connectionJahrgangDB() override { return db; }
    int AktJahrgang() override { return jahrgang; }
    int AktZeitpunkt() override { return zeitpunkt; }
    bool istJahrgang2019Ab2018() override { return ab2019; }
    bool SchuelerFilterGesetzt() override { return filterGesetzt; }
    bool IsSchuelerInFilter(const QString& nr) override { return filter.contains(nr); }
    bool DirekteUeberp() override { return direkteUeberp; }
    bool KursplanerAktiv() override { return kursplaner; }
    // A course without an entry has no participants.
    QStringList KursTeilnehmer(const QString& kurs) override { return teilnehmer.value(kurs); }
    void AktualisiereSchuelerData() override { ++aktualisiert; }
    void EinSchuelerCheck(const QString& nr) override { checks << nr; }
    bool FrageNeuerDatensatz() override { return neuerDatensatz; }
    int FrageSchuelerLoeschen() override { return loeschenAntwort; }
    bool Frage(const QString& text) override
    {
        fragen << text;
        return frageJa;
    }
    void Information(const QString& text) override { infos << text; }
    void SchuelerToAblage(const QString& nr) override
    {
        // The refusal comes before the recording, so a refused pupil never appears in ablage.
        if (!ablageFehler.isEmpty())
            throw Exception(ablageFehler);
        ablage << nr;
    }
    void LogActivity(int aktion, const QString& wert, const QString& text) override
    {
        // Gives entries such as "2:12002:Personen". The two texts go in with one arg call, so a
        // percent sign in the first is not taken for a placeholder.
        log << QStringLiteral("%1:%2:%3").arg(aktion).arg(wert, text);
    }
    // Unknown names give a null pointer. The tables are not owned here and must outlive the module
    // that uses them.
    Dataset* GlobalLookupTable(const QString& name) override { return lookups.value(name); }
    void Warnung(const QString& text) override { warnungen << text; }
    void SendeHauptfenster(int command, const QString& text, int param) override
    {
        hauptfenster << QStringLiteral("%1:%2:%3").arg(command).arg(text).arg(param);
    }
    int LoggedInUserID() override { return userid; }
    QString LocalIPAddress() override { return ip; }
    bool GetAllgInfoBoolean(const QString& key, bool def) override { return allg.value(key, def); }
    void SetAllgInfoBoolean(const QString& key, bool value) override { allg.insert(key, value); }
    QSqlDatabase connectionKolvisDB() override { return kolvisDb; }
    QString KolvisDBName() override { return kolvisName; }
    void tiopfConnect() override { ++tiopf; }

    QSqlDatabase db;
    int jahrgang = 1612;
    int zeitpunkt = 0;
    bool ab2019 = false;
    bool filterGesetzt = false;
    QStringList filter;
    bool direkteUeberp = true;
    bool kursplaner = false;
    bool neuerDatensatz = true;
    // 2 aborts the deletion, 1 archives the pupil and deletes it, 0 deletes it too.
    int loeschenAntwort = 0;
    bool frageJa = false;
    QStringList checks, fragen, infos, ablage, log;
    QString ablageFehler; // the archive refuses with this text
    QHash<QString, QStringList> teilnehmer;
    int aktualisiert = 0;
    QHash<QString, Dataset*> lookups;
    QStringList warnungen, hauptfenster;
    int userid = 1;
    QString ip = QStringLiteral("10.0.0.5");
    QHash<QString, bool> allg;
    QSqlDatabase kolvisDb;
    QString kolvisName;
    int tiopf = 0;
};

// The example year group 1612 at the current schema on the test server,
// with the module opened on a connection of its own.
class DMTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tools = std::make_unique<ToolsFixture>();
        ORVIK_REQUIRE_TEST_SERVER(tools->server);
        // A fatal failure here ends SetUp, and gtest then skips the test body but still calls
        // TearDown, where dm may be empty.
        ASSERT_TRUE(tools->beispielJahrgang());
        ctx.db = connect(QStringLiteral("dm"));
        dm = std::make_unique<TDM>(ctx);
        dm->OpenTables();
    }
    void TearDown() override
    {
        // The module goes first because it works through ctx and its connection. Then the handles
        // are dropped, since Qt wants none left when a connection is removed.
        dm.reset();
        ctx.db = QSqlDatabase();
        ctx.kolvisDb = QSqlDatabase();
        for (const QString& c : conns) {
            // The false keeps Qt from opening the connection just to close it. The temporary
            // handle is gone before the next line.
            QSqlDatabase::database(c, false).close();
            QSqlDatabase::removeDatabase(c);
        }
        tools.reset();
    }

    QSqlDatabase connect(const QString& tag)
    {
        const DbServer s = rootDbServer(tools->server);
        const QString name = tools->names.stem() + QLatin1Char('_') + tag;
        QSqlDatabase db = DbConnection::add(name, s, tools->names.jahrgangDBName(1612));
        QString error;
        EXPECT_TRUE(DbConnection::open(db, &error)) << error.toStdString();
        // Recorded even if opening failed, so that TearDown removes the connection in either case.
        conns << name;
        return db;
    }
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(ctx.db);
        q.prepare(sql);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    // A missing row or a text that is not a number gives 0 as well.
    int number(const QString& sql, const QVariantList& binds = {}) { return text(sql, binds).toInt(); }
    // The subject categories of the global module, which the subject rows
    // look up; the module is made and opened again.
    void mitFachKategorien()
    {
        fachKategorien.addField(QStringLiteral("ID"), QMetaType::Int);
        fachKategorien.addField(QStringLiteral("Bezeichnung"), QMetaType::QString, 40);
        fachKategorien.open();
        for (int i = 0; i < FachKategorienCount; ++i)
            fachKategorien.appendRecord({i, QString::fromUtf8(FachKategorienText[size_t(i)])});
        ctx.lookups.insert(QStringLiteral("FachKategorienTable"), &fachKategorien);
        // The old module is destroyed before the new one is built; the assignment alone would have
        // both alive for a moment.
        dm.reset();
        dm = std::make_unique<TDM>(ctx);
        dm->OpenTables();
    }

    std::unique_ptr<ToolsFixture> tools;
    MemoryTable fachKategorien;
    // Members are destroyed in reverse order, so ctx and the lookup table must stay declared
    // before dm, which refers to them.
    RecordingDMContext ctx;
    std::unique_ptr<TDM> dm;
    QStringList conns;
};

} // namespace orvik::testing
