/*
 * Shows the exam plan as a grid with one column per day and one row per pair of time and room,
 * where exams can be moved, removed and locked and preferences set. UpdateGitterZeilen decides
 * which pairs get a row, zeile turns a grid row back into its pair, and ZellenInhalt works out
 * what one cell shows. A newly chosen cell goes through zelleGewaehlt, which sets selectedverbund,
 * the status bar and the slider. The menu edits work on AusgewaehlteZellen and refresh through the
 * head window's UpdateAll. Cells are passed as column first, then row, and 0 means a heading.
 */
#include "ui/exams/ppgitterdlg.h"

#include "ui/exams/ppablageziel.h"

#include "exams/dm/ppdm.h"
#include "exams/pplan.h"
#include "exams/pppgr.h"
#include "exams/ppverbund.h"
#include "exams/pplanfehler.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/exdbtext.h"
#include "platform/ui/searchedit.h"
#include "platform/util/exception.h"
#include "ui/exams/ppgitterdruckreport.h"
#include "ui/exams/ppgitterzeichner.h"
#include "ui/exams/ppkopfdlg.h"
#include "ui/exams/ppsuchfelder.h"
#include "ui/exams/pptagzeitraumdlg.h"
#include "ui/exams/ppverb2permdlg.h"
#include "ui/exams/ppverb3permdlg.h"
#include "ui/exams/ppziehgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik {

namespace {
// Purple marks preference values, fuchsia the exams of the highlighted pupil or teacher, and
// blue-green the exams of selectedverbund.
const QColor Lila(128, 0, 128);
const QColor Fuchsia(255, 0, 255);
const QColor Blaugruen(0, 128, 128);

QString name(const TPPSchueler* s) { return s->vorname + QLatin1Char(' ') + s->nachname; }
QString name(const TPPLehrer* l) { return l->vorname + QLatin1Char(' ') + l->nachname; }
// Accepts null, which ZellenInhalt passes for an exam without a group, and then gives an empty
// text; the name functions above need a real object.
QString kuerzel(const TPPLehrer* l) { return l ? l->kuerzel : QString(); }
} // namespace

QPointer<TPPGitterDlg>& TPPGitterDlg::FormVar()
{
    static QPointer<TPPGitterDlg> var;
    return var;
}

TPPGitterDlg::TPPGitterDlg(TPPKopfDlg* kopf, QWidget* parent) : TGeneralPPDlg(kopf, parent)
{
    setObjectName(QStringLiteral("PPGitterDlg"));
    setWindowTitle(QStringLiteral("Plan-Übersicht"));
    auto* layout = new QVBoxLayout(this);
    Menue = new QMenuBar(this);
    layout->setMenuBar(Menue);
    auto* leiste = new QHBoxLayout;
    GitterAnzeigeComboBox = new QComboBox(this);
    GitterAnzeigeComboBox->addItems({QStringLiteral("Schülername, PGR"), QStringLiteral("PGR, Lehrerkürzel")});
    MehrfachSelektionCheckBox = new QCheckBox(QStringLiteral("mehrfach-Selektion"), this);
    AllesMarkierenButton = new QPushButton(QStringLiteral("&alles markieren"), this);
    PrintFormButton = new QPushButton(QStringLiteral("Drucken"), this);
    btnHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{GitterAnzeigeComboBox, MehrfachSelektionCheckBox, AllesMarkierenButton,
                                                      PrintFormButton, btnHelp})
        leiste->addWidget(w);
    leiste->addStretch();
    layout->addLayout(leiste);
    auto* mitte = new QHBoxLayout;
    Grid = new TPPZiehGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setDefaultSectionSize(150);
    Grid->verticalHeader()->setDefaultSectionSize(20);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setItemDelegate(new TPPGitterZeichner(this));
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    mitte->addWidget(Grid, 1);
    auto* panels = new QVBoxLayout;
    Platz = bauePanel(0);
    Schueler = bauePanel(1);
    Lehrer = bauePanel(2);
    // a bundle dropped on a search panel highlights its pupil or its group's examiner
    SchuelerAblage = new TPPAblageZiel(Schueler.suche);
    SchuelerAblage->onDrop = [this] {
        // Only exam 1 of the bundle is looked at, so a bundle of two or three exams highlights
        // just one pupil.
        TPPPruefung* p = Kopf() && Kopf()->draggingverbund ? Kopf()->draggingverbund->pruefung(1) : nullptr;
        if (p && p->schueler)
            SchuelerHervorheben(p->schueler);
    };
    LehrerAblage = new TPPAblageZiel(Lehrer.suche);
    LehrerAblage->onDrop = [this] {
        const TPPPGR* g = Kopf() && Kopf()->draggingverbund ? Kopf()->draggingverbund->pgr() : nullptr;
        if (g && g->pruefer)
            LehrerHervorheben(g->pruefer);
    };
    // The panels start hidden; their checkable menu items show them through panelUmschalten.
    for (BegPanel* p : {&Platz, &Schueler, &Lehrer}) {
        panels->addWidget(p->panel);
        p->panel->hide();
    }
    panels->addStretch();
    mitte->addLayout(panels);
    layout->addLayout(mitte, 1);
    InfoBar = new QStatusBar(this);
    // zelleGewaehlt writes the nine texts from GetInfoStr into these labels by index, so their
    // number and order must match the arguments of that call.
    for (const char* p : {"Schülenr.", "Name", "PGR", "Termin", "Raum", "Wertung", "Prüfer", "Proto", "FPL"}) {
        auto* l = new QLabel(InfoBar);
        l->setObjectName(QString::fromUtf8(p));
        InfoBar->addWidget(l);
        InfoPanels.append(l);
    }
    layout->addWidget(InfoBar);
    // This has to come before the connections below, because they use DruckenItem, HilfeItem and
    // MehrfachSelektionItem, which are created here.
    baueMenue();

    connect(GitterAnzeigeComboBox, &QComboBox::activated, this, [this](int i) {
        // The index is cast straight to the enum, so the order of the combo box entries must
        // follow the order of TGitterAnzeige.
        GitterAnzeige = TGitterAnzeige(i);
        if (Kopf())
            Kopf()->UpdateAll();
    });
    connect(MehrfachSelektionCheckBox, &QCheckBox::toggled, this, [this](bool an) {
        // The check box and the menu item set each other. This ends after one round, because
        // toggled is emitted only when the state really changes.
        MehrfachSelektionItem->setChecked(an);
        Grid->setSelectionMode(an ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    });
    connect(AllesMarkierenButton, &QPushButton::clicked, this, [this] {
        // Multiple selection is switched on first, so that the mode fits the block selected next.
        // The block starts at (1, 1) to leave out the headings: with 7 rows and 4 columns it
        // covers rows 1 to 6 and columns 1 to 3, which is 18 cells.
        MehrfachSelektionCheckBox->setChecked(true);
        Grid->clearSelection();
        if (Grid->rowCount() > 1 && Grid->columnCount() > 1)
            Grid->selectionModel()->select(QItemSelection(Grid->model()->index(1, 1),
                                                          Grid->model()->index(Grid->rowCount() - 1, Grid->columnCount() - 1)),
                                           QItemSelectionModel::Select);
    });
    connect(PrintFormButton, &QPushButton::clicked, DruckenItem, &QAction::trigger);
    connect(btnHelp, &QPushButton::clicked, HilfeItem, &QAction::trigger);
    // Qt reports row before column, while the methods of this class take the column first, so the
    // arguments are swapped here and in the next connection.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int col) { zelleGewaehlt(col, row); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) { ZellenDoppelklick(col, row); });
    connect(Grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { GridPopup->popup(Grid->viewport()->mapToGlobal(p)); });
    Grid->onPress = [this](int row, int col, Qt::MouseButton b) -> bool {
        // Gives true only for a left press in single-selection mode on a cell that holds a bundle.
        // By then the head window already knows the bundle and the exam, which the drop handlers
        // of this dialog read from there instead of from the mime data.
        if (b != Qt::LeftButton || MehrfachSelektionCheckBox->isChecked() || !Plan())
            return false;
        m_klickC = col;
        m_klickI = row;
        if (col < 1 || row < 1 || !Kopf())
            return false;
        const auto [z, r] = zeile(row);
        TPPVerbund* v = Plan()->VerbundAnPos(col, z, r);
        if (!v)
            return false;
        Kopf()->draggingverbund = v;
        Kopf()->draggingpruefung = Plan()->PruefungAnPos(col, z, r);
        return true;
    };
    Grid->acceptDrop = [this](QObject* source, const QPoint& pos) {
        // indexAt gives an invalid index outside the cells, so the empty area is refused as well
        // as the headings in row 0 and column 0.
        const QModelIndex i = Grid->indexAt(pos);
        return TPPZiehGrid::AusPlanFenster(source) && i.isValid() && i.row() > 0 && i.column() > 0;
    };
    Grid->onDrop = [this](const QPoint& pos) {
        const QModelIndex i = Grid->indexAt(pos);
        if (Kopf() && Kopf()->draggingverbund)
            VerbundAblegen(Kopf()->draggingverbund, i.column(), i.row());
    };
    resize(900, 560);
}

TPPGitterDlg::~TPPGitterDlg()
{
    // The variable may already point to another dialog, which must stay registered.
    if (FormVar() == this)
        FormVar() = nullptr;
}

void TPPGitterDlg::baueMenue()
{
    auto item = [this](QMenu* m, const char* name, const QString& text, bool umschalter = false) {
        QAction* a = m->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(umschalter);
        return a;
    };
    QMenu* ansicht = Menue->addMenu(QStringLiteral("&Ansicht"));
    GesperrteZellenItem = item(ansicht, "GesperrteZellenItem", QStringLiteral("&gesperrte Zellen"), true);
    PlatzBegItem = item(ansicht, "PlatzBegItem", QStringLiteral("&Platz-Begünstigungen"), true);
    SchuelerBegItem = item(ansicht, "SchuelerBegItem", QStringLiteral("&Schüler-Begünstigungen"), true);
    LehrerBegItem = item(ansicht, "LehrerBegItem", QStringLiteral("&Lehrer-Begünstigungen"), true);
    NichtGesetztItem = item(ansicht, "NichtGesetztItem", QStringLiteral("&nicht gesetzte Prüfungen"));
    QMenu* op = Menue->addMenu(QStringLiteral("&Operationen"));
    LoeschenItem = item(op, "LoeschenItem", QStringLiteral("&Löschen"));
    LoeschenItem->setShortcut(QKeySequence::Delete);
    LoeschenItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut with this context works only for widgets the action was added to and their
    // children. Adding it to the dialog makes the Delete key work wherever the focus is inside the
    // window.
    addAction(LoeschenItem);
    ArretierenItem = item(op, "ArretierenItem", QStringLiteral("Verbund &arretieren"));
    LoesenItem = item(op, "LoesenItem", QStringLiteral("Verbund &lösen"));
    PlangroesseItem = item(op, "PlangroesseItem", QStringLiteral("&Plangröße ändern"));
    TagZeitRaumItem = item(op, "TagZeitRaumItem", QStringLiteral("&Tag, Zeit, Raum"));
    DruckenItem = item(op, "DruckenItem", QStringLiteral("&drucken"));
    HilfeItem = Menue->addAction(QStringLiteral("Hilfe"));
    GridPopup = new QMenu(this);
    MehrfachSelektionItem = GridPopup->addAction(QStringLiteral("Mehrfach-Selektion"));
    MehrfachSelektionItem->setCheckable(true);
    // These two are separate actions with the same handlers as the menu bar's, while the
    // preference items further down are the same objects in both menus, so their check marks agree
    // by themselves.
    QAction* arr = GridPopup->addAction(QStringLiteral("&arretieren"));
    QAction* loes = GridPopup->addAction(QStringLiteral("&lösen"));
    GridPopup->addAction(PlatzBegItem);
    GridPopup->addAction(SchuelerBegItem);
    GridPopup->addAction(LehrerBegItem);

    connect(GesperrteZellenItem, &QAction::toggled, this, [this](bool an) {
        // The flag is read by UpdateGitterZeilen, so the rows have to be rebuilt and not just
        // repainted.
        AllesGenutzte = an;
        Ausfuehren([this] { UpdatePP(); });
    });
    connect(PlatzBegItem, &QAction::toggled, this, [this](bool an) { panelUmschalten(0, an); });
    connect(SchuelerBegItem, &QAction::toggled, this, [this](bool an) { panelUmschalten(1, an); });
    connect(LehrerBegItem, &QAction::toggled, this, [this](bool an) { panelUmschalten(2, an); });
    connect(NichtGesetztItem, &QAction::triggered, this, [this] {
        if (Kopf())
            Kopf()->NichtGesetztItem->trigger();
    });
    connect(PlangroesseItem, &QAction::triggered, this, [this] {
        if (Kopf())
            Kopf()->PlangroesseItem->trigger();
    });
    connect(LoeschenItem, &QAction::triggered, this, &TPPGitterDlg::LoeschenClick);
    connect(ArretierenItem, &QAction::triggered, this, [this] { ArretierenClick(true); });
    connect(LoesenItem, &QAction::triggered, this, [this] { ArretierenClick(false); });
    connect(arr, &QAction::triggered, this, [this] { ArretierenClick(true); });
    connect(loes, &QAction::triggered, this, [this] { ArretierenClick(false); });
    connect(TagZeitRaumItem, &QAction::triggered, this, [this] { Ausfuehren([this] { TagZeitRaumClick(); }); });
    connect(DruckenItem, &QAction::triggered, this, [this] {
        Ausfuehren([this] {
            if (Plan())
                TPPGitterDruckReport::DruckeReport(*Plan(), GitterAnzeige, this);
        });
    });
    connect(HilfeItem, &QAction::triggered, this, [] {
        if (TPPKopfDlg::dienste().hilfe)
            TPPKopfDlg::dienste().hilfe(QStringLiteral("Kurse.chm"), 36);
    });
    connect(MehrfachSelektionItem, &QAction::toggled, MehrfachSelektionCheckBox, &QCheckBox::setChecked);
}

// Builds one preference panel. The value of art is 0 for exam places, 1 for pupils and 2 for
// teachers, and the same numbers choose the target in BeguenstigungSetzen, hatBeg and
// panelUmschalten. The two person panels have a search part and a slider part, which
// SchuelerHervorheben and LehrerHervorheben show in turn; the place panel has the slider part
// only.
TPPGitterDlg::BegPanel TPPGitterDlg::bauePanel(int art)
{
    BegPanel p;
    const QString titel[] = {QStringLiteral("Begünstigung des Prüfungsplatzes:"), QStringLiteral("Schüler:"),
                             QStringLiteral("Lehrer:")};
    p.panel = new QGroupBox(titel[art], this);
    auto* v = new QVBoxLayout(p.panel);
    if (art > 0) {
        p.suche = new QWidget(p.panel);
        auto* form = new QFormLayout(p.suche);
        // Both tables are handled through their common base Dataset. Without PPDM the pointer is
        // null and the panel is still built.
        Dataset* t = PPDM ? (art == 1 ? static_cast<Dataset*>(&PPDM->SchuelerTable) : &PPDM->LehrerTable) : nullptr;
        p.sucheName = TPPSuchfelder::Suchfeld(p.suche, form, QStringLiteral("&Nachname:"), t, QStringLiteral("Nachname"));
        p.sucheKennung = art == 1
            ? TPPSuchfelder::Suchfeld(p.suche, form, QStringLiteral("&Schüler-Nr.:"), t, QStringLiteral("SchuelerNr"))
            : TPPSuchfelder::Suchfeld(p.suche, form, QStringLiteral("&Kürzel:"), t, QStringLiteral("Kuerzel"));
        TPPSuchfelder::Datentext(p.suche, form, QString(), t, art == 1 ? QStringLiteral("Nachname") : QStringLiteral("Kuerzel"));
        p.zusammenstellen = new QPushButton(QStringLiteral("&Zusammenstellen"), p.suche);
        form->addRow(QString(), p.zusammenstellen);
        v->addWidget(p.suche);
        connect(p.zusammenstellen, &QPushButton::clicked, this, [this, art] {
            Ausfuehren([this, art] { art == 1 ? SchuelerZusammenstellen() : LehrerZusammenstellen(); });
        });
    }
    p.beg = new QWidget(p.panel);
    auto* b = new QVBoxLayout(p.beg);
    p.label = new QLabel(QStringLiteral("--"), p.beg);
    p.trackbar = new QSlider(Qt::Horizontal, p.beg);
    p.trackbar->setRange(-200, 200);
    p.trackbar->setPageStep(20);
    p.trackbar->setTickInterval(20);
    p.trackbar->setTickPosition(QSlider::TicksBelow);
    // eventFilter watches the slider for loss of focus and then applies its value, so OK is not
    // the only way to set it.
    p.trackbar->installEventFilter(this);
    p.ok = new QPushButton(QStringLiteral("OK"), p.beg);
    p.sperren = new QPushButton(QStringLiteral("Sperren"), p.beg);
    p.normal = new QPushButton(QStringLiteral("Normal"), p.beg);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(p.ok);
    knoepfe->addWidget(p.sperren);
    knoepfe->addWidget(p.normal);
    b->addWidget(p.label);
    b->addWidget(p.trackbar);
    b->addLayout(knoepfe);
    if (art > 0) {
        p.anderer = new QPushButton(art == 1 ? QStringLiteral("&anderer Schüler") : QStringLiteral("&anderer Lehrer:"), p.beg);
        b->addWidget(p.anderer);
        connect(p.anderer, &QPushButton::clicked, this, [this, art] {
            art == 1 ? SchuelerHervorheben(nullptr) : LehrerHervorheben(nullptr);
        });
        p.beg->hide();
    }
    v->addWidget(p.beg);
    // p is a local returned by value, so the lambdas keep the widget pointers themselves; a
    // reference to p would dangle after the return.
    QSlider* bar = p.trackbar;
    QLabel* label = p.label;
    connect(bar, &QSlider::valueChanged, label, [label](int w) { label->setText(QString::asprintf("%3d %%", w)); });
    connect(p.ok, &QPushButton::clicked, this, [this, art, bar] { BeguenstigungSetzen(art, bar->value()); });
    connect(p.sperren, &QPushButton::clicked, this, [this, art] { BeguenstigungSetzen(art, Gesperrt); });
    connect(p.normal, &QPushButton::clicked, this, [this, art, bar] {
        // The slider is moved to 0 as well, so that the value eventFilter writes at the next loss
        // of focus agrees with the one set here.
        bar->setValue(0);
        BeguenstigungSetzen(art, 0);
    });
    return p;
}

// Applies a slider's value to the selected cells when the slider loses focus. A disabled slider
// stands for a locked cell and shows 0, so writing its value would replace the lock. hatBeg leaves
// out panels that have no target. The event is then passed on, because the slider still has to
// handle it.
bool TPPGitterDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut)
        for (int art = 0; art < 3; ++art) {
            BegPanel& p = art == 0 ? Platz : art == 1 ? Schueler : Lehrer;
            if (o == p.trackbar && p.trackbar->isEnabled() && hatBeg(art))
                BeguenstigungSetzen(art, p.trackbar->value());
        }
    return TGeneralPPDlg::eventFilter(o, e);
}

bool TPPGitterDlg::hatBeg(int art) const
{
    // isVisibleTo asks whether the panel would show together with the dialog, so the answer does
    // not depend on the dialog itself being open.
    return art == 0 ? Platz.panel->isVisibleTo(this) : art == 1 ? hervschueler != nullptr : hervlehrer != nullptr;
}

// Grid row i belongs to entry i - 1, because row 0 is the heading. For the heading and for rows
// past the end the result is (0, 0), which is no valid place, since times and rooms count from 1.
QPair<int, int> TPPGitterDlg::zeile(int i) const
{
    return i >= 1 && i <= GitterZeilen.size() ? GitterZeilen[i - 1] : QPair<int, int>(0, 0);
}

void TPPGitterDlg::UpdateGitterZeilen()
{
    const TPPlan* plan = Plan();
    GitterZeilen.clear();
    for (int z = 1; z <= plan->genutztezeiten; ++z)
        for (int r = 1; r <= plan->genutzteraeume; ++r)
            if (AllesGenutzte || !plan->ZeitRaumAnAllenTagenGesperrt(z, r))
                GitterZeilen.append({z, r});
    Grid->setColumnCount(plan->genutztetage + 1);
    Grid->setRowCount(int(GitterZeilen.size()) + 1);
    for (int c = 0; c < Grid->columnCount(); ++c)
        for (int i = 0; i < Grid->rowCount(); ++i)
            if (c == 0 || i == 0) {
                // Flags belong to items, so a heading cell needs an item before it can be made
                // unselectable.
                if (!Grid->item(i, c))
                    Grid->setItem(i, c, new QTableWidgetItem);
                Grid->item(i, c)->setFlags(Qt::ItemIsEnabled);
            } else if (Grid->item(i, c)) {
                Grid->item(i, c)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
}

void TPPGitterDlg::UpdatePP()
{
    // The rows must be rebuilt first, because zelleGewaehlt at the end finds time and room through
    // GitterZeilen. That call is needed because the current cell may now stand for another place
    // or hold another exam.
    UpdateGitterZeilen();
    QString titel = QStringLiteral("Plan-Übersicht");
    if (hervschueler)
        titel += QStringLiteral(" für SchülerIn: ") + name(hervschueler);
    if (hervlehrer)
        titel += QStringLiteral(" für LehrerIn: ") + name(hervlehrer);
    setWindowTitle(titel);
    Grid->viewport()->update();
    if (Grid->currentRow() >= 1 && Grid->currentColumn() >= 1)
        zelleGewaehlt(Grid->currentColumn(), Grid->currentRow());
}

// Works out the texts, colors, separator and lock mark of one cell without changing anything. The
// corner, the day headings and the time and room headings return early; a body cell collects its
// lines from top to bottom. For a selected cell (ausgewaehlt) the exam's color stays an invalid
// QColor.
TPPGitterZelle TPPGitterDlg::ZellenInhalt(int c, int i, bool ausgewaehlt) const
{
    TPPGitterZelle zelle;
    const TPPlan* plan = Plan();
    if (!plan || (c == 0 && i == 0))
        return zelle;
    const TTagZeitRaumTabelle& tab = plan->TagZeitRaumTabelle;
    // separator under the heading row, the last row and the last room of a time
    const int n = int(GitterZeilen.size());
    // If rows 1 to 3 belong to time 1 and rows 4 to 6 to time 2, the rows 0, 3 and 6 get a line.
    // It is red in a day column when that day has a break before the next time, and black
    // otherwise. After the last row there is no next time, so folgeZeit is 0 and the line is
    // black.
    const bool wechsel = i == 0 || i == n || (i < n && zeile(i).first != zeile(i + 1).first);
    if (wechsel) {
        const int folgeZeit = i < n ? zeile(i + 1).first : 0;
        zelle.trennlinie = c >= 1 && folgeZeit > 0 && plan->PauseDavor(c, folgeZeit) ? QColor(Qt::red) : QColor(Qt::black);
    }
    if (i == 0) {
        // The date is read from the day's first time and first room.
        const TTagZeitRaumEintrag* e = tab.Eintrag(c, 1, 1);
        zelle.texte.append({e ? e->Tag().toString(QStringLiteral("dd.MM.yyyy")) : QString(), {}});
        // The bold day is the reference: its times and rooms fill column 0.
        zelle.fett = c == plan->refZeitenTag;
        return zelle;
    }
    const auto [z, r] = zeile(i);
    const TTagZeitRaumEintrag* ref = tab.Eintrag(plan->refZeitenTag, z, r);
    if (c == 0) {
        zelle.texte.append({ref ? ref->Zeit().toString(QStringLiteral("hh:mm")) + QLatin1Char(' ') + ref->Raum() : QString(), {}});
        return zelle;
    }
    const TTagZeitRaumEintrag* e = tab.Eintrag(c, z, r);
    // Column 0 shows the times and rooms of the reference day only, so a day that differs has to
    // name its own in the cell.
    if (e && ref && e->Zeit() != ref->Zeit())
        zelle.texte.append({e->Zeit().toString(QStringLiteral("hh:mm")), {}});
    if (e && ref && e->Raum() != ref->Raum())
        zelle.texte.append({e->Raum(), {}});
    const TPPPruefung* p = plan->PruefungAnPos(c, z, r);
    const TPPVerbund* v = plan->VerbundAnPos(c, z, r);
    QColor pruefungsFarbe;
    if (p && v && v->arretiert) {
        zelle.anker = true;
        // Gray is the weakest color: the highlighted person and then selectedverbund override it
        // below.
        if (!ausgewaehlt)
            pruefungsFarbe = QColor(Qt::gray);
    }
    if (plan->IstGesperrt(c, z, r))
        zelle.texte.append({QStringLiteral("---gesperrt---"), QColor(Qt::red)});
    else if (Platz.panel->isVisibleTo(this))
        zelle.texte.append({QString::asprintf("Beg.:%3d", plan->GetBeguenstigung(c, z, r)), Lila});
    auto personBeg = [&](qint32 b) {
        zelle.texte.append({b == Gesperrt ? QStringLiteral("gesp.") : QString::asprintf("Beg.:%3d", b), Lila});
    };
    if (Schueler.panel->isVisibleTo(this) && hervschueler)
        personBeg(hervschueler->GetBeguenstigung(c, z, r));
    if (Lehrer.panel->isVisibleTo(this) && hervlehrer)
        personBeg(hervlehrer->GetBeguenstigung(c, z, r));
    if (p) {
        const TPPPGR* g = p->pgr;
        if (!ausgewaehlt) {
            // A highlighted person wins over the selected bundle, so an exam that is both is drawn
            // in fuchsia.
            if ((hervschueler && p->schueler == hervschueler) || (g && g->HatLehrer(hervlehrer)))
                pruefungsFarbe = Fuchsia;
            else if (selectedverbund && v == selectedverbund)
                pruefungsFarbe = Blaugruen;
        }
        // With group M1, examiner AB, second teacher CD and no third, the group view gives "M1:AB,
        // CD, "; the separators stay even when a role is empty.
        const QString gruppe = g ? g->kuerzel : QString();
        const QString text = GitterAnzeige == gaSchueler
            ? name(p->schueler) + QStringLiteral(", ") + gruppe
            : gruppe + QLatin1Char(':') + kuerzel(g ? g->pruefer : nullptr) + QStringLiteral(", ")
                + kuerzel(g ? g->proto : nullptr) + QStringLiteral(", ") + kuerzel(g ? g->fpl : nullptr);
        zelle.texte.append({text, pruefungsFarbe});
    }
    return zelle;
}

void TPPGitterDlg::leereStatus()
{
    for (QLabel* l : InfoPanels)
        l->clear();
}

// Makes (c, i) the current cell for the status bar, the slider and selectedverbund. A heading or a
// row out of range only empties the status bar and leaves selectedverbund as it was.
void TPPGitterDlg::zelleGewaehlt(int c, int i)
{
    leereStatus();
    TPPlan* plan = Plan();
    if (!plan || c < 1 || i < 1 || i > GitterZeilen.size())
        return;
    // A bundle of several exams colors other cells too, and the view does not repaint those when
    // the current cell moves. update() only schedules the painting, so it can be called before
    // selectedverbund changes and still draws the new state.
    if (selectedverbund && selectedverbund->Mehrfach() > 1)
        Grid->viewport()->update();
    selectedverbund = nullptr;
    zeigeBeguenstigung(c, i);
    // With multiple selection no single bundle counts as selected, so the status bar stays empty
    // and selectedverbund null.
    if (MehrfachSelektionCheckBox->isChecked())
        return;
    const auto [z, r] = zeile(i);
    selectedverbund = plan->VerbundAnPos(c, z, r);
    if (!selectedverbund)
        return;
    QString t[9];
    selectedverbund->GetInfoStr(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]);
    for (int k = 0; k < 9; ++k)
        InfoPanels[k]->setText(t[k]);
    if (selectedverbund->Mehrfach() > 1)
        Grid->viewport()->update();
}

// Shows the cell's value in one panel only, even if several are open: the place panel comes first,
// then the pupil's, then the teacher's, and a person's panel counts only while someone is
// highlighted.
void TPPGitterDlg::zeigeBeguenstigung(int c, int i)
{
    const TPPlan* plan = Plan();
    const auto [z, r] = zeile(i);
    BegPanel* p = nullptr;
    qint32 wert = 0;
    if (Platz.panel->isVisibleTo(this)) {
        p = &Platz;
        wert = plan->GetBeguenstigung(c, z, r);
    } else if (Schueler.panel->isVisibleTo(this) && hervschueler) {
        p = &Schueler;
        wert = hervschueler->GetBeguenstigung(c, z, r);
    } else if (Lehrer.panel->isVisibleTo(this) && hervlehrer) {
        p = &Lehrer;
        wert = hervlehrer->GetBeguenstigung(c, z, r);
    }
    if (!p)
        return;
    const bool gesperrt = wert == Gesperrt;
    // Moving the slider from here is not a user's change, so its signal is held back. The
    // connected label is then not updated either and is set by hand below.
    const QSignalBlocker block(p->trackbar);
    p->trackbar->setValue(gesperrt ? 0 : wert);
    // A locked cell has no percentage, so only the buttons for locking and for the normal value
    // remain usable; the latter sets 0 and so lifts the lock.
    p->trackbar->setEnabled(!gesperrt);
    p->ok->setEnabled(!gesperrt);
    p->label->setText(gesperrt ? QStringLiteral("--") : QString::asprintf("%3d %%", int(wert)));
}

// Returns the selected body cells as pairs of column and row, leaving out headings and rows
// without an entry in GitterZeilen.
QList<QPair<int, int>> TPPGitterDlg::AusgewaehlteZellen() const
{
    QList<QPair<int, int>> l;
    for (const QModelIndex& i : Grid->selectionModel()->selectedIndexes())
        if (i.row() >= 1 && i.column() >= 1 && i.row() <= GitterZeilen.size())
            l.append({i.column(), i.row()});
    // In single mode the current cell stands in for an empty selection. In multiple mode an empty
    // selection stays empty, so that an edit does not hit a cell nobody marked.
    if (l.isEmpty() && Grid->currentRow() >= 1 && Grid->currentColumn() >= 1 && !MehrfachSelektionCheckBox->isChecked())
        l.append({Grid->currentColumn(), Grid->currentRow()});
    // Pairs compare by column first, so (2, 1) and (1, 5) come out as (1, 5), (2, 1), that is, day
    // by day.
    std::sort(l.begin(), l.end());
    return l;
}

bool TPPGitterDlg::gewaehlteZelleEinzeln() const { return AusgewaehlteZellen().size() == 1; }

void TPPGitterDlg::VerbundAblegen(TPPVerbund* verbund, int c, int i)
{
    TPPlan* plan = Plan();
    if (!plan || !verbund || c < 1 || i < 1 || i > GitterZeilen.size())
        return;
    const auto [z, r] = zeile(i);
    // A single exam has only one arrangement and keeps Perm1. For two or three exams the dialog
    // lets the user choose the arrangement, and cancelling it leaves the plan unchanged.
    TPermutation perm = Perm1;
    bool abgebrochen = false;
    if (verbund->Mehrfach() == 2) {
        TPPVerb2PermDlg d(this);
        d.InitDialog(verbund, &perm);
        abgebrochen = Kopf()->Modal(d) != QDialog::Accepted;
    } else if (verbund->Mehrfach() == 3) {
        TPPVerb3PermDlg d(this);
        d.InitDialog(verbund, &perm);
        abgebrochen = Kopf()->Modal(d) != QDialog::Accepted;
    }
    if (!abgebrochen)
        Ausfuehren([&] { verbund->Setze(TSetzungsPos::Von(c, z, r, perm)); });
    Kopf()->UpdateAll();
}

void TPPGitterDlg::ZellenDoppelklick(int c, int i)
{
    TPPlan* plan = Plan();
    // Only headings react here; body cells and the corner do nothing.
    if (!plan || (c >= 1 && i >= 1) || (c == 0 && i == 0))
        return;
    const auto [z, r] = zeile(i);
    // A 0 leaves that part open. The heading of column 3 passes (3, 0, 0), and the heading of a
    // row for time 2 and room 1 passes (0, 2, 1).
    TPPTagZeitRaumDlg d(*plan, PPDM ? &PPDM->RaeumeTable : nullptr, i == 0 ? c : 0, i == 0 ? 0 : z, i == 0 ? 0 : r, this);
    Kopf()->Modal(d);
    Kopf()->UpdateAll();
}

void TPPGitterDlg::TagZeitRaumClick()
{
    TPPlan* plan = Plan();
    if (!plan)
        return;
    const auto zellen = AusgewaehlteZellen();
    // The dialog takes exactly one place, so an empty selection is refused just like several
    // cells.
    if (zellen.size() != 1)
        throw EPPlanFehler(QStringLiteral("Bitte markieren Sie nur eine Zelle"));
    const auto [z, r] = zeile(zellen[0].second);
    TPPTagZeitRaumDlg d(*plan, PPDM ? &PPDM->RaeumeTable : nullptr, zellen[0].first, z, r, this);
    Kopf()->Modal(d);
    Kopf()->UpdateAll();
}

void TPPGitterDlg::LoeschenClick()
{
    TPPlan* plan = Plan();
    if (!plan || !PPDM)
        return;
    TFehlerSammler& fehler = PPDM->Fehlerliste();
    fehler.NewBericht(QStringLiteral("Entfernen von Prüfungen"),
                      {QStringLiteral("Schüler"), QStringLiteral("PGR"), QStringLiteral("Fehlermeldung")});
    for (const auto& [c, i] : AusgewaehlteZellen()) {
        // Each cell is looked up afresh, because removing a bundle may already have emptied a cell
        // that comes later in the list.
        const auto [z, r] = zeile(i);
        TPPPruefung* p = plan->PruefungAnPos(c, z, r);
        TPPVerbund* v = plan->VerbundAnPos(c, z, r);
        // Locked bundles are passed over without an entry in the report.
        if (!p || !v || v->arretiert)
            continue;
        try {
            v->Entferne();
        } catch (const Exception& e) {
            // A failed removal is noted and the loop goes on, so one exam cannot stop the others
            // from being removed; the report is brought up after the refresh.
            fehler.AddFehler({name(p->schueler), p->pgr ? p->pgr->kuerzel : QString(), e.message()});
        }
    }
    Kopf()->UpdateAll();
    fehler.AktiviereBeiFehler();
}

void TPPGitterDlg::ArretierenClick(bool arretieren)
{
    TPPlan* plan = Plan();
    if (!plan)
        return;
    bool geaendert = false;
    for (const auto& [c, i] : AusgewaehlteZellen()) {
        const auto [z, r] = zeile(i);
        // Several selected cells can belong to one bundle. The first one changes it and the rest
        // find it already in the wanted state, so the refresh runs only after a real change.
        if (TPPVerbund* v = plan->VerbundAnPos(c, z, r); v && v->arretiert != arretieren) {
            v->arretiert = arretieren;
            geaendert = true;
        }
    }
    if (geaendert)
        Kopf()->UpdateAll();
}

// Writes one value, a percentage or Gesperrt, to every selected cell of the target chosen by art.
// For a person's panel with nobody highlighted nothing is written.
void TPPGitterDlg::BeguenstigungSetzen(int art, qint32 wert)
{
    TPPlan* plan = Plan();
    if (!plan)
        return;
    Ausfuehren([&] {
        for (const auto& [c, i] : AusgewaehlteZellen()) {
            const auto [z, r] = zeile(i);
            if (art == 0)
                plan->SetBeguenstigung(c, z, r, wert);
            else if (art == 1 && hervschueler)
                hervschueler->SetBeguenstigung(c, z, r, wert);
            else if (art == 2 && hervlehrer)
                hervlehrer->SetBeguenstigung(c, z, r, wert);
        }
    });
    Kopf()->UpdateAll();
}

// Highlights s and swaps the search part for the slider part; null goes back to the search. The
// name stands in the label only until a cell's value is shown there, while the window title keeps
// it.
void TPPGitterDlg::SchuelerHervorheben(TPPSchueler* s)
{
    hervschueler = s;
    Schueler.suche->setVisible(!s);
    Schueler.beg->setVisible(s);
    if (s)
        Schueler.label->setText(name(s));
    Ausfuehren([this] { UpdatePP(); });
}

void TPPGitterDlg::LehrerHervorheben(TPPLehrer* l)
{
    // ZellenInhalt matches a teacher through the exam group's HatLehrer, not through the exam
    // itself, so one teacher can color the cells of many pupils.
    hervlehrer = l;
    Lehrer.suche->setVisible(!l);
    Lehrer.beg->setVisible(l);
    if (l)
        Lehrer.label->setText(name(l));
    Ausfuehren([this] { UpdatePP(); });
}

void TPPGitterDlg::SchuelerZusammenstellen()
{
    TPPSchueler* s = nullptr;
    // The current record of the table is the choice made with the search fields. Its number is
    // looked up in the plan, because highlighting needs the plan's own object; a pupil known only
    // to the table leads to the error below.
    if (PPDM && PPDM->SchuelerTable.isActive() && !PPDM->SchuelerTable.isEmpty())
        s = Plan()->SucheSchueler(PPDM->SchuelerTable.value(QStringLiteral("SchuelerNr")).toString());
    if (!s)
        throw EPPlanFehler(QStringLiteral("Schüler nicht im Prüfungsplan gesetzt"));
    SchuelerHervorheben(s);
}

void TPPGitterDlg::LehrerZusammenstellen()
{
    TPPLehrer* l = nullptr;
    // Teachers are looked up by their Kuerzel, not by a number.
    if (PPDM && PPDM->LehrerTable.isActive() && !PPDM->LehrerTable.isEmpty())
        l = Plan()->SucheLehrer(PPDM->LehrerTable.value(QStringLiteral("Kuerzel")).toString());
    if (!l)
        throw EPPlanFehler(QStringLiteral("Lehrkraft nicht im Prüfungsplan verfügbar"));
    LehrerHervorheben(l);
}

void TPPGitterDlg::panelUmschalten(int art, bool an)
{
    BegPanel& p = art == 0 ? Platz : art == 1 ? Schueler : Lehrer;
    // The visibility is set first, because ZellenInhalt and zelleGewaehlt ask for it during the
    // update that follows.
    p.panel->setVisible(an);
    // Closing a person's panel also ends the highlighting, and that call already updates the grid,
    // so UpdatePP is called directly only in the remaining cases.
    if (!an && art == 1)
        SchuelerHervorheben(nullptr);
    else if (!an && art == 2)
        LehrerHervorheben(nullptr);
    else
        Ausfuehren([this] { UpdatePP(); });
}

} // namespace orvik
