// The common part of the class-conference windows on the example year
// group: classes, participants and deferral, the passes through a class,
// behaviour and absences, fonts, the record card and the class overview.
#include "konferenz_fixture.h"
#include "ui/kartei/schuelerdlg.h"
#include "ui/klassenuebers/klassenuebersdlg.h"
#include "ui/konferenz/arbeitsvlookupdlg.h"
#include "ui/konferenz/versetzungskonfdlg.h"
#include "ui/konferenz/zeugniskonfdlg.h"
#include "platform/ui/abidbgrid.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Exercises what the two conference windows share through TKlassenKonfDlg, by clicking their
// buttons and emitting their widgets' signals. A test opens a window with oeffnen(), sets the
// filter before the class is picked, and starts with beginnen(); from then on the current row of
// the pupil table tells who is shown. Error and information boxes do not block, because the
// fixture collects them in fehler and meldungen, and tests compare those lists. Modal dialogs do
// block, so the reaction to them is queued with a zero timer before the click that opens them.
class KonferenzBasisTest : public KonferenzTest {};

TEST_F(KonferenzBasisTest, ClassesAndTheParticipantsOfTheFilterWithDeferredRowsInSilver)
{
    // A pupil without a class must not add an empty entry to the class list, which is expected to
    // hold exactly three names.
    exec(QStringLiteral("UPDATE schueler SET Klasse11 = NULL WHERE SchuelerNr = '12040'"));
    neuLesen();
    const QStringList klasse = spalte(QStringLiteral("SELECT SchuelerNr FROM schueler WHERE Klasse11 = '11a' "
                                                     "ORDER BY Nachname, Vorname, Geburtsdatum"));
    ASSERT_GE(klasse.size(), 5);
    ctx.filter.removeAll(klasse[1]); // outside the filter
    auto* w = oeffnen<TZeugnisKonfDlg>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Zeugniskonferenz EPh.1"));
    EXPECT_EQ(w->PageControl->currentWidget(), w->KlassenAuswahlSheet);
    QStringList klassen;
    for (w->KlassenAbfrage->first(); !w->KlassenAbfrage->eof(); w->KlassenAbfrage->next())
        klassen << w->KlassenAbfrage->value(QStringLiteral("Klasse11")).toString();
    EXPECT_EQ(klassen, (QStringList{"11a", "11b", "11c"}));
    screenshot(QStringLiteral("konferenz_klassen"));

    klasseWaehlen(QStringLiteral("11a"));
    EXPECT_EQ(w->PageControl->currentWidget(), w->MitwirkSheet);
    QStringList erwartet = klasse;
    erwartet.removeAt(1);
    QStringList nummern;
    for (const auto& t : w->klassenteiln)
        nummern << t.nr;
    // The order is compared as well: participants are sorted by surname, first name and date of
    // birth, and later row numbers rely on that.
    EXPECT_EQ(nummern, erwartet);
    EXPECT_EQ(zeilen(w->MitwirkGrid).first(), QStringLiteral("12007;Sophie Bruns;05.06.2000"));
    EXPECT_EQ(w->MitwirkGrid->horizontalHeaderItem(2)->text(), QStringLiteral("Geburtsdatum"));

    // The double click toggles the deferral, so the same signal is sent twice: the first turns row
    // 1 silver, the second clears it. Row 0 shows that the colour stays on the clicked row.
    w->MitwirkGrid->cellDoubleClicked(1, 0);
    EXPECT_TRUE(w->klassenteiln[1].zurueck);
    EXPECT_EQ(w->MitwirkGrid->item(1, 2)->background().color(), QColor(192, 192, 192));
    EXPECT_EQ(w->MitwirkGrid->item(0, 2)->background().style(), Qt::NoBrush);
    screenshot(QStringLiteral("konferenz_mitwirkende"));
    w->MitwirkGrid->cellDoubleClicked(1, 0);
    EXPECT_FALSE(w->klassenteiln[1].zurueck);
    EXPECT_EQ(w->MitwirkGrid->item(1, 2)->background().style(), Qt::NoBrush);
}

TEST_F(KonferenzBasisTest, AClassWithoutPupilsInTheFilterCannotStart)
{
    for (const QString& nr : spalte(QStringLiteral("SELECT SchuelerNr FROM schueler WHERE Klasse11 = '11c'")))
        ctx.filter.removeAll(nr);
    auto* w = oeffnen<TZeugnisKonfDlg>();
    beginnen(QStringLiteral("11c"));
    EXPECT_EQ(fehler, QStringList{QString::fromUtf8(TKlassenKonfDlg::KeineSchuelerMessage)});
    EXPECT_EQ(w->PageControl->currentWidget(), w->MitwirkSheet);
}

// Steps through three pupils A, B, C: ">" and "<" press the buttons; the log
// holds the pupil shown after each press ("B*" in the deferred pass), "i"
// for the information about the deferred pass and the errors.
TEST_F(KonferenzBasisTest, TheTwoPassesThroughAClass)
{
    struct Fall {
        const char* name;
        QList<int> zurueck;
        const char* tasten;
        const char* log;
    };
    // The numbers in zurueck are participant rows, 0 for A. Traced for "B deferred": the start
    // shows A, ">" skips to C, ">" announces the deferred pass and shows B*, ">" finds nobody
    // further and stays on B*, "<" returns to C in the first pass. With nobody deferred, the
    // information still comes at the end of the class, followed by the error, and C stays on
    // display.
    const Fall faelle[] = {
        {"none deferred", {}, ">>><<<", "A B C i !weiter C B A !vorher A"},
        {"B deferred", {1}, ">>><", "A C i B* !weiter B* C"},
        {"all deferred", {0, 1, 2}, "<>>>", "i A* !vorher A* B* C* !weiter C*"},
        {"back from the first deferred", {0}, ">><<", "B C i A* C B"},
    };
    const QStringList klasse = spalte(QStringLiteral("SELECT SchuelerNr FROM schueler WHERE Klasse11 = '11a' "
                                                     "ORDER BY Nachname, Vorname, Geburtsdatum"))
                                   .mid(0, 3);
    nurImFilter(klasse);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fehler.clear();
        meldungen.clear();
        auto* w = oeffnen<TZeugnisKonfDlg>();
        QStringList log;
        // Takes everything recorded since the last call and then the pupil now shown. Information
        // is logged ahead of errors whatever their real order, so "i !weiter" proves that both
        // came, not which came first.
        auto merken = [&] {
            for (const QString& m : meldungen)
                log << (m == QString::fromUtf8(TKlassenKonfDlg::ZurueckgestelltMessage) ? QStringLiteral("i") : m);
            for (const QString& e : fehler)
                log << (e == QString::fromUtf8(TKlassenKonfDlg::KeinWeitererMessage)    ? QStringLiteral("!weiter")
                        : e == QString::fromUtf8(TKlassenKonfDlg::KeinVorherigerMessage) ? QStringLiteral("!vorher")
                                                                                         : e);
            meldungen.clear();
            fehler.clear();
            // The letter is the pupil's position among the three, so 2 gives C. A pupil outside
            // the list would give -1 and appear as "@", which fails the comparison.
            const int i = int(klasse.indexOf(aktuell()));
            log << QString(QChar(u'A' + i)) + (w->ShowZurueck ? QStringLiteral("*") : QString());
            EXPECT_EQ(w->zurueckGestelltLabel->isVisible(), w->ShowZurueck);
        };
        beginnen(QStringLiteral("11a"), f.zurueck);
        merken();
        for (const char* t = f.tasten; *t; ++t) {
            (*t == '>' ? w->NextSchuelerButton : w->BeforeSchuelerButton)->click();
            merken();
        }
        EXPECT_EQ(log.join(u' '), QString::fromLatin1(f.log));
        if (QString::fromLatin1(f.name) == QLatin1String("B deferred"))
            screenshot(QStringLiteral("konferenz_zurueckgestellt"));
        // The fixture's pointer moves on to the next window and TearDown() deletes just the last
        // one, so each round has to delete its own.
        delete w;
    }
}

TEST_F(KonferenzBasisTest, BehaviourAndAbsenceFollowTheSettingsAndTheStandardEntries)
{
    struct Fall {
        bool verhalten, fehlen;
    };
    for (const Fall f : {Fall{false, false}, Fall{true, false}, Fall{false, true}, Fall{true, true}}) {
        TKlassenKonfEinstellungen e;
        e.verhalten11 = f.verhalten;
        e.fehlen11 = f.fehlen;
        auto* w = oeffnen<TVersetzungsKonfDlg>(e);
        // on the grade page, which is not shown yet
        EXPECT_EQ(!w->VerhaltenBox->isHidden(), f.verhalten);
        // isHidden() reports whether the widget itself was hidden, independent of its page.
        // isVisible() would be false in all four cases here, because the page around the boxes is
        // not on display.
        EXPECT_EQ(!w->FehltageBox->isHidden(), f.fehlen);
        EXPECT_EQ(!w->EPh2Hinweis->isHidden(), f.verhalten || f.fehlen);
        delete w;
    }
    TKlassenKonfEinstellungen e;
    e.verhalten11 = e.fehlen11 = true;
    auto* w = oeffnen<TZeugnisKonfDlg>(e);
    nurImFilter({QStringLiteral("12001")});
    beginnen(QStringLiteral("11a"));
    ASSERT_EQ(aktuell(), QStringLiteral("12001"));
    EXPECT_EQ(w->ArbeitsVKF->text(), QStringLiteral("2"));
    EXPECT_EQ(w->ArbeitsV->toPlainText(), QStringLiteral("entspricht den Erwartungen in vollem Umfang"));
    EXPECT_EQ(w->SozialVKF->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Versaeumt->text(), QStringLiteral("0"));
    auto db = [this](const char* f) {
        return text(QStringLiteral("SELECT %1 FROM schueler WHERE SchuelerNr = '12001'").arg(QLatin1String(f)));
    };

    // a short form of the catalogue: its text, posted
    w->ArbeitsVKF->setText(QStringLiteral("4"));
    // setText() does not emit editingFinished(), so the signal that makes the window look up the
    // short form is sent by hand.
    w->ArbeitsVKF->editingFinished();
    EXPECT_EQ(db("ArbeitsV111"), QStringLiteral("entspricht den Erwartungen mit Einschränkungen"));
    EXPECT_EQ(db("ArbeitsV111KF"), QStringLiteral("4"));
    EXPECT_EQ(w->ArbeitsV->toPlainText(), QStringLiteral("entspricht den Erwartungen mit Einschränkungen"));
    // no standard entry: nothing changes
    w->ArbeitsVKF->setText(QStringLiteral("x"));
    // The unknown short form is also taken out of the field again: it returns to 4, in step with
    // the text and the database.
    w->ArbeitsVKF->editingFinished();
    EXPECT_EQ(db("ArbeitsV111KF"), QStringLiteral("4"));
    EXPECT_EQ(w->ArbeitsV->toPlainText(), QStringLiteral("entspricht den Erwartungen mit Einschränkungen"));
    EXPECT_EQ(w->ArbeitsVKF->text(), QStringLiteral("4"));

    // "Auswahl" through the picker: the entry in the third row
    QTimer::singleShot(0, w, [w] {
        auto* dlg = w->findChild<TArbeitsVLookupDlg*>();
        ASSERT_TRUE(dlg);
        // Row 2 of the picker holds short form 3, a different entry from the 4 entered before, so
        // the change is visible in both columns.
        dlg->Grid->setCurrentIndex(dlg->Grid->model()->index(2, 0));
        dlg->Grid->doubleClicked(dlg->Grid->currentIndex());
    });
    w->ArbeitsVAuswahl->click();
    EXPECT_EQ(db("ArbeitsV111"), QStringLiteral("entspricht den Erwartungen"));
    EXPECT_EQ(db("ArbeitsV111KF"), QStringLiteral("3"));
    EXPECT_EQ(w->ArbeitsVKF->text(), QStringLiteral("3"));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    screenshot(QStringLiteral("konferenz_verhalten"));
}

TEST_F(KonferenzBasisTest, FontActionsComeWithTheGradeOverview)
{
    auto* w = oeffnen<TZeugnisKonfDlg>();
    for (QAction* a : {w->actVergroessern, w->actVerkleinern, w->actReset})
        EXPECT_FALSE(a->isVisible() || a->isEnabled());
    for (QToolButton* b : w->SchriftKnoepfe)
        EXPECT_FALSE(b->isVisible());
    beginnen(QStringLiteral("11a"));
    for (QToolButton* b : w->SchriftKnoepfe)
        EXPECT_TRUE(b->isVisible());
    // Both sizes are read at run time, since they depend on the platform's fonts; the checks below
    // use differences. One enlargement adds 2 points to grid and header alike, so a start of 10
    // would give 12 in the grid and in the tooltip.
    const int start = w->fActualFontSize;
    const int kopf = w->NameLabel->font().pointSize();
    for (QAction* a : {w->actVergroessern, w->actVerkleinern, w->actReset}) {
        EXPECT_TRUE(a->isVisible() && a->isEnabled());
        EXPECT_EQ(a->toolTip(), QString::asprintf("Aktuelle Font-Größe: %2d", start));
    }
    w->actVergroessern->trigger();
    EXPECT_EQ(w->LeistGrid->font().pointSize(), start + 2);
    EXPECT_EQ(w->NameLabel->font().pointSize(), kopf + 2);
    EXPECT_EQ(w->actReset->toolTip(), QString::asprintf("Aktuelle Font-Größe: %2d", start + 2));
    // The header panel has to grow with its label, or the larger name would be cut off.
    EXPECT_EQ(w->KopfPanel->height(), w->NameLabel->sizeHint().height() + 10);
    w->actReset->trigger();
    EXPECT_EQ(w->LeistGrid->font().pointSize(), start);
    EXPECT_EQ(w->NameLabel->font().pointSize(), kopf);
    // With the keypad modifier the shortcut means the 0 of the number pad, not the one in the top
    // row.
    EXPECT_EQ(w->actReset->shortcut(), QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0));
}

TEST_F(KonferenzBasisTest, TheCardClosesAtCreationAndChangesGradesModally)
{
    // A QPointer, because creating the conference may destroy this card; the pointer then turns
    // null instead of dangling.
    QPointer<TSchuelerDlg> offen = TFormBase::Create<TSchuelerDlg>(*dm, nullptr, false);
    offen->show();
    auto* w = oeffnen<TVersetzungsKonfDlg>();
    // Objects released with deleteLater() stay alive until their deferred delete event is handled.
    // Sending those events here settles the matter before the check, which accepts a destroyed
    // card as well as a hidden one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(offen.isNull() || !offen->isVisible());
    delete offen.data();

    nurImFilter({QStringLiteral("12001")});
    beginnen(QStringLiteral("11a"));
    // Starts as false and is set from inside the card's event loop, so the check after the click
    // also fails if the card was not open when the timer fired.
    bool modal = false;
    QTimer::singleShot(0, w, [&] {
        TSchuelerDlg* k = TSchuelerDlg::Instance();
        ASSERT_TRUE(k);
        modal = k->isModal() || k->windowModality() == Qt::ApplicationModal;
        k->btnEditierenBeenden->click();
    });
    w->NoteAendern->click();
    EXPECT_TRUE(modal);
    EXPECT_EQ(aktuell(), QStringLiteral("12001"));
    delete TSchuelerDlg::Instance();
}

TEST_F(KonferenzBasisTest, TheClassOverviewOpensForTheConferencesHalfYear)
{
    SetDM(dm.get());
    for (int hj : {1, 2}) {
        // The two windows are different classes, and the conditional operator finds no common type
        // for their pointers without the casts to the base class.
        TKlassenKonfDlg* w = hj == 1 ? static_cast<TKlassenKonfDlg*>(oeffnen<TZeugnisKonfDlg>())
                                     : static_cast<TKlassenKonfDlg*>(oeffnen<TVersetzungsKonfDlg>());
        nurImFilter({QStringLiteral("12001")});
        beginnen(QStringLiteral("11a"));
        w->KlassenUebersButton->click();
        ASSERT_TRUE(TKlassenUebersDlg::Instanz());
        EXPECT_EQ(TKlassenUebersDlg::Instanz()->hj(), hj);
        delete TKlassenUebersDlg::Instanz();
        delete w;
    }
    // The module belongs to the fixture, so the pointer handed over above is withdrawn before the
    // fixture is taken down.
    SetDM(nullptr);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

} // namespace
} // namespace orvik::testing
