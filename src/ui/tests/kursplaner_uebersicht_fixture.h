/*
 * Starts the planner on the test database and opens the course window on top of it, with helpers
 * that find courses and bars in its grid. A notification goes through UebersichtContext, which
 * records its code and passes it on to the window, so changes in the model reach the grid. Setup
 * and teardown depend on their order, since the window works on dm and dm on uctx.
 */
#pragma once

// The window "Kurs-Übersicht" on the example year group with the planner on.

#include "dm_fixture.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwleiste.h"
#include "plannerlink/kwlink.h"
#include "ui/kursplaner/kursuebersgrid.h"
#include "ui/kursplaner/kwkursuebersdlg.h"

#include <QDir>
#include <QPointer>

namespace orvik::testing {

class UebersichtContext : public RecordingDMContext {
public:
    TDMKursplanerLink* KursplanerLink() override { return &link; }
    void SendeKWNachricht(int code) override
    {
        codes << code;
        // Null until SetUp has built the window and again once it is deleted; codes sent then are
        // only recorded.
        if (fenster)
            fenster->dispatchNotification(code);
    }
    TKWLink link;
    QList<int> codes;
    QPointer<TKWKursUebersDlg> fenster;
};

class KursUebersicht : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        // Has to run before OpenTables and AktiviereKW, so that the added rows are there when the
        // planner starts.
        vorDemAktivieren();
        uctx.db = ctx.db;
        dm = std::make_unique<TDM>(uctx);
        dm->OpenTables();
        dm->AktiviereKW();
        dlg = new TKWKursUebersDlg(*dm, as121);
        uctx.fenster = dlg;
        dlg->show();
    }
    void TearDown() override
    {
        // The window refers to dm and goes first; if it has already deleted itself, the pointer is
        // null and delete does nothing.
        delete dlg.data();
        dm.reset();
        // Gives up this copy of the connection before the base cleans up.
        uctx.db = QSqlDatabase();
        DMTest::TearDown();
    }
    // Rows the test needs before the planner starts.
    virtual void vorDemAktivieren() {}
    TKursUebersGrid& grid() { return *dlg->Grid; }
    void screenshot(const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(dlg->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }
    // (row, col) of the course in the grid, or (-1, -1).
    std::pair<int, int> zelle(const TKWKurs* k)
    {
        for (int r = 0; r < grid().rowCount(); ++r)
            for (int c = 1; c < grid().columnCount(); ++c)
                if (grid().KursIn(r, c) == k)
                    return {r, c};
        return {-1, -1};
    }

    // The first row showing the bar.
    int zeileVon(const TKWLeiste* l)
    {
        // A full bar can take several rows, of which this returns the topmost.
        for (int r = 0; r < grid().rowCount(); ++r)
            if (grid().LeisteInZeile(r) == l)
                return r;
        return -1;
    }

    UebersichtContext uctx;
    QPointer<TKWKursUebersDlg> dlg;
};

} // namespace orvik::testing
