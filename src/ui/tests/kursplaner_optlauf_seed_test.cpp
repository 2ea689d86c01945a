// With the same seed an optimiser run in its window gives the result of the
// same run without a window.

#include "planner/bench/kwinstanz.h"
#include "planner/kwkurs.h"
#include "planner/kwleiste.h"
#include "ui/kursplaner/kwgeneraloptstatdlg.h"
#include "ui/kursplaner/kwoptlauf.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvik {
namespace {

struct Planer {
    TKW kw;
    Planer()
    {
        kw.festerStartwert = 11;
        const bench::KWInstanz inst = bench::erzeugeInstanz(kw, 80, 11);
        bench::setzeArbeitsmenge(kw, inst.lkLeisten, inst.lkKurse, inst.lkWahlen);
    }
    QStringList verteilung() const
    {
        QStringList v;
        for (TKWKurs* k : kw.optkurse)
            v << k->kuerzel + QLatin1Char('=') + (k->GetLeiste(1) ? k->GetLeiste(1)->kuerzel : QString());
        return v;
    }
};

TEST(KursplanerOptLaufSeed, InitialDistributionInItsWindowEqualsTheHeadlessRun)
{
    Planer fenster, ohne;
    // the run window stays open with its log until OK
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<TKWGeneralOptStatDlg*>(QApplication::activeModalWidget()))
            if (d->CancelButton->text() == QLatin1String("OK"))
                d->CancelButton->click();
    });
    poll.start(20);
    const TKWOptErgebnis a = TKWOptLauf::KursGreedy(fenster.kw, omErsteLeiste);
    poll.stop();
    TKWSimpleMonitor mon;
    const TKWOptErgebnis b = ohne.kw.KursGreedy(omErsteLeiste, mon);
    ASSERT_FALSE(a.fehler) << a.fehlertext.toStdString();
    EXPECT_FALSE(a.abgebrochen);
    EXPECT_EQ(fenster.verteilung(), ohne.verteilung());
    EXPECT_EQ(a.schueler, b.schueler);
    EXPECT_EQ(a.wertung, b.wertung);
}

} // namespace
} // namespace orvik
