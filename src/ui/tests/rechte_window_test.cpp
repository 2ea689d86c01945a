/*
 * Checks who may open the rights window, what its pages and password fields allow, and how rights
 * switch menu items on and off. Each fixture test logs in a scripted user against a test
 * installation, and some then change to the administrator by logging out and in again. The rights
 * object from GetZeqRechte() and the ApplicationComponents registry are global, so whatever a test
 * sets or registers there has to be undone. The last test needs no login and covers the names
 * derived from forms and tab pages.
 */
#include "data/passwordhash.h"
#include "data/tests/infodm_fixture.h"
#include "data/zeqrechte.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"
#include "ui/rechte/formrechte.h"
#include "ui/rechte/formrechtemini.h"
#include "ui/rechte/rechteanwendung.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Keeps the codes in order of arrival, so one list comparison checks which notifications came and
// how often. It is registered by pointer and has to be removed again before it is destroyed.
class CountingReceiver : public NotificationReceiver {
public:
    void dispatchNotification(int code) override { codes << code; }
    QList<int> codes;
};

// The order of the members matters: dm is built from inst and recht, so both must be constructed
// before it and destroyed after it.
struct RechteWindowTest : ::testing::Test {
    InstallationFixture inst;
    RecordingMessages messages;
    TdmRecht recht;
    TInfoDM dm{inst, &recht};
    ScriptedPrompt prompt;
    void login(const QString& user)
    {
        // The prompt and its attempts are set first because InfoDMCreate performs the login.
        // Messages from the start are dropped, so that tests see just their own.
        recht.SetLoginPrompt(&prompt);
        prompt.attempts = {{user, TdmRecht::DefaultInitialPasswort}};
        ASSERT_TRUE(dm.InfoDMCreate());
        messages.texts.clear();
    }
    // The request flag is global and would otherwise carry over into the next test.
    void TearDown() override { GetZeqRechte().SetRechteAdminAngefordert(false); }
};

TEST_F(RechteWindowTest, DesignPageNeedsTheArgumentAndTheAdministrationRight)
{
    login(QStringLiteral("Lehrkraft-Benutzer"));
    {
        TFormRechte f(recht);
        EXPECT_FALSE(f.pcRechte->isTabVisible(f.pcRechte->indexOf(f.tabVorgaben)));
    }
    // Half of the condition: the design page is requested, but this user lacks the right, so the
    // page stays hidden.
    GetZeqRechte().SetRechteAdminAngefordert(true);
    {
        TFormRechte f(recht); // no right 1
        EXPECT_FALSE(f.pcRechte->isTabVisible(f.pcRechte->indexOf(f.tabVorgaben)));
    }
    recht.DoLogoutUser();
    prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};
    ASSERT_EQ(recht.DoLoginUser(), TAnmeldeErgebnis::aeAngemeldet);
    TFormRechte f(recht);
    EXPECT_TRUE(f.pcRechte->isTabVisible(f.pcRechte->indexOf(f.tabVorgaben)));
    // Even with the design page available, the window starts on the user page.
    EXPECT_EQ(f.pcRechte->currentWidget(), f.tabBenutzer);
    f.show();
    EXPECT_GT(f.cxDBTreeList1->topLevelItemCount(), 0);
    // Fewer root items than assignment rows: the tree puts entries below others that the table
    // lists one by one.
    EXPECT_LT(f.cxDBTreeList1->topLevelItemCount(), f.viewRechtZuweisung->model()->rowCount());
    f.pcRechte->setCurrentWidget(f.tabVorgaben);
    QTest::mouseClick(f.chkRechteDesign, Qt::LeftButton);
    ASSERT_NE(f.FormRechteMini(), nullptr);
    f.FormRechteMini()->ShowAtPos(QRect(10, 10, 400, 200), QStringLiteral("KurseItem"));
    EXPECT_GE(f.FormRechteMini()->grid->model()->rowCount(), 2);
    f.FilterRechteZuweisung(QStringLiteral("KurskarteiItem"));
    EXPECT_EQ(f.viewRechtZuweisung->model()->rowCount(), 1);
    // The button depends on a callback: it stays disabled until SetOnRechteAktualisieren supplies
    // one.
    EXPECT_FALSE(f.btnAktualisieren->isEnabled());
    f.SetOnRechteAktualisieren([] {});
    EXPECT_TRUE(f.btnAktualisieren->isEnabled());
}

TEST_F(RechteWindowTest, OnlyAUserWithTheRightOpensTheWindow)
{
    login(QStringLiteral("Leser"));
    EXPECT_EQ(TFormRechte::Oeffnen(recht), nullptr);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Sie haben nicht die nötigen Rechte, um diese Funktion auszuführen.")});
    recht.DoLogoutUser();
    prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};
    ASSERT_EQ(recht.DoLoginUser(), TAnmeldeErgebnis::aeAngemeldet);
    TFormRechte* f = TFormRechte::Oeffnen(recht);
    ASSERT_NE(f, nullptr);
    // A second call hands back the window that is already open. Deleting it must also reset what
    // FormRechte() returns, or callers would be left with a dangling pointer.
    EXPECT_EQ(TFormRechte::Oeffnen(recht), f);
    EXPECT_EQ(FormRechte(), f);
    delete f;
    EXPECT_EQ(FormRechte(), nullptr);
}

TEST_F(RechteWindowTest, PasswordButtonNeedsTwoEqualTextsAndTheRulesHold)
{
    login(QStringLiteral("admin"));
    TFormRechte f(recht);
    f.show();
    // the password column is not shown
    ASSERT_EQ(f.viewBenutzer->model()->columnCount(), 3);
    EXPECT_EQ(f.viewBenutzer->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Letzer Login"));
    f.viewBenutzer->selectRow(3); // user 4, "Leser"
    // Row 3 counts from zero. The check proves that selecting in the view also moves the dataset's
    // current record, which decides whose password is set.
    ASSERT_EQ(recht.BenutzerTable()->value(QStringLiteral("id")).toInt(), 4);
    // Both fields are empty and thus equal, but that is not enough to enable the button.
    EXPECT_FALSE(f.btnPasswortSetzen->isEnabled());
    QTest::keyClicks(f.edPasswort, QStringLiteral("bbbb"));
    EXPECT_FALSE(f.btnPasswortSetzen->isEnabled());
    // "bbbb" against "bbb" keeps the button off; the fourth b makes the texts equal.
    QTest::keyClicks(f.edPasswortwdh, QStringLiteral("bbb"));
    EXPECT_FALSE(f.btnPasswortSetzen->isEnabled());
    QTest::keyClicks(f.edPasswortwdh, QStringLiteral("b"));
    ASSERT_TRUE(f.btnPasswortSetzen->isEnabled());
    // The button compares the two texts, while the rules run on the click. "bbbb" meets the
    // minimum of four characters, so the refusal comes from the rule on repeated characters.
    QTest::mouseClick(f.btnPasswortSetzen, Qt::LeftButton);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Das Passwort darf keine Folge gleicher Zeichen sein.")});
    messages.texts.clear();
    f.edPasswort->setText(QStringLiteral("Lesen42"));
    f.edPasswortwdh->setText(QStringLiteral("Lesen42"));
    QTest::mouseClick(f.btnPasswortSetzen, Qt::LeftButton);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Das Passwort wurde erfolgreich gesetzt. ")});
    EXPECT_TRUE(f.edPasswort->text().isEmpty());
    EXPECT_FALSE(f.btnPasswortSetzen->isEnabled());
    // Read straight from the database: the column has to hold something PasswordHash can verify,
    // and a login with the new password has to yield user id 4.
    const QString stored = inst.text(inst.base, QStringLiteral("SELECT passwort FROM benutzer WHERE id = 4"));
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("Lesen42"), stored));
    EXPECT_EQ(recht.CheckLoginCredentials(QStringLiteral("Leser"), QStringLiteral("Lesen42")), 4);
    // the rules of the password editor
    EXPECT_EQ(TFormRechte::PruefePasswort(QString()), QStringLiteral("Feld \"Passwort\" darf nicht leer sein."));
    EXPECT_EQ(TFormRechte::PruefePasswort(QStringLiteral("abc")),
              QStringLiteral("Das Passwort muss mindestens 4 Zeichen lang sein."));
    // An empty result means accepted. Four characters are just enough, and a rising sequence is
    // not a repetition.
    EXPECT_TRUE(TFormRechte::PruefePasswort(QStringLiteral("abcd")).isEmpty());
}

TEST_F(RechteWindowTest, ClosingTheWindowRefreshesRightsAndTellsTheApplication)
{
    login(QStringLiteral("Lehrkraft-Benutzer"));
    EXPECT_FALSE(GetZeqRechte().HatRecht(QStringLiteral("KurseItem")));
    CountingReceiver receiver;
    ApplicationComponents::instance().add(&receiver);
    TFormRechte f(recht);
    f.show();
    QSqlQuery q(inst.base);
    // The right is written past the window, directly into the table. HatRecht can turn true only
    // if closing reads the rights again.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO benutzer_recht (benutzer_id, recht_id) VALUES (2, 13)")));
    f.close();
    ApplicationComponents::instance().remove(&receiver);
    // The whole list is compared, so exactly one notification may arrive.
    EXPECT_EQ(receiver.codes, QList<int>{msgJahrgangChanged});
    EXPECT_TRUE(GetZeqRechte().HatRecht(QStringLiteral("KurseItem")));
}

TEST_F(RechteWindowTest, MenuItemsFollowTheRightsAndShowTheirNamesInDesignMode)
{
    login(QStringLiteral("Lehrkraft-Benutzer"));
    QMenuBar bar;
    QMenu* bearbeiten = bar.addMenu(QStringLiteral("Bearbeiten"));
    // Rights are matched by object name. A submenu is represented by its menuAction, so that
    // action carries the name later stored as the parent.
    bearbeiten->menuAction()->setObjectName(QStringLiteral("BearbeitenItem"));
    QAction* kurse = bearbeiten->addAction(QStringLiteral("&Kurse"));
    kurse->setObjectName(QStringLiteral("KurseItem"));
    QAction* sep = bearbeiten->addSeparator();
    sep->setObjectName(QStringLiteral("N3"));
    QAction* noten = bearbeiten->addAction(QStringLiteral("Noten"));
    noten->setObjectName(QStringLiteral("KursNotenErfassungItem"));
    QAction* aus = bearbeiten->addAction(QStringLiteral("Aus"));
    aus->setObjectName(QStringLiteral("KursNotenErfassungItem2"));
    // Disabled before any check, to show that CheckRechte takes actions away but does not switch
    // this one on, not even for the administrator.
    aus->setEnabled(false);

    CheckRechte(&bar);
    EXPECT_FALSE(kurse->isEnabled());
    EXPECT_TRUE(noten->isEnabled());
    EXPECT_FALSE(aus->isEnabled());
    EXPECT_EQ(kurse->text(), QStringLiteral("&Kurse"));

    recht.DoLogoutUser();
    prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};
    ASSERT_EQ(recht.DoLoginUser(), TAnmeldeErgebnis::aeAngemeldet);
    GetZeqRechte().SetRechteAdminAngefordert(true);
    // Since a check does not re-enable a disabled action, Kurse is switched on by hand before the
    // administrator's turn.
    kurse->setEnabled(true);
    CheckRechte(&bar);
    // The second call must not add the name again: the text stays "&Kurse(KurseItem)" with a
    // single suffix.
    CheckRechte(&bar);
    EXPECT_TRUE(kurse->isEnabled());
    EXPECT_EQ(kurse->text(), QStringLiteral("&Kurse(KurseItem)"));
    EXPECT_TRUE(sep->isSeparator());
    EXPECT_FALSE(aus->isEnabled());

    // Writes the menu into recht_item. The caption is stored as currently shown, including the
    // suffix of the design mode, and the parent is the name of the menu's action.
    UpdateRechte(recht, &bar, QStringLiteral("KopfForm"));
    EXPECT_EQ(inst.text(inst.base, QStringLiteral("SELECT caption FROM recht_item WHERE item = 'KurseItem'")),
              QStringLiteral("&Kurse(KurseItem)"));
    EXPECT_EQ(inst.text(inst.base, QStringLiteral("SELECT parent FROM recht_item WHERE item = 'KurseItem'")),
              QStringLiteral("BearbeitenItem"));

    QAction ac(QStringLiteral("Abgleich"));
    ac.setObjectName(QStringLiteral("acKolvisAbgleich"));
    CheckRechte(QList<QAction*>{&ac});
    EXPECT_TRUE(ac.isEnabled());
}

TEST(RechteNamen, FormNamesAreCutAndCarryTheActivePage)
{
    QWidget form;
    // The part from the underscore on is cut off, so "SchuelerDlg_1" gives "SchuelerDlg".
    form.setObjectName(QStringLiteral("SchuelerDlg_1"));
    auto* pages = new QTabWidget(&form);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabKurswahlen"));
    // The first page added to a QTabWidget becomes the current one, which is why its name appears
    // below without being selected.
    pages->addTab(page, QStringLiteral("Kurswahlen"));
    auto* edit = new QLineEdit(page);
    EXPECT_EQ(ConvertFormToName(&form), QStringLiteral("SchuelerDlg"));
    EXPECT_EQ(ConvertFormToName(&form, pages), QStringLiteral("SchuelerDlg.tabKurswahlen"));
    EXPECT_EQ(SearchParentPageControl(edit), pages);
    // The help name finds the page from the control itself and joins both names without the dot.
    EXPECT_EQ(ConvertFormToHelpName(&form, edit), QStringLiteral("SchuelerDlgtabKurswahlen"));
}

} // namespace
