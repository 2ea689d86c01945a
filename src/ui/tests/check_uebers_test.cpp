// The check overview window on the example year group: its two lists in the
// active filter, the checks it starts, refresh, printing and the card.
#include "check/checkdm.h"
#include "check/checkdmglobalcontext.h"
#include "data/infodmrulesettings.h"
#include "domain/rulesettings.h"
#include "platform/dataset/memorytable.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"
#include "platform/ui/abidbgrid.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "reports/datasetreport.h"
#include "reports_fixture.h"
#include "ui/check/checkuebersdlg.h"

#include <QDir>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Saves a picture of the window beside the test program. mkpath also succeeds if the folder is
// already there. A failed save marks the test as failed but lets it go on.
void screenshot(QWidget& w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + u'/' + name + QStringLiteral(".png"), "PNG")) << name.toStdString();
}

// Reads one column by walking the table's own cursor, then returns to the record it came from. The
// selection moves meanwhile, so the position has to be restored or later checks of the current row
// would see the end of the table. A position of 0 means there was no current record.
QStringList spalte(Dataset& t, const QString& feld)
{
    QStringList out;
    const int pos = t.recNo();
    for (t.first(); !t.eof(); t.next())
        out << t.value(feld).toString();
    if (pos > 0)
        t.setRecNo(pos);
    return out;
}

// Fixture for the overview window, with a known split of the pupils. Printing and opening a card
// are intercepted: gedruckt takes the report ID and page count, such as "StandardVorlage:1", and
// karten the numbers of the pupils whose card was asked for.
class CheckUebersTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        ASSERT_TRUE(bereit());
        useTestFolders();
        SetAbiFrxReportDM(reports.get());
        TAbiFrxHelper::SetPreviewHook([this](TAbiFrxReportDM& d) {
            gedruckt << d.Report->ReportID + u':' + QString::number(d.Report->prepared().pages.size());
        });
        regeln = std::make_unique<TInfoDMRuleSettings>(*info, [this] { return dm->AktJahrgang(); });
        setRuleSettings(regeln.get());
        ctx = std::make_unique<TCheckDMGlobalContext>(*dm, *info);
        check = std::make_unique<TCheckDM>(*ctx);
        check->OpenJahrgang();
        // showSchueler() gives access to a shared function object. The lambda captures the
        // fixture, so TearDown has to clear it again.
        TCheckUebersDlg::showSchueler() = [this](const QString& nr) { karten << nr; };
        // three negative, two unchecked, the rest positive
        sql(QStringLiteral("UPDATE `%1`.schueler SET Ueberprueft = 1, Fehlertext = NULL"));
        const QStringList alle = rootColumn(QStringLiteral("SELECT SchuelerNr FROM `%1`.schueler ORDER BY SchuelerNr").arg(jgDb(1612)));
        // Three negative and two unchecked pupils leave at least three positive ones, so a list
        // that wrongly shows everybody cannot match.
        ASSERT_GE(alle.size(), 8);
        neg = alle.mid(0, 3);
        nicht = alle.mid(3, 2);
        for (const QString& nr : neg)
            sql(QStringLiteral("UPDATE `%1`.schueler SET Ueberprueft = 0, Fehlertext = 'zu wenig Kurse.' WHERE SchuelerNr = '%2'")
                    .arg(jgDb(1612), nr));
        for (const QString& nr : nicht)
            sql(QStringLiteral("UPDATE `%1`.schueler SET Ueberprueft = NULL WHERE SchuelerNr = '%2'").arg(jgDb(1612), nr));
        // The check module was opened before these rows were changed, so it has to load them again
        // before a window is built on it.
        check->RefreshAllTables();
    }
    void TearDown() override
    {
        // The window goes first because it works on the check module destroyed below. Deleting a
        // null pointer does nothing, so a test that stopped before opening it is covered too.
        delete TCheckUebersDlg::FormVar().data();
        TCheckUebersDlg::showSchueler() = nullptr;
        if (check)
            check->CloseJahrgang();
        check.reset();
        ctx.reset();
        // The global pointer is cleared before the settings object it refers to is destroyed.
        setRuleSettings(nullptr);
        regeln.reset();
        // The preview hook captured this fixture and must not remain installed after it.
        TAbiFrxHelper::SetPreviewHook(nullptr);
        SetAbiFrxReportDM(nullptr);
        ReportWindowTest::TearDown();
    }
    // Some callers have already filled in the database name along with a pupil number. Such a text
    // has no %1 left and is passed on as it is.
    void sql(const QString& text) { root(text.contains(QLatin1String("%1")) ? text.arg(jgDb(1612)) : text); }
    // Takes a copy, so the caller's list keeps its order. The comparisons sort because the tests
    // do not rely on how the window orders its rows; neg and nicht are ascending from the query.
    QStringList sortiert(QStringList l)
    {
        l.sort();
        return l;
    }

    std::unique_ptr<TInfoDMRuleSettings> regeln;
    std::unique_ptr<TCheckDMGlobalContext> ctx;
    std::unique_ptr<TCheckDM> check;
    QStringList neg, nicht, karten, gedruckt;
};

} // namespace

TEST_F(CheckUebersTest, ListsTheNegativeAndUncheckedPupilsOfTheFilter)
{
    TCheckUebersDlg* w = TCheckUebersDlg::Zeige(*check);
    ASSERT_EQ(w, TCheckUebersDlg::FormVar().data());
    EXPECT_EQ(TCheckUebersDlg::Zeige(*check), w) << "one window";
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Überprüfungsstand anzeigen"));
    // the first row is selected
    EXPECT_EQ(w->NegGrid->currentIndex().row(), 0);
    // Record numbers start at 1 while grid rows start at 0, so record 1 and row 0 are the same
    // pupil.
    EXPECT_EQ(w->NegSchueler->recNo(), 1);
    EXPECT_EQ(sortiert(spalte(*w->NegSchueler, QStringLiteral("SchuelerNr"))), neg);
    EXPECT_EQ(sortiert(spalte(*w->NichtSchueler, QStringLiteral("SchuelerNr"))), nicht);
    EXPECT_EQ(spalte(*w->NegSchueler, QStringLiteral("Begruendung")).value(0), QStringLiteral("zu wenig Kurse."));
    const QAbstractItemModel* m = w->NegGrid->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Schüler-Nr."));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nachname"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Begründung"));
    EXPECT_EQ(w->NichtGrid->model()->columnCount(), 3);
    EXPECT_TRUE(w->AlleSchuelerUeberp->isDefault());
    EXPECT_FALSE(w->ProgressBar->isVisible());
    screenshot(*w, QStringLiteral("checkuebersdlg"));

    // a pupil outside the filter is never listed
    dm->SetSchuelerFilterID(QString());
    // Stores a filter on the number of the first negative pupil. The list expected below is neg
    // without its first entry, so this filter has to leave out exactly that pupil.
    root(QStringLiteral("INSERT INTO `sevrano_%1_basedata`.sfilter (ID, Description, XMLContent) VALUES ('F', 'F', "
                        "'<SchuelerFilter><TSFComparison><FieldName>SchuelerNr</FieldName><Relation>1</Relation>"
                        "<Value>\"%2\"</Value></TSFComparison></SchuelerFilter>')")
             .arg(schoolNumber, neg[0]));
    // The filter is selected once its row exists. The window is then refreshed through its button
    // before the list is read.
    dm->SetSchuelerFilterID(QStringLiteral("F"));
    dm->UpdateSchuelerFilter();
    w->AktButton->click();
    EXPECT_EQ(sortiert(spalte(*w->NegSchueler, QStringLiteral("SchuelerNr"))), neg.mid(1));
}

TEST_F(CheckUebersTest, RefreshKeepsTheSelectedPupilWhileListed)
{
    TCheckUebersDlg* w = TCheckUebersDlg::Zeige(*check);
    ASSERT_EQ(w->NegSchueler->recordCount(), 3);
    // The second record is chosen on purpose: had the first been selected, keeping the selection
    // could not be told from falling back to the top.
    w->NegSchueler->setRecNo(2);
    const QString gewaehlt = w->NegSchueler->value(QStringLiteral("SchuelerNr")).toString();
    // another pupil turns positive: the selection stays
    const QString anderer = gewaehlt == neg[0] ? neg[1] : neg[0];
    sql(QStringLiteral("UPDATE `%1`.schueler SET Ueberprueft = 1 WHERE SchuelerNr = '") + anderer + u'\'');
    // This refresh is triggered by the application message, the later one by the button, so both
    // ways are covered.
    ApplicationComponents::instance().broadcast(msgSchuelerDataChanged);
    EXPECT_EQ(w->NegSchueler->recordCount(), 2);
    EXPECT_EQ(w->NegSchueler->value(QStringLiteral("SchuelerNr")).toString(), gewaehlt);
    // The selected pupil may have moved up by one record, so grid and table are compared with each
    // other instead of with a fixed row.
    EXPECT_EQ(w->NegGrid->currentIndex().row(), w->NegSchueler->recNo() - 1);
    // the selected pupil turns positive: the first row
    sql(QStringLiteral("UPDATE `%1`.schueler SET Ueberprueft = 1 WHERE SchuelerNr = '") + gewaehlt + u'\'');
    w->AktButton->click();
    EXPECT_EQ(w->NegSchueler->recordCount(), 1);
    EXPECT_EQ(w->NegSchueler->recNo(), 1);
}

TEST_F(CheckUebersTest, ChecksRunWithTheButtonsOffAndTheBarShown)
{
    TCheckUebersDlg* w = TCheckUebersDlg::Zeige(*check);
    QStringList waehrend;
    // the bar and the buttons as the check sees them
    const auto beobachten = [&] {
        // Visible bar, then the two check buttons: "1/0/0" means that the bar shows and both
        // buttons are disabled.
        waehrend << QStringLiteral("%1/%2/%3")
                        .arg(w->ProgressBar->isVisible())
                        .arg(w->AlleSchuelerUeberp->isEnabled())
                        .arg(w->NichtUeberpUeberpruefen->isEnabled());
    };
    // Sampling hangs on the bar's value because the state is reset by the time click() returns.
    // The first change alone is recorded, which makes entry 0 the state near the start of the run.
    QObject::connect(w->ProgressBar, &QProgressBar::valueChanged, w, [&] {
        if (waehrend.isEmpty())
            beobachten();
    });
    w->NichtUeberpUeberpruefen->click();
    EXPECT_EQ(waehrend.value(0), QStringLiteral("1/0/0"));
    EXPECT_FALSE(w->ProgressBar->isVisible());
    EXPECT_TRUE(w->AlleSchuelerUeberp->isEnabled());
    // the unchecked pupils got a result, the negative ones were left alone
    EXPECT_EQ(w->NichtSchueler->recordCount(), 0);
    // Whether the result is positive or negative does not matter here, just that the column is no
    // longer empty.
    for (const QString& nr : nicht)
        EXPECT_FALSE(rootColumn(QStringLiteral("SELECT Ueberprueft FROM `%1`.schueler WHERE SchuelerNr = '%2'").arg(jgDb(1612), nr))
                         .value(0)
                         .isEmpty());
    // The text planted in SetUp is the witness: it survives here because negative pupils are not
    // checked again, and it must be gone after the run over all pupils.
    EXPECT_EQ(rootColumn(QStringLiteral("SELECT Fehlertext FROM `%1`.schueler WHERE SchuelerNr = '%2'").arg(jgDb(1612), neg[0])).value(0),
              QStringLiteral("zu wenig Kurse."));

    // all pupils: the stored failure texts are written anew
    waehrend.clear();
    // The list was emptied beforehand because the observer records into an empty list alone;
    // otherwise entry 0 would still come from the first run.
    w->AlleSchuelerUeberp->click();
    EXPECT_EQ(waehrend.value(0), QStringLiteral("1/0/0"));
    // A pupil who now passes may have no failure text, so NULL is read as an empty string.
    EXPECT_NE(rootColumn(QStringLiteral("SELECT IFNULL(Fehlertext, '') FROM `%1`.schueler WHERE SchuelerNr = '%2'").arg(jgDb(1612), neg[0])).value(0),
              QStringLiteral("zu wenig Kurse."));
    EXPECT_FALSE(w->ProgressBar->isVisible());
}

TEST_F(CheckUebersTest, AFailingCheckHidesTheBarAndFreesTheButtons)
{
    TCheckUebersDlg* w = TCheckUebersDlg::Zeige(*check);
    // the check cannot read its tables once the year group is gone
    root(QStringLiteral("RENAME TABLE `%1`.sld TO `%1`.sld_weg").arg(jgDb(1612)));
    // The failure has to end in the error box and not leave click() as an exception, or the table
    // would not get its name back on the next line.
    w->AlleSchuelerUeberp->click();
    root(QStringLiteral("RENAME TABLE `%1`.sld_weg TO `%1`.sld").arg(jgDb(1612)));
    EXPECT_FALSE(errors.isEmpty());
    EXPECT_FALSE(w->ProgressBar->isVisible());
    for (QPushButton* b : {w->AlleSchuelerUeberp, w->NichtUeberpUeberpruefen, w->AktButton, w->NegDrucken})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(CheckUebersTest, PrintsEitherListAndOpensTheCard)
{
    TCheckUebersDlg* w = TCheckUebersDlg::Zeige(*check);
    // Each list goes through its own report, and one page apiece is expected in the order of the
    // clicks.
    w->NegDrucken->click();
    w->NichtDrucken->click();
    EXPECT_EQ(gedruckt, (QStringList{QStringLiteral("StandardVorlage:1"), QStringLiteral("StandardVorlage:1")}))
        << errors.join(u'\n').toStdString();
    EXPECT_EQ(w->NegRep->Titel, QStringLiteral("negativ überprüfte SchülerInnen"));
    EXPECT_EQ(w->NichtRep->Titel, QStringLiteral("nicht überprüfte SchülerInnen"));
    EXPECT_EQ(w->NegRep->linkerRand, 5);
    EXPECT_TRUE(w->NegRep->horzTrenn && w->NegRep->vertTrenn);

    // Emitting the signal does not move the current record as a real double click would, so it is
    // set first. Record 2 and row 1 name the same pupil.
    w->NichtSchueler->setRecNo(2);
    const QString nr = w->NichtSchueler->value(QStringLiteral("SchuelerNr")).toString();
    emit w->NichtGrid->doubleClicked(w->NichtGrid->model()->index(1, 0));
    EXPECT_EQ(karten, QStringList{nr});
}

TEST_F(CheckUebersTest, ClosingTheYearGroupLeavesTheWindowOpenWithEmptyLists)
{
    TCheckUebersDlg* w = TCheckUebersDlg::Zeige(*check);
    // Asked beforehand, the window must not object by throwing. The broadcast after it is what
    // empties the lists.
    EXPECT_NO_THROW(w->QueryCloseJahrgang());
    ApplicationComponents::instance().broadcast(msgCloseJahrgang);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->NegSchueler->recordCount(), 0);
    EXPECT_EQ(w->NichtSchueler->recordCount(), 0);
    screenshot(*w, QStringLiteral("checkuebersdlg_geschlossen"));
}

} // namespace orvik::testing
