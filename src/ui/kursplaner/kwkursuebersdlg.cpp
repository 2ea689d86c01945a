/*
 * Places a row of controls and a half-year filter around a course grid and turns their signals
 * into calls on that grid. The grid does the display, selection and locking itself; it is given
 * the combo box, two check boxes and the status bar directly. A filter choice runs through
 * KursUebersSemFilterClick, which sets the half-years and then refreshes through UpdateKW. The
 * constructor ends by registering the window as the single instance that Instance() returns.
 */
#include "ui/kursplaner/kwkursuebersdlg.h"

#include "ui/kursplaner/kursuebersgrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Returns a reference to the pointer, so that setFormVar and the destructor can assign to it. It
// stays null until a window is registered.
TKWKursUebersDlg*& instanceRef()
{
    static TKWKursUebersDlg* w = nullptr;
    return w;
}

// Indexed by the radio button id, so the order must match the captions in the constructor: 0 to 5
// are single half-years, 6 to 8 are the pairs of a whole year. Id 7, "QPh12", selects {as121,
// as122}.
const AktSemesterSet Filter[] = {{as111}, {as112}, {as121}, {as122}, {as131}, {as132}, {as111, as112}, {as121, as122}, {as131, as132}};

} // namespace

TKWKursUebersDlg::TKWKursUebersDlg(TDM& dm, int aktSem, QWidget* parent) : TGeneralKWDlg(parent)
{
    setObjectName(QStringLiteral("KWKursUebersDlg"));
    setWindowTitle(QStringLiteral("Kurs-Übersicht"));
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Darstellung:"), this));
    InhaltCB = new QComboBox(this);
    InhaltCB->setObjectName(QStringLiteral("InhaltCB"));
    oben->addWidget(InhaltCB);
    mehrfachCB = new QCheckBox(QStringLiteral("&mehrfach-Selektion"), this);
    mehrfachCB->setObjectName(QStringLiteral("mehrfachCB"));
    oben->addWidget(mehrfachCB);
    LoesenButton = new QPushButton(QStringLiteral("lösen"), this);
    LoesenButton->setObjectName(QStringLiteral("LoesenButton"));
    ArretierenButton = new QPushButton(QStringLiteral("arret."), this);
    ArretierenButton->setObjectName(QStringLiteral("ArretierenButton"));
    oben->addWidget(LoesenButton);
    oben->addWidget(ArretierenButton);
    UnterbelegungCB = new QCheckBox(QStringLiteral("Unterbelegung bei Kursen unter:"), this);
    UnterbelegungCB->setObjectName(QStringLiteral("UnterbelegungCB"));
    UnterbelegungEdit = new QSpinBox(this);
    UnterbelegungEdit->setObjectName(QStringLiteral("UnterbelegungEdit"));
    UnterbelegungEdit->setRange(0, 999);
    UnterbelegungEdit->setValue(10);
    oben->addWidget(UnterbelegungCB);
    oben->addWidget(UnterbelegungEdit);
    MitziehenCB = new QCheckBox(QStringLiteral("Mitziehen in 13"), this);
    MitziehenCB->setObjectName(QStringLiteral("MitziehenCB"));
    oben->addWidget(MitziehenCB);
    AusdruckButton = new QPushButton(QStringLiteral("Ausdruck"), this);
    AusdruckButton->setObjectName(QStringLiteral("AusdruckButton"));
    oben->addWidget(AusdruckButton);
    oben->addStretch();
    haupt->addLayout(oben);

    auto* mitte = new QHBoxLayout;
    auto* box = new QGroupBox(QStringLiteral("Kurse anzeigen in:"), this);
    box->setObjectName(QStringLiteral("KursUebersSemFilter"));
    auto* boxLayout = new QVBoxLayout(box);
    KursUebersSemFilter = new QButtonGroup(this);
    const char* const texte[] = {"EPh1", "EPh2", "QPh1", "QPh2", "QPh3", "QPh4", "EPhase", "QPh12", "QPh34"};
    // The loop index becomes the button id, which later serves as the index into Filter; the bound
    // must equal the number of captions.
    for (int i = 0; i < 9; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(texte[i]), box);
        KursUebersSemFilter->addButton(r, i);
        boxLayout->addWidget(r);
    }
    mitte->addWidget(box);
    Grid = new TKursUebersGrid(dm, this);
    mitte->addWidget(Grid, 1);
    haupt->addLayout(mitte, 1);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    haupt->addWidget(StatusBar);

    // The grid receives its helper controls before the filter call further down triggers the first
    // UpdateKW.
    Grid->setDarstellCombo(InhaltCB);
    Grid->setMehrfach(mehrfachCB);
    Grid->setMitZiehenAuf13CB(MitziehenCB);
    Grid->setStatusBar(StatusBar);
    connect(mehrfachCB, &QCheckBox::toggled, this, [this] { Grid->MehrfachClicked(); });
    connect(LoesenButton, &QPushButton::clicked, this, [this] { Grid->Loese(); });
    connect(ArretierenButton, &QPushButton::clicked, this, [this] { Grid->Arretier(); });
    connect(UnterbelegungCB, &QCheckBox::toggled, this, [this] { UnterbelegungChange(); });
    // Changing the number while the check box is off has no effect on the grid, because
    // UnterbelegungChange then passes 0 again.
    connect(UnterbelegungEdit, &QSpinBox::valueChanged, this, [this] { UnterbelegungChange(); });
    connect(KursUebersSemFilter, &QButtonGroup::idClicked, this, [this](int id) { KursUebersSemFilterClick(id); });
    connect(AusdruckButton, &QPushButton::clicked, this, [this] { PrintForm(); });

    // Starts with the whole year that contains aktSem: as112 gives 6 (EPhase), as121 gives 7
    // (QPh12), and any value outside those two years falls through to 8 (QPh34).
    const int item = aktSem == as111 || aktSem == as112 ? 6 : aktSem == as121 || aktSem == as122 ? 7 : 8;
    KursUebersSemFilter->button(item)->setChecked(true);
    // setChecked does not emit idClicked, so the filter has to be applied by an explicit call.
    KursUebersSemFilterClick(item);
    resize(760, 420);
    setFormVar(this);
}

TKWKursUebersDlg::~TKWKursUebersDlg()
{
    // Clears the pointer only if it still refers to this window; another window registered in the
    // meantime stays reachable.
    if (instanceRef() == this)
        instanceRef() = nullptr;
}

TKWKursUebersDlg* TKWKursUebersDlg::Instance() { return instanceRef(); }

void TKWKursUebersDlg::setFormVar(TFormBase* window) { instanceRef() = static_cast<TKWKursUebersDlg*>(window); }

void TKWKursUebersDlg::KursUebersSemFilterClick(int item)
{
    // Filter has nine entries, so an id outside 0 to 8 is ignored before it can be used as an
    // index.
    if (item < 0 || item > 8)
        return;
    // Needed for calls from code, where no click has moved the radio button. It cannot recurse,
    // since idClicked reacts to user clicks only.
    if (KursUebersSemFilter->button(item) && !KursUebersSemFilter->button(item)->isChecked())
        KursUebersSemFilter->button(item)->setChecked(true);
    Grid->setShowForJahrg(Filter[item]);
    UpdateKW();
}

void TKWKursUebersDlg::UpdateKW()
{
    Grid->UpdateKW();
    Grid->viewport()->update();
}

void TKWKursUebersDlg::UnterbelegungChange()
{
    // A limit of 0 stands for the unchecked state; with the box checked and the initial value
    // kept, the grid gets 10.
    Grid->setBelegungsGrenze(UnterbelegungCB->isChecked() ? UnterbelegungEdit->value() : 0);
}

} // namespace orvik
