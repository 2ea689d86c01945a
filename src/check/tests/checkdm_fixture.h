/*
 * Lets tests run the check data module against an example database without the application around
 * it. The recording context answers from plain fields and logs notifications and lock calls as
 * short strings, while the hooks collect messages in meldungen. A test usually prepares rows with
 * sql(), calls oeffnen(), runs a check, then reads results back with wert() or schueler(). Rule
 * settings are installed through a global pointer, so SetUp and TearDown must stay paired.
 */
#pragma once

#include "check/checkdm.h"
#include "check/checkdmcontext.h"
#include "domain/rulesettings.h"
#include "platform/log/logger.h"
#include "platform/db/dbconnection.h"
#include "platform/util/exception.h"
#include "jahrgangverbindung.h"
#include "testnames.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvik::testing {

// A context that answers from fields and records, in order, what the module
// does with the lock and the notifications.
class RecordingCheckContext : public TCheckDMContext {
public:
    QSqlDatabase connectionJahrgangDB() override { return db; }
    int GetSchulart() override { return schulart; }
    int GetBelBeruecksichtigung() override { return belBerueck; }
    bool GetSpaete13Kurse() override { return spaete13; }
    bool AbiDatenLoeschen() override { return abiDatenLoeschen; }
    bool istJahrgang2019Ab2018() override { return ab2019; }
    int Zeitpunkt() override { return zeitpunkt; }
    void SetZeitpunkt(int zp) override
    {
        // Recorded before the failure, so a test sees the attempt even when zeitpunkt stays
        // unchanged.
        ereignisse << QStringLiteral("zp%1").arg(zp);
        if (setzenScheitert)
            throw Exception(QStringLiteral("Zeitpunkt nicht gespeichert"));
        zeitpunkt = zp;
    }
    void ExklusivZugriff() override { ereignisse << QStringLiteral("lock"); }
    void KeinExklusivZugriff() override { ereignisse << QStringLiteral("unlock"); }
    // An empty filter lets every pupil through.
    bool IsSchuelerInFilter(const QString& nr) override { return filter.isEmpty() || filter.contains(nr); }
    void SendeZeitpunktChanged() override { ereignisse << QStringLiteral("2034"); }
    void SendeCheckStaendeChanged() override { ereignisse << QStringLiteral("2036"); }
    void AktualisiereSchuelerData() override { ereignisse << QStringLiteral("2035"); }
    void initJahrgangsInfoTable() override { ereignisse << QStringLiteral("info"); }
    // between the runs of a pupil and between pupils
    void processEvents() override
    {
        if (zwischenLaeufen)
            zwischenLaeufen();
    }

    QSqlDatabase db;
    int schulart = 0;
    int belBerueck = 2;
    bool spaete13 = false;
    bool abiDatenLoeschen = true;
    bool ab2019 = false; // 1612: not a year group of the rules from 2019
    int zeitpunkt = 0;
    bool setzenScheitert = false;
    QStringList filter;
    QStringList ereignisse;
    std::function<void()> zwischenLaeufen;
};

// The example year group 1612 at the current schema on the test server and
// a check data module opened on it.
class CheckDMTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tools = std::make_unique<ToolsFixture>();
        ORVIK_REQUIRE_TEST_SERVER(tools->server);
        ASSERT_TRUE(tools->beispielJahrgang());
        conn = tools->names.stem() + QStringLiteral("_check");
        ctx.db = Jahrgang1612Verbindung(*tools, conn);
        QString error;
        ASSERT_TRUE(DbConnection::open(ctx.db, &error)) << error.toStdString();
        configureSilentLogging();
        regeln.Jahrgang = 1612;
        // A fixed day keeps rules that use this date independent of when the test runs.
        regeln.Heute = QDate(2018, 9, 1);
        setRuleSettings(&regeln);
        meldungen.clear();
        hooks.warnung = [this](const QString& t) { meldungen << t; };
        hooks.information = [this](const QString& t) { meldungen << t; };
        hooks.showCheckUebers = [this] { meldungen << QStringLiteral("<Übersicht>"); };
        // antwortJa is read when the question comes, so a test can change the answer between two
        // calls.
        hooks.frage = [this](const QString& t) {
            meldungen << t;
            return antwortJa;
        };
    }
    // Runs even when SetUp stopped early, hence the check of conn. dm goes first because it was
    // built on ctx; ctx.db must be released before removeDatabase, since Qt warns about
    // connections still in use; the server fixture goes last.
    void TearDown() override
    {
        dm.reset();
        setRuleSettings(nullptr);
        ctx.db = QSqlDatabase();
        if (!conn.isEmpty()) {
            // Passing false keeps Qt from reopening the connection just to close it.
            QSqlDatabase::database(conn, false).close();
            QSqlDatabase::removeDatabase(conn);
        }
        tools.reset();
    }
    // opens the module at the time point
    void oeffnen(int zeitpunkt)
    {
        // Set directly, not through SetZeitpunkt, so no event is recorded.
        ctx.zeitpunkt = zeitpunkt;
        dm = std::make_unique<TCheckDM>(ctx, hooks);
        dm->OpenJahrgang();
    }
    void sql(const QString& text, const QVariantList& binds = {})
    {
        // ASSERT leaves only this helper; the calling test goes on after a failure.
        QSqlQuery q(ctx.db);
        ASSERT_TRUE(q.prepare(text)) << q.lastError().text().toStdString();
        for (const QVariant& b : binds)
            q.addBindValue(b);
        ASSERT_TRUE(q.exec()) << text.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QVariant wert(const QString& text, const QVariantList& binds = {})
    {
        QSqlQuery q(ctx.db);
        q.prepare(text);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        // A missing row gives a marker text, which isNull() tells apart from a stored NULL;
        // toInt() turns both into 0.
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<none>"));
    }
    QVariant schueler(const QString& nr, const QString& spalte)
    {
        // A column name cannot be bound as a parameter, so it goes into the text; only the pupil
        // number is bound.
        return wert(QStringLiteral("SELECT `%1` FROM schueler WHERE SchuelerNr = ?").arg(spalte), {nr});
    }

    std::unique_ptr<ToolsFixture> tools;
    QString conn;
    RecordingCheckContext ctx;
    TFixedRuleSettings regeln;
    TCheckDM::Hooks hooks;
    QStringList meldungen;
    bool antwortJa = false;
    // Declared last so that it is destroyed before ctx, even without the reset in TearDown.
    std::unique_ptr<TCheckDM> dm;
};

} // namespace orvik::testing
