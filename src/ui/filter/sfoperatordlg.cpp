/*
 * Edits one filter operator in place or swaps it for a fresh one of another kind. EditOperator
 * loads the operator into the pages, runs the window modally and returns a replacement only if the
 * kind was changed. Control edits reach the operator in two ways: SQL text is written on each
 * change, the rest when the window closes. Closing goes through done, which calls Uebernehmen to
 * store the controls and run a trial evaluation, and a failure keeps the window open. m_sfop
 * points at the operator being edited, and m_neu owns it only when it was created here.
 */
#include "ui/filter/sfoperatordlg.h"

#include "data/sfcomparison.h"
#include "data/sfjunction.h"
#include "data/sfquery.h"
#include "domain/abiconsts.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The position in this list is the kind number used throughout: it equals the id of the radio
// button in Operatorauswahl and the art values tested in SeitenFuellen. Reordering one without the
// others would show the wrong page.
const char* const kArten[] = {"TSFComparison", "TSFQuery", "TSFAND", "TSFOR"};

// Gives -1 for a null operator or a class name outside the list. No radio button has that id, so
// EditOperator then checks none and SeitenFuellen hides the pages.
int artIndex(const TSFOperator* op)
{
    for (int i = 0; i < 4; ++i)
        if (op && op->className() == QLatin1String(kArten[i]))
            return i;
    return -1;
}

// For display only: a field name containing "11" is shown with "EPh" in its place. The real name
// travels as item data, and that is what gets stored in the operator.
QString ephName(QString name) { return name.replace(QStringLiteral("11"), QStringLiteral("EPh")); }

// Button ids are the item positions, so checkedId() can be used directly as kind or relation
// number.
QGroupBox* radioGroup(QWidget* parent, const QString& title, const QStringList& items, QButtonGroup*& buttons,
                      int columns)
{
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    buttons = new QButtonGroup(box);
    // Rounds up and then fills column by column: 4 items in 2 columns give (4 + 1) / 2 = 2 rows,
    // so item 1 lands in row 1, column 0 and item 2 in row 0, column 1.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        buttons->addButton(b, i);
        grid->addWidget(b, i % rows, i / rows);
    }
    return box;
}

} // namespace

// The pupil table is read only while the window is built and no reference to it is kept; the
// evaluation callback is stored for later trial runs.
TSFOperatorDlg::TSFOperatorDlg(const Dataset& schuelerTabelle, Auswertung auswerten, QWidget* parent)
    : QDialog(parent)
    , m_auswerten(std::move(auswerten))
{
    setObjectName(QStringLiteral("SFOperatorDlg"));
    setWindowTitle(QStringLiteral("Filter-Operator bearbeiten"));
    auto* layout = new QVBoxLayout(this);
    Operatorauswahl = radioGroup(this, QStringLiteral("Operatorauswahl"),
                                 {QStringLiteral("Wertevergleich"), QStringLiteral("Anfrage"),
                                  QStringLiteral("UND-Verknüpfung"), QStringLiteral("ODER-Verknüpfung")},
                                 OperatorButtons, 2);
    layout->addWidget(Operatorauswahl);

    PageControl = new QTabWidget(this);
    WertevergleichPage = new QWidget(PageControl);
    auto* wv = new QVBoxLayout(WertevergleichPage);
    FeldCombo = new QComboBox(WertevergleichPage);
    // Editable so that a name can be typed, but typed text never becomes a new entry;
    // VergleichUebernehmen accepts only text that matches an entry.
    FeldCombo->setEditable(true);
    FeldCombo->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 0; i < schuelerTabelle.fieldCount(); ++i) {
        const Field& f = schuelerTabelle.field(i);
        if (f.kind() != Field::Data)
            continue;
        FeldCombo->addItem(ephName(f.name()), f.name());
        // Remembered in lower case, because the field name of a comparison is looked up here in
        // lower case to decide whether its value needs quotes.
        if (f.type() == QMetaType::QString)
            m_textFelder << f.name().toLower();
    }
    wv->addWidget(FeldCombo);
    QStringList relationen;
    for (int r = 0; r < kCompareRelationCount; ++r)
        relationen << compareRelationText(r);
    RelationGroup = radioGroup(WertevergleichPage, QStringLiteral("Relation"), relationen, RelationButtons, 2);
    wv->addWidget(RelationGroup);
    WertEdit = new QLineEdit(WertevergleichPage);
    wv->addWidget(WertEdit);
    wv->addStretch();
    PageControl->addTab(WertevergleichPage, QStringLiteral("Wertevergleich"));

    ParameterPage = new QWidget(PageControl);
    auto* pp = new QVBoxLayout(ParameterPage);
    ParamGrid = new QTableWidget(1, 2, ParameterPage);
    ParamGrid->setHorizontalHeaderLabels({QStringLiteral("Parameter-Name"), QStringLiteral("Wert")});
    ParamGrid->horizontalHeader()->setStretchLastSection(true);
    ParamGrid->verticalHeader()->hide();
    pp->addWidget(ParamGrid);
    pp->addWidget(new QLabel(QStringLiteral("Zeichenketten-Parameter müssen in Anführungszeichen stehen!"), ParameterPage));
    PageControl->addTab(ParameterPage, QStringLiteral("Anfrage-Parameter"));

    AnfragePage = new QWidget(PageControl);
    auto* ap = new QVBoxLayout(AnfragePage);
    auto* nameZeile = new QFormLayout;
    NameEdit = new QLineEdit(QStringLiteral("QueryName"), AnfragePage);
    nameZeile->addRow(QStringLiteral("Bezeichnung:"), NameEdit);
    ap->addLayout(nameZeile);
    auto* sqlZeile = new QHBoxLayout;
    SQLMemo = new QPlainTextEdit(QStringLiteral("Select SchuelerNr FROM schueler"), AnfragePage);
    sqlZeile->addWidget(SQLMemo, 3);
    KonstantenList = new QListWidget(AnfragePage);
    const TAbiConsts& consts = AbiConsts();
    for (int i = 0; i < consts.getCount(); ++i)
        KonstantenList->addItem(u':' + consts.getID(i) + QStringLiteral(" (") + consts.getDesc(i) + u')');
    sqlZeile->addWidget(KonstantenList, 2);
    ap->addLayout(sqlZeile);
    // a label without a buddy shows the ampersand as it stands
    ap->addWidget(new QLabel(QStringLiteral("Benutzerdefinierte Parameter beginnen mit &"), AnfragePage));
    PageControl->addTab(AnfragePage, QStringLiteral("benutzerdefinierte Anfrage"));
    layout->addWidget(PageControl, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(OperatorButtons, &QButtonGroup::idClicked, this, &TSFOperatorDlg::ArtGewaehlt);
    // Connected after the memo got its default text, so that text does not count as a user's
    // change.
    connect(SQLMemo, &QPlainTextEdit::textChanged, this, &TSFOperatorDlg::SQLGeaendert);
    // Parameter names depend on the SQL text. The grid is rebuilt on the next page change instead
    // of on each keystroke.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        if (queryHasChanged) {
            queryHasChanged = false;
            ParameterFuellen();
        }
    });
    resize(560, 420);
}

TSFOperatorDlg::~TSFOperatorDlg() = default;

// Null means that op itself was changed. Otherwise the caller owns the result, and sfop() still
// points at it after the return, so that pointer lives only as long as the caller keeps the
// operator.
std::unique_ptr<TSFOperator> TSFOperatorDlg::EditOperator(TSFOperator* op)
{
    m_sfop = op;
    m_neu.reset();
    // While this is set, ArtGewaehlt ignores the button, so preselecting the kind cannot replace
    // the operator that was just passed in.
    rgInit = true;
    if (QAbstractButton* b = OperatorButtons->button(artIndex(op)))
        b->setChecked(true);
    rgInit = false;
    SeitenFuellen();
    exec();
    return std::move(m_neu);
}

// Clicking the kind already shown keeps the operator with its contents. Going from a comparison to
// UND and back gives a new comparison, not the one passed in, because each change creates a fresh
// operator.
void TSFOperatorDlg::ArtGewaehlt(int index)
{
    if (rgInit || index == artIndex(m_sfop))
        return;
    // the operator of the window goes, with its children; a given one is
    // freed by the caller once it is out of the tree
    m_neu = TSFOperator::create(QLatin1String(kArten[index]));
    // The assignment above has freed an earlier replacement that m_sfop may have pointed to, so
    // m_sfop must be set again before anything else uses it.
    m_sfop = m_neu.get();
    queryHasChanged = false;
    SeitenFuellen();
}

// Loads m_sfop into the controls. Kinds 2 and 3, the two junctions, have no values to edit, so the
// whole page control disappears for them.
void TSFOperatorDlg::SeitenFuellen()
{
    const int art = artIndex(m_sfop);
    PageControl->setVisible(art == 0 || art == 1);
    PageControl->setTabVisible(0, art == 0);
    PageControl->setTabVisible(1, art == 1);
    PageControl->setTabVisible(2, art == 1);
    if (auto* c = dynamic_cast<TSFComparison*>(m_sfop)) {
        // The text is set first so that a field name missing from the list still shows. If the
        // name is found, regardless of case, the entry is then selected.
        FeldCombo->setCurrentText(ephName(c->FieldName));
        const int i = FeldCombo->findData(c->FieldName, Qt::UserRole, Qt::MatchFixedString);
        if (i >= 0)
            FeldCombo->setCurrentIndex(i);
        if (QAbstractButton* b = RelationButtons->button(c->Relation))
            b->setChecked(true);
        WertEdit->setText(c->Value);
        PageControl->setCurrentIndex(0);
    } else if (auto* q = dynamic_cast<TSFQuery*>(m_sfop)) {
        // Without this flag SQLGeaendert would treat the loaded text as an edit and clear the
        // stored parameters before ParameterFuellen could show them.
        transferSQLText = true;
        SQLMemo->setPlainText(q->QueryText);
        transferSQLText = false;
        NameEdit->setText(q->QueryName);
        ParameterFuellen();
        PageControl->setCurrentIndex(2);
    }
}

// Rows follow the order of the names found in the query, and values are matched to them by
// position. A position without a stored value shows an empty cell.
void TSFOperatorDlg::ParameterFuellen()
{
    auto* q = dynamic_cast<TSFQuery*>(m_sfop);
    if (!q)
        return;
    QStringList namen;
    q->getParameterNames(namen);
    ParamGrid->clearContents();
    if (namen.isEmpty()) {
        ParamGrid->setRowCount(1);
        // The disabled state also carries meaning: Uebernehmen reads it as "no parameters" and
        // ignores the one blank row.
        ParamGrid->setEnabled(false);
        return;
    }
    ParamGrid->setEnabled(true);
    ParamGrid->setRowCount(int(namen.size()));
    for (int i = 0; i < namen.size(); ++i) {
        auto* name = new QTableWidgetItem(namen[i]);
        // Names come from the SQL text, so only the value column may be edited.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        ParamGrid->setItem(i, 0, name);
        ParamGrid->setItem(i, 1, new QTableWidgetItem(q->Parameters.value(i)));
    }
}

void TSFOperatorDlg::SQLGeaendert()
{
    if (transferSQLText)
        return;
    queryHasChanged = true;
    if (auto* q = dynamic_cast<TSFQuery*>(m_sfop)) {
        q->QueryText = SQLMemo->toPlainText();
        // Values are held by position, so after a text change they could end up under other names.
        q->Parameters.clear();
    }
}

// Call only when m_sfop is a comparison, since the cast is unchecked. Returns false, with the
// operator untouched, when the field text matches no entry.
bool TSFOperatorDlg::VergleichUebernehmen()
{
    auto* c = static_cast<TSFComparison*>(m_sfop);
    const int i = FeldCombo->findText(FeldCombo->currentText(), Qt::MatchExactly);
    if (i < 0) {
        ShowErrorBox(this, QStringLiteral("Geben Sie einen gültigen Feld-Bezeichner an!"));
        FeldCombo->setFocus();
        return false;
    }
    c->FieldName = FeldCombo->itemData(i).toString();
    // checkedId() is -1 when no relation is checked; the first relation is then used.
    c->Relation = std::max(RelationButtons->checkedId(), 0);
    QString wert = WertEdit->text();
    // Only text fields are quoted, and a value that already starts with a quote is taken as it is.
    // For example, a"b becomes "a""b", and an empty value becomes "".
    if (m_textFelder.contains(c->FieldName.toLower()) && (wert.isEmpty() || !wert.startsWith(u'"'))) {
        // a quote inside is doubled, so the literal stays one text
        wert = u'"' + wert.replace(u'"', QStringLiteral("\"\"")) + u'"';
        // Shown again in quoted form, so a second attempt after a failed evaluation finds the
        // leading quote and does not quote twice.
        WertEdit->setText(wert);
    }
    c->Value = wert;
    return true;
}

// Stores first and evaluates afterwards, so the operator already holds the new values even when
// this returns false.
bool TSFOperatorDlg::Uebernehmen()
{
    if (dynamic_cast<TSFComparison*>(m_sfop) && !VergleichUebernehmen())
        return false;
    if (auto* q = dynamic_cast<TSFQuery*>(m_sfop)) {
        q->QueryName = NameEdit->text();
        q->Parameters.clear();
        if (ParamGrid->isEnabled())
            for (int r = 0; r < ParamGrid->rowCount(); ++r)
                q->Parameters << (ParamGrid->item(r, 1) ? ParamGrid->item(r, 1)->text() : QString());
    }
    if (!m_sfop || !m_auswerten)
        return true;
    // The result list is thrown away; the run only shows whether the operator can be evaluated.
    // Exceptions derived from std::exception become a message box, and the user can correct the
    // input.
    try {
        QStringList probe;
        m_auswerten(*m_sfop, probe);
    } catch (const std::exception& e) {
        const auto* ex = dynamic_cast<const Exception*>(&e);
        const QString text = ex ? ex->message() : QString::fromUtf8(e.what());
        ShowErrorBox(this, QStringLiteral("Fehler bei Filterauswertung:\n\r") + text);
        return false;
    }
    return true;
}

void TSFOperatorDlg::done(int r)
{
    // the window closes only with the operator taken over, however it is closed
    if (!Uebernehmen())
        return;
    // Reached only after the operator was stored and evaluated. QDialog sends both accept and
    // reject through here, so Escape is held back by a failure just like OK.
    QDialog::done(r);
}

} // namespace orvik
