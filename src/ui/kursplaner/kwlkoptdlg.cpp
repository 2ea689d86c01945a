/*
 * Builds the window that optimises the Leistungskurse: the constructor lays out the buttons, most
 * of which hand their action to the planner or to a run inherited from the general optimisation
 * window. With a planner loaded it then checks the bars, fills the working set and shows the unset
 * counts, in that order. The window registers itself in a static pointer through which Instance()
 * finds it.
 */
#include "ui/kursplaner/kwlkoptdlg.h"

#include "data/dm.h"
#include "planner/kw.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Returns a reference to the pointer, so the constructor and destructor can write it as well as
// Instance() reading it. It is null until a window registers.
TKWLKOptDlg*& instanceRefKwlkoptdlg()
{
    static TKWLKOptDlg* w = nullptr;
    return w;
}

} // namespace

TKWLKOptDlg::TKWLKOptDlg(TDM& dm, QWidget* parent) : TKWGeneralOptDlg(dm, parent)
{
    setObjectName(QStringLiteral("KWLKOptDlg"));
    setWindowTitle(QStringLiteral("Optimierung der Leistungskurse"));
    auto* reihe = new QHBoxLayout;
    inhalt()->addLayout(reihe);
    auto* setzen = new QGroupBox(QStringLiteral("Kurse setzen"), this);
    auto* s = new QVBoxLayout(setzen);
    knopf(s, QStringLiteral("eindeutige Kurse zuordnen"), QStringLiteral("EindeutigButton"), [this] { kw().EindeutigeZuordnung(); });
    knopf(s, QStringLiteral("automatisch Setzen"), QStringLiteral("OptButton"), [this] { RunOpt(omBeideLeisten); });
    knopf(s, QStringLiteral("Wahlen freisetzen"), QStringLiteral("WahlenFreiButton1"), [this] { WahlenFreisetzen(); });
    reihe->addWidget(setzen);
    auto* zuteilen = new QGroupBox(QStringLiteral("Kurszuteilung"), this);
    auto* z = new QVBoxLayout(zuteilen);
    knopf(z, QStringLiteral("schnelle Kurszuteilung"), QStringLiteral("EinfachButton"), [this] { RunEinfacheVerteilung(); });
    knopf(z, QStringLiteral("ausführliche Kurszuteilung"), QStringLiteral("DetailButton"), [this] { RunDetailedZuteilung(); });
    knopf(z, QStringLiteral("dynamische Kurszuteilung"), QStringLiteral("DynamButton"), [this] { RunDynamischeZuteilung(); });
    knopf(z, QStringLiteral("Wahlen freisetzen"), QStringLiteral("WahlenFreiButton2"), [this] { WahlenFreisetzen(); });
    reihe->addWidget(zuteilen);
    auto* unten = new QHBoxLayout;
    inhalt()->addLayout(unten);
    knopf(unten, QStringLiteral("Kurse freisetzen"), QStringLiteral("KurseFreiButton"), [this] { KurseFreisetzen(); });
    knopf(unten, QStringLiteral("als Anfang definieren"), QStringLiteral("TakeAsAnfButton"), [this] { kw().TakeAsAnf(); }, true);
    knopf(unten, QStringLiteral("auf Anfang setzen"), QStringLiteral("PutOnAnfButton"), [this] { kw().PutOnAnf(); });
    knopf(unten, QStringLiteral("ungesetzte Wahlen anzeigen"), QStringLiteral("UngesAnzeigenButton"),
          [this] { UngesWahlenButtonClick(); });
    unten->addStretch();
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("SchliessenButton"));
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    unten->addWidget(schliessen);
    resize(600, 300);
    instanceRefKwlkoptdlg() = this;
    // FillOptListen works on the planner, so without one the window opens unfilled. The virtual
    // call made here resolves to this class's override.
    if (dm.aktkw) {
        LeistenCheck(true, false);
        FillOptListen();
        ShowUngesetzt();
    }
}

TKWLKOptDlg::~TKWLKOptDlg()
{
    // A window built later overwrites the pointer. If A registers, then B, destroying A must leave
    // B registered, hence the comparison.
    if (instanceRefKwlkoptdlg() == this)
        instanceRefKwlkoptdlg() = nullptr;
}

TKWLKOptDlg* TKWLKOptDlg::Instance() { return instanceRefKwlkoptdlg(); }

// Starts from an empty set, so repeated calls don't build on an earlier selection. The choices are
// matched against both years of OptJahrgSet.
void TKWLKOptDlg::FillOptListen()
{
    TKW& k = kw();
    k.ClearOpt();
    AddLeisten(ogLK);
    AddKurse({ktLK, ktENiv});
    k.AddOptPassendeWahlen(OptJahrgSet());
}

} // namespace orvik
