// The record card with its real tabs of the introductory phase, choices
// and timetable: tab rules, the Show entry points and the planner's
// notifications, with the planner switched on over the example year group.

#include "dm_fixture.h"
#include "planner/kw.h"
#include "planner/kwkurswahl.h"
#include "plannerlink/kwlink.h"
#include "platform/ui/errorbox.h"
#include "ui/kartei/allgemeinseiten.h"
#include "ui/kartei/belegungsseiten.h"
#include "ui/kartei/karteiseiten.h"
#include "ui/kartei/kurswahlenseite.h"
#include "ui/kartei/schuelerdlg.h"
#include "ui/kartei/wahluebersichtseite.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>

namespace orvik::testing {
namespace {

// Stands in for the application between planner and card. Settings are plain fields a test can
// change, and each planner message is recorded first and then passed to the card, if there is one.
class BelegungKarteContext : public RecordingDMContext {
public:
    int BelBeruecksichtigung() override { return bel; }
    TDMKursplanerLink* KursplanerLink() override { return &link; }
    void SendeKWNachricht(int code) override
    {
        codes << code;
        if (karte)
            karte->dispatchNotification(code);
    }
    int bel = belSeparat;
    TKWLink link;
    QList<int> codes;
    // A QPointer turns null when the card is deleted, so later messages are recorded and go no
    // further.
    QPointer<TSchuelerDlg> karte;
};

class BelegungKarte : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        if (HasFatalFailure())
            return;
        fachKategorien.addField(QStringLiteral("ID"), QMetaType::Int);
        fachKategorien.addField(QStringLiteral("Bezeichnung"), QMetaType::QString, 40);
        fachKategorien.open();
        // The ID equals the index into FachKategorienText, so rows must be added in the order of
        // the enumeration.
        for (int i = 0; i < FachKategorienCount; ++i)
            fachKategorien.appendRecord({i, QString::fromUtf8(FachKategorienText[size_t(i)])});
        kctx.db = ctx.db;
        kctx.lookups.insert(QStringLiteral("FachKategorienTable"), &fachKategorien);
        // The module built by the base SetUp goes first; its replacement works with kctx, which
        // carries the planner link and the same database connection.
        dm.reset();
        dm = std::make_unique<TDM>(kctx);
        dm->OpenTables();
        SetDM(dm.get());
        // Clears the page registry so that the card gets just the two groups registered next.
        for (auto& [pos, f] : TKarteiSeiten::alle())
            TKarteiSeiten::entferne(pos);
        RegistriereAllgemeinSeiten();
        RegistriereBelegungsSeiten();
        alterPresenter = SetErrorBoxPresenter([this](QWidget*, const QString& t) { boxen << t; });
        TSchuelerDlg::dienste().version = [] { return QStringLiteral("4.2.1"); };
    }
    void TearDown() override
    {
        // The card goes first because it works on dm, and deleting a null pointer does no harm if
        // a test never opened one. SetDM(nullptr) then comes before dm.reset() so that the global
        // pointer never refers to a destroyed module, and the copied database handle is released
        // before the base cleans up.
        delete karte.data();
        SetErrorBoxPresenter(alterPresenter);
        for (auto& [pos, f] : TKarteiSeiten::alle())
            TKarteiSeiten::entferne(pos);
        SetDM(nullptr);
        dm.reset();
        kctx.db = QSqlDatabase();
        DMTest::TearDown();
    }
    void oeffnen()
    {
        karte = TFormBase::Create<TSchuelerDlg>(*dm, nullptr, false);
        // Set once Create has returned, so messages sent during construction are recorded but not
        // forwarded to the card.
        kctx.karte = karte;
        karte->show();
        karte->FormActivate();
        QCoreApplication::processEvents();
    }
    void gehe(const QString& nr)
    {
        // A failing ASSERT leaves this helper but not the calling test, which runs on with the
        // previous pupil.
        ASSERT_TRUE(dm->GotoSchueler(nr));
        QCoreApplication::processEvents();
    }
    void exec(const QString& sql)
    {
        QSqlQuery q(ctx.db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

    BelegungKarteContext kctx;
    QPointer<TSchuelerDlg> karte;
    QStringList boxen;
    ErrorBoxPresenter alterPresenter;
};

TEST_F(BelegungKarte, TabsFollowThePupilTheEnrolmentSettingAndThePlanner)
{
    exec(QStringLiteral("UPDATE schueler SET Jahrgang11Teilgenommen = 0 WHERE SchuelerNr = '12002'"));
    // The UPDATE went past the module's tables, so they must be read again before the card opens.
    dm->RefreshAllTables();
    oeffnen();
    gehe(QStringLiteral("12001"));
    EXPECT_TRUE(karte->TabGezeigt(TKarteiSeiten::EPhase));
    EXPECT_TRUE(karte->TabGezeigt(TKarteiSeiten::VorInformationen));
    EXPECT_TRUE(karte->TabGezeigt(TKarteiSeiten::Sprachen));
    EXPECT_TRUE(karte->TabGezeigt(TKarteiSeiten::Stundenplan));
    for (int bel : {belIgnorieren, belAusElf}) {
        kctx.bel = bel;
        // Changing kctx.bel alone tells the card nothing; message 2037 makes it decide on its tabs
        // again.
        karte->dispatchNotification(2037);
        EXPECT_FALSE(karte->TabGezeigt(TKarteiSeiten::VorInformationen)) << bel;
        EXPECT_TRUE(karte->TabGezeigt(TKarteiSeiten::EPhase)) << bel;
    }
    karte->ShowElfer();
    EXPECT_EQ(karte->AktiveSeite(), TKarteiSeiten::EPhase);
    EXPECT_EQ(dm->SLDTable()->filter(), QStringLiteral("Elfer=true"));

    // without the introductory phase the entry point leaves the tab
    karte->PageControl->setCurrentWidget(karte->Seite(TKarteiSeiten::Sprachen));
    gehe(QStringLiteral("12002"));
    EXPECT_FALSE(karte->TabGezeigt(TKarteiSeiten::EPhase));
    karte->ShowElfer();
    EXPECT_EQ(karte->AktiveSeite(), TKarteiSeiten::Sprachen);

    // the choice tabs exactly while the planner is on
    EXPECT_FALSE(karte->TabGezeigt(TKarteiSeiten::Kurswahlen));
    karte->ShowKurswahlen();
    EXPECT_EQ(karte->AktiveSeite(), TKarteiSeiten::Sprachen);
    // The card is open on pupil 12002, and the choice tabs have to appear without the test sending
    // a message itself.
    dm->AktiviereKW();
    ASSERT_TRUE(dm->KWAktiv());
    EXPECT_TRUE(karte->TabGezeigt(TKarteiSeiten::Kurswahlen));
    EXPECT_TRUE(karte->TabGezeigt(TKarteiSeiten::Wahluebersicht));
    gehe(QStringLiteral("12001"));
    karte->ShowKurswahlen();
    // Must hold before the static_cast below, which does not check the page's type.
    ASSERT_EQ(karte->AktiveSeite(), TKarteiSeiten::Kurswahlen);
    auto* wahlen = static_cast<TKurswahlenSeite*>(karte->Seite(TKarteiSeiten::Kurswahlen));
    EXPECT_EQ(dm->SLDTable()->filter(), wahlen->KurswahlFilter({}));
    karte->ShowWahlUebers();
    ASSERT_EQ(karte->AktiveSeite(), TKarteiSeiten::Wahluebersicht);
    auto* uebers = static_cast<TWahluebersichtSeite*>(karte->Seite(TKarteiSeiten::Wahluebersicht));
    EXPECT_FALSE(karte->gesKurse.isEmpty()) << "the pupil's courses on the card";
    // a double click on a choice broadcasts 2064, which rebuilds the lists
    karte->gesKurse.clear();
    // Switching the planner on may have sent messages already. From here the list must hold 2064
    // alone, so ShowKurswahlen may not broadcast anything either.
    kctx.codes.clear();
    karte->ShowKurswahlen();
    wahlen->AktWahlZurOptimierung();
    EXPECT_EQ(kctx.codes, QList<int>{2064});
    EXPECT_FALSE(karte->gesKurse.isEmpty());
    // The label sits on the overview tab, which has to be updated while the choices tab is the
    // active one.
    EXPECT_FALSE(uebers->AktWahlLabel->text().isEmpty());
    dm->DeaktiviereKW();
    EXPECT_FALSE(karte->TabGezeigt(TKarteiSeiten::Kurswahlen));
    EXPECT_TRUE(karte->isVisible());
    // Checked near the end so that an error box from any earlier step fails the test with its
    // text.
    EXPECT_TRUE(boxen.isEmpty()) << boxen.join(u'\n').toStdString();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(karte->grab().save(dir + QStringLiteral("/kartei_belegung_karte.png"), "PNG"));
}

} // namespace
} // namespace orvik::testing
