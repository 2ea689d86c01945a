/*
 * Runs the planner on the test database through a recording context that takes the place of the
 * main program. The context counts lock requests, collects the codes it is sent and can refuse one
 * of them. The fixture builds a TDM on it and opens its tables, so a test has to switch the
 * planner on itself.
 */
#pragma once

// The planner behind the year-group module on the example year group.

#include "dm_fixture.h"
#include "plannerlink/kwlink.h"
#include "planner/kw.h"

namespace orvik::testing {

class KWContext : public RecordingDMContext {
public:
    TDMKursplanerLink* KursplanerLink() override { return &link; }
    // A balance, not a flag: back at 0 means the requests were paired.
    void ExklusivZugriff() override { ++exklusiv; }
    void KeinExklusivZugriff() override { --exklusiv; }
    // Throws before recording, so a refused code is missing from codes.
    void SendeKWNachricht(int code) override
    {
        if (code == verweigere)
            throw Exception(QStringLiteral("Jahrgang kann nicht geschlossen werden."));
        codes << code;
    }
    bool AutomatischKWAktivieren() override { return automatisch; }
    void LoginZuruecksetzen() override { ++abgemeldet; }

    TKWLink link;
    int exklusiv = 0;
    int verweigere = 0;
    QList<int> codes;
    bool automatisch = false;
    int abgemeldet = 0;
};

class KWLinkTest : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        kctx.db = ctx.db;
        dm = std::make_unique<TDM>(kctx);
        dm->OpenTables();
    }
    void TearDown() override
    {
        // The TDM was built on kctx, so it goes before kctx loses its connection.
        dm.reset();
        kctx.db = QSqlDatabase();
        DMTest::TearDown();
    }
    void exec(const QString& sql, const QVariantList& binds = {}) { text(sql + QStringLiteral(" "), binds); }
    void run(const QString& sql)
    {
        QSqlQuery q(ctx.db);
        // ASSERT_TRUE leaves just this helper; the calling test runs on.
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    QStringList meldungen()
    {
        QStringList r;
        for (const QStringList& z : kctx.link.FehlerBericht().zeilen)
            r << z.join(QLatin1Char('|'));
        return r;
    }
    // Needs the planner switched on, as aktkw is dereferenced unchecked.
    TKW& kw() { return *dm->aktkw; }
    // Rows the load has to repair: KU1 on the bars of DE2, which has the same
    // teacher; 1sp2 without its valence.
    void kaputteZeilen()
    {
        run(QStringLiteral("UPDATE kurse k JOIN kurse d ON d.Kuerzel = 'DE2' SET k.Leiste1 = d.Leiste1, "
                           "k.Leiste2 = d.Leiste2 WHERE k.Kuerzel = 'KU1'"));
        run(QStringLiteral("DELETE v FROM valenzen v JOIN kurse k ON k.ID = v.KursID WHERE k.Kuerzel = '1sp2'"));
        dm->RefreshAllTables();
    }

    KWContext kctx;
};

} // namespace orvik::testing
