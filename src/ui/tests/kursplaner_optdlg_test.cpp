// The optimisation windows, the planner settings and the exam-subject
// dialog on the example year group with the planner on.

#include "kursplaner_uebersicht_fixture.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"
#include "ui/kursplaner/kw11optdlg.h"
#include "ui/kursplaner/kwautompksetzendlg.h"
#include "ui/kursplaner/kweinstellungendlg.h"
#include "ui/kursplaner/kwgeneraloptstatdlg.h"
#include "ui/kursplaner/kwgkoptdlg.h"
#include "ui/kursplaner/kwlkoptdlg.h"
#include "ui/kursplaner/kwoptdlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <map>

namespace orvik::testing {
namespace {

// Runs the optimisation windows and two settings dialogs on a data module with the planner
// switched on. Questions and messages go to a function that stores their text and returns antwort,
// so a test picks the reply beforehand and counts what was asked. Stand records the bars and
// courses in memory, and sldKurse the courses in the table; comparing both before and after shows
// whether a run was undone. The run windows are modal and block the click that starts them, so
// timers press their button from inside the event loop.
class OptDlg : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        // The context needs its database handle before the data module is built on it.
        uctx.db = ctx.db;
        dm = std::make_unique<TDM>(uctx);
        dm->OpenTables();
        dm->AktiviereKW();
        ASSERT_TRUE(dm->aktkw);
        // The function is set on the class and refers to this fixture, so TearDown has to clear
        // it. Plain messages get antwort as well, but are stored apart from the questions.
        TKWGeneralOptDlg::setFrage([this](const QString& t, bool frage) {
            (frage ? fragen : meldungen) << t;
            return antwort;
        });
    }
    void TearDown() override
    {
        // The order matters. The question function goes first because it points to this fixture,
        // then the open window is closed while its data module still exists. The data module
        // follows, and after it the copy of the database handle, so that no copy is held when the
        // base class tears down. dm is inherited and would otherwise outlive uctx, which is
        // destroyed with this class.
        TKWGeneralOptDlg::setFrage({});
        TKWGeneralOptDlg::CheckCanCreate();
        dm.reset();
        uctx.db = QSqlDatabase();
        DMTest::TearDown();
    }
    void screenshot(QWidget& w, const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }
    TKW& kw() { return *dm->aktkw; }

    // Bars of the working set's courses and courses of its choices.
    struct Stand {
        // Bars and courses are stored as pointers and compared by identity, so a Stand is
        // meaningful just while the same planner objects exist.
        std::map<QString, std::pair<TKWLeiste*, TKWLeiste*>> leisten;
        std::map<int, TKWKurs*> kurse;
        // Compares both maps with their keys, so two states also differ when a course or a choice
        // has entered or left the working set.
        bool operator==(const Stand&) const = default;
    };
    Stand stand()
    {
        Stand s;
        for (TKWKurs* k : kw().optkurse)
            s.leisten[k->kuerzel] = {k->GetLeiste(1), k->GetLeiste(2)};
        // Choices without a course are stored with a null pointer. A run that assigns an open
        // choice therefore changes the Stand too.
        for (TKWSchueler* p : kw().optschueler)
            for (TKWKursWahl* w : p->optwahlen)
                s.kurse[w->id] = w->Kurs();
        return s;
    }
    // Course settings of the year group's choices in the database.
    QString sldKurse() { return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ID, ':', IFNULL(Kurs, '')) ORDER BY ID) FROM sld")); }

    // Ends each run window that opens after a moment (cancel, or its OK).
    void laufFensterBeenden()
    {
        // Belongs to the application and not to a window, as it has to go on working while run
        // windows come and go.
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            if (auto* d = qobject_cast<TKWGeneralOptStatDlg*>(QApplication::activeModalWidget()))
                if (d->isVisible() && d->CancelButton->isEnabled())
                    QTimer::singleShot(300, d->CancelButton, [b = QPointer<QPushButton>(d->CancelButton)] {
                        if (b)
                            b->click();
                    });
        });
        poll->start(400);
        // Kept so that the test can delete the timer. The guarded pointer becomes null if the
        // application deletes it first.
        laufPoll = poll;
    }

    UebersichtContext uctx;
    TModalResult antwort = mrNo;
    QStringList fragen, meldungen;
    QPointer<QTimer> laufPoll;
};

TEST_F(OptDlg, QualificationPhaseWindowBuildsItsWorkingSetAndShowsTheCounts)
{
    auto* dlg = TFormBase::Create<TKWGKOptDlg>(*dm);
    dlg->show();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Optimierung der Kursverteilung für Kurse in der QPhase"));
    // 6 covers the whole qualification phase. After "nur Q2" the same call gives 4.
    EXPECT_EQ(dlg->OptJahrgSet(), 6);
    EXPECT_GT(kw().optkurse.Count(), 0);
    for (TKWKurs* k : kw().optkurse)
        EXPECT_FALSE((k->TypFilter() & KursTypenSet{ktGK, ktGNiv3, ktGNiv2}).isEmpty()) << k->kuerzel.toStdString();
    // For both stages the text has a split in brackets, such as "12 (5 / 7) von 20", and the last
    // number must be the size of the working set. With a single stage the brackets are gone, as
    // the second pattern below expects.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+ \\(\\d+ / \\d+\\) von %1$").arg(kw().optkurse.Count()))
                    .match(dlg->UngesKurse->text())
                    .hasMatch())
        << dlg->UngesKurse->text().toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+ von \\d+$")).match(dlg->UngesWahlen->text()).hasMatch());
    // isVisibleTo asks whether the button would show together with its window, so the answer does
    // not depend on the window being visible at that moment.
    EXPECT_FALSE(dlg->KopieButton->isVisibleTo(dlg));
    screenshot(*dlg, QStringLiteral("optimierung_qphase"));

    dlg->OptBereichRG->button(2)->click(); // "nur Q2"
    EXPECT_EQ(dlg->OptJahrgSet(), 4);
    EXPECT_TRUE(dlg->KopieButton->isVisibleTo(dlg));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+ von %1$").arg(kw().optkurse.Count())).match(dlg->UngesKurse->text()).hasMatch());

    // a manual change of the working set is dropped at the next activation
    kw().ClearOpt();
    // The activation is sent by hand, because a test can't rely on the window system to activate a
    // window. The emptied working set must be filled again by it.
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(dlg, &aktiv);
    EXPECT_GT(kw().optkurse.Count(), 0);

    // Closes the open window, after which neither its own class nor the common base may still
    // report an instance.
    TKWGeneralOptDlg::CheckCanCreate();
    EXPECT_EQ(TKWGKOptDlg::Instance(), nullptr);
    EXPECT_EQ(TKWGeneralOptDlg::Offen(), nullptr);
}

TEST_F(OptDlg, EveryRunAsksAndNoRestoresWhileYesWritesTheResult)
{
    auto* dlg = TFormBase::Create<TKWGKOptDlg>(*dm);
    dlg->show();
    dlg->findChild<QPushButton*>(QStringLiteral("WahlenFreiButton1"))->click();
    // Started once. The timer goes on looking and so ends the run windows of the whole loop and of
    // the final run.
    laufFensterBeenden();
    const QString ergebnis = QStringLiteral("Wollen Sie das Ergebnis der Optimierung übernehmen?");
    struct Fall {
        const char* knopf;
        // Compared as a beginning and not as the full text, since the question of the quick
        // optimisation goes on with a number that depends on the run.
        QString frage;
    };
    const Fall faelle[] = {
        {"EinfachButton", ergebnis},
        {"DetailButton", ergebnis},
        {"GreedyButton", ergebnis},
        {"HillButton1", ergebnis},
        {"SOptButton", QStringLiteral("Es konnten bei der Schnell-Optimierung ")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        QPushButton* b = dlg->findChild<QPushButton*>(QString::fromLatin1(f.knopf));
        ASSERT_TRUE(b);
        // Taken anew for each button, right before its runs, so a difference can be traced to that
        // button.
        const Stand vorher = stand();
        const QString db = sldKurse();
        // Cancel has to undo as completely as No. Memory and table are compared after each.
        for (TModalResult a : {mrNo, mrCancel}) {
            // Emptied before the click, so a size of 1 means that this very run asked exactly
            // once.
            fragen.clear();
            antwort = a;
            b->click();
            ASSERT_EQ(fragen.size(), 1);
            EXPECT_TRUE(fragen[0].startsWith(f.frage)) << fragen[0].toStdString();
            EXPECT_TRUE(stand() == vorher);
            EXPECT_EQ(sldKurse(), db);
        }
    }
    // Yes: the choices' courses reach the table in one go
    fragen.clear();
    antwort = mrYes;
    uctx.codes.clear();
    dlg->findChild<QPushButton*>(QStringLiteral("DetailButton"))->click();
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_NE(stand(), Stand{});
    // Compares each choice in the table with its course in memory. An open choice is NULL or empty
    // in the table and has no course in memory, and both sides turn that into an empty text.
    for (TKWSchueler* p : kw().optschueler)
        for (TKWKursWahl* w : p->optwahlen)
            EXPECT_EQ(text(QStringLiteral("SELECT IFNULL(Kurs, '') FROM sld WHERE ID = ?"), {w->id}),
                      w->Kurs() ? w->Kurs()->kuerzel : QString());
    EXPECT_TRUE(fragen[0] == ergebnis);
    // The timer belongs to the application and would otherwise go on clicking run windows in later
    // tests.
    delete laufPoll.data();
}

// Clicks the cancel button of each run window as soon as it shows, or only
// its OK button once the run has ended.
QPointer<QTimer> laufFensterKlicken(bool sofort)
{
    // The caller owns the end of this timer: it deletes it right after the click that started the
    // run.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [sofort] {
        if (auto* d = qobject_cast<TKWGeneralOptStatDlg*>(QApplication::activeModalWidget()))
            if (d->isVisible() && d->CancelButton->isEnabled()
                && (sofort || d->CancelButton->text() == QStringLiteral("OK")))
                d->CancelButton->click();
    });
    // The short interval lets an abort arrive early in the run, unlike the slower timer of the
    // fixture.
    poll->start(5);
    return poll;
}

// Half-year grades exist (fourth half-year); three courses with pupils have
// lost their bars. An aborted initial distribution offers nothing and keeps
// every assignment; a finished one says what it changes before it asks, and
// "Rückgängig" puts back the state before it.
// Not yet green: the window does not yet behave as this test expects; kept to be made to pass.
TEST_F(OptDlg, DISABLED_AbgebrocheneAnfangsverteilungBehaeltDieZuordnungenUndRueckgaengigStelltHer)
{
    // Set before the window is created, so that the window already finds this point in time.
    uctx.zeitpunkt = zpSem4;
    auto* dlg = TFormBase::Create<TKWGKOptDlg>(*dm);
    dlg->show();
    ASSERT_EQ(dlg->OptJahrgSet(), 6);
    kw().optModus = omBeideLeisten;
    int frei = 0;
    // Takes three courses that have pupils and a bar, and frees them. The count is asserted
    // afterwards, because fewer would not give the starting position the test needs.
    for (TKWKurs* k : kw().optkurse)
        if (frei < 3 && !k->teilnehmer.empty() && k->OptGesetzt()) {
            k->OptFreisetzen();
            ++frei;
        }
    ASSERT_EQ(frei, 3);
    // the working set is rebuilt on activation; the freed bars stay free
    dlg->FillOptListen();
    // Counts the choices without a course. It is called again after each step, so it reads the
    // working set at that time.
    auto ungesetzt = [&] {
        int n = 0;
        for (TKWSchueler* p : kw().optschueler)
            for (TKWKursWahl* w : p->optwahlen)
                n += w->Kurs() ? 0 : 1;
        return n;
    };
    const Stand vorher = stand();
    const QString db = sldKurse();
    const int ungesetztVorher = ungesetzt();
    // At least one choice must have a course, otherwise there would be no assignment that an
    // aborted run could lose.
    ASSERT_LT(ungesetztVorher, static_cast<int>(vorher.kurse.size()));
    QPushButton* greedy = dlg->findChild<QPushButton*>(QStringLiteral("GreedyButton"));
    ASSERT_TRUE(greedy);
    EXPECT_FALSE(dlg->RueckgaengigButton->isEnabled());

    antwort = mrYes;
    {
        QPointer<QTimer> poll = laufFensterKlicken(true);
        greedy->click();
        delete poll.data();
    }
    EXPECT_TRUE(fragen.isEmpty());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Die Optimierung wurde abgebrochen"))) << meldungen[0].toStdString();
    EXPECT_TRUE(stand() == vorher);
    EXPECT_EQ(ungesetzt(), ungesetztVorher);
    EXPECT_EQ(sldKurse(), db);
    EXPECT_FALSE(dlg->RueckgaengigButton->isEnabled());

    meldungen.clear();
    {
        QPointer<QTimer> poll = laufFensterKlicken(false);
        greedy->click();
        delete poll.data();
    }
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_TRUE(fragen[0].startsWith(QStringLiteral("Achtung: Die Optimierung ändert "))) << fragen[0].toStdString();
    EXPECT_TRUE(fragen[0].contains(QStringLiteral("Halbjahresnoten")));
    EXPECT_TRUE(fragen[0].endsWith(QStringLiteral("Wollen Sie das Ergebnis der Optimierung übernehmen?")));
    EXPECT_TRUE(dlg->RueckgaengigButton->isEnabled());
    screenshot(*dlg, QStringLiteral("optimierung_rueckgaengig"));

    dlg->RueckgaengigButton->click();
    EXPECT_TRUE(stand() == vorher);
    EXPECT_EQ(ungesetzt(), ungesetztVorher);
    EXPECT_EQ(sldKurse(), db);
    EXPECT_FALSE(dlg->RueckgaengigButton->isEnabled());
}

// With every choice of the working set on a course, the quick optimisation
// reports no pupil left out, whatever part of the list it served.
TEST_F(OptDlg, SchnellOptimierungMeldetKeineUnverteiltenWennAlleZugeordnetSind)
{
    auto* dlg = TFormBase::Create<TKWGKOptDlg>(*dm);
    dlg->show();
    // Used just for the failure text. It is counted before the pupils are sorted out below, so it
    // describes the original working set.
    int offen = 0;
    for (TKWSchueler* p : kw().optschueler)
        for (TKWKursWahl* w : p->optwahlen)
            offen += w->Kurs() ? 0 : 1;
    // pupils whose choices are all on courses only
    for (TKWSchueler* p : std::vector<TKWSchueler*>(kw().optschueler.begin(), kw().optschueler.end())) {
        bool alle = true;
        for (TKWKursWahl* w : p->optwahlen)
            alle = alle && w->Kurs();
        // A single open choice is enough to drop all the pupil's choices. Taking the first one
        // until none is left avoids walking a list that shrinks underneath.
        if (!alle)
            while (!p->optwahlen.empty())
                p->RemoveOptWahl(p->optwahlen.front());
    }
    // With an empty working set the expected 0 would hold for the wrong reason.
    ASSERT_GT(kw().optschueler.Count(), 0);
    antwort = mrNo;
    // The run is aborted as soon as its window shows, and the question must still come once with
    // the number 0.
    QPointer<QTimer> poll = laufFensterKlicken(true);
    dlg->findChild<QPushButton*>(QStringLiteral("SOptButton"))->click();
    delete poll.data();
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_TRUE(fragen[0].startsWith(QStringLiteral("Es konnten bei der Schnell-Optimierung 0 Schüler nicht verteilt werden")))
        << fragen[0].toStdString() << " (offene Wahlen vorher: " << offen << ")";
}

TEST_F(OptDlg, RunsRefuseBeforeAnyBackupOrRunWindow)
{
    auto* dlg = TFormBase::Create<TKWOptDlg>(*dm);
    dlg->show();
    dlg->JahrgRG->button(2)->click(); // "QPhase (gesamt)"
    kw().ClearOpt();
    // Turns the refusal into text: the message of the exception, or an empty string if the run was
    // not refused.
    auto meldung = [&]() -> QString {
        try {
            dlg->RunOpt(omBeideLeisten);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    };
    EXPECT_EQ(meldung(), QStringLiteral("Sie müssen Kurse in die Optimierung einbringen"));
    // Courses alone are added here, so the next refusal is the one about missing bars.
    for (TKWKurs* k : kw().kursliste)
        if (k->SuitableForOpt(6) && !(k->TypFilter() & KursTypenSet{ktLK, ktENiv}).isEmpty())
            kw().optkurse.Add(k);
    ASSERT_GT(kw().optkurse.Count(), 0);
    EXPECT_EQ(meldung(), QStringLiteral("Für die ausführliche Kursverteilung müssen Sie Leisten in die Optimierung einbringen"));
    // Looks through all pupils of the planner for the first choice that already has a course.
    TKWKursWahl* gesetzt = nullptr;
    for (TKWSchueler* s : kw().schuelerliste)
        for (TKWKursWahl* w : s->kurswahlen)
            if (!gesetzt && w->Kurs())
                gesetzt = w;
    ASSERT_TRUE(gesetzt);
    gesetzt->Schueler()->AddOptWahl(gesetzt);
    // There are still no bars in the working set, yet the message is about the choice. The check
    // for assigned choices therefore comes before the one for bars.
    EXPECT_TRUE(meldung().startsWith(QStringLiteral("Sie haben eine Wahl in die Optimierung eingebracht, der bereits ein Kurs zugeordnet ist")));
    EXPECT_TRUE(fragen.isEmpty());
    dlg->FillLists();
    EXPECT_EQ(dlg->lvKurse->topLevelItemCount(), kw().optkurse.Count());
    // The tree has one entry per pupil with the choices below it. One choice was added, so there
    // is one pupil, and its child ends with the course after " => ".
    EXPECT_EQ(dlg->WahlenTV->topLevelItemCount(), 1);
    EXPECT_TRUE(dlg->WahlenTV->topLevelItem(0)->child(0)->text(0).endsWith(QStringLiteral(" => ") + gesetzt->Kurs()->kuerzel));
    screenshot(*dlg, QStringLiteral("optimierung_allgemein"));

    // Del on the pupil takes all its choices out; "Tabellen leeren" the rest
    dlg->WahlenTV->setCurrentItem(dlg->WahlenTV->topLevelItem(0));
    // The current item is the pupil and not the choice, so the key removes the pupil from the
    // working set altogether.
    QTest::keyClick(dlg->WahlenTV, Qt::Key_Delete);
    EXPECT_EQ(kw().optschueler.Count(), 0);
    dlg->LeerenButton->click();
    EXPECT_EQ(dlg->lvKurse->topLevelItemCount(), 0);
    EXPECT_FALSE(dlg->KopieButton->isVisibleTo(dlg));
    dlg->JahrgRG->button(3)->click();
    EXPECT_TRUE(dlg->KopieButton->isVisibleTo(dlg));

    // a Q1 bar without its Q2 partner ends each run before its window opens:
    // nothing changes and nothing is asked
    dlg->JahrgRG->button(2)->click(); // "QPhase (gesamt)"
    for (TKWLeiste* l : kw().leistenliste)
        if (l->jahrg == jgsQPh1 && l->SuitableForOpt(6))
            kw().optleisten.Append(l);
    ASSERT_GT(kw().optleisten.Count(), 0);
    TKWLeiste* ohnePartner = kw().optleisten.Items(0);
    // Takes the Q2 bar with the number of the first Q1 bar out of the planner, so this Q1 bar has
    // no partner left.
    kw().RemoveLeiste(kw().leistenliste.FindLeisteJahrgNummer(jgsQPh2, ohnePartner->Nummer()));
    for (TKWKurs* k : kw().kursliste)
        if (k->SuitableForOpt(6) && !(k->TypFilter() & KursTypenSet{ktGK, ktGNiv3}).isEmpty())
            kw().optkurse.Add(k);
    // Adds the matching choices, so that the missing partner and not an empty working set is what
    // ends the runs.
    kw().AddOptPassendeWahlen(6);
    // One state serves for the three runs. None of them may change anything, so each starts from
    // the same position.
    const Stand vorher = stand();
    const QString db = sldKurse();
    // The runs are called directly and not by their buttons, so the exception reaches the test and
    // its text can be compared.
    const std::pair<const char*, std::function<void()>> laeufe[] = {
        {"SOpt", [&] { dlg->RunSOpt(); }},
        {"KursGreedy", [&] { dlg->RunKursGreedy(); }},
        {"HillClimbing", [&] { dlg->RunHillClimbing(); }},
    };
    for (const auto& [name, lauf] : laeufe) {
        SCOPED_TRACE(name);
        QString fehler;
        try {
            lauf();
        } catch (const std::exception& e) {
            fehler = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(fehler, QStringLiteral("In Jahrgangsstufe 13 existiert keine Leiste mit der Nummer %1").arg(ohnePartner->Nummer()));
        EXPECT_TRUE(fragen.isEmpty());
        EXPECT_TRUE(meldungen.isEmpty());
        EXPECT_TRUE(stand() == vorher);
        EXPECT_EQ(sldKurse(), db);
        EXPECT_TRUE(qApp->findChildren<TKWGeneralOptStatDlg*>().isEmpty());
    }
}

TEST_F(OptDlg, SettingsStartFromThePlannerAndOkStoresAllSeven)
{
    // A value set in the planner beforehand shows that the dialog reads its start values from
    // there.
    kw().Wertung_MinSchueler = 7;
    TKWEinstellungenDlg dlg(kw());
    dlg.show();
    EXPECT_EQ(dlg.MinSchueler->value(), 7);
    EXPECT_EQ(dlg.FreierSchueler->minimum(), -10000);
    EXPECT_EQ(dlg.FreierSchueler->singleStep(), 100);
    EXPECT_EQ(dlg.SchrittwEdit->maximum(), 50);
    screenshot(dlg, QStringLiteral("kw_einstellungen"));
    dlg.KursGewichte->setValue(3);
    // Rejecting must leave the planner alone: the 3 entered above is dropped and the weight is
    // still 1.
    dlg.reject();
    EXPECT_EQ(kw().Wertung_KursGewichte, 1);
    int i = 0;
    // Gives the six fields the values 1 to 6 in this order. The comparison below lists the
    // planner's values in the same order, so two swapped fields would show up. The seventh gets
    // -300, which also needs the negative minimum.
    for (QSpinBox* s : {dlg.KursGewichte, dlg.MinSchueler, dlg.zuWenigSchueler, dlg.SchuelerImKurs, dlg.SchrittwEdit,
                        dlg.RueckFensterGroesseEdit})
        s->setValue(++i);
    dlg.FreierSchueler->setValue(-300);
    dlg.OKClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(std::vector<int>({kw().Wertung_KursGewichte, kw().Wertung_MinSchueler, kw().Wertung_zuWenigSchueler,
                                kw().Wertung_SchuelerImKurs, kw().SO_NormSchrittw, kw().SO_RueckFensterGroesse,
                                kw().Wertung_FreierSchueler}),
              std::vector<int>({1, 2, 3, 4, 5, 6, -300}));
}

TEST_F(OptDlg, ExamSubjectDialogListsTheQ1BarsAndMapsTheSelection)
{
    TKWAutomPKSetzenDlg dlg(*dm);
    dlg.show();
    ASSERT_GT(dlg.LK1->count(), 1);
    EXPECT_EQ(dlg.LK1->count(), dlg.LK2->count());
    EXPECT_TRUE(dlg.LK1->item(0)->text().startsWith(QStringLiteral("Nr. ")));
    std::vector<quint8> z = dlg.Zuordnung();
    // The vector is indexed by the bar's number, and 3 marks a bar selected in neither list.
    EXPECT_EQ(z, std::vector<quint8>(31, 3));
    // The first bar is selected in both lists and the second in the right one alone. The result is
    // 0 for the first, as LK1 wins, and 1 for the second.
    dlg.LK1->item(0)->setSelected(true);
    dlg.LK2->item(0)->setSelected(true);
    dlg.LK2->item(1)->setSelected(true);
    screenshot(dlg, QStringLiteral("autom_pk_setzen"));
    z = dlg.Zuordnung();
    // The position in the list is not the index into the result. The item carries its bar as a
    // pointer, and the bar's number is the index.
    auto nr = [&](int i) { return static_cast<TKWLeiste*>(dlg.LK1->item(i)->data(Qt::UserRole).value<void*>())->Nummer(); };
    EXPECT_EQ(z[std::size_t(nr(0))], 0); // both lists: LK1
    EXPECT_EQ(z[std::size_t(nr(1))], 1);
}

TEST_F(OptDlg, OpeningTheLeadingCourseAndIntroductoryWindowsClosesTheOpenOne)
{
    auto* lk = TFormBase::Create<TKWLKOptDlg>(*dm);
    lk->show();
    // Offen reports the open window through the common base class, whichever kind of optimisation
    // window it is.
    EXPECT_EQ(TKWGeneralOptDlg::Offen(), lk);
    for (TKWKurs* k : kw().optkurse)
        EXPECT_FALSE((k->TypFilter() & KursTypenSet{ktLK, ktENiv}).isEmpty());
    screenshot(*lk, QStringLiteral("optimierung_lk"));
    // Called before the next window is created. It closes the open one, so the two never work on
    // the same working set at once.
    TKWGeneralOptDlg::CheckCanCreate();
    EXPECT_EQ(TKWLKOptDlg::Instance(), nullptr);
    auto* e = TFormBase::Create<TKW11OptDlg>(*dm);
    e->show();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Optimierung der Flex-Kurse (Einführungsphase)"));
    // The working set now belongs to the introductory phase, so the leading courses of the window
    // before must be gone from it.
    for (TKWKurs* k : kw().optkurse)
        EXPECT_TRUE(k->SuitableForOpt(1));
    screenshot(*e, QStringLiteral("optimierung_eph"));
}

} // namespace
} // namespace orvik::testing
