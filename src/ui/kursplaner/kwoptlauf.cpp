/*
 * Runs the planner's optimisations, each in its own modal statistics window. Every entry point
 * builds a window on the stack and passes laufen two callables: one that hands the worker to the
 * window's Init, and one that calls the planner with a monitor. The planner is captured by
 * reference, so it must outlive the call.
 */
#include "ui/kursplaner/kwoptlauf.h"

#include "ui/kursplaner/kwdetailkzstatdlg.h"
#include "ui/kursplaner/kwdynamstatdlg.h"
#include "ui/kursplaner/kwhilloptstatdlg.h"
#include "ui/kursplaner/kwkursgreedyoptstatdlg.h"
#include "ui/kursplaner/kwoptstatdlg.h"
#include "ui/kursplaner/kwvorstossoptstatdlg.h"
#include "ui/main/dialogparent.h"
#include "ui/main/kopfform.h"

namespace orvik {

namespace {

// the main window, as the run windows belong to it
QWidget* besitzer(QWidget* owner)
{
    // An explicit owner wins; otherwise the main form is used, or the general dialog parent if
    // there is none.
    if (owner)
        return owner;
    return KopfForm() ? static_cast<QWidget*>(KopfForm()) : TDialogParent::Get();
}

// Shows the window modally with the run as its worker; the worker's thread
// has ended when this returns.
template <typename Fenster, typename Init, typename Run>
TKWOptErgebnis laufen(Fenster& dlg, Init init, Run run)
{
    // The worker writes its result into this local by reference, while the run itself is copied
    // into the worker.
    TKWOptErgebnis erg;
    init([&erg, run](TKWOptMonitor& mon) { erg = run(mon); });
    dlg.exec();
    // The window can close before the worker is done. Waiting here keeps erg and the window alive
    // until the last write.
    dlg.WarteAufWorker(-1);
    return erg;
}

} // namespace

TKWOptErgebnis TKWOptLauf::Opt(TKW& kw, OptModi om, QWidget* owner)
{
    // The flag tells the window whether the working set holds any bars.
    TKWOptStatDlg dlg(kw.optleisten.Count() > 0, besitzer(owner));
    return laufen(
        dlg, [&](auto w) { dlg.Init(std::move(w)); }, [&kw, om](TKWOptMonitor& m) { return kw.Opt(om, m); });
}

TKWOptErgebnis TKWOptLauf::SOpt(TKW& kw, OptModi om, QWidget* owner)
{
    // Besides the worker, the window gets a callback that reads the progress, one that sets the
    // step width, and the current width as its start value.
    TKWVorstossOptStatDlg dlg(besitzer(owner));
    return laufen(
        dlg,
        [&](auto w) {
            dlg.Init(
                std::move(w),
                [&kw](int& akts, int& anzs, int& gess, int& wert, int& auslassS, QString& name) {
                    kw.SOGetInfo(akts, anzs, gess, wert, auslassS, name);
                },
                [&kw](int n) { kw.SO_NormSchrittw = n; }, kw.SO_NormSchrittw, QStringLiteral("Schnell-Optimierung"));
        },
        [&kw, om](TKWOptMonitor& m) { return kw.SOpt(om, m); });
}

TKWOptErgebnis TKWOptLauf::HillClimbingOpt(TKW& kw, OptModi om, QWidget* owner)
{
    TKWHillOptStatDlg dlg(besitzer(owner));
    // The callback reads lastHillClimbOp anew at each call, so the window can follow the running
    // search.
    return laufen(
        dlg, [&](auto w) { dlg.Init(std::move(w), [&kw] { return kw.lastHillClimbOp; }); },
        [&kw, om](TKWOptMonitor& m) { return kw.HillClimbingOpt(om, m); });
}

TKWOptErgebnis TKWOptLauf::KursGreedy(TKW& kw, OptModi om, QWidget* owner)
{
    TKWKursGreedyOptStatDlg dlg(besitzer(owner));
    return laufen(
        dlg, [&](auto w) { dlg.Init(std::move(w)); }, [&kw, om](TKWOptMonitor& m) { return kw.KursGreedy(om, m); });
}

TKWOptErgebnis TKWOptLauf::DetailedKursZuteilung(TKW& kw, QWidget* owner)
{
    TKWDetailKZStatDlg dlg(besitzer(owner));
    return laufen(
        dlg, [&](auto w) { dlg.Init(std::move(w)); }, [&kw](TKWOptMonitor& m) { return kw.DetailedKursZuteilung(m); });
}

TKWOptErgebnis TKWOptLauf::DynamischeKurszuteilung(TKW& kw, QWidget* owner)
{
    // The window fetches the iteration and the fuehrEnge value through output parameters, both
    // taken from the planner at the time of the call.
    TKWDynamStatDlg dlg(besitzer(owner));
    return laufen(
        dlg,
        [&](auto w) {
            dlg.Init(std::move(w), [&kw](int& iteration, double& fuehrEnge) {
                iteration = kw.dynamKZIteration;
                fuehrEnge = kw.dynamKZFuehrEnge;
            });
        },
        [&kw](TKWOptMonitor& m) { return kw.DynamischeKurszuteilung(m); });
}

} // namespace orvik
