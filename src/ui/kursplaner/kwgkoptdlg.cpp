/*
 * Turns the choice made in two radio groups, the part of the qualification phase and the course
 * level, into the lists the optimisation works on. A click in either group goes through
 * bereichGeaendert, which refills the lists with FillOptListen before ShowUngesetzt brings the
 * display up to date. The constructor takes the same two steps, but only when a plan is loaded.
 * Instance hands out the window built last.
 */
#include "ui/kursplaner/kwgkoptdlg.h"

#include "data/dm.h"
#include "planner/kw.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

TKWGKOptDlg*& instanceRefKwgkoptdlg()
{
    static TKWGKOptDlg* w = nullptr;
    return w;
}

QButtonGroup* radioGruppe(QWidget* owner, QBoxLayout* ziel, const QString& titel, const QString& name,
                          const QStringList& texte, int start)
{
    auto* box = new QGroupBox(titel, owner);
    box->setObjectName(name);
    auto* l = new QHBoxLayout(box);
    auto* g = new QButtonGroup(box);
    for (int i = 0; i < texte.size(); ++i) {
        auto* r = new QRadioButton(texte[i], box);
        g->addButton(r, i);
        l->addWidget(r);
    }
    g->button(start)->setChecked(true);
    ziel->addWidget(box);
    return g;
}

} // namespace

TKWGKOptDlg::TKWGKOptDlg(TDM& dm, QWidget* parent) : TKWGrossOptDlg(dm, parent)
{
    setObjectName(QStringLiteral("KWGKOptDlg"));
    setWindowTitle(QStringLiteral("Optimierung der Kursverteilung für Kurse in der QPhase"));
    auto* oben = new QHBoxLayout;
    inhalt()->insertLayout(0, oben);
    OptBereichRG = radioGruppe(this, oben, QStringLiteral("Optimierung von"), QStringLiteral("OptBereichRG"),
                               {QStringLiteral("nur Q1"), QStringLiteral("Q1 und Q2"), QStringLiteral("nur Q2")}, 1);
    RadioGroup1 = radioGruppe(this, oben, QStringLiteral("Kursniveau"), QStringLiteral("RadioGroup1"),
                              {QStringLiteral("grundlegend"), QStringLiteral("beide"), QStringLiteral("erhöht")}, 0);
    KopieButton = knopf(werkzeuge(), QStringLiteral("Kopie der Kursverteilung der Q1"), QStringLiteral("KopieButton"),
                        [this] { KopieQ1(); });
    // idClicked reports clicks by the user only, so the preselection made in radioGruppe does not
    // trigger a refill while the window is still being built.
    connect(OptBereichRG, &QButtonGroup::idClicked, this, [this] { bereichGeaendert(); });
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { bereichGeaendert(); });
    KopieButton->setVisible(false);
    resize(720, 360);
    instanceRefKwgkoptdlg() = this;
    if (dm.aktkw) {
        FillOptListen();
        ShowUngesetzt();
    }
}

TKWGKOptDlg::~TKWGKOptDlg()
{
    // Closing an older window must not unregister a newer one that has taken its place.
    if (instanceRefKwgkoptdlg() == this)
        instanceRefKwgkoptdlg() = nullptr;
}

TKWGKOptDlg* TKWGKOptDlg::Instance() { return instanceRefKwgkoptdlg(); }

int TKWGKOptDlg::GetOptJahrgSet() const
{
    // Bit masks indexed by button id: 2 is Q1, 4 is Q2, and "Q1 und Q2" is 2 + 4 = 6. With no
    // button checked the id is -1 and index 1 yields 6.
    static const int Bereich[] = {2, 6, 4};
    const int i = OptBereichRG->checkedId();
    return Bereich[i < 0 ? 1 : i];
}

void TKWGKOptDlg::bereichGeaendert()
{
    KopieButton->setVisible(GetOptJahrgSet() == 4);
    FillOptListen();
    ShowUngesetzt();
}

void TKWGKOptDlg::FillOptListen()
{
    TKW& k = kw();
    // Cleared once, before both blocks, because level 1 ("beide") runs the gk and the lk block in
    // turn; id 0 runs only the first, id 2 only the second.
    k.ClearOpt();
    const int niveau = RadioGroup1->checkedId();
    const bool gk = niveau == 0 || niveau == 1;
    const bool lk = niveau == 1 || niveau == 2;
    if (gk) {
        AddLeisten(ogGK);
        AddKurse({ktGK, ktGNiv3, ktGNiv2});
    }
    if (lk) {
        AddLeisten(ogLK);
        AddKurse({ktLK, ktENiv});
    }
    LeistenCheck(lk, gk);
    k.AddOptPassendeWahlen(OptJahrgSet());
}

} // namespace orvik
