#pragma once

#include "data/mysqldbtoolssevrano.h"
#include "platform/db/dberror.h"
#include "testsupport/datenbankvorlage.h"
#include "testsupport/rootdbserver.h"
#include "testsupport/testserver.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSqlDatabase>

#include <memory>
#include <ostream>
#include <utility>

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

// Every year group under one given name (the template while it is built).
class FixedNames : public SevranoDatabaseNames {
public:
    explicit FixedNames(QString name)
        : m_name(std::move(name))
    {
    }
    QString jahrgangDBName(int) const override { return m_name; }
    QString baseDataDBName() const override { return m_name + QStringLiteral("_basedata"); }
    QString ablageDBName() const override { return m_name + QStringLiteral("_ablage"); }

private:
    QString m_name;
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
    // database; false when it could not be made or chosen. A copy of the
    // server's template (beispielVorlage), which is made the real way.
    bool beispielJahrgang()
    {
        const QString target = names.jahrgangDBName(1612);
        if (tools->existDatabase(target))
            return false;
        beispielVorlage(server).copyTo(target);
        return tools->useDatabase(target);
    }

    // The same made the real way: created from the scripts, then updated.
    bool beispielJahrgangNeu()
    {
        if (!tools->createNewTestDatenJahrgang(1612) || !tools->useDatabase(names.jahrgangDBName(1612)))
            return false;
        tools->updateSchema(SchemaTrack::Jahrgang);
        return true;
    }

    // The template of the example year group on this server, at the current
    // schema or as created (schema 17, aktualisiert false); its name changes
    // with the scripts that make it.
    static DatabaseTemplate beispielVorlage(const TestServer& server, bool aktualisiert = true)
    {
        static const QString name = beispielVorlageName(true);
        static const QString erstellt = beispielVorlageName(false);
        return DatabaseTemplate(server, aktualisiert ? name : erstellt, [server, aktualisiert](const QString& db) {
            FixedNames vorlage(db);
            const QString conn = db + QStringLiteral("_bau");
            bool ok = false;
            {
                tMySQLDBToolsSevrano bau(vorlage, conn, true, server.port, server.host, server.rootPassword,
                                         server.rootUser);
                ok = bau.createNewTestDatenJahrgang(1612) && bau.useDatabase(db);
                if (ok && aktualisiert)
                    bau.updateSchema(SchemaTrack::Jahrgang);
            }
            QSqlDatabase::removeDatabase(conn);
            return ok;
        });
    }

    static QString beispielVorlageName(bool aktualisiert = true)
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        hash.addData(tMySQLDBToolsSevrano::GetSevranoCreateStatement().toUtf8());
        hash.addData(tMySQLDBToolsSevrano::LoadResourceString(QStringLiteral("insert_jahrgang_1612_testdata")).toUtf8());
        if (aktualisiert) {
            const int target = tMySQLDBToolsSevrano::targetVersion(SchemaTrack::Jahrgang);
            hash.addData(QByteArray::number(target));
            for (int v = target - 1; v > 0; --v) {
                QString step;
                try {
                    step = tMySQLDBToolsSevrano::LoadResourceString(
                        tMySQLDBToolsSevrano::updateScriptName(SchemaTrack::Jahrgang, v));
                } catch (const EDBError&) {
                    break; // the first embedded step is reached
                }
                hash.addData(step.toUtf8());
            }
        }
        return QLatin1String(aktualisiert ? "orvikvorlage_jg1612_" : "orvikvorlage_jg1612s17_")
            + QString::fromLatin1(hash.result().toHex().left(16));
    }

    TestServer server;
    TestNames names;
    QString connectionName;
    std::unique_ptr<tMySQLDBToolsSevrano> tools;
};

} // namespace orvik::testing
