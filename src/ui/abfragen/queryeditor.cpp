/*
 * Builds the query editor window and keeps its tabs, menus and unsaved-changes flag in step with
 * the kind of query. The build methods create the pages once; SetKind then decides which of them
 * the tab widget shows. Edits reach markChanged, which sets FChanged, and closeEvent asks about
 * saving when that flag is set. Questions and dialogs go through std::function members that the
 * constructor fills with real dialogs. The query object A feeds both the result grid and the
 * report helper, so it has to be detached from the grid before it is destroyed.
 */
#include "ui/abfragen/queryeditor.h"

#include "data/globaldm.h"
#include "data/multiquery.h"
#include "domain/abiconsts.h"
#include "platform/ui/abidbgrid.h"
#include "reports/abifrxhelper.h"
#include "ui/abfragen/abfragehilfen.h"
#include "ui/abfragen/abfrageinputdlg.h"
#include "ui/abfragen/queryfeldeditor.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvik {


// The order of construction matters: SetKind at the end touches the tab widget, the menus, the
// radio buttons and the pages, so these must exist before it runs.
TQueryEditor::TQueryEditor(TGlobalDM& globalDM, QWidget* parent)
    : QDialog(parent), A(std::make_unique<TMultiQuery>()), AbiFrxHelper(new TAbiFrxHelper(this)), m_g(globalDM)
{
    setWindowTitle(QStringLiteral("Abfrage-Editor"));
    resize(820, 600);
    AbiFrxHelper->SetInternalLayout(true);
    AbiFrxHelper->SetCanChangeLayout(true);
    // The helper gets a plain pointer; A keeps the ownership and lives as long as the window's own
    // members.
    AbiFrxHelper->SetMainDataset(A.get());
    auto* layout = new QVBoxLayout(this);
    Seiten = new QTabWidget(this);
    // The menus come before the pages, but their actions just connect to methods, so no page is
    // needed yet.
    layout->setMenuBar(buildMenus());
    layout->addWidget(Seiten);
    buildEinstellungen();
    buildSqlEditor();
    VisualisierungPage = new QWidget(this);
    auto* v = new QVBoxLayout(VisualisierungPage);
    SchemaTree = new QTreeWidget(VisualisierungPage);
    SchemaTree->setHeaderLabels({QStringLiteral("Tabelle / Spalte")});
    v->addWidget(SchemaTree);
    // A double click puts the table or column name at the cursor of the SQL text, replacing a
    // selection there.
    connect(SchemaTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        SqlMemo->insertPlainText(item->text(0));
    });
    ErgebnisPage = new QWidget(this);
    auto* e = new QVBoxLayout(ErgebnisPage);
    ErgebnisGrid = new TAbiDBGrid(ErgebnisPage);
    e->addWidget(ErgebnisGrid);
    buildMehrschritt();
    buildSpalten();

    parameterFrage = [this](const QString& name, QString& value) {
        TAbfrageInputDlg dlg(this);
        return dlg.Execute(name, value);
    };
    frage = [this](const QString& text, QMessageBox::StandardButtons buttons) {
        return QMessageBox::question(this, windowTitle(), text, buttons);
    };
    meldung = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
    // Cancel gives a null string, so a caller that tests isEmpty treats cancel and an empty name
    // alike.
    textFrage = [this](const QString& text, const QString& value) {
        bool ok = false;
        const QString r = QInputDialog::getText(this, QStringLiteral("neues Klartextfeld anlegen"), text,
                                                QLineEdit::Normal, value, &ok);
        return ok ? r : QString();
    };
    // The field is overwritten after OK alone; on cancel the caller's copy is untouched. The table
    // names are fetched anew for each dialog.
    spalteBearbeiten = [this](TQueryField& field, const QStringList& others) {
        QStringList tables;
        m_g.FillSchluesselTabellen(tables);
        TQueryFeldEditor dlg(field, others, tables, this);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        field = dlg.Result();
        return true;
    };
    oeffnenDialog = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Abfrage öffnen"), m_g.AbfrageVerzeichnis(),
                                            QStringLiteral("Abfragen (*.xml)"));
    };
    speichernDialog = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Abfrage speichern"), m_g.AbfrageVerzeichnis(),
                                            QStringLiteral("Abfragen (*.xml)"));
    };
    // The tab widget is still empty here; this call adds the pages for the first time and, with no
    // current page to return to, selects the first.
    SetKind(qkDatenanzeige);
    fillColumnList();
    FChanged = false;
}

TQueryEditor::~TQueryEditor()
{
    // Members are destroyed before QDialog deletes the child widgets, so A goes before the grid
    // does. Without this line the grid would still refer to a dead dataset.
    ErgebnisGrid->setDataset(nullptr);
    // DruckenClick sets the flag after a changing query has run. The callback waits until now, so
    // several runs in one session lead to one call.
    if (FRefreshNoetig && nachAenderung)
        nachAenderung();
}

QMenuBar* TQueryEditor::buildMenus()
{
    auto* bar = new QMenuBar(this);
    DateiMenu = bar->addMenu(QStringLiteral("&Datei"));
    connect(DateiMenu->addAction(QStringLiteral("&Öffnen")), &QAction::triggered, this, &TQueryEditor::OeffnenClick);
    connect(DateiMenu->addAction(QStringLiteral("&Speichern")), &QAction::triggered, this,
            [this] { SpeichernClick(); });
    connect(DateiMenu->addAction(QStringLiteral("Speichern &unter")), &QAction::triggered, this,
            [this] { SpeichernUnterClick(); });
    // Goes through close, so closeEvent can ask about unsaved changes and keep the window open.
    connect(DateiMenu->addAction(QStringLiteral("&Abfrageeditor verlassen")), &QAction::triggered, this,
            [this] { close(); });
    LayoutMenu = bar->addMenu(QStringLiteral("&Layout"));
    connect(LayoutMenu->addAction(QStringLiteral("&Standard-Layout erzeugen (alt)")), &QAction::triggered, this,
            &TQueryEditor::StandardLayoutAltClick);
    connect(LayoutMenu->addAction(QStringLiteral("Standard-Layout erzeugen")), &QAction::triggered, this,
            &TQueryEditor::StandardLayoutClick);
    DruckenMenu = bar->addMenu(QStringLiteral("&Drucken"));
    DruckenAction = DruckenMenu->addAction(QStringLiteral("&Layout bearbeiten und drucken"));
    connect(DruckenAction, &QAction::triggered, this, &TQueryEditor::DruckenClick);
    return bar;
}

void TQueryEditor::buildEinstellungen()
{
    EinstellungenPage = new QWidget(this);
    auto* f = new QFormLayout(EinstellungenPage);
    TitelEdit = new QLineEdit(QStringLiteral("Abfragen-Bezeichnung"), EinstellungenPage);
    UntertitelEdit = new QLineEdit(EinstellungenPage);
    BeschreibungMemo = new QPlainTextEdit(EinstellungenPage);
    f->addRow(QStringLiteral("Titel:"), TitelEdit);
    f->addRow(QStringLiteral("Untertitel:"), UntertitelEdit);
    f->addRow(QStringLiteral("Beschreibung:"), BeschreibungMemo);
    auto* box = new QGroupBox(QStringLiteral("Abfrage-Typ"), EinstellungenPage);
    auto* b = new QVBoxLayout(box);
    TypGroup = new QButtonGroup(this);
    const QStringList items{QStringLiteral("Datenanzeige"), QStringLiteral("Datenveränderung"),
                            QStringLiteral("Mehrschritt-Datenanzeige (z.B. Statistik)")};
    // The position doubles as the button id, and the id is passed to SetKind as the kind.
    // Reordering the items would therefore change the meaning of each button.
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], box);
        TypGroup->addButton(r, i);
        b->addWidget(r);
    }
    f->addRow(box);
    // textEdited fires for typing but not for setText, so LoadQuery can fill both edits without
    // marking the query as changed.
    connect(TitelEdit, &QLineEdit::textEdited, this, &TQueryEditor::markChanged);
    connect(UntertitelEdit, &QLineEdit::textEdited, this, &TQueryEditor::markChanged);
    // idClicked comes from the user's click, not from setChecked, so SetKind can check a button
    // without calling itself again.
    connect(TypGroup, &QButtonGroup::idClicked, this, [this](int id) { SetKind(id); });
}

void TQueryEditor::buildSqlEditor()
{
    SqlEditorPage = new QWidget(this);
    auto* v = new QVBoxLayout(SqlEditorPage);
    v->addWidget(new QLabel(QStringLiteral("Abfrage in SQL-Syntax:"), SqlEditorPage));
    auto* h = new QHBoxLayout;
    SqlMemo = new QPlainTextEdit(QStringLiteral("SELECT * FROM nationen"), SqlEditorPage);
    h->addWidget(SqlMemo, 3);
    auto* k = new QVBoxLayout;
    k->addWidget(new QLabel(QStringLiteral("Konstanten:"), SqlEditorPage));
    KonstantenList = KonstantenListe(SqlEditorPage);
    k->addWidget(KonstantenList);
    h->addLayout(k, 2);
    v->addLayout(h);
    auto* row = new QHBoxLayout;
    TestenBtn = new QPushButton(QStringLiteral("Testen (F5)"), SqlEditorPage);
    TestenBtn->setShortcut(QKeySequence(Qt::Key_F5));
    AusfuehrenBtn = new QPushButton(QStringLiteral("Ausführen (Strg+F5)"), SqlEditorPage);
    AusfuehrenBtn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
    StatusLabel1 = new QLabel(QStringLiteral("--"), SqlEditorPage);
    StatusLabel2 = new QLabel(QStringLiteral("--"), SqlEditorPage);
    row->addWidget(TestenBtn);
    row->addWidget(StatusLabel1);
    row->addWidget(AusfuehrenBtn);
    row->addWidget(StatusLabel2);
    row->addStretch();
    v->addLayout(row);
    FehlerMemo = new QPlainTextEdit(SqlEditorPage);
    FehlerMemo->setReadOnly(true);
    FehlerMemo->setMaximumHeight(80);
    v->addWidget(FehlerMemo);
    v->addWidget(new QLabel(QStringLiteral("Benutzerdefinierte Parameter mit & kennzeichnen! "), SqlEditorPage));
    v->addWidget(new QLabel(QStringLiteral("Schüler-Filter mit ... AND (&SchuelerFilter) ... integrieren!"), SqlEditorPage));
    // Unlike textEdited, textChanged also fires when code sets the text. The sample text is in
    // place before this connection, and later loading goes through setLines, which blocks the
    // signal.
    connect(SqlMemo, &QPlainTextEdit::textChanged, this, &TQueryEditor::markChanged);
    connect(TestenBtn, &QPushButton::clicked, this, &TQueryEditor::TestenClick);
    connect(AusfuehrenBtn, &QPushButton::clicked, this, &TQueryEditor::AusfuehrenClick);
}

void TQueryEditor::buildMehrschritt()
{
    MehrschrittPage = new QWidget(this);
    auto* g = new QFormLayout(MehrschrittPage);
    // Memo i is labelled _Tab(i + 1), the name under which the total statement refers to it: memo
    // 0 is _Tab1, memo 3 is _Tab4.
    for (int i = 0; i < 4; ++i) {
        TabMemos[size_t(i)] = new QPlainTextEdit(MehrschrittBeispiel(i), MehrschrittPage);
        g->addRow(QStringLiteral("_Tab%1").arg(i + 1), TabMemos[size_t(i)]);
        connect(TabMemos[size_t(i)], &QPlainTextEdit::textChanged, this, &TQueryEditor::markChanged);
    }
    GesamtMemo = new QPlainTextEdit(MehrschrittBeispiel(4), MehrschrittPage);
    g->addRow(QStringLiteral("Gesamt-Abfrage:"), GesamtMemo);
    connect(GesamtMemo, &QPlainTextEdit::textChanged, this, &TQueryEditor::markChanged);
    g->addRow(KonstantenListe(MehrschrittPage));
    g->addRow(new QLabel(QStringLiteral("Benutzerdefinierte Parameter mit & kennzeichnen! "), MehrschrittPage));
}

void TQueryEditor::buildSpalten()
{
    SpaltenPage = new QWidget(this);
    auto* h = new QHBoxLayout(SpaltenPage);
    SpaltenList = new QTreeWidget(SpaltenPage);
    SpaltenList->setHeaderLabels({QStringLiteral("Spalte"), QStringLiteral("Klartext")});
    SpaltenList->setRootIsDecorated(false);
    h->addWidget(SpaltenList, 1);
    auto* v = new QVBoxLayout;
    NachObenBtn = new QPushButton(QStringLiteral("nach oben"), SpaltenPage);
    NachUntenBtn = new QPushButton(QStringLiteral("nach unten"), SpaltenPage);
    SpalteLoeschenBtn = new QPushButton(QStringLiteral("Spalte löschen"), SpaltenPage);
    FehlendeSpaltenBtn = new QPushButton(QStringLiteral("Fehlende Spalten ergänzen"), SpaltenPage);
    NeueKlartextBtn = new QPushButton(QStringLiteral("neue Klartext-Spalte"), SpaltenPage);
    AlleLoeschenBtn = new QPushButton(QStringLiteral("Alle Spalten löschen"), SpaltenPage);
    KlartextBearbeitenBtn = new QPushButton(QStringLiteral("Klartextspalte bearbeiten"), SpaltenPage);
    for (QPushButton* b : {NachObenBtn, NachUntenBtn, SpalteLoeschenBtn, FehlendeSpaltenBtn, NeueKlartextBtn,
                           AlleLoeschenBtn, KlartextBearbeitenBtn})
        v->addWidget(b);
    v->addStretch();
    h->addLayout(v);
    connect(NachObenBtn, &QPushButton::clicked, this, &TQueryEditor::NachObenClick);
    connect(NachUntenBtn, &QPushButton::clicked, this, &TQueryEditor::NachUntenClick);
    connect(SpalteLoeschenBtn, &QPushButton::clicked, this, &TQueryEditor::SpalteLoeschenClick);
    connect(FehlendeSpaltenBtn, &QPushButton::clicked, this, &TQueryEditor::FehlendeSpaltenClick);
    connect(NeueKlartextBtn, &QPushButton::clicked, this, &TQueryEditor::NeueKlartextSpalteClick);
    connect(AlleLoeschenBtn, &QPushButton::clicked, this, &TQueryEditor::AlleSpaltenLoeschenClick);
    connect(KlartextBearbeitenBtn, &QPushButton::clicked, this, &TQueryEditor::KlartextBearbeitenClick);
    // A double click uses the same handler as the button; for a row that is no lookup column the
    // handler returns without doing anything.
    connect(SpaltenList, &QTreeWidget::itemDoubleClicked, this, &TQueryEditor::KlartextBearbeitenClick);
    // Whether a column can move, be deleted or be edited depends on the current row, so each
    // change of row recomputes the buttons.
    connect(SpaltenList, &QTreeWidget::currentItemChanged, this, [this] { updateColumnButtons(); });
}

// checkedId is -1 while no radio button is checked; that case counts as kind 0.
int TQueryEditor::Kind() const { return TypGroup->checkedId() < 0 ? 0 : TypGroup->checkedId(); }

// Rebuilds the tab row for the kind and adapts the menus. A plain display query gets five tabs, a
// changing query four (no column options), and a multi-step query five, with its own page at the
// fourth place instead of the SQL editor at the second.
void TQueryEditor::SetKind(int kind)
{
    // A kind without a button leaves the checked button as it is.
    if (QAbstractButton* b = TypGroup->button(kind))
        b->setChecked(true);
    // Remembered before the tabs are cleared, because clear resets the current page. clear removes
    // the pages without deleting them, so the same widgets can be added again.
    const QWidget* current = Seiten->currentWidget();
    Seiten->clear();
    Seiten->addTab(EinstellungenPage, QStringLiteral("Einstellungen"));
    if (kind != qkMehrschritt)
        Seiten->addTab(SqlEditorPage, QStringLiteral("SQL-Editor"));
    Seiten->addTab(VisualisierungPage, QStringLiteral("SQL-Visualisierung"));
    Seiten->addTab(ErgebnisPage, QStringLiteral("SQL-Ergebnis"));
    if (kind == qkMehrschritt)
        Seiten->addTab(MehrschrittPage, QStringLiteral("Mehrschritt-Abfrage"));
    if (kind != qkDatenveraenderung)
        Seiten->addTab(SpaltenPage, QStringLiteral("Spalten-Optionen"));
    // The user stays on the same page if the new kind still has it. Switching from the SQL editor
    // to a multi-step query gives -1 here, and the first tab is shown instead.
    const int again = Seiten->indexOf(const_cast<QWidget*>(current));
    Seiten->setCurrentIndex(again < 0 ? 0 : again);
    // The entry in the menu bar is the menu's action, so the visibility is set there and not on
    // the menu itself.
    LayoutMenu->menuAction()->setVisible(kind != qkDatenveraenderung);
    const bool change = kind == qkDatenveraenderung;
    DruckenMenu->setTitle(change ? QStringLiteral("&Ausführen") : QStringLiteral("&Drucken"));
    DruckenAction->setText(change ? QStringLiteral("&Abfrage ausführen")
                                  : QStringLiteral("&Layout bearbeiten und drucken"));
}

// The status labels describe the last test or run, which no longer matches the edited query; they
// go back to "--" until the next one.
void TQueryEditor::markChanged()
{
    FChanged = true;
    StatusLabel1->setText(QStringLiteral("--"));
    StatusLabel2->setText(QStringLiteral("--"));
}

// The schema is read when the window is shown and not in the constructor, so OpenAndPrint, which
// shows no editor window, runs no schema query.
void TQueryEditor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    RefreshSchema();
}

// Lets the window close at once without changes. Otherwise Yes saves first, No discards the
// changes, and Cancel keeps the window open.
void TQueryEditor::closeEvent(QCloseEvent* e)
{
    if (!FChanged) {
        e->accept();
        return;
    }
    const auto answer = frage(QStringLiteral("Sie haben Einstellungen geändert.\n\rSoll die Abfrage gespeichert werden?"),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // SpeichernClick returns false when the user cancels the file dialog for a query that has no
    // name yet. The window then stays open, so the edits are not lost after a Yes.
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !SpeichernClick()))
        e->ignore();
    else
        e->accept();
}

} // namespace orvik
