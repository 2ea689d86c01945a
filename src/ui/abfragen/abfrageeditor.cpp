/*
 * Builds the query editor window, moves its settings between the widgets and a TAbfContent, and
 * loads and saves them as files. The constructor creates the pages, connects them, installs the
 * dialogs as replaceable functions and fills in an example. SetContent writes a content into the
 * widgets and Content reads it back, with m_content holding the fonts and columns that no input
 * widget holds. SetKind decides which pages are present for a type of query. The Changed flag ties
 * it together: edits set it, a successful load or save clears it, and closeEvent asks because of
 * it.
 */
#include "ui/abfragen/abfrageeditor.h"

#include "data/dm.h"
#include "data/globaldm.h"
#include "data/multiquery.h"
#include "platform/ui/abidbgrid.h"
#include "reports/datasetreport.h"
#include "ui/abfragen/abfragefeldeditor.h"
#include "ui/abfragen/abfragehilfen.h"
#include "ui/abfragen/abfrageinputdlg.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Gives each button its position in items as its id, so checkedId() can be stored directly as a
// setting. The list must not be empty, because button 0 is checked without a test.
QButtonGroup* radioRow(QWidget* parent, QFormLayout* f, const QString& label, const QStringList& items)
{
    auto* group = new QButtonGroup(parent);
    auto* row = new QHBoxLayout;
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], parent);
        group->addButton(r, i);
        row->addWidget(r);
    }
    // One button is checked from the start, so checkedId() does not return -1 before the first
    // SetContent.
    group->button(0)->setChecked(true);
    f->addRow(label, row);
    return group;
}

// Splitting an empty text would give a list with one empty line, so an empty memo is turned into
// an empty list first. Otherwise blank lines count: "a" followed by a line break gives two
// entries, "a" and an empty one.
QStringList linesOf(const QPlainTextEdit* memo)
{
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Shows name, size and style on the label, but not the colour. The height is in pixels and is
// raised to at least 1, because QFont does not accept a pixel size of 0 or less.
void showFont(QLabel* label, const TAbfFont& f)
{
    QFont font(f.name);
    font.setPixelSize(std::max(1, f.height));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    label->setFont(font);
}

// A label with its font and the button "ändern" beside it.
QPushButton* fontRow(QWidget* parent, QFormLayout* f, const QString& caption, QLabel* label)
{
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    auto* button = new QPushButton(QStringLiteral("ändern"), parent);
    row->addWidget(button);
    row->addStretch();
    f->addRow(caption, row);
    return button;
}

} // namespace

// The order matters here: the build functions create the buttons and groups that the connections
// below use, and the functions for the dialogs are set before the user can reach them. The first
// content comes last, since SetContent needs all pages and A.
TAbfrageEditor::TAbfrageEditor(TGlobalDM& globalDM, QWidget* parent)
    : QDialog(parent), A(std::make_unique<TMultiQuery>()), DR(new TDatasetReport(this)), m_g(globalDM)
{
    setWindowTitle(QStringLiteral("Abfrage-Editor"));
    resize(760, 600);
    auto* layout = new QVBoxLayout(this);
    Seiten = new QTabWidget(this);
    layout->addWidget(Seiten);
    buildEinstellungen();
    buildSql();
    buildSpalten();
    TabellenPage = new QWidget(this);
    auto* t = new QVBoxLayout(TabellenPage);
    TabellenGrid = new TAbiDBGrid(TabellenPage);
    // The grid only refers to A, which the window owns, so the destructor has to detach it again.
    TabellenGrid->setDataset(A.get());
    t->addWidget(TabellenGrid);
    auto* buttons = new QHBoxLayout;
    SpeichernBtn = new QPushButton(QStringLiteral("Speichern"), this);
    SpeichernUnterBtn = new QPushButton(QStringLiteral("Speichern unter"), this);
    DruckenBtn = new QPushButton(QStringLiteral("Drucken"), this);
    SchliessenBtn = new QPushButton(QStringLiteral("Schließen"), this);
    buttons->addWidget(SpeichernBtn);
    buttons->addWidget(SpeichernUnterBtn);
    buttons->addStretch();
    buttons->addWidget(DruckenBtn);
    buttons->addWidget(SchliessenBtn);
    layout->addLayout(buttons);
    // The lambda drops the bool result, which only closeEvent needs.
    connect(SpeichernBtn, &QPushButton::clicked, this, [this] { SpeichernClick(); });
    connect(SpeichernUnterBtn, &QPushButton::clicked, this, [this] { SpeichernUnterClick(); });
    connect(DruckenBtn, &QPushButton::clicked, this, &TAbfrageEditor::DruckenClick);
    // Goes through close() so that closeEvent can ask about unsaved changes.
    connect(SchliessenBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(TestenBtn, &QPushButton::clicked, this, &TAbfrageEditor::TestenClick);
    // idClicked comes from a click and not from setChecked, so SetKind can check the button itself
    // without being called again.
    connect(TypGroup, &QButtonGroup::idClicked, this, [this](int id) { SetKind(id); });
    connect(Seiten, &QTabWidget::currentChanged, this, [this] { seiteGewechselt(); });
    connectChanges();

    // The dialogs sit behind function members, so the commands call these and never open a dialog
    // directly. Each call makes a new prompt; a false result means the caller gives up the whole
    // command.
    parameterFrage = [this](const QString& name, QString& value) {
        TAbfrageInputDlg dlg(this);
        return dlg.Execute(name, value);
    };
    meldung = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
    oeffnenDialog = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Abfrage öffnen"), m_g.AbfrageVerzeichnis(),
                                            QStringLiteral("Abfragen (*.abf)"));
    };
    speichernDialog = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Abfrage speichern"), m_g.AbfrageVerzeichnis(),
                                            QStringLiteral("Abfragen (*.abf)"));
    };
    frage = [this](const QString& text) {
        return int(QMessageBox::question(this, windowTitle(), text,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
    };
    bestaetigung = [this](const QString& text) {
        return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
    };
    // A cancelled input gives an empty string, so the caller cannot tell it from an empty text
    // that was confirmed; both end the command.
    textFrage = [this](const QString& text, const QString& value) {
        bool ok = false;
        const QString r = QInputDialog::getText(this, QStringLiteral("neues Klartextfeld anlegen"), text,
                                                QLineEdit::Normal, value, &ok);
        return ok ? r : QString();
    };
    // The font passed in is the preselection and is overwritten only after a confirmed choice.
    schriftDialog = [this](QFont& font) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        if (ok)
            font = chosen;
        return ok;
    };
    // The dialog gets the names of the other columns and the list of key tables, which is fetched
    // again on each call. The field is written back only when the dialog was accepted.
    spalteBearbeiten = [this](TAbfField& field, const QStringList& others) {
        QStringList tables;
        m_g.FillSchluesselTabellen(tables);
        TAbfrageFeldEditor dlg(field, others, tables, this);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        field = dlg.Result();
        return true;
    };
    // DM() can be null, in which case there is nothing to refresh.
    nachAenderung = [] {
        if (TDM* dm = DM()) {
            dm->RefreshAllTables();
            dm->RefreshKW();
        }
    };
    // A new window starts with the multi-step example: texts 0 to 3 become the four partial
    // statements and text 4 the total statement. All other settings keep the defaults of
    // TAbfContent.
    TAbfContent first;
    for (int i = 0; i < 4; ++i)
        first.subSql[size_t(i)] = MehrschrittBeispiel(i).split(u'\n');
    first.total = MehrschrittBeispiel(4).split(u'\n');
    SetContent(first);
    // Filling the memos has raised textChanged and so set Changed; the untouched example must not
    // lead to a question on closing.
    Changed = false;
}

// Returns false only when no file was chosen; closeEvent then keeps the window open. An exception
// from Save passes through to the caller.
bool TAbfrageEditor::SpeichernClick()
{
    if (FileName.isEmpty())
        return SpeichernUnterClick();
    Save(FileName);
    return true;
}

// Always asks for a name, even if the query already has one. Save makes the chosen file the
// current one, so later saves go there.
bool TAbfrageEditor::SpeichernUnterClick()
{
    const QString file = speichernDialog();
    if (file.isEmpty())
        return false;
    Save(file);
    return true;
}

// Closes at once without changes. Otherwise Yes saves first, No drops the changes and Cancel keeps
// the window open.
void TAbfrageEditor::closeEvent(QCloseEvent* e)
{
    if (!Changed) {
        A->close();
        e->accept();
        return;
    }
    const int answer = frage(QStringLiteral("Sie haben Einstellungen geändert.\n\rSoll die Abfrage gespeichert werden?"));
    // Yes followed by a cancelled file dialog counts as Cancel, so the edits are not lost.
    // SpeichernClick runs only if the answer was Yes.
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !SpeichernClick())) {
        e->ignore();
        return;
    }
    A->close();
    e->accept();
}

// The member A is destroyed before the base class deletes the child widgets, so the grid would
// otherwise outlive its dataset. The refresh is done here once, however many statements were run
// while the window was open.
TAbfrageEditor::~TAbfrageEditor()
{
    TabellenGrid->setDataset(nullptr);
    if (RefreshNoetig && nachAenderung)
        nachAenderung();
}

// The order of the radio texts is part of the data: their positions are the ids that Content
// stores and SetContent expects. Moving a text would change the meaning of saved files.
void TAbfrageEditor::buildEinstellungen()
{
    EinstellungenPage = new QWidget(this);
    auto* f = new QFormLayout(EinstellungenPage);
    TitelEdit = new QLineEdit(EinstellungenPage);
    UntertitelEdit = new QLineEdit(EinstellungenPage);
    f->addRow(QStringLiteral("Titel:"), TitelEdit);
    f->addRow(QStringLiteral("Untertitel:"), UntertitelEdit);
    // Id 0 lets the report size the columns by need, id 1 uses the widths of the column
    // definitions.
    SpaltenbreiteGroup = radioRow(EinstellungenPage, f, QStringLiteral("Spaltenbreite"),
                                  {QStringLiteral("nach Platzbedarf"), QStringLiteral("nach Vorgabe (in Spalten-Optionen)")});
    // Id 1 is landscape; printList chooses the report template and the orientation by it.
    AusrichtungGroup = radioRow(EinstellungenPage, f, QStringLiteral("Seitenausrichtung"),
                                {QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    UeberschriftenCheck = new QCheckBox(QStringLiteral("mit Spaltenüberschriften"), EinstellungenPage);
    f->addRow(UeberschriftenCheck);
    f->addRow(new QLabel(QStringLiteral("Schriftarten"), EinstellungenPage));
    UeberschriftLabel = new QLabel(QStringLiteral("Überschrift"), EinstellungenPage);
    DatenLabel = new QLabel(QStringLiteral("Daten"), EinstellungenPage);
    UeberschriftAendernBtn = fontRow(EinstellungenPage, f, QStringLiteral("Überschrift"), UeberschriftLabel);
    DatenAendernBtn = fontRow(EinstellungenPage, f, QStringLiteral("Daten"), DatenLabel);
    HorizontalCheck = new QCheckBox(QStringLiteral("horizontale Trennlinie"), EinstellungenPage);
    VertikalCheck = new QCheckBox(QStringLiteral("vertikale Trennlinie"), EinstellungenPage);
    f->addRow(HorizontalCheck);
    f->addRow(VertikalCheck);
    // The margin is kept as plain text and is checked for a whole number only when printing, so
    // saving accepts other input too.
    RandEdit = new QLineEdit(EinstellungenPage);
    f->addRow(QStringLiteral("zusätzlicher linker Rand:"), RandEdit);
    BeschreibungMemo = new QPlainTextEdit(EinstellungenPage);
    f->addRow(QStringLiteral("Beschreibung:"), BeschreibungMemo);
    // The id goes to SetKind as the kind of query, so the three texts must stay in the order of
    // the qk constants.
    TypGroup = radioRow(EinstellungenPage, f, QStringLiteral("Abfrage-Typ"),
                        {QStringLiteral("Datenanzeige"), QStringLiteral("Datenveränderung"),
                         QStringLiteral("Mehrschritt-Datenanzeige (Statistik)")});
    connect(UeberschriftAendernBtn, &QPushButton::clicked, this, &TAbfrageEditor::UeberschriftSchriftClick);
    connect(DatenAendernBtn, &QPushButton::clicked, this, &TAbfrageEditor::DatenSchriftClick);
}

// Creates both statement pages; SetKind puts only one of them into the tabs. Texts on the other
// page stay in their memos, and Content still collects them.
void TAbfrageEditor::buildSql()
{
    SqlPage = new QWidget(this);
    auto* s = new QVBoxLayout(SqlPage);
    SqlMemo = new QPlainTextEdit(SqlPage);
    s->addWidget(SqlMemo);
    s->addWidget(new QLabel(QStringLiteral("Konstanten:"), SqlPage));
    s->addWidget(KonstantenListe(SqlPage));
    TestenBtn = new QPushButton(QStringLiteral("testen"), SqlPage);
    s->addWidget(TestenBtn);
    s->addWidget(new QLabel(QStringLiteral("Benutzerdefinierte Parameter mit % kennzeichnen! "), SqlPage));
    MehrschrittPage = new QWidget(this);
    auto* m = new QFormLayout(MehrschrittPage);
    for (int i = 0; i < 4; ++i) {
        // Index 0 carries the label _Tab1, index 3 the label _Tab4; the index is also the place in
        // subSql.
        TabMemos[size_t(i)] = new QPlainTextEdit(MehrschrittPage);
        m->addRow(QStringLiteral("_Tab%1").arg(i + 1), TabMemos[size_t(i)]);
    }
    GesamtMemo = new QPlainTextEdit(MehrschrittPage);
    m->addRow(QStringLiteral("Gesamt-Abfrage:"), GesamtMemo);
    m->addRow(KonstantenListe(MehrschrittPage));
    m->addRow(new QLabel(QStringLiteral("Benutzerdefinierte Parameter mit & kennzeichnen! "), MehrschrittPage));
}

void TAbfrageEditor::buildSpalten()
{
    SpaltenPage = new QWidget(this);
    auto* h = new QHBoxLayout(SpaltenPage);
    SpaltenGrid = new QTreeWidget(SpaltenPage);
    SpaltenGrid->setHeaderLabels({QStringLiteral("Spaltenname"), QStringLiteral("Spaltenüberschrift"),
                                  QStringLiteral("Berechnung")});
    SpaltenGrid->setRootIsDecorated(false);
    SpaltenGrid->setColumnWidth(0, 160);
    SpaltenGrid->setColumnWidth(1, 180);
    // The tree handles key presses itself, so the window watches them to catch Insert and Delete
    // in eventFilter.
    SpaltenGrid->installEventFilter(this);
    h->addWidget(SpaltenGrid, 1);
    auto* v = new QVBoxLayout;
    SpalteLoeschenBtn = new QPushButton(QStringLiteral("Spalte löschen"), SpaltenPage);
    FehlendeSpaltenBtn = new QPushButton(QStringLiteral("Fehlende Spalten ergänzen"), SpaltenPage);
    NeueKlartextBtn = new QPushButton(QStringLiteral("neue Klartext-Spalte"), SpaltenPage);
    NachObenBtn = new QPushButton(QStringLiteral("nach oben"), SpaltenPage);
    NachUntenBtn = new QPushButton(QStringLiteral("nach unten"), SpaltenPage);
    AlleLoeschenBtn = new QPushButton(QStringLiteral("Alle Spalten löschen"), SpaltenPage);
    BearbeitenBtn = new QPushButton(QStringLiteral("bearbeiten"), SpaltenPage);
    for (QPushButton* b : {SpalteLoeschenBtn, FehlendeSpaltenBtn, NeueKlartextBtn, NachObenBtn, NachUntenBtn,
                           AlleLoeschenBtn, BearbeitenBtn})
        v->addWidget(b);
    v->addStretch();
    h->addLayout(v);
    connect(SpalteLoeschenBtn, &QPushButton::clicked, this, &TAbfrageEditor::SpalteLoeschenClick);
    connect(FehlendeSpaltenBtn, &QPushButton::clicked, this, &TAbfrageEditor::FehlendeSpaltenClick);
    connect(NeueKlartextBtn, &QPushButton::clicked, this, &TAbfrageEditor::NeueKlartextSpalteClick);
    connect(NachObenBtn, &QPushButton::clicked, this, &TAbfrageEditor::NachObenClick);
    connect(NachUntenBtn, &QPushButton::clicked, this, &TAbfrageEditor::NachUntenClick);
    connect(AlleLoeschenBtn, &QPushButton::clicked, this, &TAbfrageEditor::AlleSpaltenLoeschenClick);
    connect(BearbeitenBtn, &QPushButton::clicked, this, &TAbfrageEditor::BearbeitenClick);
    // A double click makes its row the current one, which is the row BearbeitenClick works on.
    connect(SpaltenGrid, &QTreeWidget::itemDoubleClicked, this, &TAbfrageEditor::BearbeitenClick);
}

// Every change of the print settings, the fonts or a statement.
void TAbfrageEditor::connectChanges()
{
    // One handler serves all signals; extra signal arguments such as the text or the id are
    // dropped.
    const auto changed = [this] { Changed = true; };
    // textEdited reports only input by the user, so setText in SetContent does not mark the query
    // as changed.
    for (QLineEdit* e : {TitelEdit, UntertitelEdit, RandEdit})
        connect(e, &QLineEdit::textEdited, this, changed);
    for (QButtonGroup* g : {SpaltenbreiteGroup, AusrichtungGroup})
        connect(g, &QButtonGroup::idClicked, this, changed);
    for (QCheckBox* c : {UeberschriftenCheck, HorizontalCheck, VertikalCheck})
        connect(c, &QCheckBox::clicked, this, changed);
    // QPlainTextEdit has only textChanged, which setPlainText raises as well. Whoever calls
    // SetContent for a fresh state must therefore clear Changed afterwards, as the constructor and
    // Load do.
    for (QPlainTextEdit* memo : {SqlMemo, GesamtMemo, TabMemos[0], TabMemos[1], TabMemos[2], TabMemos[3]})
        connect(memo, &QPlainTextEdit::textChanged, this, changed);
}

// Called both by a click on the type and by SetContent. It rebuilds the tabs from scratch, goes
// back to the first page and closes the result, which belonged to the former kind.
void TAbfrageEditor::SetKind(int kind)
{
    // button() gives null for an id outside the group; the checked button then stays as it is.
    if (QAbstractButton* b = TypGroup->button(kind))
        b->setChecked(true);
    // while the pages are taken out others become current: no page change then
    const QSignalBlocker quiet(Seiten);
    // clear() only takes the pages out and does not delete them, so the same widgets can be added
    // again with their contents.
    Seiten->clear();
    Seiten->addTab(EinstellungenPage, QStringLiteral("Einstellungen"));
    if (kind != qkMehrschritt)
        Seiten->addTab(SqlPage, QStringLiteral("SQL-Anweisung"));
    else
        Seiten->addTab(MehrschrittPage, QStringLiteral("Mehrschritt-Abfrage"));
    // A statement that changes data returns no rows, so it has neither column settings nor a table
    // view.
    if (kind != qkDatenveraenderung) {
        Seiten->addTab(SpaltenPage, QStringLiteral("Spalten-Optionen"));
        Seiten->addTab(TabellenPage, QStringLiteral("Tabellen-Sicht"));
    }
    Seiten->setCurrentIndex(0);
    // seiteGewechselt would normally close the result, but the tab signals are blocked here.
    A->close();
    // The button sits on the page that both single-statement kinds share, so it has to be hidden
    // for statements that change data.
    TestenBtn->setVisible(kind == qkDatenanzeige);
    // The same button runs or prints; DruckenClick decides by the checked type, so caption and
    // action agree.
    DruckenBtn->setText(kind == qkDatenveraenderung ? QStringLiteral("Ausführen") : QStringLiteral("Drucken"));
}

const QList<TAbfField>& TAbfrageEditor::Fields() const { return m_content.fields; }

// Starts from m_content because fonts and columns are kept only there, then overwrites everything
// that has a widget. The result is the state on screen, including edits that are not saved.
TAbfContent TAbfrageEditor::Content() const
{
    TAbfContent c = m_content;
    c.title = TitelEdit->text();
    c.subtitle = UntertitelEdit->text();
    c.widthMode = SpaltenbreiteGroup->checkedId();
    c.orientation = AusrichtungGroup->checkedId();
    c.headings = UeberschriftenCheck->isChecked();
    c.horizontalRule = HorizontalCheck->isChecked();
    c.verticalRule = VertikalCheck->isChecked();
    c.leftMargin = RandEdit->text();
    c.kind = TypGroup->checkedId();
    c.description = linesOf(BeschreibungMemo);
    c.sql = linesOf(SqlMemo);
    for (int i = 0; i < 4; ++i)
        c.subSql[size_t(i)] = linesOf(TabMemos[size_t(i)]);
    c.total = linesOf(GesamtMemo);
    return c;
}

// Replaces the whole state of the window, but leaves FileName alone and does not clear Changed.
void TAbfrageEditor::SetContent(const TAbfContent& c)
{
    m_content = c;
    TitelEdit->setText(c.title);
    UntertitelEdit->setText(c.subtitle);
    // Any value other than 1 selects button 0. A file with width mode 5 thus shows as "nach
    // Platzbedarf", and the lookup of the button never yields null.
    SpaltenbreiteGroup->button(c.widthMode == 1 ? 1 : 0)->setChecked(true);
    AusrichtungGroup->button(c.orientation == 1 ? 1 : 0)->setChecked(true);
    UeberschriftenCheck->setChecked(c.headings);
    showFont(UeberschriftLabel, c.headingFont);
    showFont(DatenLabel, c.dataFont);
    HorizontalCheck->setChecked(c.horizontalRule);
    VertikalCheck->setChecked(c.verticalRule);
    RandEdit->setText(c.leftMargin);
    BeschreibungMemo->setPlainText(c.description.join(u'\n'));
    SqlMemo->setPlainText(c.sql.join(u'\n'));
    for (int i = 0; i < 4; ++i)
        TabMemos[size_t(i)]->setPlainText(c.subSql[size_t(i)].join(u'\n'));
    GesamtMemo->setPlainText(c.total.join(u'\n'));
    // Comes after the statements are filled in, and selects the type button that Content will
    // read.
    SetKind(c.kind);
    fillColumnGrid(0);
}

// load works in place on a copy of the current content. On success the file becomes the current
// one; on failure the exception goes on to the caller, and FileName keeps its former value.
void TAbfrageEditor::Load(const QString& fileName)
{
    A->close();
    TAbfContent c = Content();
    try {
        TAbfFile::load(fileName, c);
    } catch (...) {
        SetContent(c); // what was read before the failure stays
        throw;
    }
    SetContent(c);
    FileName = fileName;
    // Must follow SetContent, whose memos have just set the flag.
    Changed = false;
}

// Name and flag change only after the file was written. If save throws, the query still counts as
// changed and keeps its old name.
void TAbfrageEditor::Save(const QString& fileName)
{
    TAbfFile::save(fileName, Content());
    FileName = fileName;
    Changed = false;
}

void TAbfrageEditor::NewAndShow() { exec(); }

// A cancelled choice sets the result to Rejected without showing the window. Errors from Load
// reach the caller, also before the window appears.
void TAbfrageEditor::OpenAndShow()
{
    const QString file = oeffnenDialog();
    if (file.isEmpty()) {
        setResult(QDialog::Rejected);
        return;
    }
    Load(file);
    exec();
}

// Passes a reference into m_content, so the choice is stored there directly and Content picks it
// up.
void TAbfrageEditor::UeberschriftSchriftClick() { chooseFont(m_content.headingFont, UeberschriftLabel); }

void TAbfrageEditor::DatenSchriftClick() { chooseFont(m_content.dataFont, DatenLabel); }

// Writes the chosen font into the settings and onto the label; a cancelled dialog changes neither.
// The colour is not part of the choice and keeps its value.
void TAbfrageEditor::chooseFont(TAbfFont& font, QLabel* label)
{
    QFont f = label->font();
    if (!schriftDialog(f))
        return;
    font.name = f.family();
    // pixelSize() is -1 when the font was given in points. The height is then converted at 96 dpi:
    // 12 points become 12 * 96 / 72 = 16 pixels.
    font.height = f.pixelSize() > 0 ? f.pixelSize() : int(std::lround(f.pointSizeF() * 96.0 / 72.0));
    font.bold = f.bold();
    font.italic = f.italic();
    font.underline = f.underline();
    showFont(label, font);
    Changed = true;
}

} // namespace orvik
