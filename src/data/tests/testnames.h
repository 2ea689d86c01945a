#pragma once

#include "data/mysqldbtoolssevrano.h"
#include "testsupport/rootdbserver.h"
#include "testsupport/testserver.h"

#include <QCoreApplication>
#include <QSqlDatabase>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace orvik::testing {

// Database names of a throwaway installation: "orvikjg_<pid>_<n>_jg<number>" etc.
class TestNames : public SevranoDatabaseNames {
public:
    TestNames()
    {
        static int n = 0;
        m_stem = QStringLiteral("orvikjg_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
    }
    QString jahrgangDBName(int jahrgang) const override { return m_stem + QStringLiteral("_jg%1").arg(jahrgang); }
    QString baseDataDBName() const override { return m_stem + QStringLiteral("_basedata"); }
    QString ablageDBName() const override { return m_stem + QStringLiteral("_ablage"); }
    const QString& stem() const { return m_stem; }

private:
    QString m_stem;
};

// The tools on a root connection of the test server; drops every database of
// its names when it goes.
class ToolsFixture {
public:
    ToolsFixture()
        : server(TestServer::fromEnvironment())
        , connectionName(names.stem() + QStringLiteral("_conn"))
    {
        tools = std::make_unique<tMySQLDBToolsSevrano>(names, connectionName, true, server.port, server.host,
                                                       server.rootPassword, server.rootUser);
    }
    ~ToolsFixture()
    {
        if (tools) {
            QStringList all;
            try {
                tools->switchUser(server.rootUser, server.rootPassword);
                tools->getAllDBNames(all);
                for (const QString& d : all) {
                    if (d.startsWith(names.stem()))
                        tools->dropDatabase(d);
                }
            } catch (...) {
                // tear-down: databases left behind carry this run's unique stem
            }
        }
        tools.reset();
        QSqlDatabase::removeDatabase(connectionName);
    }

    // The example year group 1612 at the current schema, the tools' current
    // database; false when it could not be made or chosen.
    bool beispielJahrgang()
    {
        if (!tools->createNewTestDatenJahrgang(1612) || !tools->useDatabase(names.jahrgangDBName(1612)))
            return false;
        tools->updateSchema(SchemaTrack::Jahrgang);
        return true;
    }

    TestServer server;
    TestNames names;
    QString connectionName;
    std::unique_ptr<tMySQLDBToolsSevrano> tools;
};

} // namespace orvik::testing
