// The pupil record card on the example year group: frame, check panel,
// counts, keys, tab rules and the personal-data tabs.

#include "dm_fixture.h"
#include "platform/dataset/field.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/dbsetcheckbox.h"
#include "platform/ui/generaldlg.h"
#include "ui/kartei/karteicheckbox.h"
#include "ui/kartei/karteicombobox.h"
#include "ui/kartei/karteiedit.h"
#include "ui/kartei/karteilookupcombo.h"
#include "ui/kartei/karteiradiogruppe.h"
#include "ui/kartei/allgemein1seite.h"
#include "ui/kartei/allgemein2seite.h"
#include "ui/kartei/allgemeinseiten.h"
#include "ui/kartei/infosseite.h"
#include "ui/kartei/karteihilfen.h"
#include "ui/kartei/karteiseite.h"
#include "ui/kartei/karteiseiten.h"
#include "ui/kartei/notenseiten.h"
#include "ui/kartei/schuelerdlg.h"
#include "ui/kartei/schuelerliste.h"
#include "ui/kartei/schuelerlistemodell.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QSqlQuery>
#include <QLabel>
#include <QLineEdit>
#include <QDockWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QToolButton>

namespace orvik::testing {
namespace {

// Lets a test steer two answers of the context. The fields are read at each call, so a test may
// change them while the data module lives, though a card that is already open may need a
// notification before it follows.
class KarteiContext : public RecordingDMContext {
public:
    int GetSchulart() override { return schulart; }
    int BelBeruecksichtigung() override { return bel; }
    int schulart = 0;
    int bel = 0;
};

// A stand-in for the tabs other families register: counts its refreshes.
class ProbeSeite : public TKarteiSeite {
public:
    ProbeSeite(QString titel, QWidget* parent) : TKarteiSeite(parent), m_titel(std::move(titel))
    {
        // Forms the object name from "ts" and the title without spaces, for example tsAbiturdaten,
        // the form that also appears in the names of the rights. It reads m_titel because the
        // parameter has been moved from, and copies it because remove changes the string in place.
        setObjectName(QStringLiteral("ts") + QString(m_titel).remove(u' '));
    }
    QString Titel() const override { return m_titel; }
    // Records the name of the changed field, or "*" when no field is given, which stands for a
    // refresh of the whole page.
    void SchuelerGeaendert(const Field* f) override { aufrufe << (f ? f->name() : QStringLiteral("*")); }
    QStringList aufrufe;

private:
    QString m_titel;
};

// Fixture for the record card on its own data module. A test first prepares data, context and
// probe pages, then calls oeffnen, and afterwards looks at the card through tabs, seite and the
// widgets. Error messages and started programs land in lists instead of on the desktop.
class KarteiTest : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        if (HasFatalFailure())
            return;
        // The context shares the fixture's database connection, so changes made by exec and rows
        // read by the data module meet in the same database.
        kctx.db = ctx.db;
        dm = std::make_unique<TDM>(kctx);
        dm->OpenTables();
        SetDM(dm.get());
        // The page registry outlives a single test. Emptying it first keeps the tab lists below
        // from depending on what ran before.
        for (auto& [pos, f] : TKarteiSeiten::alle())
            TKarteiSeiten::entferne(pos);
        RegistriereAllgemeinSeiten();
        // Messages are collected instead of opening a box that would wait for a click. The
        // previous presenter is kept so that TearDown can put it back.
        alterPresenter = SetErrorBoxPresenter([this](QWidget*, const QString& t) { fehler << t; });
        TSchuelerDlg::dienste().version = [] { return QStringLiteral("4.2.1"); };
        TSchuelerDlg::dienste().filterID = [] { return QStringLiteral("F7"); };
        TSchuelerDlg::dienste().filterGroesse = [this] { return int(kctx.filter.size()); };
        TSchuelerDlg::dienste().zeichentabelle = [] { return QString(); };
        // Programs and addresses are written to the same list, so one comparison also shows that
        // nothing else was started.
        TSchuelerDlg::dienste().starte = [this](const QString& p) { gestartet << p; };
        TSchuelerDlg::dienste().oeffneUrl = [this](const QUrl& u) { gestartet << u.toString(); };
    }
    void TearDown() override
    {
        // The card is built on the data module and must go before it. A test may already have
        // deleted it, in which case the pointer is null and this does nothing.
        delete karte.data();
        // the services must not outlive the fixture they point into
        TSchuelerDlg::dienste().starte = {};
        TSchuelerDlg::dienste().oeffneUrl = {};
        TSchuelerDlg::dienste().filterGroesse = [] { return 0; };
        SetErrorBoxPresenter(alterPresenter);
        for (auto& [pos, f] : TKarteiSeiten::alle())
            TKarteiSeiten::entferne(pos);
        SetDM(nullptr);
        dm.reset();
        // Lets go of the copied connection handle before the base class clears up the database. Qt
        // counts such copies as users of the connection.
        kctx.db = QSqlDatabase();
        DMTest::TearDown();
    }
    // Calls FormActivate itself, so the test does not wait for the window system to give the card
    // the focus, and then lets queued events run. It may be called again once the previous card is
    // deleted.
    void oeffnen()
    {
        karte = TFormBase::Create<TSchuelerDlg>(*dm, nullptr, false);
        karte->show();
        karte->FormActivate();
        QCoreApplication::processEvents();
    }
    // Registers probe pages at the positions, returns them by position.
    std::map<TKarteiSeiten::Position, QPointer<ProbeSeite>>* proben(std::initializer_list<std::pair<TKarteiSeiten::Position, const char*>> l)
    {
        for (const auto& [pos, titel] : l) {
            const QString t = QString::fromUtf8(titel);
            // Position and title are captured by value because the function is called long after
            // the loop variables are gone.
            TKarteiSeiten::registriere(pos, [this, pos, t](QWidget* p) {
                auto* s = new ProbeSeite(t, p);
                probe[pos] = s;
                return s;
            });
        }
        return &probe;
    }
    // Saves a picture of the card in a folder beside the test program. The picture is not compared
    // with anything, but a failure to write it counts as a test failure.
    void bild(const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(karte->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }
    Dataset* s() { return dm->SchuelerTable(); }
    // Changes the database behind the data module's back. Rows that are already loaded stay as
    // they were until RefreshAllTables. The ASSERT ends this helper and not the calling test.
    void exec(const QString& sql)
    {
        QSqlQuery q(ctx.db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    // Hidden tabs stay in the page control, so each index has to be asked for its visibility. The
    // order is that of the tab bar.
    QStringList tabs()
    {
        QStringList l;
        for (int i = 0; i < karte->PageControl->count(); ++i)
            if (karte->PageControl->isTabVisible(i))
                l << karte->PageControl->tabText(i);
        return l;
    }
    // Sets fields of the current pupil in the edit buffer (the card follows each change).
    void setze(std::initializer_list<std::pair<const char*, QVariant>> werte)
    {
        if (!s()->isEditing())
            s()->edit();
        for (const auto& [f, v] : werte)
            s()->setValue(QString::fromLatin1(f), v);
    }
    // Gives null when no page sits at the position or the page is of another type.
    template <typename T> T* seite(TKarteiSeiten::Position p) { return dynamic_cast<T*>(karte->Seite(p)); }

    KarteiContext kctx;
    // Guarded because the card can go with its dock panel or be deleted inside a test, and
    // TearDown must then find null.
    QPointer<TSchuelerDlg> karte;
    std::map<TKarteiSeiten::Position, QPointer<ProbeSeite>> probe;
    QStringList fehler;
    QStringList gestartet;
    ErrorBoxPresenter alterPresenter;
};

TEST_F(KarteiTest, CaptionTabsAndShowEntryPoints)
{
    proben({{TKarteiSeiten::Semesternoten, "Semesternoten"}, {TKarteiSeiten::Kurswahlen, "Kurswahlen"}});
    oeffnen();
    EXPECT_EQ(karte->windowTitle(), QStringLiteral("Personen-Kartei - Jahrgang: 1612 Version: 4.2.1"));
    EXPECT_EQ(TSchuelerDlg::Instance(), karte.data());
    // Kurswahlen is registered but absent here, since the planner is off: registering a page does
    // not yet make its tab visible.
    EXPECT_EQ(tabs(), (QStringList{"Allgemein 1", "Allgemein 2", "Semesternoten", "Infos"}));
    EXPECT_FALSE(karte->btnEditierenBeenden->isVisible());
    EXPECT_TRUE(karte->SchuelerNavigator->isVisible());
    bild(QStringLiteral("kartei_allgemein1"));

    karte->ShowKurswahlen(); // hidden with the planner off: the tab stays
    EXPECT_EQ(karte->AktiveSeite(), TKarteiSeiten::Allgemein1);
    karte->ShowSemesterNoten();
    EXPECT_EQ(karte->AktiveSeite(), TKarteiSeiten::Semesternoten);
    karte->ShowPruefungsfach(); // not registered here: nothing to show
    EXPECT_EQ(karte->AktiveSeite(), TKarteiSeiten::Semesternoten);

    EXPECT_FALSE(karte->btnZeichentabelle->isVisibleTo(karte)) << "no character map installed";
    // the personal data of the pupil, dates as the user types them
    auto* a1 = seite<TAllgemein1Seite>(TKarteiSeiten::Allgemein1);
    auto* geburt = a1->findChild<QLineEdit*>(QStringLiteral("Geburtsdatum"));
    ASSERT_TRUE(geburt);
    EXPECT_EQ(geburt->text(), s()->value(QStringLiteral("Geburtsdatum")).toDate().toString(QStringLiteral("dd.MM.yyyy")));
    auto* abgang = a1->findChild<QLineEdit*>(QStringLiteral("Abgangsdatum"));
    ASSERT_TRUE(abgang);
    // Typed as the user would, with Return to finish the entry. The dataset must then hold a real
    // date and not the text.
    QTest::keyClicks(abgang, QStringLiteral("31.07.2019"));
    QTest::keyClick(abgang, Qt::Key_Return);
    EXPECT_EQ(s()->value(QStringLiteral("Abgangsdatum")).toDate(), QDate(2019, 7, 31));
    auto* geschlecht = a1->edGeschlecht;
    // Selecting the old letter makes the typed one replace it. The small "m" must come out as a
    // capital.
    geschlecht->selectAll();
    QTest::keyClicks(geschlecht, QStringLiteral("m"));
    EXPECT_EQ(geschlecht->text(), QStringLiteral("M"));
    auto* memo = a1->findChild<QPlainTextEdit*>(QStringLiteral("Bemerkungen"));
    ASSERT_TRUE(memo);
    memo->clear();
    QTest::keyClicks(memo, QStringLiteral("Attest"));
    s()->post(); // the memo hands over its text before the post
    // One comparison covers three columns read back from the database: the date in its stored
    // form, the sex and the memo text. If one of them were NULL, CONCAT would give NULL and the
    // comparison would fail.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(Abgangsdatum, Geschlecht, Bemerkungen) FROM schueler WHERE SchuelerNr = ?"),
                   {s()->value(QStringLiteral("SchuelerNr"))}),
              QStringLiteral("2019-07-31MAttest"));

    // a second card: no year group, a character map on the desktop
    kctx.jahrgang = 0;
    TSchuelerDlg::dienste().zeichentabelle = [] { return QStringLiteral("/bin/true"); };
    {
        // The inner scope ends the second card before the end of the test. While it lives,
        // Instance must name it rather than the card opened first.
        TSchuelerDlg ohne(*dm);
        EXPECT_EQ(ohne.windowTitle(), QStringLiteral("Personen-Kartei Version: 4.2.1"));
        EXPECT_EQ(TSchuelerDlg::Instance(), &ohne);
        EXPECT_TRUE(ohne.btnZeichentabelle->isVisibleTo(&ohne));
        ohne.btnZeichentabelle->click();
    }
    // The click goes through the replaced service, so the path is recorded and no program runs.
    EXPECT_EQ(gestartet, QStringList{QStringLiteral("/bin/true")});
}

TEST_F(KarteiTest, CheckPanelFollowsTheCheckResult)
{
    oeffnen();
    struct Fall {
        QVariant ueberprueft;
        int code;
        const char* text;
        QColor farbe;
        bool fett;
        const char* bild;
    };
    // The result has three states: null is red in normal weight, true is black, and false is red
    // and bold. The error code picks the picture for a failed check. The last row relies on the
    // one before it, because code 9 must leave the picture of code 5 standing.
    const Fall faelle[] = {
        {QVariant(), 0, "nicht überprüft", Qt::red, false, "warnung"},
        {true, 0, "positiv überprüft", Qt::black, false, "laecheln"},
        {false, 0, "negativ überprüft", Qt::red, true, "desktop"},
        {false, 1, "negativ überprüft", Qt::red, true, "neutral"},
        {false, 4, "negativ überprüft", Qt::red, true, "traurig"},
        {false, 5, "negativ überprüft", Qt::red, true, "ueberrascht"},
        {false, 9, "negativ überprüft", Qt::red, true, "ueberrascht"}, // other codes keep the picture
    };
    karte->PageControl->setCurrentWidget(karte->Seite(TKarteiSeiten::Infos));
    auto* infos = seite<TInfosSeite>(TKarteiSeiten::Infos);
    for (const Fall& f : faelle) {
        // The result is set last: the card follows each field, and code and text must be in place
        // by the time it turns to the result.
        setze({{"Fehlercode", f.code}, {"Fehlertext", QStringLiteral("Zu wenige Kurse")}, {"Ueberprueft", f.ueberprueft}});
        SCOPED_TRACE(std::string(f.bild) + " " + std::to_string(f.code));
        EXPECT_EQ(karte->lblUeberprueft->text(), QString::fromUtf8(f.text));
        EXPECT_EQ(karte->lblUeberprueft->palette().color(QPalette::WindowText), f.farbe);
        EXPECT_EQ(karte->lblUeberprueft->font().bold(), f.fett);
        EXPECT_EQ(karte->UeberpruefungsBild(), QString::fromLatin1(f.bild));
        // A null value also converts to false, so null has to be ruled out first. Otherwise "not
        // checked" would count as failed.
        const bool negativ = !f.ueberprueft.isNull() && !f.ueberprueft.toBool();
        EXPECT_EQ(karte->lblFehlertext->isVisible(), negativ);
        EXPECT_EQ(karte->lblFehlerart->isVisible(), negativ);
        EXPECT_EQ(infos->panelFehler->isVisibleTo(infos), negativ);
        if (negativ) {
            EXPECT_EQ(karte->lblFehlertext->text(), QStringLiteral("Zu wenige Kurse"));
            if (f.code == 4) {
                EXPECT_EQ(karte->lblFehlerart->text(), QStringLiteral("Fehlerart: Abi-Bed. nicht erfüllbar"));
            }
        }
    }
    bild(QStringLiteral("kartei_negativ"));
    // The altered row was never posted, and cancel gives the pupil's stored values back.
    s()->cancel();
}

TEST_F(KarteiTest, CheckButtonInvertsFrozenDataAndChecksOtherwise)
{
    oeffnen();
    const QString nr = s()->value(QStringLiteral("SchuelerNr")).toString();
    // With frozen data the button just turns the result over: from null to true, then from true to
    // false. The list of checks has to stay empty meanwhile.
    setze({{"DatenStarr", true}, {"Ueberprueft", QVariant()}});
    karte->UeberpButton->click();
    // Compared as a QVariant so that null cannot pass for a boolean.
    EXPECT_EQ(s()->value(QStringLiteral("Ueberprueft")), QVariant(true));
    karte->UeberpButton->click();
    EXPECT_EQ(s()->value(QStringLiteral("Ueberprueft")).toBool(), false);
    EXPECT_TRUE(kctx.checks.isEmpty());

    setze({{"DatenStarr", false}});
    // Once the data are no longer frozen, the same button has to post the open edit and run the
    // real check.
    karte->UeberpButton->click();
    EXPECT_FALSE(s()->isEditing());
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    // value(0) gives an empty string if no check ran, so the test fails here without a crash.
    EXPECT_EQ(kctx.checks.value(0), nr);
    // A post with the direct check on would start a check of its own, and the list would hold two
    // entries for one click.
    EXPECT_EQ(kctx.checks.size(), 1) << "the post ran with the direct check off";
    EXPECT_TRUE(dm->AllowDirectCheck());
}

TEST_F(KarteiTest, CountsCoverEveryPupilAlsoUnderAFilter)
{
    // A pupil with neither M nor W must appear in neither count, so the two numbers do not add up
    // to the size of the year group.
    exec(QStringLiteral("UPDATE schueler SET Geschlecht = 'X' WHERE SchuelerNr = '12003'"));
    const int m = number(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Geschlecht = 'M'"));
    const int w = number(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Geschlecht = 'W'"));
    // The filter is set before the tables are read again and the card opens, so the card starts
    // with two records. The expected counts come from the database and ignore the filter.
    kctx.filterGesetzt = true;
    kctx.filter = {QStringLiteral("12001"), QStringLiteral("12002")};
    dm->RefreshAllTables();
    s()->refilter();
    oeffnen();
    ASSERT_EQ(s()->recordCount(), 2);
    EXPECT_EQ(karte->lblMaennlich->text(), QStringLiteral("Schüler männlich: %1").arg(m));
    EXPECT_EQ(karte->lblWeiblich->text(), QStringLiteral("Schüler weiblich: %1").arg(w));
    auto* a1 = seite<TAllgemein1Seite>(TKarteiSeiten::Allgemein1);
    ASSERT_TRUE(a1);
    EXPECT_TRUE(a1->lblSchuelerFilter->isVisible());
    // F7 comes from the replaced filterID service, and 2 is the size of the filter list in the
    // context.
    EXPECT_EQ(a1->lblSchuelerFilter->text(), QStringLiteral("Filter F7: 2 Personen"));
    // With the filter line shown, the list has to start lower to leave room for it.
    EXPECT_EQ(a1->gridSchuelerListe->y(), 24);
    EXPECT_EQ(a1->gridSchuelerListe->model()->rowCount(), 2);
    bild(QStringLiteral("kartei_filter"));
}

TEST_F(KarteiTest, NameColourAndSportWarning)
{
    oeffnen();
    struct Fall {
        QVariant eintritt, vogo;
        int dauer;
        QColor farbe;
    };
    // The first row is the regular case, an entry in 2012 for the year group 1612. Changing the
    // length to 12 or the regulation to VOGO2005 turns the name blue. A differing entry year gives
    // orange although regulation and length match the first row.
    const Fall faelle[] = {
        {2012, QStringLiteral("VOGO2016"), 13, Qt::black}, // the year group's number ends in 12
        {2012, QStringLiteral("VOGO2016"), 12, KarteiBlau()},
        {2012, QStringLiteral("VOGO2005"), 13, KarteiBlau()},
        {2016, QStringLiteral("VOGO2016"), 13, QColor(255, 128, 0)},
    };
    for (const Fall& f : faelle) {
        setze({{"Eintrittsjahr", f.eintritt}, {"VOGO", f.vogo}, {"DauerBildungsgang", f.dauer}});
        // Looked at after all three fields are set, since the card may pass through other colours
        // while they change one by one.
        EXPECT_EQ(karte->lblName->palette().color(QPalette::WindowText), f.farbe) << f.eintritt.toInt() << f.dauer;
    }
    EXPECT_FALSE(karte->lblSportGesamt->isVisible());
    setze({{"SportGesamt", 12}});
    EXPECT_TRUE(karte->lblSportGesamt->isVisible());
    // Cancel puts the old value back, and the card has to follow that as it follows an edit: the
    // warning disappears.
    s()->cancel();
    EXPECT_FALSE(karte->lblSportGesamt->isVisible());
}

TEST_F(KarteiTest, KeysMoveWithinTheClassAndThroughTheTables)
{
    oeffnen();
    // The keys go to the search box, so the test also shows that the card gets them while an input
    // field has the focus.
    QWidget* ziel = karte->edSucheName;
    const QString klasse = s()->value(QStringLiteral("Klasse11")).toString();
    const int start = s()->recNo();
    QTest::keyClick(ziel, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(s()->value(QStringLiteral("Klasse11")).toString(), klasse);
    // Not "start + 1": pupils of other classes may stand between two classmates and are skipped.
    EXPECT_GT(s()->recNo(), start);
    s()->last();
    const QString letzteKlasse = s()->value(QStringLiteral("Klasse11")).toString();
    // On the last record there is no later classmate. The card reports it and must stay in the
    // class instead of starting again at the top.
    QTest::keyClick(ziel, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(fehler, QStringList{QStringLiteral("kein weiterer Schüler der gleichen Klasse vorhanden")});
    EXPECT_EQ(s()->value(QStringLiteral("Klasse11")).toString(), letzteKlasse);
    s()->first();
    // With Alt the class plays no part, so the step from record 1 leads to record 2.
    QTest::keyClick(ziel, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(s()->recNo(), 2);
    QTest::keyClick(ziel, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(s()->recNo(), 1);
    Dataset* sld = dm->SLDTable();
    // F8 needs a second row to move to. With a single one the checks below would fail for a reason
    // that has nothing to do with the keys.
    ASSERT_GT(sld->recordCount(), 1);
    sld->first();
    QTest::keyClick(ziel, Qt::Key_F8);
    EXPECT_EQ(sld->recNo(), 2);
    QTest::keyClick(ziel, Qt::Key_F7);
    EXPECT_EQ(sld->recNo(), 1);
    // the quick search goes to the first pupil whose surname begins with the text
    const QString name = s()->value(QStringLiteral("Nachname")).toString();
    // Starts at the far end so that the search has to move. The check asks for the beginning of
    // the name, since a pupil with the same first letters may come earlier.
    s()->last();
    QTest::keyClicks(karte->edSucheName, name.left(3));
    EXPECT_TRUE(s()->value(QStringLiteral("Nachname")).toString().startsWith(name.left(3)));
}

TEST_F(KarteiTest, TabRulesRightsAndNotifications)
{
    proben({{TKarteiSeiten::Vorkurs, "Vorkurs"},
            {TKarteiSeiten::EPhase, "EPhase"},
            {TKarteiSeiten::VorInformationen, "Vor-Informationen"},
            {TKarteiSeiten::Kurswahlen, "Kurswahlen"},
            {TKarteiSeiten::Wahluebersicht, "Wahlübersicht"},
            {TKarteiSeiten::Abiturdaten, "Abiturdaten"}});
    // The rights function is shared by the whole program, so the old one is kept and put back
    // right after the card is open. The tab refused here must still be hidden at the end, which
    // shows that the refusal given while opening lasts.
    auto vorher = TGeneralDlg::services().hatRecht;
    TGeneralDlg::services().hatRecht = [](const QString& e) { return e != QLatin1String("SchuelerDlg.tsAbiturdaten"); };
    kctx.bel = 1;
    // Works without a card because the values go into the dataset. The card then opens on a row in
    // edit and must already apply them.
    setze({{"Jahrgang11Teilgenommen", false}, {"VorkursTeilgenommen", false}});
    oeffnen();
    TGeneralDlg::services().hatRecht = vorher;
    EXPECT_EQ(tabs(), (QStringList{"Allgemein 1", "Allgemein 2", "Infos"}));
    setze({{"Jahrgang11Teilgenommen", true}});
    EXPECT_EQ(tabs(), (QStringList{"Allgemein 1", "Allgemein 2", "EPhase", "Vor-Informationen", "Infos"}));
    // The changed setting reaches the open card through notification 2037. Vor-Informationen then
    // goes while EPhase stays, as that tab depends on the pupil alone.
    kctx.bel = 0;
    karte->dispatchNotification(2037);
    EXPECT_EQ(tabs(), (QStringList{"Allgemein 1", "Allgemein 2", "EPhase", "Infos"}));
    setze({{"VorkursTeilgenommen", true}});
    s()->post();
    EXPECT_TRUE(tabs().contains(QStringLiteral("Vorkurs")));
    karte->ShowElfer();
    EXPECT_EQ(karte->AktiveSeite(), TKarteiSeiten::EPhase);
    // Opening the tab also narrows the table of choices, here to the rows marked Elfer. The grade
    // tab sets the opposite filter.
    EXPECT_EQ(dm->SLDTable()->filter(), QStringLiteral("Elfer=true"));

    // the planner's switching on and off: shown while on, never refused, the card stays
    kctx.kursplaner = true;
    karte->dispatchNotification(2054);
    EXPECT_TRUE(tabs().contains(QStringLiteral("Kurswahlen")));
    // Both messages arrive while planner tabs are showing. The card must take them without an
    // exception and stay open.
    EXPECT_NO_THROW(karte->dispatchNotification(2055));
    EXPECT_NO_THROW(karte->dispatchNotification(2056));
    EXPECT_TRUE(karte->isVisible());
    EXPECT_FALSE(tabs().contains(QStringLiteral("Abiturdaten"))) << "hidden by the rights";
    bild(QStringLiteral("kartei_tabs"));
}

TEST_F(KarteiTest, HiddenTabsRefreshWhenShownWithTheSameContent)
{
    proben({{TKarteiSeiten::Semesternoten, "Semesternoten"}});
    kctx.zeitpunkt = 20;
    // Prepares pupil 12003 for the panel on the next examination. It has to happen before the
    // tables are read again and the card opens.
    exec(QStringLiteral("UPDATE schueler SET NaechstePruefung = 'M', VOGO = 'VOGO2005' WHERE SchuelerNr = '12003'"));
    dm->RefreshAllTables();
    oeffnen();
    ProbeSeite* sem = probe[TKarteiSeiten::Semesternoten];
    ASSERT_TRUE(sem);
    // Opening the card may already have refreshed the page. Clearing the list makes it hold the
    // calls from the moves alone.
    sem->aufrufe.clear();
    for (int i = 0; i < 3; ++i)
        s()->next();
    // A hidden tab does no work during the moves and is merely marked as out of date.
    EXPECT_TRUE(sem->aufrufe.isEmpty());
    EXPECT_TRUE(karte->SeiteVeraltet(TKarteiSeiten::Semesternoten));
    karte->ShowSemesterNoten();
    // Three moves lead to one refresh of the whole page when it is shown, not to one for each
    // pupil passed.
    EXPECT_EQ(sem->aufrufe, QStringList{QStringLiteral("*")});
    EXPECT_EQ(dm->SLDTable()->filter(), QStringLiteral("Elfer=false"));

    // "Infos" shown after the moves shows what a card opened on that pupil shows
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12003")));
    karte->PageControl->setCurrentWidget(karte->Seite(TKarteiSeiten::Infos));
    auto* infos = seite<TInfosSeite>(TKarteiSeiten::Infos);
    // What the panel shows after the moves is kept and later compared with a freshly opened card.
    // A tab that missed a change while hidden would differ.
    const bool panel = infos->panelNaechstePruefung->isVisibleTo(infos);
    const QString bed1 = infos->owp[0]->text();
    EXPECT_TRUE(panel);
    EXPECT_EQ(bed1, QStringLiteral("20 Punkte im 1. oder 2. PF"));
    bild(QStringLiteral("kartei_infos"));
    // The data module outlives the card, so the new one opens on the pupil the old one left.
    delete karte.data();
    oeffnen();
    karte->PageControl->setCurrentWidget(karte->Seite(TKarteiSeiten::Infos));
    infos = seite<TInfosSeite>(TKarteiSeiten::Infos);
    EXPECT_EQ(infos->panelNaechstePruefung->isVisibleTo(infos), panel);
    EXPECT_EQ(infos->owp[0]->text(), bed1);
}

TEST_F(KarteiTest, DeactivationPostsWithTheDirectCheckOffAndShowsAllChoices)
{
    proben({{TKarteiSeiten::Semesternoten, "Semesternoten"}});
    oeffnen();
    karte->ShowSemesterNoten();
    Dataset* sld = dm->SLDTable();
    ASSERT_TRUE(sld->isFiltered());
    // The ID is noted because record numbers change when the filter goes, while the ID still names
    // the same row.
    const int id = sld->value(QStringLiteral("ID")).toInt();
    sld->edit();
    sld->setValue(QStringLiteral("Kennz"), QStringLiteral("nachgetr"));
    // Set to true so that the test can tell whether the card gives the old value back after
    // switching it off for the post.
    dm->setAllowDirectCheck(true);
    // Leaving the card has to post the open edit, remove the tab's filter and stay on the same
    // row, whose ID it keeps in savedSLDID.
    karte->FormDeactivate();
    EXPECT_FALSE(sld->isEditing());
    EXPECT_TRUE(dm->AllowDirectCheck());
    EXPECT_FALSE(sld->isFiltered());
    EXPECT_EQ(sld->value(QStringLiteral("ID")).toInt(), id);
    EXPECT_EQ(karte->savedSLDID, id);
    EXPECT_EQ(text(QStringLiteral("SELECT Kennz FROM sld WHERE ID = ?"), {id}), QStringLiteral("nachgetr"));
    karte->FormActivate();
    EXPECT_TRUE(sld->isFiltered()) << "the tab's filter again";

    // a refused post: the row stays in edit, the direct check as before
    setze({{"BesondLL", true}, {"BLLFach", QVariant()}});
    try {
        karte->FormDeactivate();
        // Reached only if no exception came. Without this line a post that wrongly succeeds would
        // go unnoticed here.
        ADD_FAILURE() << "the post went through";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Geben Sie an, in welchem Fach die besondere Lernleistung erbracht wurde"));
    }
    // The exception must leave the input in place for the user to correct, and the direct check
    // has to be restored on this way out too.
    EXPECT_TRUE(s()->isEditing());
    EXPECT_TRUE(dm->AllowDirectCheck());
    s()->cancel();
}

TEST_F(KarteiTest, DockedAsADocumentAndModalWithoutDocking)
{
    QWidget haupt;
    // The main window inside the main form is what the card docks into. It belongs to haupt and
    // goes with it.
    auto* site = new QMainWindow(&haupt);
    site->setCentralWidget(new QWidget(site));
    TFormBase::SetApplicationMainForm(&haupt);
    karte = TFormBase::Create<TSchuelerDlg>(*dm, nullptr, false);
    ASSERT_TRUE(karte->DockPanel());
    EXPECT_EQ(karte->DockPanel()->property("clientKind").toString(), QStringLiteral("document"));
    // Deleting the panel also deletes the card, which sets the guarded pointer to null, so
    // TearDown does not delete it a second time.
    delete karte->DockPanel(); // the panel goes with the card inside it

    // The main form is still set here, so the missing dock panel follows from the last argument
    // and not from a lack of somewhere to dock.
    TSchuelerDlg* modal = TFormBase::Create<TSchuelerDlg>(*dm, nullptr, true);
    // haupt is a local variable. The global pointer to it must be cleared before the test ends.
    TFormBase::SetApplicationMainForm(nullptr);
    EXPECT_EQ(modal->DockPanel(), nullptr);
    bool gesehen = false;
    // Queued before the modal call because that call blocks. The timer fires inside its event
    // loop, looks at the buttons and clicks the one that ends the loop.
    QTimer::singleShot(0, modal, [&] {
        gesehen = modal->btnEditierenBeenden->isVisible() && !modal->SchuelerNavigator->isVisible();
        modal->btnEditierenBeenden->click();
    });
    EXPECT_EQ(modal->ShowEphaseModal(), 1);
    EXPECT_TRUE(gesehen);
    // The changes for modal use must be undone afterwards. The dialog is closed by now, so
    // isVisible would be false for both buttons and isVisibleTo is needed.
    EXPECT_FALSE(modal->btnEditierenBeenden->isVisibleTo(modal));
    EXPECT_TRUE(modal->SchuelerNavigator->isVisibleTo(modal));
    // This card is held by a plain pointer and not by karte, so TearDown would miss it.
    delete modal;
}

TEST_F(KarteiTest, PupilWithoutRegulationIsReportedAndTheCardStaysUsable)
{
    // Two different faults with a message each: no regulation at all for 12002, and one the
    // program does not know for 12003.
    exec(QStringLiteral("UPDATE schueler SET VOGO = NULL WHERE SchuelerNr = '12002'"));
    exec(QStringLiteral("UPDATE schueler SET VOGO = 'VOGO1999' WHERE SchuelerNr = '12003'"));
    dm->RefreshAllTables();
    oeffnen();
    // The move itself must succeed in spite of the message. A refusal here would leave the user
    // unable to reach the pupil and correct the entry.
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12002")));
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12003")));
    EXPECT_EQ(fehler, (QStringList{QStringLiteral("Der Schüler hat keine für ihn geltende VOGO"),
                                   QStringLiteral("Die für den Schüler geltende VOGO ist unbekannt")}));
    // After both messages the card must still follow the next move, so its label is compared with
    // the dataset.
    s()->next();
    EXPECT_EQ(karte->lblSchuelerNr->text(), s()->value(QStringLiteral("SchuelerNr")).toString());
}

TEST_F(KarteiTest, TheExampleShowsOnlyItsRepeatersInOrange)
{
    // A failed check colours list entries too. With all pupils passed, the colours found below
    // come from the repeaters.
    exec(QStringLiteral("UPDATE schueler SET Ueberprueft = 1"));
    dm->RefreshAllTables();
    oeffnen();
    auto* a1 = seite<TAllgemein1Seite>(TKarteiSeiten::Allgemein1);
    a1->SchuelerLegende->setChecked(true);
    TSchuelerListeModell* m = a1->gridSchuelerListe->modell();
    QStringList orange;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 2).data(Qt::ForegroundRole).value<QBrush>().color() == KarteiOrange())
            orange << m->index(r, 0).data().toString();
    // the pupils who hold an older regulation repeat; the others entered with the year group
    QStringList wiederholer;
    for (s()->first(); !s()->eof(); s()->next())
        if (s()->value(QStringLiteral("VOGO")).toString() != QLatin1String("VOGO2016"))
            wiederholer << s()->value(QStringLiteral("SchuelerNr")).toString();
    // One list follows the order of the view and the other that of the dataset. Sorting makes them
    // comparable.
    orange.sort();
    wiederholer.sort();
    EXPECT_EQ(orange, wiederholer);
    // Two empty lists would also be equal, so the expected number guards against a test that finds
    // nothing.
    EXPECT_EQ(wiederholer.size(), 4);
    bild(QStringLiteral("kartei_beispiel_wiederholer"));
    a1->SchuelerLegende->setChecked(false);
}

TEST_F(KarteiTest, PupilListColoursOnlyWithTheLegendAndStoresIt)
{
    // Brings all pupils but 12002 to the regular entry year, so that the colours below have one
    // known cause each.
    exec(QStringLiteral("UPDATE schueler SET Eintrittsjahr = 2012 WHERE SchuelerNr <> '12002'"));
    exec(QStringLiteral("UPDATE schueler SET Ueberprueft = 0 WHERE SchuelerNr = '12003'"));
    // a repeater: entered a year before the year group
    exec(QStringLiteral("UPDATE schueler SET Eintrittsjahr = 2011 WHERE SchuelerNr = '12002'"));
    dm->RefreshAllTables();
    oeffnen();
    auto* a1 = seite<TAllgemein1Seite>(TKarteiSeiten::Allgemein1);
    TSchuelerListeModell* m = a1->gridSchuelerListe->modell();
    // Finds the row by pupil number, because its place depends on the sort order. A number that is
    // not listed gives -1, and the index made from it yields no data.
    auto zeile = [&](const char* nr) {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == QLatin1String(nr))
                return r;
        return -1;
    };
    const int nachname = 2;
    auto farbe = [&](const char* nr, int spalte) { return m->index(zeile(nr), spalte).data(Qt::ForegroundRole); };
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Rufname"));
    EXPECT_EQ(m->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Verordnung"));
    // Both pupils have a reason for a colour, yet without the legend the model must return none at
    // all.
    EXPECT_FALSE(farbe("12002", nachname).isValid());
    EXPECT_FALSE(farbe("12003", 0).isValid());
    a1->SchuelerLegende->setChecked(true);
    // The switch is stored in the settings at once, without waiting for the card to close.
    EXPECT_EQ(kctx.allg.value(QStringLiteral("uikonfig_SchuelerLegende")), true);
    EXPECT_EQ(farbe("12002", nachname).value<QBrush>().color(), QColor(255, 128, 0));
    EXPECT_FALSE(farbe("12002", 0).isValid()) << "only the surname";
    // The failed check shows in the number column, unlike the orange for repeaters, which stays
    // with the surname.
    EXPECT_EQ(farbe("12003", 0).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_FALSE(farbe("12001", nachname).isValid());
    bild(QStringLiteral("kartei_legende"));
    // The switch by way of the menu has to work on the same check box: box, stored value and
    // colours must all go back together.
    karte->Umschalten(TSchuelerDlg::PersonenEinfaerben);
    EXPECT_FALSE(a1->SchuelerLegende->isChecked());
    EXPECT_EQ(kctx.allg.value(QStringLiteral("uikonfig_SchuelerLegende")), false);
    EXPECT_FALSE(farbe("12002", nachname).isValid());

    // a click in the list moves the card
    a1->gridSchuelerListe->setCurrentIndex(m->index(zeile("12003"), 2));
    EXPECT_EQ(karte->lblSchuelerNr->text(), QStringLiteral("12003"));
    // a click on a header sorts by that column, typing searches in it
    emit a1->gridSchuelerListe->horizontalHeader()->sectionClicked(nachname);
    EXPECT_EQ(s()->indexFieldNames(), QStringLiteral("Nachname"));
    // Sorting rearranges the rows but must not move the card to another pupil.
    EXPECT_EQ(karte->lblSchuelerNr->text(), QStringLiteral("12003"));
    s()->last();
    // The mixed spelling shows that case does not matter. Starting from the last record makes sure
    // that the search has to move.
    QTest::keyClicks(a1->gridSchuelerListe, QStringLiteral("hAR"));
    EXPECT_EQ(karte->lblSchuelerNr->text(), QStringLiteral("12001")); // Harms
    // Record numbers start at 1 and view rows at 0, so record 1 belongs to row 0.
    EXPECT_EQ(a1->gridSchuelerListe->currentIndex().row(), s()->recNo() - 1);

    // the mail button hands the address to the desktop
    setze({{"EMail", QStringLiteral("malte@example.org")}});
    a1->btnMail->click();
    EXPECT_EQ(gestartet, QStringList{QStringLiteral("mailto:malte@example.org")});
    s()->cancel();
}

TEST_F(KarteiTest, RegulationDropDownAndCourseLength)
{
    struct Fall {
        int schulart;
        const char* vogo;
        bool liste, bildungsgang;
        QStringList eintraege;
    };
    // The list offers the two current regulations of the school type, VOGO for 0 and VO-AK for 8
    // and 9. An older one held by the pupil is put in front of them, and the box is then locked.
    // VOGO2005 locks the course length as well, while VOGO2012 leaves it open.
    const Fall faelle[] = {
        {0, "VOGO2016", true, true, {"VOGO2014", "VOGO2016"}},
        {0, "VOGO2014", true, true, {"VOGO2014", "VOGO2016"}},
        {0, "VOGO2012", false, true, {"VOGO2012", "VOGO2014", "VOGO2016"}},
        {0, "VOGO2005", false, false, {"VOGO2005", "VOGO2014", "VOGO2016"}},
        {8, "VO-AK2018", true, true, {"VO-AK2014", "VO-AK2018"}},
        {9, "VO-AK2014", true, true, {"VO-AK2014", "VO-AK2018"}},
    };
    for (const Fall& f : faelle) {
        // Set before the card opens, which is why the loop builds a new card for each case.
        kctx.schulart = f.schulart;
        oeffnen();
        setze({{"VOGO", QString::fromLatin1(f.vogo)}});
        auto* a1 = seite<TAllgemein1Seite>(TKarteiSeiten::Allgemein1);
        SCOPED_TRACE(f.vogo);
        EXPECT_EQ(a1->cbVOGO->isEnabled(), f.liste);
        EXPECT_EQ(a1->rgBildungsgang->isEnabled(), f.bildungsgang);
        // The entries are read while the list is open, and closing it must leave the pupil's own
        // regulation as the displayed text.
        a1->cbVOGO->showPopup();
        EXPECT_EQ(a1->cbVOGO->eintraege(), f.eintraege);
        a1->cbVOGO->hidePopup();
        EXPECT_EQ(a1->cbVOGO->currentText(), QString::fromLatin1(f.vogo));
        auto* a2 = seite<TAllgemein2Seite>(TKarteiSeiten::Allgemein2);
        EXPECT_EQ(a2->cbVorkurs->isVisibleTo(a2), f.schulart == 8 || f.schulart == 9);
        // Drops the unposted regulation, so that the next case does not start in the middle of
        // this one's edit.
        s()->cancel();
        delete karte.data();
    }
}

TEST_F(KarteiTest, OriginListAndTransfersUnderAFilter)
{
    kctx.filterGesetzt = true;
    kctx.filter = {QStringLiteral("12001"), QStringLiteral("12002")};
    s()->refilter();
    oeffnen();
    karte->PageControl->setCurrentWidget(karte->Seite(TKarteiSeiten::Allgemein2));
    auto* a2 = seite<TAllgemein2Seite>(TKarteiSeiten::Allgemein2);
    Dataset* h = dm->dataset(QStringLiteral("HerkunftTable"));
    // The full number of origins is taken before the list opens, for comparison after it has
    // closed.
    const int alle = h->recordCount();
    a2->cbHerkunft->showPopup();
    QList<int> schluessel;
    for (int i = 0; i < a2->cbHerkunft->count(); ++i)
        schluessel << a2->cbHerkunft->itemData(i).toInt();
    // The open list offers a selection of the origins. Once it closes, the box must hold the full
    // set again and the table must be unfiltered, since other users of that table would otherwise
    // see just the selection.
    EXPECT_EQ(schluessel, (QList<int>{3, 4, 5, 6, 15, 16, 20}));
    a2->cbHerkunft->hidePopup();
    EXPECT_EQ(a2->cbHerkunft->count(), alle);
    EXPECT_FALSE(h->isFiltered());
    bild(QStringLiteral("kartei_allgemein2"));

    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12002")));
    // The school is still in the edit buffer when the button is clicked, so the transfer has to
    // work from the value on screen.
    setze({{"ErwerbSchule", QStringLiteral("IGS Ellerbrook")}});
    a2->btnErwerbUebertragen->click();
    EXPECT_EQ(kctx.infos, QStringList{QStringLiteral("Übertragung erfolgreich abgeschlossen")}) << fehler.join(u'\n').toStdString();
    // Joins the numbers of the pupils who now have the school. The result names both pupils of the
    // filter and nobody outside it, so the transfer kept to the filter.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(SchuelerNr ORDER BY SchuelerNr) FROM schueler WHERE ErwerbSchule = ?"),
                   {QStringLiteral("IGS Ellerbrook")}),
              QStringLiteral("12001,12002"));
    // The transfer writes to other pupils, yet the card must stand on the same one as before.
    EXPECT_EQ(karte->lblSchuelerNr->text(), QStringLiteral("12002"));
}

TEST_F(KarteiTest, WithTheGradePagesInTabOrderAndTheMenuSwitches)
{
    // Adds to the pages that SetUp has registered. Infos was registered earlier but appears after
    // the grade tabs, so the tab order follows the positions and not the order of registration.
    RegistriereNotenSeiten();
    oeffnen();
    EXPECT_EQ(tabs(), (QStringList{"Allgemein 1", "Allgemein 2", "Semesternoten", "Prüfungsfachleistungen", "Abiturdaten",
                                   "besondere Lernleistung", "Infos", "Semesterzeugnisse", "Abgangszeugnis",
                                   "Fachhochschulreife"}));
    EXPECT_TRUE(karte->Schalter(TSchuelerDlg::UnterkurseRot)) << "checked at creation";
    karte->Umschalten(TSchuelerDlg::UnterkurseRot);
    EXPECT_FALSE(karte->Schalter(TSchuelerDlg::UnterkurseRot));
    // The initial state of this switch is not taken for granted. The test merely requires that one
    // call turns it over.
    const bool gelb = karte->Schalter(TSchuelerDlg::BlockverteilungGelb);
    karte->Umschalten(TSchuelerDlg::BlockverteilungGelb);
    EXPECT_NE(karte->Schalter(TSchuelerDlg::BlockverteilungGelb), gelb);
    karte->ShowSemesterNoten();
    EXPECT_EQ(dm->SLDTable()->filter(), QStringLiteral("Elfer=false"));
    // Moves through several pupils with the grade page open. A message raised on the way would be
    // in the list that is checked at the end.
    for (int i = 0; i < 3; ++i)
        s()->next();
    bild(QStringLiteral("kartei_semesternoten"));
    karte->ShowPruefungsfach();
    EXPECT_EQ(karte->AktiveSeite(), TKarteiSeiten::Pruefungsfachleistungen);
    // Opening the examination tab must put its table on the first record.
    EXPECT_EQ(dm->PKurseTable()->recNo(), 1);
    karte->ShowAbiturDaten();
    EXPECT_EQ(karte->AktiveSeite(), TKarteiSeiten::Abiturdaten);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

} // namespace
} // namespace orvik::testing
