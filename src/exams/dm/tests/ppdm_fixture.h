/*
 * Gives the tests of the exam-plan module a known database state without loading the example year
 * group each time. The first SetUp() of a suite loads it and copies the tables the module writes;
 * SetUp() then refills those tables from the copies for each case. A test opens a module with
 * oeffnen(), ends it with schliessen() and looks at the database with wert() and liste(), while
 * the hooks log what the module says in meldungen.
 */
#pragma once

#include "exams/dm/ppdm.h"
#include "exams/pplan.h"
#include "platform/db/dbconnection.h"
#include "platform/db/notifications.h"
#include "jahrgangverbindung.h"
#include "testnames.h"
#include "testsupport/tempfoldertest.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace orvik::testing {

// A scratch copy of the example year group on the test server, a folder for
// the settings files and an exam-plan module with recording hooks.
class PPDMTest : public TempFolderTest {
protected:
    // The example is loaded once per suite; each case starts from copies of
    // the tables the module writes.
    static void TearDownTestSuite() { s_tools.reset(); }
    void SetUp() override
    {
        TempFolderTest::SetUp();
        if (!s_tools) {
            auto t = std::make_unique<ToolsFixture>();
            ASSERT_TRUE(t->server.isConfigured()) << "no test server (ORVIK_DB_*)";
            ASSERT_TRUE(t->beispielJahrgang());
            for (const char* tabelle : Tabellen)
                ASSERT_TRUE(t->tools->connection().exec(QStringLiteral("CREATE TABLE `_orig_%1` AS SELECT * FROM `%1`")
                                                            .arg(QLatin1String(tabelle))).lastError().text().isEmpty());
            // Assigned only after the copies exist, so a load that failed halfway is tried again
            // by the next case instead of being used.
            s_tools = std::move(t);
        }
        tools = s_tools.get();
        conn = tools->names.stem() + QStringLiteral("_pp");
        db = Jahrgang1612Verbindung(*tools, conn);
        QString error;
        ASSERT_TRUE(DbConnection::open(db, &error)) << error.toStdString();
        // The tables are emptied and refilled one after another, so in between rows may refer to
        // others that are gone. The setting belongs to this session, and the module works on the
        // same connection, so it is switched back on afterwards.
        sql(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
        for (const char* tabelle : Tabellen) {
            // The tables themselves stay because CREATE TABLE ... AS SELECT does not carry over
            // indexes and foreign keys; the copies can supply rows but not replace the tables.
            sql(QStringLiteral("DELETE FROM `%1`").arg(QLatin1String(tabelle)));
            sql(QStringLiteral("INSERT INTO `%1` SELECT * FROM `_orig_%1`").arg(QLatin1String(tabelle)));
        }
        sql(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
        hooks.warnung = [this](const QString& t) { meldungen << QStringLiteral("W:") + t; };
        hooks.information = [this](const QString& t) { meldungen << QStringLiteral("I:") + t; };
        // The prefix in meldungen tells which hook was called. The answers are read from einlesen
        // and verlassen at the time of the call, so a test can change them even after SetUp().
        hooks.frage = [this](const QString& titel, const QString& t) {
            meldungen << QStringLiteral("F:") + titel + QLatin1Char('|') + t;
            return einlesen;
        };
        hooks.jaNeinAbbrechen = [this](const QString& t) {
            meldungen << QStringLiteral("J:") + t;
            return verlassen;
        };
    }
    void TearDown() override
    {
        // removeDatabase() expects that no QSqlDatabase copy of the connection is left. The module
        // got one through umgebung(), so it goes first, then the member.
        dm.reset();
        db = QSqlDatabase();
        // Empty if SetUp() stopped before it named the connection.
        if (!conn.isEmpty()) {
            // The false keeps database() from opening the connection just to close it.
            QSqlDatabase::database(conn, false).close();
            QSqlDatabase::removeDatabase(conn);
        }
    }
    TPPDMUmgebung umgebung(ZeitPunkte zp = zpSem4) const
    {
        return {db, zp, path(QStringLiteral("PPlan/allg")), path(QStringLiteral("PPlan/jahrg"))};
    }
    // a new module, opened
    TPPlan& oeffnen(PPlanTypen typ, ZeitPunkte zp = zpSem4)
    {
        // Destroys the previous module before the next one is built, so the two never work on the
        // tables together.
        dm.reset();
        dm = std::make_unique<TPPDM>(umgebung(zp), typ, hooks);
        dm->dispatchNotification(msgOpenJahrgang);
        return *dm->aktplan();
    }
    void schliessen()
    {
        // The outcome of the query is not looked at here; the close message follows whatever the
        // module decided.
        dm->dispatchNotification(msgQueryCloseJahrgang);
        dm->dispatchNotification(msgCloseJahrgang);
        dm.reset();
    }
    // A failed ASSERT leaves only this function. The test goes on with the failure recorded, so
    // later checks may fail as a consequence.
    void sql(const QString& text, const QVariantList& binds = {})
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(text)) << q.lastError().text().toStdString();
        for (const QVariant& b : binds)
            q.addBindValue(b);
        ASSERT_TRUE(q.exec()) << text.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QVariant wert(const QString& text, const QVariantList& binds = {})
    {
        QSqlQuery q(db);
        q.prepare(text);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        EXPECT_TRUE(q.exec()) << text.toStdString() << ": " << q.lastError().text().toStdString();
        // An empty result gives an invalid QVariant.
        return q.next() ? q.value(0) : QVariant();
    }
    // every row of the query as "a|b|c", NULL as "-"
    QStringList liste(const QString& text)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(text)) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList z;
            // A cleared slot thus reads like "12345|4|-|0", distinct from an empty text.
            for (int i = 0; i < q.record().count(); ++i)
                z << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            out << z.join(u'|');
        }
        return out;
    }
    QStringList pkurseSlots() { return liste(QStringLiteral("SELECT SchuelerNr, Kennung, TagZeitRaum, PPArretiert FROM pkurse ORDER BY SchuelerNr, Kennung")); }
    QStringList tzrZeilen() { return liste(QStringLiteral("SELECT TagZeitRaum, Tag, Zeit, Raum FROM tzr ORDER BY TagZeitRaum")); }

    // SetUp() restores just these tables; changes a test makes in another one would carry over to
    // the next case of the suite.
    static constexpr const char* Tabellen[] = {"schueler", "pkurse", "tzr", "pgr", "mfp", "raeume"};
    // Shared by the cases of a suite; inline lets the header define the static member without a
    // source file.
    static inline std::unique_ptr<ToolsFixture> s_tools;
    ToolsFixture* tools = nullptr;
    QString conn;
    QSqlDatabase db;
    TPPDM::Hooks hooks;
    std::unique_ptr<TPPDM> dm;
    QStringList meldungen;
    bool einlesen = true;
    bool verlassen = false;
};

} // namespace orvik::testing
