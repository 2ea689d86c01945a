// The planner behind the year-group module on the example year group.

#include "dm_fixture.h"
#include "plannerlink/kwlink.h"
#include "plannerlink/kwserversperre.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"

#include <random>

namespace orvik::testing {
namespace {

class KWContext : public RecordingDMContext {
public:
    TDMKursplanerLink* KursplanerLink() override { return &link; }
    void ExklusivZugriff() override { ++exklusiv; }
    void KeinExklusivZugriff() override { --exklusiv; }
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
        dm.reset();
        kctx.db = QSqlDatabase();
        DMTest::TearDown();
    }
    void exec(const QString& sql, const QVariantList& binds = {}) { text(sql + QStringLiteral(" "), binds); }
    void run(const QString& sql)
    {
        QSqlQuery q(ctx.db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    QStringList meldungen()
    {
        QStringList r;
        for (const QStringList& z : kctx.link.FehlerBericht().zeilen)
            r << z.join(QLatin1Char('|'));
        return r;
    }
    TKW& kw() { return *dm->aktkw; }

    KWContext kctx;
};

TEST_F(KWLinkTest, SwitchingOnLoadsEveryRowAndSends2064Then2054)
{
    const int kurse = number(QStringLiteral("SELECT COUNT(*) FROM kurse"));
    const int schueler = number(QStringLiteral("SELECT COUNT(*) FROM schueler"));
    const int leisten = number(QStringLiteral("SELECT COUNT(*) FROM leisten"));
    const int wahlen = number(QStringLiteral("SELECT COUNT(*) FROM sld s JOIN schueler p ON p.SchuelerNr = s.SchuelerNr"));
    const bool masterSld = dm->SLDTable()->masterEnabled();
    dm->AktiviereKW();
    ASSERT_TRUE(dm->KWAktiv());
    EXPECT_EQ(kw().kursliste.Count(), kurse);
    EXPECT_EQ(kw().schuelerliste.Count(), schueler);
    EXPECT_EQ(kw().leistenliste.Count(), leisten);
    int n = 0;
    for (TKWSchueler* s : kw().schuelerliste)
        n += s->kurswahlen.Count();
    EXPECT_EQ(n, wahlen);
    // Every placed choice is where the table says.
    for (TKWSchueler* s : kw().schuelerliste)
        for (TKWKursWahl* w : s->kurswahlen)
            EXPECT_EQ(w->Kurs() ? w->Kurs()->kuerzel : QString(),
                      text(QStringLiteral("SELECT COALESCE(Kurs, '') FROM sld WHERE ID = ?"), {w->id}));
    EXPECT_EQ(kctx.codes, (QList<int>{2064, 2054}));
    EXPECT_EQ(kctx.exklusiv, 1);
    EXPECT_EQ(dm->SLDTable()->masterEnabled(), masterSld);
    EXPECT_EQ(kctx.link.FehlerBericht().titel, QStringLiteral("Übertragen des Kursplans in den Speicher"));
    dm->AktiviereKW(); // no second planner
    EXPECT_EQ(kctx.codes.size(), 2);

    dm->DeaktiviereKW();
    EXPECT_FALSE(dm->KWAktiv());
    EXPECT_EQ(kctx.codes, (QList<int>{2064, 2054, 2055, 2056, 2054}));
    EXPECT_EQ(kctx.exklusiv, 0);
}

TEST_F(KWLinkTest, RefusedSwitchOffKeepsThePlannerOn)
{
    dm->AktiviereKW();
    kctx.codes.clear();
    kctx.verweigere = 2055;
    EXPECT_THROW(dm->DeaktiviereKW(), Exception);
    EXPECT_TRUE(dm->KWAktiv());
    EXPECT_TRUE(kctx.codes.isEmpty());
    kctx.verweigere = 0;
    dm->CloseJahrgang();
    EXPECT_FALSE(dm->KWAktiv());
    EXPECT_EQ(kctx.codes, (QList<int>{2055, 2056, 2054}));
    EXPECT_EQ(kctx.abgemeldet, 1);
}

TEST_F(KWLinkTest, SecondWorkstationIsRefusedWhileTheLockIsHeld)
{
    dm->AktiviereKW();
    KWContext zweiter;
    zweiter.db = connect(QStringLiteral("zweiter"));
    TDM dm2(zweiter);
    dm2.OpenTables();
    try {
        dm2.AktiviereKW();
        FAIL() << "no refusal";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(TKWServerSperre::Verweigert));
    }
    EXPECT_FALSE(dm2.KWAktiv());
    EXPECT_EQ(zweiter.exklusiv, 0);
    dm->DeaktiviereKW();
    dm2.AktiviereKW();
    EXPECT_TRUE(dm2.KWAktiv());
    dm2.DeaktiviereKW();
}

TEST_F(KWLinkTest, AutomaticStartAfterOpenStartsOnlyOnePlanner)
{
    kctx.automatisch = true;
    dm->JahrgangChanged();
    ASSERT_TRUE(dm->KWAktiv());
    TKW* erster = dm->aktkw;
    dm->JahrgangChanged();
    EXPECT_EQ(dm->aktkw, erster);
    dm->DeaktiviereKW();
}

} // namespace
} // namespace orvik::testing
