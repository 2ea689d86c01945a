/*
 * Sets up an info module on a real test server, with message boxes and the login dialog replaced
 * by recorders. InstallationFixture creates the databases, opens the connections and hands them to
 * TInfoDM through the InfoDMContext interface. RecordingMessages and ScriptedPrompt stand where a
 * user would, so tests can read what was shown and decide what is typed. Members are declared in
 * the order in which they depend on each other, since destruction runs backwards.
 */
#pragma once

#include "data/dmrecht.h"
#include "data/infodm.h"
#include "data/infodmcontext.h"
#include "data/usermessages.h"
#include "data/zeqloginlogik.h"
#include "data/zeqloginmodel.h"
#include "platform/dataset/memorytable.h"
#include "platform/db/dbconnection.h"
#include "testnames.h"

#include <QSettings>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvik::testing {

// Collects the texts of the message boxes.
class RecordingMessages : public UserMessages {
public:
    // Registers itself for the whole process, and the destructor sets the pointer to null instead
    // of restoring a predecessor. Keep one instance alive at a time, and let it outlive the code
    // that shows messages.
    RecordingMessages() { setUserMessages(this); }
    ~RecordingMessages() override { setUserMessages(nullptr); }
    void ShowInformation(const QString&, const QString& text) override { texts << text; }
    void ShowWarning(const QString&, const QString& text) override { texts << text; }
    void ShowError(const QString& text) override { texts << text; }
    QStringList texts;
};

// A login that answers from a script: the dialog types the next pair of
// credentials (or cancels when none is left).
class ScriptedPrompt : public TZeqLoginPrompt {
public:
    void ShowInformation(const QString& text) override { infos << text; }
    bool RunLoginDialog(TZeqLoginModel& state) override
    {
        ++dialogs;
        // Up to three failed pairs are used up per dialog; the third failure ends it with false.
        // Pairs that are left stay in the list for the next dialog, so five wrong pairs last for
        // two dialogs.
        for (int failures = 0; !attempts.isEmpty();) {
            const auto a = attempts.takeFirst();
            state.Username = a.first;
            state.Password = a.second;
            state.AutoLogin = autoLogin;
            state.SaveLogin = saveLogin;
            // A positive result is the id of the user; zero and negative results count as a failed
            // attempt.
            const int id = state.CheckLoginCredentialsFunction(a.first, a.second);
            if (id > 0) {
                state.SetLoggedInUserID(id);
                state.UserIsActive = true;
                return true;
            }
            if (++failures > 2)
                return false;
        }
        return false;
    }
    QList<QPair<QString, QString>> attempts;
    QStringList infos;
    int dialogs = 0;
    bool autoLogin = false;
    bool saveLogin = false;
};

// A throwaway installation: base data, archive and year group 1612 on the
// test server, with connections and a context for the info module.
class InstallationFixture : public InfoDMContext {
public:
    explicit InstallationFixture(bool withJahrgang = true)
    {
        // Keeps user settings in ini format inside the temporary folder. The path is static in
        // QSettings and so applies to the whole process.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        auto& t = *tools.tools;
        t.createSevranoBaseDB();
        t.createSevranoAblageDB();
        if (withJahrgang)
            t.createNewJahrgang(jahrgang);
        base = connect(QStringLiteral("base"), tools.names.baseDataDBName());
        ablage = connect(QStringLiteral("ablage"), tools.names.ablageDBName());
        // Without a year group the connection is still made, but with an empty database name.
        jahrg = connect(QStringLiteral("jahrg"), withJahrgang ? tools.names.jahrgangDBName(jahrgang) : QString());
        zeitpunkte.addField(QStringLiteral("ID"), QMetaType::Int);
        zeitpunkte.addField(QStringLiteral("Bezeichnung"), QMetaType::QString);
        zeitpunkte.addField(QStringLiteral("GUID"), QMetaType::QString);
        zeitpunkte.open();
        // Rows 0 to 21 with predictable texts: row 9 is "Zeitpunkt 9" with "{guid-9}".
        for (int i = 0; i < 22; ++i)
            zeitpunkte.appendRecord({i, QStringLiteral("Zeitpunkt %1").arg(i), QStringLiteral("{guid-%1}").arg(i)});
        // The login model is shared, so a login left by an earlier test is replaced by a fresh
        // one.
        GetZeqLoginModel() = TZeqLoginModel();
    }
    ~InstallationFixture() override
    {
        // The copies held here must be released before removeDatabase, which expects that no
        // handle to the connection is left. The destructor body also runs before tools is
        // destroyed, so the connections are closed by then.
        base = ablage = jahrg = QSqlDatabase();
        for (const QString& c : conns) {
            QSqlDatabase::database(c, false).close();
            QSqlDatabase::removeDatabase(c);
        }
    }

    QSqlDatabase connect(const QString& tag, const QString& database)
    {
        const DbServer s = rootDbServer(tools.server);
        const QString name = tools.names.stem() + QLatin1Char('_') + tag;
        QSqlDatabase db = DbConnection::add(name, s, database);
        QString error;
        EXPECT_TRUE(DbConnection::open(db, &error)) << error.toStdString();
        conns << name;
        return db;
    }

    // Returns the first column of the first row as a number, 0 if there is no row and -1 if the
    // statement fails, so a broken query cannot pass for a count of zero.
    int exec(QSqlDatabase db, const QString& sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql))
            return -1;
        return q.next() ? q.value(0).toInt() : 0;
    }
    QString text(QSqlDatabase db, const QString& sql)
    {
        QSqlQuery q(db);
        return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }

    QSqlDatabase connectionBaseDataDB() override { return base; }
    QSqlDatabase connectionJahrgangDB() override { return jahrg; }
    QSqlDatabase connectionAblageDB() override { return ablage; }
    int AktuellerJahrgangNr() override { return jahrgang; }
    bool existJahrgang(int jg) override { return tools.tools->existJahrgang(jg); }
    Dataset* ZeitpunktVirtualTable() override { return &zeitpunkte; }
    void BelBeruecksichtigungWurdeGeandert() override { ++broadcasts2037; }

    QTemporaryDir settingsDir;
    ToolsFixture tools;
    int jahrgang = 1612;
    QSqlDatabase base, ablage, jahrg;
    QStringList conns;
    MemoryTable zeitpunkte;
    int broadcasts2037 = 0;
};

// The info module with the rights module asking a scripted login prompt.
struct RechtFixture : ::testing::Test {
    InstallationFixture inst;
    RecordingMessages messages;
    ScriptedPrompt prompt;
    TdmRecht recht;
    // dm takes the address of recht and a reference to inst, so both have to be declared above it.
    // InfoDMCreate is left to the test.
    TInfoDM dm{inst, &recht};
    RechtFixture() { recht.SetLoginPrompt(&prompt); }
};

} // namespace orvik::testing
