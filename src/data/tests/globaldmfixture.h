/*
 * Gives a test its own installation on disk and its own school number, so that it can work on a
 * real database server without meeting the data of another run. SetUp points the process-wide
 * folder, registry and ini lookups into a temporary folder. TearDown first drops what the server
 * holds for the school number and then clears the shared state, while the folder still exists.
 * Root statements share one named connection, which rootDb opens on demand and dropServerObjects
 * removes at the end.
 */
#pragma once

#include "data/globaldm.h"
#include "platform/crypto/cryptokeys.h"
#include "platform/settings/options.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/settings/specialfolders.h"
#include "platform/settings/userregistry.h"
#include "platform/settings/zeqini.h"
#include "testsupport/testserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvik::testing {

// Every folder of the installation, the per-user and the machine-wide
// registry below one temporary folder; the maker-wide ini is searched in
// "zeq" there only. schoolNumber is unique per run; what the server got for
// it (databases "sevrano_<nr>_*", account "svrroot<nr>") goes at the end.
class GlobalDMTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // Starts from a clean state, because resetState also forgets the ini search folders;
        // SetSearchFolders therefore has to come after it.
        resetState();
        TSpecialFolders::Reset();
        TSpecialFolders::SetPath(TSpecialFolders::sfCommonAppData, path("common") + u'/');
        TSpecialFolders::SetPath(TSpecialFolders::sfAppData, path("user") + u'/');
        TSpecialFolders::SetSystemConfigFolders({path("etc") + u'/'});
        TSpecialFolders::SetProgramFile(path("opt/sevrano/orvik"));
        TSpecialFolders::SetArguments({});
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path("registry"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, path("machine"));
        TZeqIni::SetSearchFolders({path("zeq")});
        TUserRegistry::SetKey(QStringLiteral("Software/Sevrano9"));
        static int n = 0;
        // Process id plus a counter padded to two digits: the second test of process 4711 gets
        // "471102".
        schoolNumber = QString::number(QCoreApplication::applicationPid()) + QStringLiteral("%1").arg(++n, 2, 10, QLatin1Char('0'));
    }
    void TearDown() override
    {
        if (server().isConfigured())
            dropServerObjects();
        resetState();
        TSpecialFolders::Reset();
        TUserRegistry::SetKey(QStringLiteral("Software/Sevrano9"));
    }
    static void resetState()
    {
        FreeSevranoInfoData();
        FreeOptions();
        resetCryptoKeys();
        SetProgramInstallArt(0);
        TZeqIni::ResetSearchFolders();
    }
    static TestServer server() { return TestServer::fromEnvironment(); }
    QString path(const QString& rel) const { return tmp.filePath(rel); }

    // Root statements on the test server.
    void root(const QString& sql)
    {
        QSqlDatabase db = rootDb();
        QSqlQuery q(db);
        // A fatal assertion leaves only this helper, so the calling test or the clean-up loop
        // carries on after a failed statement.
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // Returns the first column of the result as text. A failing query gives an empty list, just
    // like a query without rows. The rows are copied out first, so callers can run further
    // statements while looping over them.
    QStringList rootColumn(const QString& sql)
    {
        QSqlQuery q(rootDb());
        QStringList out;
        if (q.exec(sql))
            while (q.next())
                out << q.value(0).toString();
        return out;
    }
    QSqlDatabase rootDb()
    {
        const QString name = QStringLiteral("gdmtest_root");
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase db = QSqlDatabase::database(name);
            if (db.isOpen())
                return db;
        }
        return server().connectRoot(name);
    }
    void dropServerObjects()
    {
        // The closing underscore keeps the match exact: "sevrano_471102_" does not hit the
        // databases of a school number such as 4711023.
        const QString prefix = QStringLiteral("sevrano_") + schoolNumber + u'_';
        for (const QString& db : rootColumn(QStringLiteral("SHOW DATABASES")))
            if (db.startsWith(prefix))
                root(QStringLiteral("DROP DATABASE `%1`").arg(db));
        // One account name can exist for several hosts, and DROP USER removes a single user and
        // host pair, so the hosts are looked up first.
        for (const QString& host :
             rootColumn(QStringLiteral("SELECT Host FROM mysql.user WHERE User = 'svrroot%1'").arg(schoolNumber)))
            root(QStringLiteral("DROP USER 'svrroot%1'@'%2'").arg(schoolNumber, host));
        for (const char* account : {"abfrage", "aendern"})
            for (const QString& host : rootColumn(QStringLiteral("SELECT Host FROM mysql.user WHERE User = 'sevrano_%1_%2'")
                                                      .arg(schoolNumber, QLatin1String(account))))
                root(QStringLiteral("DROP USER 'sevrano_%1_%2'@'%3'").arg(schoolNumber, QLatin1String(account), host));
        {
            // The inner scope destroys this handle before removeDatabase runs; Qt warns about a
            // connection still in use otherwise. Passing false fetches the connection without
            // opening it.
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("gdmtest_root"), false);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("gdmtest_root"));
    }

    // A maker-wide installation ini for the test server and this school.
    void writeZeqIni(const QString& rootPassword)
    {
        QDir().mkpath(path("zeq"));
        TZeqIni ini(path("zeq/") + TZeqIni::IniFileName());
        ini.SetLokalSchulnummer(schoolNumber);
        ini.SetLANIP(server().host);
        ini.SetLANPort(server().port);
        ini.SetMyRootName(server().rootUser);
        ini.SetMyRootPasswort(rootPassword);
        ini.SetInstallArt(0);
        ini.Speichern();
        // Drops settings loaded before the file was written, so that the next access reads the new
        // ini. This also resets the search folders, hence the repeated call below.
        resetState();
        TZeqIni::SetSearchFolders({path("zeq")});
    }

    QTemporaryDir tmp;
    QString schoolNumber;
};

} // namespace orvik::testing
