/*
 * Builds the general optimisation window and keeps its three lists in step with the planner's
 * working set of bars, courses and choices. The lists are only a view: a change goes to the
 * planner first, through aendern, and FillLists then rebuilds the items from it. Each item carries
 * a raw pointer to its planner object, which the list handlers cast back. The chosen year button
 * decides through OptJahrgSet which objects suit the set, so changing it empties the set.
 */
#include "ui/kursplaner/kwoptdlg.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwlehrer.h"
#include "planner/kwleiste.h"
#include "ui/kursplaner/kwoptdlgtexte.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// One shared slot for the open window, written by the constructor and destructor and read by
// Instance().
TKWOptDlg*& instanceRefKwoptdlg()
{
    static TKWOptDlg* w = nullptr;
    return w;
}

// Year sets as bit masks, indexed by the button id in JahrgRG. Id 2, the whole QPhase, gives 6 = 2
// + 4, the union of id 1 (2) and id 3 (4). The order must match the button texts in the
// constructor.
const int Jahrg[] = {1, 2, 6, 4};

// Creates a titled list and adds it to the given layout. A single column means a tree: the header
// is hidden and the branch marks are shown, while several columns give a flat table with a header.
// The buddy lets the mnemonic in the title move the focus to the list.
QTreeWidget* liste(QWidget* owner, QBoxLayout* ziel, const QString& titel, const QString& name, const QStringList& spalten)
{
    auto* box = new QVBoxLayout;
    auto* t = new QTreeWidget(owner);
    t->setObjectName(name);
    auto* label = new QLabel(titel, owner);
    label->setBuddy(t);
    box->addWidget(label);
    t->setHeaderLabels(spalten);
    t->setHeaderHidden(spalten.size() == 1);
    t->setRootIsDecorated(spalten.size() == 1);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Makes Qt emit customContextMenuRequested, to which the constructor connects a menu for each
    // list.
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    t->setAcceptDrops(true);
    t->viewport()->setAcceptDrops(true);
    t->setDragDropMode(QAbstractItemView::DropOnly);
    box->addWidget(t, 1);
    ziel->addLayout(box, 1);
    return t;
}

} // namespace

TKWOptDlg::TKWOptDlg(TDM& dm, QWidget* parent) : TKWGeneralOptDlg(dm, parent)
{
    setObjectName(QStringLiteral("KWOptDlg"));
    setWindowTitle(QStringLiteral("Optimierung - allgemeines Formular"));
    fuellenBeiAktivierung = false;
    auto* oben = new QHBoxLayout;
    inhalt()->addLayout(oben);
    auto* rg = new QGroupBox(QStringLiteral("Optimierung für Jahrgang"), this);
    rg->setObjectName(QStringLiteral("JahrgRG"));
    auto* rl = new QVBoxLayout(rg);
    JahrgRG = new QButtonGroup(rg);
    const QStringList texte{QStringLiteral("EPhase"), QStringLiteral("QPhase 1"), QStringLiteral("QPhase (gesamt)"),
                            QStringLiteral("QPhase 2")};
    // The loop index becomes the button id, which OptJahrgSet uses as the index into Jahrg.
    for (int i = 0; i < texte.size(); ++i) {
        auto* r = new QRadioButton(texte[i], rg);
        JahrgRG->addButton(r, i);
        rl->addWidget(r);
    }
    // Checking a button in code does not emit idClicked, so this start value does not run
    // jahrgGeaendert.
    JahrgRG->button(0)->setChecked(true);
    oben->addWidget(rg);
    auto* info = new QLabel(QStringLiteral("Ziehen Sie aus anderen Dialogen Leisten, Kurse und Schüler-Wahlen zur "
                                           "Optimierung in die ang. Tabellen.\nSie können einen Tabellen-Eintrag mit der "
                                           "Entf-Taste löschen, um ihn bei der Setzung nicht zu berücksichtigen.\n"
                                           "Die Tabellen können über das Kontextmenü bearbeitet werden."),
                            this);
    info->setWordWrap(true);
    oben->addWidget(info, 1);
    LeerenButton = new QPushButton(QStringLiteral("&Tabellen leeren"), this);
    LeerenButton->setObjectName(QStringLiteral("LeerenButton"));
    connect(LeerenButton, &QPushButton::clicked, this, [this] { aendern([this] { kw().ClearOpt(); }); });
    oben->addWidget(LeerenButton);

    auto* listen = new QHBoxLayout;
    inhalt()->addLayout(listen, 1);
    lvLeisten = liste(this, listen, QStringLiteral("&Leisten"), QStringLiteral("lvLeisten"),
                      {QStringLiteral("Kürzel"), QStringLiteral("Bezeichnung"), QStringLiteral("Stunden")});
    lvKurse = liste(this, listen, QStringLiteral("&Kurse"), QStringLiteral("lvKurse"),
                    {QStringLiteral("Kürzel"), QStringLiteral("Lehrkraft"), QStringLiteral("Leiste1"), QStringLiteral("Leiste2")});
    WahlenTV = liste(this, listen, QStringLiteral("Kurs&wahlen"), QStringLiteral("WahlenTV"), {QStringLiteral("Kurswahlen")});
    // Key presses reach the tree itself but drags reach its viewport, so the filter has to sit on
    // both. It is installed once all three lists exist, because eventFilter compares against them.
    for (QTreeWidget* t : {lvLeisten, lvKurse, WahlenTV}) {
        t->installEventFilter(this);
        t->viewport()->installEventFilter(this);
        connect(t, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) { doppelklick(i); });
    }
    connect(lvLeisten, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { kontextLeisten(p); });
    connect(lvKurse, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { kontextKurse(p); });
    connect(WahlenTV, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { kontextWahlen(p); });

    auto* knoepfe = new QHBoxLayout;
    inhalt()->addLayout(knoepfe);
    auto* v1 = new QVBoxLayout;
    knoepfe->addLayout(v1);
    knopf(v1, QStringLiteral("eindeutige Kurse zuordnen"), QStringLiteral("EindeutigButton"), [this] { kw().EindeutigeZuordnung(); });
    knopf(v1, QStringLiteral("Schnelloptimierung"), QStringLiteral("SOptButton"), [this] { RunSOpt(); });
    knopf(v1, QStringLiteral("Umfeld-Suche"), QStringLiteral("HillButton"), [this] { RunHillClimbing(); });
    // The year set is read at the click, not when the button is built, so the run follows the year
    // chosen at that moment.
    knopf(v1, QStringLiteral("Ausführliche Optimierung (für LKs)"), QStringLiteral("OptButton"),
          [this] { RunOpt(TKW::OJ2OM(OptJahrgSet())); });
    auto* v2 = new QVBoxLayout;
    knoepfe->addLayout(v2);
    knopf(v2, QStringLiteral("gesetzte Kurs arretieren"), QStringLiteral("ArretierButton"), [this] { kw().ArretierKurse(); }, true);
    knopf(v2, QStringLiteral("Anfangs-Kursverteilung"), QStringLiteral("GreedyButton"), [this] { RunKursGreedy(); });
    knopf(v2, QStringLiteral("alle Kurse lösen"), QStringLiteral("LoesenButton"), [this] { kw().LoeseKurse(); });
    auto* v3 = new QVBoxLayout;
    knoepfe->addLayout(v3);
    knopf(v3, QStringLiteral("schnelle Kurszuteilung"), QStringLiteral("EinfachButton"), [this] { RunEinfacheVerteilung(); });
    knopf(v3, QStringLiteral("ausführliche Kurszuteilung"), QStringLiteral("DetailButton"), [this] { RunDetailedZuteilung(); });
    knopf(v3, QStringLiteral("dynamische Kurszuteilung"), QStringLiteral("DynamButton"), [this] { RunDynamischeZuteilung(); });
    auto* v4 = new QVBoxLayout;
    knoepfe->addLayout(v4);
    knopf(v4, QStringLiteral("als Anfang definieren"), QStringLiteral("TakeAsAnfButton"), [this] { kw().TakeAsAnf(); }, true);
    knopf(v4, QStringLiteral("auf Anfang setzen"), QStringLiteral("PutOnAnfButton"), [this] { kw().PutOnAnf(); });
    KopieButton = knopf(v4, QStringLiteral("Kopie der Kursverteilung der Q1"), QStringLiteral("KopieButton"), [this] { KopieQ1(); });
    // Hidden to match the start selection, EPhase; jahrgGeaendert shows it when QPhase 2 is
    // chosen.
    KopieButton->setVisible(false);
    connect(JahrgRG, &QButtonGroup::idClicked, this, [this] { jahrgGeaendert(); });
    resize(820, 520);
    instanceRefKwoptdlg() = this;
    // Without a planner the lists stay empty until UpdateKW finds one.
    if (dm.aktkw) {
        LeistenCheck(true, true);
        FillLists();
    }
}

TKWOptDlg::~TKWOptDlg()
{
    // Clears the slot only if it still holds this window, so a newer instance stays reachable.
    if (instanceRefKwoptdlg() == this)
        instanceRefKwoptdlg() = nullptr;
}

TKWOptDlg* TKWOptDlg::Instance() { return instanceRefKwoptdlg(); }

// checkedId returns -1 when no button is checked; that case falls back to index 0, so the result
// is 1 for EPhase.
int TKWOptDlg::OptJahrgSet() const
{
    const int i = JahrgRG->checkedId();
    return Jahrg[i < 0 ? 0 : i];
}

void TKWOptDlg::UpdateKW()
{
    if (dm().aktkw)
        FillLists();
}

// The old set was assembled for another year, so it is dropped before the lists are rebuilt. The
// comparison with 4 means QPhase 2 alone: the whole QPhase gives 6 and keeps the copy button
// hidden.
void TKWOptDlg::jahrgGeaendert()
{
    kw().ClearOpt();
    KopieButton->setVisible(OptJahrgSet() == 4);
    FillLists();
    LeistenCheck(true, true);
}

// The change runs while the old items still exist, so it may read them, as DeleteSelected does.
// FillLists then deletes them, and no item pointer from before may be used after this call.
void TKWOptDlg::aendern(const std::function<void()>& f)
{
    f();
    FillLists();
}

void TKWOptDlg::FillLists()
{
    TKW& k = kw();
    lvLeisten->clear();
    for (TKWLeiste* l : k.optleisten) {
        auto* i = new QTreeWidgetItem(lvLeisten, QStringList{l->kuerzel, l->beschr, QString::number(l->Stunden())});
        // The pointer is stored as void*, so it must be read back as exactly the type stored here.
        // The item does not own the object.
        i->setData(0, Qt::UserRole, QVariant::fromValue<void*>(l));
        i->setToolTip(0, OptGruppeText(l->optgruppe));
    }
    lvKurse->clear();
    for (TKWKurs* c : k.optkurse) {
        // An unassigned bar shows as an empty cell: a course with only its first bar, number 3,
        // reads "3" and "".
        auto nr = [](TKWLeiste* l) { return l ? QString::number(l->Nummer()) : QString(); };
        auto* i = new QTreeWidgetItem(
            lvKurse, QStringList{c->kuerzel, c->Lehrer ? c->Lehrer->kuerzel : QString(), nr(c->GetLeiste(1)), nr(c->GetLeiste(2))});
        i->setData(0, Qt::UserRole, QVariant::fromValue<void*>(c));
        i->setToolTip(0, KursTypenTexte(c->TypFilter()));
    }
    // Fills the third tree, whose items carry a second role that tells pupils from choices.
    FillWahlen(k, WahlenTV);
    ShowUngesetzt();
}

} // namespace orvik
