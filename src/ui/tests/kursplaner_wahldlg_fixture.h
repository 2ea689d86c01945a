/*
 * Builds the database connection, the data module and the planner once in SetUpTestSuite and keeps
 * them in one static object, so whatever a case writes to the database or the planner is still
 * there for the next case. The context logs each notification code and passes it on to the windows
 * that were registered through fenster(). SetUp fails a case unless the suite setup got as far as
 * an active planner. TearDown resets the filter and the window list but leaves the data as it is.
 */
#pragma once

// The choice windows and the pupil-into-course wizard on one copy of the
// example year group per suite, with the planner on.

#include "dm_fixture.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"
#include "plannerlink/kwlink.h"
#include "platform/ui/generaldlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QSqlQuery>
#include <QWidget>

#include <memory>

namespace orvik::testing {

class WahlDlgContext : public RecordingDMContext {
public:
    TDMKursplanerLink* KursplanerLink() override { return &link; }
    void SendeKWNachricht(int code) override
    {
        codes << code;
        // A window that a test has already deleted reads as null here and is skipped.
        for (const QPointer<TGeneralDlg>& f : fenster)
            if (f)
                f->dispatchNotification(code);
    }
    TKWLink link;
    QList<int> codes;
    QList<QPointer<TGeneralDlg>> fenster;
};

class WahlDlgSuite : public ::testing::Test {
protected:
    struct Geteilt {
        std::unique_ptr<ToolsFixture> tools;
        WahlDlgContext ctx;
        std::unique_ptr<TDM> dm;
        QString verbindung;
        // The order matters: the data module goes before its connection, and the context gives up
        // its QSqlDatabase copy because removeDatabase() must not find a handle still in use. The
        // members are destroyed after this body, so the tools go last.
        ~Geteilt()
        {
            dm.reset();
            ctx.db = QSqlDatabase();
            QSqlDatabase::database(verbindung, false).close();
            QSqlDatabase::removeDatabase(verbindung);
        }
    };

    static void SetUpTestSuite()
    {
        // without the server every case fails in SetUp
        if (!TestServer::fromEnvironment().isConfigured())
            return;
        g = new Geteilt;
        g->tools = std::make_unique<ToolsFixture>();
        // An early return leaves dm null, which the assertion in SetUp turns into a failure of the
        // case.
        if (!g->tools->beispielJahrgang())
            return;
        g->verbindung = g->tools->names.stem() + QStringLiteral("_wahl");
        g->ctx.db = DbConnection::add(g->verbindung, rootDbServer(g->tools->server), g->tools->names.jahrgangDBName(1612));
        QString fehler;
        if (!DbConnection::open(g->ctx.db, &fehler))
            return;
        g->dm = std::make_unique<TDM>(g->ctx);
        g->dm->OpenTables();
        g->dm->AktiviereKW();
    }
    static void TearDownTestSuite()
    {
        delete g;
        g = nullptr;
    }
    void SetUp() override
    {
        ORVIK_REQUIRE_TEST_SERVER(TestServer::fromEnvironment());
        ASSERT_TRUE(g && g->dm && g->dm->aktkw);
        dm = g->dm.get();
    }
    void TearDown() override
    {
        if (g) {
            g->ctx.filterGesetzt = false;
            g->ctx.filter.clear();
            g->ctx.fenster.clear();
        }
    }

    TKW& kw() { return *dm->aktkw; }
    WahlDlgContext& ctx() { return g->ctx; }
    TKWKurs* kurs(const char* kuerzel) { return kw().kursliste.FindKurs(QString::fromLatin1(kuerzel)); }
    // Looks in the planner's memory, whereas text() reads what is stored. Null means that no pupil
    // holds the choice any more.
    TKWKursWahl* wahl(int id)
    {
        for (TKWSchueler* s : kw().schuelerliste)
            if (TKWKursWahl* w = s->kurswahlen.FindKurswahl(id))
                return w;
        return nullptr;
    }
    static QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(g->ctx.db);
        q.prepare(sql);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        EXPECT_TRUE(q.exec()) << sql.toStdString();
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    static void exec(const QString& sql)
    {
        QSqlQuery q(g->ctx.db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    void screenshot(QWidget& w, const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }
    // Registers the window for notifications before showing it; the caller keeps the ownership.
    template <typename T>
    T* fenster(T* w)
    {
        g->ctx.fenster << w;
        w->show();
        return w;
    }

    static inline Geteilt* g = nullptr;
    TDM* dm = nullptr;
};

} // namespace orvik::testing
