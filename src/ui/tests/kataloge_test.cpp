// The catalogue windows of the open year group through their widgets.

#include "dm_fixture.h"

#include "data/infodm.h"
#include "platform/dataset/field.h"
#include "platform/ui/searchedit.h"
#include "ui/exams/dbfeldedit.h"
#include "ui/kataloge/kataloge.h"
#include "ui/kataloge/lehrerdlg.h"
#include "ui/kataloge/verhaltensdlg.h"
#include "ui/main/kopfform.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace orvik::testing {
namespace {

// Creates the folder if needed and reports a failed save as a test failure without ending the
// test.
void screenshot(QWidget& w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + u'/' + name + QStringLiteral(".png"), "PNG"));
}

// Header texts in the model's column order, which stays the same even if the view shows its
// columns in another order.
QStringList titel(QTableView* g)
{
    QStringList out;
    for (int i = 0; i < g->model()->columnCount(); ++i)
        out << g->model()->headerData(i, Qt::Horizontal).toString();
    return out;
}

// The role can be chosen so that a test can also read the edit text and the tooltip of a cell.
// Missing data comes back as an empty string, so a check that a text is absent needs a second
// check that the cell is not empty.
QString zelle(QTableView* g, int row, int col, int role = Qt::DisplayRole)
{
    return g->model()->data(g->model()->index(row, col), role).toString();
}

// Catches the texts of the error box in fehler, so that a refused post can be checked without a
// box waiting for a click.
class KatalogeTest : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        TKopfForm::SetErrorBoxHook([this](const QString& t) { fehler << t; });
    }
    void TearDown() override
    {
        // The hook is static and its lambda holds this, so it has to be removed before the fixture
        // object is gone.
        TKopfForm::SetErrorBoxHook({});
        DMTest::TearDown();
    }
    QStringList fehler;
};

// The plain catalogues are checked from a table of cases. Nations and sports follow on their own
// because their cells are formatted: a key padded with zeros and a check box.
TEST_F(KatalogeTest, EachWindowShowsItsCaptionColumnsAndWidths)
{
    struct Case {
        // A function and not a finished window, so that each window is created only when its turn
        // comes and is destroyed before the next one.
        std::function<TKatalogDlg*()> make;
        const char* caption;
        QStringList titles;
        QList<int> widths;
        const char* bild;
    };
    const Case cases[] = {
        {[&] { return new TReligionenDlg(*dm); }, "Religionen bearbeiten", {"Kürzel", "Schluessel", "Bezeichnung"}, {6, 10, 43}, "religionendlg"},
        {[&] { return new TNationenDlg(*dm); }, "Nationen bearbeiten", {"Kürzel", "Schluessel", "Bezeichnung"}, {5, 10, 40}, "nationendlg"},
        {[&] { return new THerkunftDlg(*dm); }, "Herkunftsarten bearbeiten", {"Schluessel", "Bezeichnung"}, {10, 80}, "herkunftdlg"},
        {[&] { return new TKlassenLehrerDlg(*dm); }, "Klassen-Lehrkraft bearbeiten", {"Klasse", "Lehrkraft", "Name"}, {4, 6, 30}, "klassenlehrerdlg"},
        {[&] { return new TLehrerDlg(*dm); }, "Lehrkräfte bearbeiten",
         {"Kürzel", "Vorname", "Nachname", "G.", "Titel", "Anrede", "Markelo Passwort"}, {7, 17, 17, 2, 13, 13, 255}, "lehrerdlg"},
        {[&] { return new TArbeitsVDlg(*dm, {}); }, "Standard-Einträge für Arbeitsverhalten", {"Eintrag", "Kurzform"}, {79, 8}, "arbeitsvdlg"},
        {[&] { return new TSozialVDlg(*dm, {}); }, "Standard-Einträge für Sozialverhalten", {"Eintrag", "Kurzform"}, {79, 8}, "sozialvdlg"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TKatalogDlg> w(c.make());
        w->show();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(titel(w->DBGrid1), c.titles) << c.caption;
        // Widths are given in characters and turned into pixels by the window's own Zeichen, so
        // the check holds for whatever font is in use.
        for (int i = 0; i < c.widths.size(); ++i)
            EXPECT_EQ(w->DBGrid1->columnWidth(i), w->Zeichen(c.widths[i])) << c.caption << " column " << i;
        EXPECT_GT(w->DBGrid1->model()->rowCount(), 0) << c.caption;
        screenshot(*w, QString::fromLatin1(c.bild));
    }
    // three digits of the nation key, sports as check boxes "Wahr"/"Falsch"
    TNationenDlg n(*dm);
    ASSERT_TRUE(dm->table(QStringLiteral("NationenTable"))->locate(QStringLiteral("Kuerzel"), QStringLiteral("AD")));
    // recNo counts from 1, model rows from 0.
    const int ad = dm->table(QStringLiteral("NationenTable"))->recNo() - 1;
    EXPECT_EQ(zelle(n.DBGrid1, ad, 1), QStringLiteral("123"));
    Dataset* nat = dm->table(QStringLiteral("NationenTable"));
    nat->edit();
    // The grid shows the value while it is still being edited: 7 appears as "007". The cancel
    // below keeps it out of the database.
    nat->setValue(QStringLiteral("Schluessel"), 7);
    EXPECT_EQ(zelle(n.DBGrid1, ad, 1), QStringLiteral("007"));
    nat->cancel();

    TSportartenDlg s(*dm);
    s.show();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Sportarten"));
    EXPECT_EQ(titel(s.DBGrid1), (QStringList{"Kürzel", "Bezeichnung", "Individual-Sportart?"}));
    Dataset* sp = dm->table(QStringLiteral("SportartenTable"));
    ASSERT_TRUE(sp->locate(QStringLiteral("Kuerzel"), QStringLiteral("FT")));
    const int ft = sp->recNo() - 1;
    // HB is located last and so stays the current record for the tick set further down.
    ASSERT_TRUE(sp->locate(QStringLiteral("Kuerzel"), QStringLiteral("HB")));
    const int hb = sp->recNo() - 1;
    EXPECT_EQ(zelle(s.DBGrid1, ft, 2), QStringLiteral("Wahr"));
    // The word and the tick are two roles of the same cell and have to agree.
    EXPECT_EQ(s.DBGrid1->model()->data(s.DBGrid1->model()->index(ft, 2), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(zelle(s.DBGrid1, hb, 2), QStringLiteral("Falsch"));
    EXPECT_TRUE(s.DBGrid1->model()->flags(s.DBGrid1->model()->index(hb, 2)) & Qt::ItemIsUserCheckable);
    // ticking the box posts on deactivation
    EXPECT_TRUE(s.DBGrid1->model()->setData(s.DBGrid1->model()->index(hb, 2), int(Qt::Checked), Qt::CheckStateRole));
    // Called directly in place of a real change of window; this is what posts the ticked box.
    s.FormDeactivate();
    EXPECT_EQ(number(QStringLiteral("SELECT Individual FROM sportarten WHERE Kuerzel = 'HB'")), 1);
    screenshot(s, QStringLiteral("sportartendlg"));
}

// Covers the quick search, the masked password column and two refused posts. The first fails on a
// key already there, the second on a missing sex, and both leave the record in edit.
TEST_F(KatalogeTest, TheTeacherWindowSearchesMasksThePasswordAndRefusesADuplicate)
{
    QSqlQuery q(ctx.db);
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE lehrer SET markelo_passwort = 'Geheim-ABR-42' WHERE Kuerzel = 'ABR'")));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE lehrer SET markelo_passwort = 'Geheim-BEC-17' WHERE Kuerzel = 'BEC'")));
    // The passwords were written with SQL past the open table, which shows them only after a
    // refresh.
    dm->LehrerTable()->refresh();
    TLehrerDlg w(*dm);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.focusWidget(), w.KuerzelSuche);
    // quick search by surname
    QTest::keyClicks(w.NachnameSuche, QStringLiteral("Beck"));
    // The search starts only after a pause in typing. qWait keeps the event loop running so that
    // the timer can fire, and the 50 ms are a margin on top of the wait time.
    QTest::qWait(w.NachnameSuche->WaitTime() + 50);
    EXPECT_EQ(dm->LehrerTable()->value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("BEC"));
    // The typed "Beck" is enough to reach "Becker", and the edit field follows the record found.
    EXPECT_EQ(w.NachnameEdit->text(), QStringLiteral("Becker"));
    // the password is never in the grid's texts
    const int row = dm->LehrerTable()->recNo() - 1;
    for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::ToolTipRole)})
        EXPECT_FALSE(zelle(w.DBGrid1, row, 6, role).contains(QStringLiteral("Geheim"))) << role;
    // The cell must show something in place of the password; with an empty cell the checks above
    // would pass without proving anything.
    EXPECT_FALSE(zelle(w.DBGrid1, row, 6).isEmpty());
    screenshot(w, QStringLiteral("lehrerdlg_suche"));

    // a second teacher with an abbreviation already there, posted on leaving
    Dataset* l = dm->LehrerTable();
    l->append();
    l->setValue(QStringLiteral("Kuerzel"), QStringLiteral("ABR"));
    l->setValue(QStringLiteral("Nachname"), QStringLiteral("Doppelt"));
    // Filled in so that the abbreviation is the only reason for the post to fail; further down an
    // empty sex is used to cause an error.
    l->setValue(QStringLiteral("Geschlecht"), QStringLiteral("M"));
    l->setValue(QStringLiteral("markelo_passwort"), QStringLiteral("Geheim-ABR-42"));
    // The result is false when the post is refused. The window reports the error once and keeps
    // the record in edit, so the input is not lost.
    EXPECT_FALSE(w.FormDeactivateMitErgebnis());
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_EQ(fehler.first(), QStringLiteral("Fehler: Doppelter Eintrag, bitte Prüfen Sie Ihre Eingabe."));
    EXPECT_TRUE(l->isEditing());
    l->cancel();
    // no other error shows the password either
    l->locate(QStringLiteral("Kuerzel"), QStringLiteral("ABR"));
    l->edit();
    // An empty sex makes the post fail for a reason that has nothing to do with the password,
    // while the new password is part of the same edit.
    l->setValue(QStringLiteral("Geschlecht"), QVariant());
    // Drops the message about the duplicate, so that the size below counts only the second error.
    fehler.clear();
    l->setValue(QStringLiteral("markelo_passwort"), QStringLiteral("Geheim-neu-99"));
    EXPECT_FALSE(w.FormDeactivateMitErgebnis());
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_FALSE(fehler.first().contains(QStringLiteral("Geheim"))) << fehler.first().toStdString();
    l->cancel();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM lehrer WHERE Nachname = 'Doppelt'")), QStringLiteral("0"));
}

// Clicks the same button first without and then with the right. Without it only the warning
// appears; with it the password is shown and one log line is written.
TEST_F(KatalogeTest, ThePasswordIsRevealedOnlyWithTheRightAndTheRevealIsLogged)
{
    QSqlQuery q(ctx.db);
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE lehrer SET markelo_passwort = 'Zeig-mich' WHERE Kuerzel = 'DRE'")));
    dm->LehrerTable()->refresh();
    QStringList gezeigt;
    // The display function and the services are shared by all windows of the program, so the old
    // values are kept here and put back at the end. The replacements refer to local lists and must
    // not outlive this test.
    auto vorher = TLehrerDlg::PasswortAnzeige();
    TLehrerDlg::PasswortAnzeige() = [&](QWidget*, const QString& k, const QString& p) { gezeigt << k + u':' + p; };
    auto rechte = TGeneralDlg::services();
    QStringList warnungen;
    // Refuses only the right named "LehrerDlg" and grants the others, so the warning shows that
    // the button asks for exactly this one.
    TGeneralDlg::services().hatRecht = [](const QString& e) { return e != QLatin1String("LehrerDlg"); };
    TGeneralDlg::services().warning = [&](QWidget*, const QString& t) { warnungen << t; };
    {
        TLehrerDlg w(*dm);
        ASSERT_TRUE(dm->LehrerTable()->locate(QStringLiteral("Kuerzel"), QStringLiteral("DRE")));
        QTest::mouseClick(w.PasswortAnzeigenBtn, Qt::LeftButton);
        EXPECT_TRUE(gezeigt.isEmpty());
        EXPECT_EQ(warnungen, QStringList{QString::fromUtf8(TGeneralDlg::KeineRechteMessage)});
    }
    TGeneralDlg::services().hatRecht = [](const QString&) { return true; };
    // Clears earlier entries, so that the comparison below also proves that the reveal writes a
    // single line.
    ctx.log.clear();
    {
        TLehrerDlg w(*dm);
        w.show();
        ASSERT_TRUE(dm->LehrerTable()->locate(QStringLiteral("Kuerzel"), QStringLiteral("DRE")));
        QTest::mouseClick(w.PasswortAnzeigenBtn, Qt::LeftButton);
        EXPECT_EQ(gezeigt, QStringList{QStringLiteral("DRE:Zeig-mich")});
        // A line holds the action number, the abbreviation and a fixed text. It tells whose
        // password was shown but not the password.
        EXPECT_EQ(ctx.log, QStringList{QStringLiteral("%1:DRE:Markelo Passwort angezeigt").arg(int(logAktShow))});
        EXPECT_FALSE(ctx.log.join(u' ').contains(QStringLiteral("Zeig-mich")));
    }
    TGeneralDlg::services() = rechte;
    TLehrerDlg::PasswortAnzeige() = vorher;
}

// Clicks twice on the same record and changes the password in between with a separate statement.
// The table is not refreshed here, so the second click has to fetch the current value itself.
TEST_F(KatalogeTest, APasswordStoredWhileTheWindowIsOpenIsShownAtOnce)
{
    QSqlQuery q(ctx.db);
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE lehrer SET markelo_passwort = NULL WHERE Kuerzel = 'DRE'")));
    dm->LehrerTable()->refresh();
    QStringList gezeigt;
    auto vorher = TLehrerDlg::PasswortAnzeige();
    TLehrerDlg::PasswortAnzeige() = [&](QWidget*, const QString& k, const QString& p) { gezeigt << k + u':' + p; };
    auto rechte = TGeneralDlg::services();
    TGeneralDlg::services().hatRecht = [](const QString&) { return true; };
    {
        TLehrerDlg w(*dm);
        w.show();
        ASSERT_TRUE(dm->LehrerTable()->locate(QStringLiteral("Kuerzel"), QStringLiteral("DRE")));
        QTest::mouseClick(w.PasswortAnzeigenBtn, Qt::LeftButton);
        // the grade-file export writes the password with its own statement
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE lehrer SET markelo_passwort = 'Neu-Exportiert' WHERE Kuerzel = 'DRE'")));
        QTest::mouseClick(w.PasswortAnzeigenBtn, Qt::LeftButton);
        // A NULL password is shown as a fixed text, not as an empty one.
        EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("DRE:--kein Passwort vergeben--"),
                                        QStringLiteral("DRE:Neu-Exportiert")}));
        // Fetching the value again must not move the window to another teacher.
        EXPECT_EQ(dm->LehrerTable()->value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("DRE"));
        screenshot(w, QStringLiteral("lehrerdlg_passwort_nach_export"));
    }
    TGeneralDlg::services() = rechte;
    TLehrerDlg::PasswortAnzeige() = vorher;
}

// Both halves open a cell editor through the grid, fill it, and hand the value to the model
// through the column's delegate. FormDeactivate then posts it.
TEST_F(KatalogeTest, PasswordsAreEnteredMaskedAndClassTeachersPickedFromTheTeachers)
{
    TLehrerDlg w(*dm);
    w.show();
    Dataset* l = dm->LehrerTable();
    ASSERT_TRUE(l->locate(QStringLiteral("Kuerzel"), QStringLiteral("ABR")));
    const QModelIndex pw = w.DBGrid1->model()->index(l->recNo() - 1, 6);
    w.DBGrid1->setCurrentIndex(pw);
    w.DBGrid1->edit(pw);
    // The editor exists only while the cell is being edited, so it is found by its object name
    // after edit().
    auto* e = w.DBGrid1->findChild<QLineEdit*>(QStringLiteral("PasswortEdit"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(e->text().isEmpty());
    QTest::keyClicks(e, QStringLiteral("Neu-Geheim-1"));
    // displayText gives what is seen on screen, whereas text() would return the typed password.
    EXPECT_FALSE(e->displayText().contains(QStringLiteral("Geheim")));
    // Passes the value on directly, without relying on a key press or a loss of focus to close the
    // editor.
    w.DBGrid1->itemDelegateForColumn(6)->setModelData(e, w.DBGrid1->model(), pw);
    w.FormDeactivate();
    EXPECT_EQ(text(QStringLiteral("SELECT markelo_passwort FROM lehrer WHERE Kuerzel = 'ABR'")), QStringLiteral("Neu-Geheim-1"));
    EXPECT_FALSE(zelle(w.DBGrid1, pw.row(), 6).contains(QStringLiteral("Geheim")));

    TKlassenLehrerDlg k(*dm);
    k.show();
    Dataset* kl = dm->table(QStringLiteral("KlassenLehrerTable"));
    ASSERT_FALSE(kl->isEmpty());
    kl->first();
    const QString klasse = kl->value(QStringLiteral("Klasse")).toString();
    const QModelIndex li = k.DBGrid1->model()->index(0, 1);
    k.DBGrid1->setCurrentIndex(li);
    k.DBGrid1->edit(li);
    auto* c = k.DBGrid1->findChild<QComboBox*>(QStringLiteral("LehrerCombo"));
    ASSERT_NE(c, nullptr);
    // One entry for each teacher and no blank one besides.
    EXPECT_EQ(c->count(), l->recordCount());
    // The abbreviation is kept as item data and is what gets stored. The visible text pads it with
    // blanks before going on, so it cannot be compared with the column.
    const int dre = c->findData(QStringLiteral("DRE"));
    ASSERT_GE(dre, 0);
    EXPECT_TRUE(c->itemText(dre).startsWith(QStringLiteral("DRE    ")));
    c->setCurrentIndex(dre);
    k.DBGrid1->itemDelegateForColumn(1)->setModelData(c, k.DBGrid1->model(), li);
    k.FormDeactivate();
    EXPECT_EQ(text(QStringLiteral("SELECT Lehrer FROM klassenlehrer WHERE Klasse = ?"), {klasse}), QStringLiteral("DRE"));
    // The name column is not entered but derived from the teacher chosen, so it has to change
    // along with the abbreviation.
    EXPECT_EQ(zelle(k.DBGrid1, 0, 2), l->lookup(QStringLiteral("Kuerzel"), {QStringLiteral("DRE")}, QStringLiteral("Darstellname")).toString());
    screenshot(k, QStringLiteral("klassenlehrerdlg_auswahl"));
}

// Uses a real change of the active window where the other tests call FormDeactivate themselves,
// and so checks that the window event leads to the post.
TEST_F(KatalogeTest, SwitchingToAnotherWindowPostsTheEdit)
{
    THerkunftDlg h(*dm);
    h.show();
    QWidget anderes;
    anderes.show();
    h.activateWindow();
    // The window must really be active first; otherwise activating the other one would not
    // deactivate it and nothing would be posted.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h));
    Dataset* t = dm->table(QStringLiteral("HerkunftTable"));
    ASSERT_FALSE(t->isEmpty());
    t->first();
    // Kept before the edit so that the row can be read back from the database by its key.
    const QVariant schluessel = t->value(QStringLiteral("Schluessel"));
    // Writing through the model only puts the record into edit; the post has to come from the
    // switch below.
    EXPECT_TRUE(h.DBGrid1->model()->setData(h.DBGrid1->model()->index(0, 1), QStringLiteral("geändert beim Wechsel")));
    EXPECT_TRUE(t->isEditing());
    anderes.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
    EXPECT_FALSE(t->isEditing());
    EXPECT_EQ(text(QStringLiteral("SELECT Bezeichnung FROM herkunft WHERE Schluessel = ?"), {schluessel}),
              QStringLiteral("geändert beim Wechsel"));
}

TEST_F(KatalogeTest, StandardEntriesShowAndStoreTheDefault)
{
    QString av;
    // The window does not hold the default itself but reads and writes it through these two
    // functions, here backed by av.
    TArbeitsVDlg w(*dm, {[&] { return av; }, [&](const QString& v) { av = v; }});
    w.show();
    EXPECT_EQ(w.StandardLabel->text(), QStringLiteral("--kein Eintrag--"));
    Dataset* t = dm->table(QStringLiteral("ArbeitsVTable"));
    ASSERT_TRUE(t->locate(QStringLiteral("Kurzform"), QStringLiteral("3")));
    // The button takes the short form of the current record, so the locate above decides what is
    // stored and shown.
    QTest::mouseClick(w.StandardBtn, Qt::LeftButton);
    EXPECT_EQ(av, QStringLiteral("3"));
    EXPECT_EQ(w.StandardLabel->text(), QStringLiteral("3"));
    screenshot(w, QStringLiteral("arbeitsvdlg_standard"));
}

// Opens the religions modally while a normal window of the same kind is open, then the nations
// with none opened beforehand.
TEST_F(KatalogeTest, ImportWindowsOpenReligionsAndNationsModallyAndOneOpenWindowGoes)
{
    // Both pointers refer to the same window. A QPointer turns null when its object is deleted, so
    // offen can prove later that the window is really gone.
    QPointer<TReligionenDlg> offen = TReligionenDlg::FormVar() = new TReligionenDlg(*dm);
    QStringList gesehen;
    // ModalZeigen returns only after the dialog is closed, so the closing has to be planned before
    // the call. The timer fires once the dialog's own event loop runs, and without the accept the
    // test would hang.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal()) {
                gesehen << d->windowTitle();
                screenshot(*d, QStringLiteral("religionendlg_modal"));
                d->accept();
            }
    });
    // The window already open is deleted, and the modal one does not stay behind in FormVar
    // either.
    TReligionenDlg::ModalZeigen(*dm, nullptr);
    EXPECT_TRUE(offen.isNull());
    EXPECT_EQ(gesehen, QStringList{QStringLiteral("Religionen bearbeiten")});
    EXPECT_TRUE(TReligionenDlg::FormVar().isNull());
    gesehen.clear();
    // The first timer was a single shot and is used up, so the second dialog needs its own.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal()) {
                gesehen << d->windowTitle();
                d->accept();
            }
    });
    TNationenDlg::ModalZeigen(*dm, nullptr);
    EXPECT_EQ(gesehen, QStringList{QStringLiteral("Nationen bearbeiten")});
}

} // namespace
} // namespace orvik::testing
