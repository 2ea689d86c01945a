/*
 * Gives the tests a sample year group on a scratch server and a context that stands in for the
 * program. SetUp builds the installation, opens a connection to the year group and stores it in
 * the context. Code under test then talks to that context, which keeps log entries, questions,
 * progress and settings for checking. Answers are queued before the run and used up from the
 * front. TearDown releases the connection before the installation.
 */
#pragma once

#include "data/markelopasswoerter.h"
#include "exchange/markelo/markelocontext.h"
#include "platform/db/dbconnection.h"
#include "platform/gradefile/gradefile.h"
#include "testnames.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QTemporaryDir>

#include <deque>
#include <memory>

namespace orvik::testing {

// The answers of the program, recorded.
class RecordingMarkeloContext : public MarkeloContext {
public:
    QSqlDatabase connectionJahrgangDB() override { return db; }
    QString jahrgangDBName() override { return dbName; }
    QString getJahrgInfoString(const QString& key) override { return info.value(key); }
    void setJahrgInfoString(const QString& key, const QString& value) override { info[key] = value; }
    void logActivity(TLogTyp typ, TLogAktion aktion, const QString& wert, const QString& text) override
    {
        // wert and text are filled in by one call, so a place marker such as %4 inside wert is not
        // replaced by text.
        log << QStringLiteral("%1/%2/%3/%4").arg(int(typ)).arg(int(aktion)).arg(wert, text);
    }
    DlgAntwort askOverwrite(const QString& question) override
    {
        questions << question;
        // With no answer queued the question is answered with Ja, so a test that wants another
        // answer has to queue it first.
        if (answers.empty())
            return DlgAntwort::Ja;
        const DlgAntwort a = answers.front();
        answers.pop_front();
        return a;
    }
    void progress(int percent) override { lastProgress = percent; }
    QString telvarProgramFile() override { return telvar; }
    void refreshGradeTables() override { ++refreshes; }

    QSqlDatabase db;
    QString dbName;
    QHash<QString, QString> info;
    QStringList log;
    QStringList questions;
    std::deque<DlgAntwort> answers;
    // Stays -1 until the first report, which tells "no report" from 0 percent.
    int lastProgress = -1;
    QString telvar;
    int refreshes = 0;
};

// The example year group 1612 on a scratch installation, an export folder
// and the recording context.
class MarkeloTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tools = std::make_unique<ToolsFixture>();
        ORVIK_REQUIRE_TEST_SERVER(tools->server);
        ASSERT_TRUE(tools->beispielJahrgang());
        conn = tools->names.stem() + QStringLiteral("_markelo");
        DbServer s;
        s.host = tools->server.host;
        s.port = tools->server.port;
        s.user = tools->server.rootUser;
        s.password = tools->server.rootPassword;
        ctx.db = DbConnection::add(conn, s, tools->names.jahrgangDBName(1612));
        QString error;
        ASSERT_TRUE(DbConnection::open(ctx.db, &error)) << error.toStdString();
        ctx.dbName = tools->names.jahrgangDBName(1612);
        TMarkeloPasswoerter::setKey(QByteArray(32, 'k'));
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        // removeDatabase needs the last handle gone, so the context's copy is cleared first. gtest
        // runs TearDown after a failed SetUp too, where conn may still be empty.
        ctx.db = {};
        if (!conn.isEmpty())
            QSqlDatabase::removeDatabase(conn);
        tools.reset();
    }
    QString jgFolder() const { return folder.filePath(ctx.dbName); }
    QString password(const QString& kuerzel);
    // A value of the year group (first column of the first row).
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    // The rows of a table of a teacher's file, sorted, as text.
    QStringList fileRows(const QString& path, const QString& pw, const QString& sql);

    std::unique_ptr<ToolsFixture> tools;
    QString conn;
    RecordingMarkeloContext ctx;
    QTemporaryDir folder;
};

} // namespace orvik::testing
