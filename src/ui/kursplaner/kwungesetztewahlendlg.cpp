/*
 * Lists choices that have no course, either those of the last optimisation or all of them, in one
 * of two orders. Changing a control calls UpdateKW, and FillWahlListe reads the controls when it
 * collects and sorts. A static pointer holds the current window: the constructor sets it, the
 * destructor clears it and ZeigeOptWahlen reuses it.
 */
#include "ui/kursplaner/kwungesetztewahlendlg.h"

#include "planner/kw.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace orvik {

namespace {

// Returns a reference to the pointer, so callers can replace it as well as read it.
TKWUngesetzteWahlenDlg*& instanceRef()
{
    static TKWUngesetzteWahlenDlg* w = nullptr;
    return w;
}

} // namespace

TKWUngesetzteWahlenDlg::TKWUngesetzteWahlenDlg(TDM& dm, QWidget* parent)
    : TKWGeneralWahlDlg(dm, QStringLiteral("KurswahlenlisteUnbesetzteWahlen"), parent)
{
    setObjectName(QStringLiteral("KWUngesetzteWahlenDlg"));
    setWindowTitle(QStringLiteral("ungesetzte Wahlen"));
    auto* label = new QLabel(QStringLiteral("&Sortierung:"), this);
    SortCB = new QComboBox(this);
    SortCB->setObjectName(QStringLiteral("SortCB"));
    SortCB->addItems({QStringLiteral("Name+Fach"), QStringLiteral("Fach+Name")});
    label->setBuddy(SortCB);
    OptWahlen = new QRadioButton(QStringLiteral("der letzten &Optimierung"), this);
    OptWahlen->setObjectName(QStringLiteral("OptWahlen"));
    AlleWahlen = new QRadioButton(QStringLiteral("&alle ungesetzten Wahlen"), this);
    AlleWahlen->setObjectName(QStringLiteral("AlleWahlen"));
    OptWahlen->setChecked(true);
    kopf()->addWidget(label);
    kopf()->addWidget(SortCB);
    kopf()->addWidget(OptWahlen);
    kopf()->addWidget(AlleWahlen);
    kopf()->addStretch();
    Freisetzen->hide();
    // Connected after the controls have their initial values, so setting those does not start an
    // update during construction.
    connect(SortCB, &QComboBox::currentIndexChanged, this, [this] { UpdateKW(); });
    // The two radio buttons exclude each other, so this one toggles on a switch in either
    // direction; connecting both would update twice.
    connect(OptWahlen, &QRadioButton::toggled, this, [this] { UpdateKW(); });
    setFormVar(this);
}

TKWUngesetzteWahlenDlg::~TKWUngesetzteWahlenDlg()
{
    // Clears the pointer only if it still refers to this window, leaving a newer one registered.
    if (instanceRef() == this)
        instanceRef() = nullptr;
}

TKWUngesetzteWahlenDlg* TKWUngesetzteWahlenDlg::Instance() { return instanceRef(); }

void TKWUngesetzteWahlenDlg::setFormVar(TFormBase* window)
{
    // The cast is unchecked: window must be a TKWUngesetzteWahlenDlg or null.
    instanceRef() = static_cast<TKWUngesetzteWahlenDlg*>(window);
}

TKWUngesetzteWahlenDlg* TKWUngesetzteWahlenDlg::ZeigeOptWahlen(TDM& dm)
{
    TKWUngesetzteWahlenDlg* w = instanceRef();
    if (!w)
        w = TFormBase::Create<TKWUngesetzteWahlenDlg>(dm);
    w->OptWahlen->setChecked(true);
    // Needed explicitly, because setChecked emits nothing when the button is already checked and a
    // reused window would keep its old rows.
    w->UpdateKW();
    w->showNormal();
    w->raise();
    return w;
}

void TKWUngesetzteWahlenDlg::FillWahlListe()
{
    const bool nurOpt = OptWahlen->isChecked();
    for (TKWSchueler* s : kw()->schuelerliste) {
        if (nurOpt) {
            for (TKWKursWahl* w : s->optwahlen)
                if (!w->Kurs())
                    wahllist.push_back(w);
        } else {
            for (TKWKursWahl* w : s->kurswahlen)
                if (!w->Kurs())
                    wahllist.push_back(w);
        }
    }
    // Index 0 keeps the collected order, pupil by pupil.
    if (SortCB->currentIndex() != 1)
        return;
    // Subject key first, then surname and first name: with keys D and M, DMeierAnna comes before
    // DSchulzBen, and both before MMeierAnna.
    auto schluessel = [](const TKWKursWahl* w) {
        return w->SortKey + w->Schueler()->nachname + w->Schueler()->vorname;
    };
    // Stable, so choices with equal keys stay in the order in which they were collected.
    std::stable_sort(wahllist.begin(), wahllist.end(), [&](const TKWKursWahl* a, const TKWKursWahl* b) {
        return QString::localeAwareCompare(schluessel(a), schluessel(b)) < 0;
    });
}

} // namespace orvik
