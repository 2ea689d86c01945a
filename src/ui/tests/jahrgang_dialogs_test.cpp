/*
 * Drives the dialogs that create, delete, open and re-time a year group, mostly by setting their
 * widgets and clicking their buttons. The results are read back from the dialog and from dm, which
 * the dialogs change directly or through verwaltung. Tests that need an open year group call
 * changeJahrgang before they build the dialog.
 */
#include "data/jahrgangverwaltung.h"
#include "data/tests/lifecycle_fixture.h"
#include "data/tests/verwaltung_fixture.h"
#include "platform/dataset/memorytable.h"
#include "ui/jahrgang/aktjahrgangdlg.h"
#include "ui/jahrgang/jahrganganonymisieren.h"
#include "ui/jahrgang/jahrgloeschendlg.h"
#include "ui/jahrgang/neuerjahrgdlg.h"
#include "ui/jahrgang/zpaenderndlg.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace orvik;
using namespace orvik::testing;

namespace {

TEST(JahrgangDialoge, AnonymisedProposal)
{
    // Both proposals keep the last three digits: 2019 moves up by 1000 and 1612 by 2000.
    EXPECT_EQ(TJahrgangAnonymisieren::Vorschlag(2019), 3019);
    EXPECT_EQ(TJahrgangAnonymisieren::Vorschlag(1612), 3612);
}

class JahrgangDlg : public VerwaltungTest {};

TEST_F(JahrgangDlg, NewDialogProposesNextYearAndRefusesAnExistingOne)
{
    dm->changeJahrgang(2025, nullptr, true);
    TNeuerJahrgDlg dlg(*dm, *verwaltung);
    // The proposal counts 365 days, not a calendar year: 1 January 2028 would lead to 31 December
    // 2028 and so still propose 2028.
    EXPECT_EQ(dlg.eingabe(), QDate::currentDate().addDays(365).year());
    dlg.edJahrgang->setText(QStringLiteral("2025"));
    dlg.btnOk->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_TRUE(messages.texts.contains(QStringLiteral("Der Jahrgang exisitert bereits. Bitte löschen Sie diesen zuerst. ")));
    EXPECT_TRUE(dm->isJahrgOffen());
}

TEST_F(JahrgangDlg, DeleteDialogNeedsASelection)
{
    TJahrgLoeschenDlg dlg(*verwaltung);
    ASSERT_EQ(dlg.lbJahrgaenge->count(), 1);
    EXPECT_EQ(dlg.lbJahrgaenge->item(0)->text(), QStringLiteral("Eintrittsjahr 2025"));
    try {
        dlg.ja();
        // Reached when ja() returns normally; FAIL then ends the test before anything is deleted.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Wählen Sie einen Jahrgang aus"));
    }
    dlg.lbJahrgaenge->setCurrentRow(0);
    // Set after the first attempt, which ends in the exception for the missing selection.
    answers = {true};
    dlg.ja();
    EXPECT_EQ(dlg.lbJahrgaenge->count(), 0);
}

TEST_F(JahrgangDlg, ChooseDialogOpensTheSelectedYearGroup)
{
    TAktJahrgangDlg* dlg = TFormBase::Create<TAktJahrgangDlg>(*dm);
    ASSERT_EQ(dlg->grid->model()->rowCount(), 1);
    EXPECT_EQ(dlg->grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Eintrittsjahr"));
    // The row has to be selected before the click, as btnOeffnen opens the selected year.
    dlg->selectJahr(2025);
    dlg->btnOeffnen->click();
    EXPECT_TRUE(dm->isJahrgOffen());
    EXPECT_EQ(dm->AktJahrgang(), 2025);
    delete dlg;
}

TEST_F(JahrgangDlg, TimePointDialogOffersNoPreCourseAtAGrammarSchool)
{
    dm->changeJahrgang(2025, nullptr, true);
    // Starts at -1 so that a callback that never ran cannot pass for a chosen id.
    int changedTo = -1;
    bool pruefen = false;
    TZPAendernDlg* dlg = TFormBase::Create<TZPAendernDlg>(*dm, [&](int id, bool check, QProgressBar* bar) {
        changedTo = id;
        pruefen = check;
        // isVisibleTo() asks whether the bar would show along with its parent, which works
        // although the test never shows the dialog.
        EXPECT_TRUE(bar->isVisibleTo(bar->parentWidget()));
    });
    const auto items = dlg->items();
    // An ASSERT, because items[3] below needs the entry to exist.
    ASSERT_EQ(items.size(), 21);
    for (QRadioButton* b : items)
        EXPECT_NE(b->text(), QStringLiteral("Vorkurs"));
    EXPECT_FALSE(dlg->btnUebernehmen->isEnabled());
    items[3]->click();
    EXPECT_TRUE(dlg->btnUebernehmen->isEnabled());
    dlg->btnUebernehmen->click();
    // The callback receives an id and not the list index: the button at index 3 reports 4.
    EXPECT_EQ(changedTo, 4);
    EXPECT_TRUE(pruefen);
    EXPECT_FALSE(dlg->btnUebernehmen->isEnabled());
    EXPECT_FALSE(dlg->progress->isVisibleTo(dlg));
    delete dlg;
}

} // namespace
