// The optimisers in their run windows on a seeded planner: what each window
// shows while its run goes on, and how cancel and the end close it.

#include "planner/bench/kwinstanz.h"
#include "ui/kursplaner/kwdynamstatdlg.h"
#include "ui/kursplaner/kwhilloptstatdlg.h"
#include "ui/kursplaner/kwkursgreedyoptstatdlg.h"
#include "ui/kursplaner/kwoptlauf.h"
#include "ui/kursplaner/kwoptstatdlg.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <climits>
#include <functional>

#include <gtest/gtest.h>

namespace orvik {
namespace {

void screenshot(QWidget& w, const QString& name)
{
    // The folder is created before the save because saving an image does not create missing
    // directories. A failed save is recorded without ending the test, and an image of the same
    // name is overwritten.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
}

// The name must be the object name of a QLabel somewhere below w, as the result of the search is
// dereferenced directly.
QString text(QWidget& w, const char* name) { return w.findChild<QLabel*>(QString::fromLatin1(name))->text(); }

// A seeded planner with its leading courses as the working set.
struct PlanerKursplanerOptlauf {
    TKW kw;
    explicit PlanerKursplanerOptlauf(bool verteilt, int schueler = 60)
    {
        // The planner and the instance generator get the same fixed 5, so the runs start from
        // repeatable input.
        kw.festerStartwert = 5;
        const bench::KWInstanz inst = bench::erzeugeInstanz(kw, schueler, 5);
        bench::setzeArbeitsmenge(kw, inst.lkLeisten, inst.lkKurse, inst.lkWahlen);
        kw.optModus = omErsteLeiste;
        // A search that improves an existing distribution needs one to begin with, so its cases
        // pass true; the detailed optimisation and the initial distribution start without one.
        if (verteilt)
            bench::reihumVerteilen(kw);
    }
};

// While a run window is up: polls its values once every 20 ms until
// `gezeigt` holds (at most five seconds), then hands it to `danach`.
void beimFenster(std::function<bool(TKWGeneralOptStatDlg&)> gezeigt, std::function<void(TKWGeneralOptStatDlg&)> danach)
{
    // Both objects live on the heap because this function returns before the window is up. The
    // caller then starts the run, which blocks, and the timer fires out of the event loop running
    // meanwhile. The handler holds copies of both functions for the same reason.
    auto* poll = new QTimer;
    auto* uhr = new QElapsedTimer;
    uhr->start();
    QObject::connect(poll, &QTimer::timeout, [=] {
        // Null while no modal window is up or when it is of another type. Polling then goes on,
        // and the five seconds are not checked on this path.
        auto* dlg = qobject_cast<TKWGeneralOptStatDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        // Shortens the window's own refresh from one second so that its values show up soon. The
        // comparison makes this happen once: setting the interval of an active timer restarts it,
        // and doing so at every 20 ms poll could keep it from firing.
        if (dlg->Timer->interval() == 1000)
            dlg->Timer->setInterval(20);
        const bool ok = gezeigt(*dlg);
        // After five seconds without success control falls through on purpose: the failure is
        // recorded with the window title, and `danach` still runs so that it can close the window
        // and let the blocked run return.
        if (!ok && uhr->elapsed() < 5000)
            return;
        EXPECT_TRUE(ok) << dlg->windowTitle().toStdString();
        // Stopped before `danach`, so the handler cannot be entered again while that handles the
        // window. The timer goes through deleteLater because this code runs inside its own signal
        // and still uses the captured `danach`.
        poll->stop();
        poll->deleteLater();
        delete uhr;
        danach(*dlg);
    });
    poll->start(20);
}

// Refused close while running, then the cancel button.
void abbrechen(TKWGeneralOptStatDlg& dlg, const QString& bild)
{
    screenshot(dlg, bild);
    // Has to come before the click, since the refusal is expected while the run is still going on.
    EXPECT_FALSE(dlg.close());
    EXPECT_TRUE(dlg.isVisible());
    QTest::mouseClick(dlg.CancelButton, Qt::LeftButton);
}

TEST(KursplanerOptLauf, RunsThatEndOnlyByCancelShowTheirProgressAndReturnTheBestState)
{
    // Matches for instance "12: Kurs DE1 auf Leiste 3". The next pattern takes "0,125" as well as
    // "0.125", so it does not depend on the decimal separator, but it rejects 1 and above.
    const QRegularExpression operation(QStringLiteral("^\\d+: (Vertauschen von \\S+ und \\S+|Kurs \\S+ auf Leiste \\d+)$"));
    const QRegularExpression enge(QStringLiteral("^0[.,]\\d{3}$"));
    const QRegularExpression beste(QStringLiteral("^beste Lösung: gefunden nach \\d+:\\d\\d:\\d\\d, verstrichen \\d+:\\d\\d:\\d\\d$"));
    struct Fall {
        const char* bild;
        QString titel;
        bool verteilt;
        std::function<TKWOptErgebnis(TKW&)> lauf;
        std::function<bool(TKWGeneralOptStatDlg&)> gezeigt;
    };
    const Fall faelle[] = {
        {"optimierung_ausfuehrlich", QStringLiteral("ausführliche Optimierung: Status"), false,
         [](TKW& kw) { return TKWOptLauf::Opt(kw, omErsteLeiste); },
         [](TKWGeneralOptStatDlg& d) {
             // beimFenster has checked the base class only; the cast relies on this case's `lauf`
             // opening a TKWOptStatDlg.
             auto& o = static_cast<TKWOptStatDlg&>(d);
             // A label that is empty or not a number converts to 0 and so counts as not yet shown.
             // The placeholder has to be gone too, which means waiting until a first distribution
             // was found.
             return o.Fortschritt->isVisible() && o.Progress->isVisible() && text(d, "VersuchNr").toLongLong() > 0
                 && text(d, "AnzMoegl").toLongLong() > 0 && text(d, "FreieSchueler") != QLatin1String("noch keine Kursv. gef.")
                 && o.StatusBar->currentMessage().startsWith(QStringLiteral("verstrichene Zeit: 00:00:"));
         }},
        {"umfeldsuche", QStringLiteral("Umfeld-Suche: Optimierungsfortschritt"), true,
         [](TKW& kw) { return TKWOptLauf::HillClimbingOpt(kw, omErsteLeiste); },
         [&](TKWGeneralOptStatDlg& d) {
             return operation.match(text(d, "lastOperation")).hasMatch() && !text(d, "UnzufrSchueler").isEmpty()
                 && !text(d, "Wertung").isEmpty() && beste.match(text(d, "BesteLoesung")).hasMatch();
         }},
        {"dynamische_zuteilung", QStringLiteral("dynamische Kurszuteilung - Optimierungsfortschritt"), true,
         [](TKW& kw) { return TKWOptLauf::DynamischeKurszuteilung(kw); },
         [&](TKWGeneralOptStatDlg& d) {
             return text(d, "Iteration").toInt() > 0 && enge.match(text(d, "FuehrEnge")).hasMatch()
                 && !text(d, "UnzufrSchueler").isEmpty() && !text(d, "NichtKomp").isEmpty();
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bild);
        PlanerKursplanerOptlauf p(f.verteilt);
        QString titel;
        // Registered before the run because `lauf` returns only after its window was cancelled.
        // The title is copied while the window exists; if no window was ever seen it stays empty
        // and the comparison below fails.
        beimFenster(f.gezeigt, [&](TKWGeneralOptStatDlg& d) {
            titel = d.windowTitle();
            abbrechen(d, QString::fromLatin1(f.bild));
        });
        const TKWOptErgebnis erg = f.lauf(p.kw);
        EXPECT_EQ(titel, f.titel);
        EXPECT_FALSE(erg.fehler) << erg.fehlertext.toStdString();
        EXPECT_TRUE(erg.abgebrochen);
        // A modal window left over here would be picked up by the poll of the next case.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(KursplanerOptLauf, InitialDistributionStaysOpenWithItsLogUntilOk)
{
    PlanerKursplanerOptlauf p(false);
    QStringList zeilen;
    bool offen = false;
    // This run ends by itself, and the button text changing to OK is the sign of it. Everything to
    // be checked is read in the second function, before the click closes the window.
    beimFenster([](TKWGeneralOptStatDlg& d) { return d.CancelButton->text() == QLatin1String("OK"); },
                [&](TKWGeneralOptStatDlg& d) {
                    offen = d.isVisible() && d.CancelButton->isEnabled();
                    zeilen = static_cast<TKWKursGreedyOptStatDlg&>(d).memo->toPlainText().split(QLatin1Char('\n'));
                    screenshot(d, QStringLiteral("anfangsverteilung_lauf"));
                    QTest::mouseClick(d.CancelButton, Qt::LeftButton);
                });
    const TKWOptErgebnis erg = TKWOptLauf::KursGreedy(p.kw, omErsteLeiste);
    EXPECT_FALSE(erg.fehler) << erg.fehlertext.toStdString();
    EXPECT_TRUE(offen);
    // Start line, at least one course line and end line. It is an ASSERT because the lines are
    // indexed below.
    ASSERT_GE(zeilen.size(), 3);
    EXPECT_TRUE(zeilen.first().startsWith(QStringLiteral("Beginn der Optimierung um: ")));
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("Optimierung von Kurs ")));
    EXPECT_TRUE(zeilen.last().startsWith(QStringLiteral("fertig / abgebrochen um "))) << zeilen.last().toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(KursplanerOptLauf, NumberOfDistributionsAndItsBarMaximum)
{
    struct Fall {
        double anzM;
        const char* gezeigt;
        int maximum;
    };
    // 2.6 is rounded to 3 for label and bar alike. The two values around 2147483647 sit at the
    // limit of int, and 3e12 lies beyond it: the label shows the full number while the bar stops
    // at INT_MAX.
    for (const Fall& f : {Fall{4.0, "4", 4}, Fall{2.6, "3", 3}, Fall{2147483646.0, "2147483646", 2147483646},
                          Fall{2147483647.0, "2147483647", INT_MAX}, Fall{3e12, "3000000000000", INT_MAX}}) {
        // A new window for each case, so the placeholders are checked before any number was set.
        TKWOptStatDlg dlg(true);
        EXPECT_EQ(dlg.FreieSchueler->text(), QStringLiteral("noch keine Kursv. gef."));
        EXPECT_EQ(dlg.Wertung->text(), QStringLiteral("noch keine Kursv. gef."));
        dlg.SetAnzMoegl(f.anzM);
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg.AnzMoegl->text(), QString::fromLatin1(f.gezeigt)) << f.anzM;
        EXPECT_EQ(dlg.Progress->maximum(), f.maximum) << f.anzM;
        EXPECT_EQ(dlg.StatusBar->currentMessage(), QStringLiteral("--"));
    }
    // without optimisation bars the progress panel stays hidden
    TKWOptStatDlg ohne(false);
    // A child of a hidden window is never visible, so the check below says something only once the
    // window is shown.
    ohne.show();
    EXPECT_FALSE(ohne.Fortschritt->isVisible());
    // centred on the screen
    EXPECT_EQ(ohne.frameGeometry().center(), ohne.screen()->availableGeometry().center());
    // beimFenster compares with this same 1000 before it shortens the interval; a different
    // default would leave its polling on the slow refresh.
    EXPECT_EQ(ohne.Timer->interval(), 1000);
}

} // namespace
} // namespace orvik
