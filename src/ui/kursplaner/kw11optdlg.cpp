/*
 * Sets up the optimisation dialog for the introductory phase on top of TKWGrossOptDlg and fills
 * the planner's optimisation lists with bars, courses and matching choices. The constructor
 * registers the newest dialog as the one Instance returns.
 */
#include "ui/kursplaner/kw11optdlg.h"

#include "data/dm.h"
#include "planner/kw.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvik {

namespace {

TKW11OptDlg*& instanceRef()
{
    static TKW11OptDlg* w = nullptr;
    return w;
}

} // namespace

TKW11OptDlg::TKW11OptDlg(TDM& dm, QWidget* parent) : TKWGrossOptDlg(dm, parent)
{
    setObjectName(QStringLiteral("KW11OptDlg"));
    setWindowTitle(QStringLiteral("Optimierung der Flex-Kurse (Einführungsphase)"));
    auto* g = new QGroupBox(QStringLiteral("Verfahren III"), this);
    g->setObjectName(QStringLiteral("Verfahren3"));
    auto* l = new QVBoxLayout(g);
    knopf(l, QStringLiteral("ausführliche Optimierung"), QStringLiteral("OptButton"), [this] { RunOpt(omErsteLeiste); });
    l->addStretch();
    verfahren()->addWidget(g);
    resize(720, 340);
    instanceRef() = this;
    if (dm.aktkw) {
        // Inside the constructor the call to FillOptListen reaches this class's version, even if a
        // derived class overrides it.
        LeistenCheck(false, true);
        FillOptListen();
        ShowUngesetzt();
    }
}

TKW11OptDlg::~TKW11OptDlg()
{
    // A newer dialog may have registered itself meanwhile, and its entry must survive the end of
    // an older one.
    if (instanceRef() == this)
        instanceRef() = nullptr;
}

TKW11OptDlg* TKW11OptDlg::Instance() { return instanceRef(); }

void TKW11OptDlg::FillOptListen()
{
    TKW& k = kw();
    LeistenCheck(false, true);
    k.ClearOpt();
    AddLeisten(ogLK);
    AddLeisten(ogGK);
    AddKurse({ktLK, ktP3, ktP4, ktGK, ktENiv, ktGNiv3, ktGNiv2});
    k.AddOptPassendeWahlen(OptJahrgSet());
}

} // namespace orvik
