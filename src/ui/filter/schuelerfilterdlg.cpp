/*
 * Edits stored student filters: rows on the left, the current row's operator tree and a preview of
 * matching students on the right. A row change passes through Zeilenwechsel and FilterLaden, which
 * read the XML into aktSchuelerFilter; BaumAufbauen mirrors it in the tree widget and
 * AuswahlGeaendert refills the preview. Tree edits change aktSchuelerFilter first, then call
 * BaumGeaendert; new XML is generated when the row is posted. Tree items hold raw pointers to
 * operators, so the tree must be rebuilt after operators are replaced or removed.
 */
#include "ui/filter/schuelerfilterdlg.h"

#include "data/globaldm.h"
#include "data/schuelerfilter.h"
#include "data/sfcomparison.h"
#include "platform/dataset/field.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/searchedit.h"
#include "platform/util/exception.h"
#include "ui/filter/sfoperatordlg.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace orvik {

namespace {

const QString kID = QStringLiteral("ID");
const QString kXML = QStringLiteral("XMLContent");
const QString kDescription = QStringLiteral("Description");

QPushButton* knopf(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// The datasets are created first because the search edit built in filterListeBauen is given
// SFilterTable. Handlers are connected before the table opens, and the final Zeilenwechsel loads
// the current row unless that has already happened.
TSchuelerFilterDlg::TSchuelerFilterDlg(TGlobalDM& globalDM, const Dataset& schuelerTabelle, QWidget* parent)
    : QDialog(parent)
    , m_gdm(globalDM)
    , m_schuelerTabelle(schuelerTabelle)
{
    setObjectName(QStringLiteral("SchuelerFilterDlg"));
    setWindowTitle(QStringLiteral("Schüler-Filter bearbeiten"));

    // The filters live in the base data database, the students in that of the year group, hence
    // two connections.
    SFilterTable = new SqlDataset(globalDM.connectionBaseDataDB(), QString(), this);
    SFilterTable->setTable(QStringLiteral("sfilter"), kID);
    SFilterTable->setKeyFields(kID);
    SchuelerQuery = new SqlDataset(globalDM.connectionJahrgangDB(), QString(), this);
    SchuelerQuery->setTable(QStringLiteral("schueler"), QStringLiteral("Nachname;Vorname;Geburtsdatum"));
    SchuelerQuery->setUpdateTable(QString());
    SchuelerQuery->setReadOnly(true);
    // Keeps the students whose number is in m_filterSet. Both sides are lowered, so "AB12" in the
    // result matches "ab12" in the table.
    SchuelerQuery->onFilterRecord = [this](Dataset& d) {
        return m_filterSet.contains(d.value(QStringLiteral("SchuelerNr")).toString().toLower());
    };
    SchuelerQuery->setFiltered(true);

    auto* layout = new QHBoxLayout(this);
    filterListeBauen(layout);
    baumBauen(layout);
    dienstVoreinstellen();
    verbinden();
    resize(1280, 600);

    SFilterTable->open();
    FilterGrid->setDataset(SFilterTable, {kID, kDescription, QStringLiteral("LastUsed")});
    SFilterTable->fieldByName(kID).setDisplayLabel(QStringLiteral("Kürzel"));
    SFilterTable->fieldByName(kDescription).setDisplayLabel(QStringLiteral("Beschreibung"));
    SFilterTable->fieldByName(QStringLiteral("LastUsed")).setDisplayLabel(QStringLiteral("zuletzt verwendet"));
    FilterGrid->setColumnReadOnly(2, true);
    const QFontMetrics fm(FilterGrid->font());
    // Widths are counted in digits of the grid's font: at 8 pixels per digit the first column gets
    // 15 * 8 = 120 pixels.
    const int zeichen = fm.horizontalAdvance(u'0');
    FilterGrid->setColumnWidth(0, 15 * zeichen);
    FilterGrid->setColumnWidth(1, 50 * zeichen);
    FilterGrid->setColumnWidth(2, 18 * zeichen);
    VorschauGrid->setDataset(SchuelerQuery);
    // Moves to the active filter before Zeilenwechsel, so that its tree is the one loaded.
    if (!m_gdm.SchuelerFilterID().isEmpty())
        SFilterTable->locate(kID, m_gdm.SchuelerFilterID());
    Zeilenwechsel();
}

// the stored filters with their search and buttons
void TSchuelerFilterDlg::filterListeBauen(QHBoxLayout* layout)
{
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("verfügbare Filter:"), this));
    FilterGrid = new TAbiDBGrid(this);
    FilterGrid->setObjectName(QStringLiteral("FilterGrid"));
    FilterGrid->verticalHeader()->hide();
    links->addWidget(FilterGrid, 1);
    auto* suche = new QHBoxLayout;
    suche->addWidget(new QLabel(QStringLiteral("Schnellsuche:"), this));
    SchnellsucheEdit = new TSearchEdit(this);
    SchnellsucheEdit->setDataSet(new DatasetLocateTarget(SFilterTable, SchnellsucheEdit));
    SchnellsucheEdit->setDataFields(kID);
    suche->addWidget(SchnellsucheEdit, 1);
    links->addLayout(suche);
    auto* listenKnoepfe = new QHBoxLayout;
    NeuBtn = knopf(this, QStringLiteral("NeuBtn"), QStringLiteral("Neu"));
    LoeschenBtn = knopf(this, QStringLiteral("LoeschenBtn"), QStringLiteral("Löschen"));
    DuplizierenBtn = knopf(this, QStringLiteral("DuplizierenBtn"), QStringLiteral("Duplizieren"));
    ImportierenBtn = knopf(this, QStringLiteral("ImportierenBtn"), QStringLiteral("Importieren"));
    ExportierenBtn = knopf(this, QStringLiteral("ExportierenBtn"), QStringLiteral("Exportieren"));
    for (QPushButton* b : {NeuBtn, LoeschenBtn, DuplizierenBtn, ImportierenBtn, ExportierenBtn})
        listenKnoepfe->addWidget(b);
    links->addLayout(listenKnoepfe);
    auto* untenKnoepfe = new QHBoxLayout;
    AktivierenBtn = knopf(this, QStringLiteral("AktivierenBtn"), QStringLiteral("ausgewählten Filter aktivieren"));
    DeaktivierenBtn = knopf(this, QStringLiteral("DeaktivierenBtn"), QStringLiteral("Filter deaktivieren"));
    AbbrechenBtn = knopf(this, QStringLiteral("AbbrechenBtn"), QStringLiteral("Abbrechen"));
    untenKnoepfe->addWidget(AktivierenBtn);
    untenKnoepfe->addWidget(DeaktivierenBtn);
    untenKnoepfe->addStretch();
    untenKnoepfe->addWidget(AbbrechenBtn);
    links->addLayout(untenKnoepfe);
    layout->addLayout(links, 3);
}

// the operator tree of the chosen filter and its preview
void TSchuelerFilterDlg::baumBauen(QHBoxLayout* layout)
{
    // Tree, buttons and preview share this parent so that Zeilenwechsel can hide them together
    // when there is no filter.
    EditPanel = new QWidget(this);
    EditPanel->setObjectName(QStringLiteral("EditPanel"));
    auto* rechts = new QVBoxLayout(EditPanel);
    OperatorTree = new QTreeWidget(EditPanel);
    OperatorTree->setObjectName(QStringLiteral("OperatorTree"));
    OperatorTree->setHeaderHidden(true);
    rechts->addWidget(OperatorTree, 1);
    auto* baumKnoepfe = new QHBoxLayout;
    NeuesKindBtn = knopf(EditPanel, QStringLiteral("NeuesKindBtn"), QStringLiteral("Neues Kindelement"));
    KnotenLoeschenBtn = knopf(EditPanel, QStringLiteral("KnotenLoeschenBtn"), QStringLiteral("Löschen"));
    BearbeitenBtn = knopf(EditPanel, QStringLiteral("BearbeitenBtn"), QStringLiteral("Bearbeiten"));
    for (QPushButton* b : {NeuesKindBtn, KnotenLoeschenBtn, BearbeitenBtn})
        baumKnoepfe->addWidget(b);
    rechts->addLayout(baumKnoepfe);
    auto* vorschau = new QHBoxLayout;
    vorschau->addWidget(new QLabel(QStringLiteral("Filter-Vorschau:"), EditPanel));
    AnzahlLabel = new QLabel(QStringLiteral("kein Knoten ausgewählt"), EditPanel);
    AnzahlLabel->setObjectName(QStringLiteral("AnzahlLabel"));
    vorschau->addWidget(AnzahlLabel, 1);
    rechts->addLayout(vorschau);
    VorschauGrid = new TAbiDBGrid(EditPanel);
    VorschauGrid->setObjectName(QStringLiteral("VorschauGrid"));
    VorschauGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VorschauGrid->verticalHeader()->hide();
    rechts->addWidget(VorschauGrid, 1);
    layout->addWidget(EditPanel, 2);
}

// the questions and file choosers, replaceable by tests
void TSchuelerFilterDlg::dienstVoreinstellen()
{
    frage = [](QWidget* p, const QString& text) {
        return QMessageBox::question(p, QString(), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    // Both file choosers return an empty string on cancel, which the callers take as "do nothing".
    oeffnenDialog = [](QWidget* p) {
        return QFileDialog::getOpenFileName(p, QStringLiteral("Schüler-Filter importieren"), QString(),
                                            QStringLiteral("Schüler-Filter (*.xml)"));
    };
    speichernDialog = [](QWidget* p) {
        // A dialog object is used instead of the static function because the default suffix has to
        // be set: "abc" is saved as "abc.xml".
        QFileDialog d(p, QStringLiteral("Schüler-Filter exportieren"), QString(), QStringLiteral("Schüler-Filter (*.xml)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("xml"));
        return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
    };
    // The editor returns a new operator, or null for no replacement, and BearbeitenClick puts it
    // into the tree. The lambda lets the dialog evaluate an operator without knowing the
    // connection.
    operatorBearbeiten = [this](TSFOperator* op) {
        TSFOperatorDlg dlg(m_schuelerTabelle,
                           [this](const TSFOperator& o, QStringList& l) { o.calcFilterResult(l, m_gdm.connectionJahrgangDB()); },
                           this);
        return dlg.EditOperator(op);
    };
}

void TSchuelerFilterDlg::verbinden()
{
    // Writes the tree in memory into the row just before it is stored. DuplizierenClick switches
    // this off to keep the XML it copied, and an empty result leaves the field as it is.
    SFilterTable->beforePost = [this](Dataset& d) {
        if (!enablePostReaction || !aktSchuelerFilter)
            return;
        const QString xml = aktSchuelerFilter->generateXMLContent();
        if (!xml.isEmpty())
            d.setValue(kXML, xml);
    };
    // A null field stands for a change of the row as a whole; changes to a single field need no
    // reload.
    connect(SFilterTable, &Dataset::dataChange, this, [this](Field* f) {
        if (!f)
            Zeilenwechsel();
    });
    // Evaluating the operator can raise an exception, which must not escape from a slot into Qt's
    // event loop.
    connect(OperatorTree, &QTreeWidget::itemSelectionChanged, this, [this] { Sicher([this] { AuswahlGeaendert(); }); });
    connect(OperatorTree, &QTreeWidget::itemDoubleClicked, this, [this] { BearbeitenClick(); });
    connect(NeuBtn, &QPushButton::clicked, this, &TSchuelerFilterDlg::NeuClick);
    connect(LoeschenBtn, &QPushButton::clicked, this, &TSchuelerFilterDlg::LoeschenClick);
    connect(DuplizierenBtn, &QPushButton::clicked, this, &TSchuelerFilterDlg::DuplizierenClick);
    connect(ImportierenBtn, &QPushButton::clicked, this, &TSchuelerFilterDlg::ImportierenClick);
    connect(ExportierenBtn, &QPushButton::clicked, this, &TSchuelerFilterDlg::ExportierenClick);
    connect(AktivierenBtn, &QPushButton::clicked, this, &TSchuelerFilterDlg::AktivierenClick);
    connect(DeaktivierenBtn, &QPushButton::clicked, this, &TSchuelerFilterDlg::DeaktivierenClick);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &TSchuelerFilterDlg::reject);
    connect(NeuesKindBtn, &QPushButton::clicked, this, &TSchuelerFilterDlg::NeuesKindClick);
    connect(KnotenLoeschenBtn, &QPushButton::clicked, this, &TSchuelerFilterDlg::KnotenLoeschenClick);
    connect(BearbeitenBtn, &QPushButton::clicked, this, &TSchuelerFilterDlg::BearbeitenClick);
}

TSchuelerFilterDlg::~TSchuelerFilterDlg() = default;

// Reads back the address stored by Aufnehmen. The item does not own the operator, and the pointer
// is valid only while that operator is part of aktSchuelerFilter. A null item gives null, so
// callers need no check of their own.
TSFOperator* TSchuelerFilterDlg::OperatorVon(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<TSFOperator*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void TSchuelerFilterDlg::Fehler(const QString& text) { ShowErrorBox(this, text); }

// Runs f and shows an Exception as a message instead of passing it on. Steps after the throwing
// one are skipped, and what was done before stays done. Other exception types pass through.
void TSchuelerFilterDlg::Sicher(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        Fehler(e.message());
    }
}

void TSchuelerFilterDlg::Zeilenwechsel()
{
    const QString id = SFilterTable->isEmpty() ? QString() : SFilterTable->value(kID).toString();
    // The same row reports changes repeatedly, for instance while being edited. Reloading then
    // would replace the tree in memory by the stored one and lose unposted changes. To force a
    // reload, clear lastID first, as DuplizierenClick does.
    if (id == lastID && aktSchuelerFilter)
        return;
    lastID = id;
    if (SFilterTable->isEmpty()) {
        EditPanel->hide();
        SchuelerQuery->close();
        // Once the filter is gone and the tree empty, AuswahlGeaendert finds no operator and the
        // preview stays closed.
        aktSchuelerFilter.reset();
        OperatorTree->clear();
        return;
    }
    EditPanel->show();
    Sicher([this] { FilterLaden(); });
}

void TSchuelerFilterDlg::FilterLaden()
{
    // Replacing the object frees the old operators while the tree items still point to them, so
    // BaumAufbauen must follow on every path, even after a read error.
    aktSchuelerFilter = std::make_unique<TSchuelerFilter>(SFilterTable->value(kID).toString(),
                                                          SFilterTable->value(kDescription).toString());
    const QVariant xml = SFilterTable->value(kXML);
    // a tree that fails to read leaves the default comparison and the message
    std::optional<Exception> fehler;
    if (!xml.isNull() && !xml.toString().isEmpty()) {
        try {
            aktSchuelerFilter->setXMLContent(xml.toString());
        } catch (const Exception& e) {
            fehler = e;
        }
    }
    OperatorTree->clearSelection();
    BaumAufbauen();
    // Raised only after the tree is rebuilt, so that widget and filter agree when Sicher shows the
    // message.
    if (fehler)
        throw *fehler;
}

// Adds op and then its children recursively, parents before children; a null parent makes a
// top-level item. The operator's address goes into UserRole for OperatorVon.
void TSchuelerFilterDlg::Aufnehmen(QTreeWidgetItem* parent, TSFOperator* op)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(OperatorTree);
    item->setText(0, op->getDisplayText());
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(op)));
    for (int i = 0; i < op->childCount(); ++i)
        Aufnehmen(item, op->getChild(i));
}

void TSchuelerFilterDlg::BaumAufbauen()
{
    // Without the block, clearing would run AuswahlGeaendert in the middle of the rebuild. It is
    // called once at the end instead.
    const QSignalBlocker block(OperatorTree);
    OperatorTree->clearSelection();
    OperatorTree->clear();
    if (aktSchuelerFilter && aktSchuelerFilter->Root())
        Aufnehmen(nullptr, aktSchuelerFilter->Root());
    OperatorTree->expandAll();
    AuswahlGeaendert();
}

// Sets the tree buttons for the selected node and shows the students that node matches. With no
// selection the preview shows the result of the whole filter.
void TSchuelerFilterDlg::AuswahlGeaendert()
{
    const QList<QTreeWidgetItem*> sel = OperatorTree->selectedItems();
    QTreeWidgetItem* item = sel.isEmpty() ? nullptr : sel.first();
    TSFOperator* op = OperatorVon(item);
    NeuesKindBtn->setEnabled(op && op->canHaveChilds());
    BearbeitenBtn->setEnabled(op != nullptr);
    // The root has no parent item and cannot be deleted, only replaced through BearbeitenClick.
    KnotenLoeschenBtn->setEnabled(item && item->parent());
    // Comes after the buttons are set, so falling back to the root does not enable them.
    if (!op && aktSchuelerFilter)
        op = aktSchuelerFilter->Root();
    // The row filter reads m_filterSet, so the query is closed before the set changes and reopened
    // once it is complete. If no year group is open, it stays closed.
    SchuelerQuery->close();
    aktFilteredSchuelerList.clear();
    m_filterSet.clear();
    if (!op || !m_gdm.isJahrgOffen())
        return;
    op->calcFilterResult(aktFilteredSchuelerList, m_gdm.connectionJahrgangDB());
    // The set serves the lookup made for each student row; the list keeps the numbers as they were
    // delivered.
    for (const QString& nr : aktFilteredSchuelerList)
        m_filterSet.insert(nr.toLower());
    VorschauOeffnen();
}

void TSchuelerFilterDlg::VorschauOeffnen()
{
    SchuelerQuery->open();
    for (int i = 0; i < SchuelerQuery->fieldCount(); ++i) {
        Field& f = SchuelerQuery->field(i);
        // Rewrites the grade in the captions alone, not in field names: "Kurs 11" becomes "Kurs
        // EPh". This is done after open and before the grid takes over the dataset.
        if (f.displayLabel().contains(QStringLiteral("11")))
            f.setDisplayLabel(f.displayLabel().replace(QStringLiteral("11"), QStringLiteral("EPh")));
    }
    VorschauGrid->setDataset(SchuelerQuery);
    AnzahlLabel->setText(QString::number(SchuelerQuery->recordCount()) + QStringLiteral(" Schüler"));
}

// Must follow each change to aktSchuelerFilter. It puts the row into edit state, so that a post is
// due, and replaces the items that may point to removed operators.
void TSchuelerFilterDlg::BaumGeaendert()
{
    if (!SFilterTable->isEditing())
        SFilterTable->edit();
    // The old XML no longer fits the tree. The field stays null until beforePost fills it, so code
    // that needs the text must call ZeileSpeichern first.
    SFilterTable->setValue(kXML, QVariant());
    BaumAufbauen();
}

void TSchuelerFilterDlg::ZeileSpeichern()
{
    if (SFilterTable->isEditing())
        SFilterTable->post();
}

void TSchuelerFilterDlg::NeuClick()
{
    Sicher([this] {
        // A pending edit is posted first, while aktSchuelerFilter still belongs to its row;
        // beforePost would otherwise find the new filter.
        ZeileSpeichern();
        QString key;
        // Takes the first free number: with Filter1 and Filter2 present the key is Filter3. The
        // comparison ignores case, so "filter1" also counts as taken.
        for (int n = 1;; ++n) {
            key = QStringLiteral("Filter") + QString::number(n);
            // locate moves the current row, so the position is restored after each try.
            const Bookmark pos = SFilterTable->bookmark();
            const bool vorhanden = SFilterTable->locate(kID, key, loCaseInsensitive);
            SFilterTable->gotoBookmark(pos);
            if (!vorhanden)
                break;
        }
        SFilterTable->append();
        SFilterTable->setValue(kID, key);
        SFilterTable->setValue(kDescription, key);
        // Set by hand so that later events for this row return early in Zeilenwechsel and keep the
        // new tree. The row is not posted yet and can still be cancelled.
        lastID = key;
        aktSchuelerFilter = std::make_unique<TSchuelerFilter>(key, key);
        BaumAufbauen();
        // The panel is hidden if the table was empty before.
        EditPanel->show();
    });
}

void TSchuelerFilterDlg::LoeschenClick()
{
    if (SFilterTable->isEmpty())
        return;
    const QString id = SFilterTable->value(kID).toString();
    if (!frage || !frage(this, QStringLiteral("Soll der Filter \"%1\" gelöscht werden?").arg(id)))
        return;
    Sicher([this] {
        // A row not yet posted vanishes with cancel; going on to remove would hit a stored row.
        if (SFilterTable->state() == dsInsert) {
            SFilterTable->cancel();
            return;
        }
        SFilterTable->cancel();
        SFilterTable->remove();
    });
}

void TSchuelerFilterDlg::DuplizierenClick()
{
    if (SFilterTable->isEmpty())
        return;
    Sicher([this] {
        // Posting first brings the XML field up to date with the tree. Both values are read before
        // NeuClick moves to the new row.
        ZeileSpeichern();
        const QVariant xml = SFilterTable->value(kXML);
        const QVariant description = SFilterTable->value(kDescription);
        SFilterTable->disableControls();
        try {
            NeuClick();
            SFilterTable->setValue(kXML, xml);
            SFilterTable->setValue(kDescription, description);
            // NeuClick has put a fresh default filter into aktSchuelerFilter, and beforePost would
            // write its XML over the copied one.
            enablePostReaction = false;
            SFilterTable->post();
        } catch (...) {
            // The flag and the controls are restored before the error goes on to Sicher; otherwise
            // later posts would no longer store the tree.
            enablePostReaction = true;
            SFilterTable->enableControls();
            throw;
        }
        enablePostReaction = true;
        SFilterTable->enableControls();
        // lastID already equals the new key, so without clearing it Zeilenwechsel would return
        // early and keep showing the default tree.
        lastID.clear();
        Zeilenwechsel();
    });
}

void TSchuelerFilterDlg::ImportierenClick()
{
    if (!aktSchuelerFilter || !oeffnenDialog)
        return;
    const QString datei = oeffnenDialog(this);
    if (datei.isEmpty())
        return;
    Sicher([&] {
        // Loads into the current filter, not a new row; the stored row changes only when it is
        // posted.
        aktSchuelerFilter->ImportFromXML(datei);
        BaumGeaendert();
    });
}

void TSchuelerFilterDlg::ExportierenClick()
{
    if (!aktSchuelerFilter || !speichernDialog)
        return;
    const QString datei = speichernDialog(this);
    if (datei.isEmpty())
        return;
    // Exports the tree in memory, so changes not yet posted are included.
    Sicher([&] { aktSchuelerFilter->ExportXMLTo(datei); });
}

void TSchuelerFilterDlg::NeuesKindClick()
{
    TSFOperator* op = OperatorVon(OperatorTree->currentItem());
    if (!op || !op->canHaveChilds())
        return;
    Sicher([&] {
        // The child starts as a default comparison, to be filled in through BearbeitenClick.
        op->AddChild(new TSFComparison);
        BaumGeaendert();
    });
}

void TSchuelerFilterDlg::KnotenLoeschenClick()
{
    QTreeWidgetItem* item = OperatorTree->currentItem();
    // Repeats the rule of the button state, as the current item need not be the selected one.
    if (!item || !item->parent())
        return;
    Sicher([&] {
        OperatorVon(item->parent())->RemoveChild(OperatorVon(item));
        // Deletes all tree items, so item must not be used after this call.
        BaumGeaendert();
    });
}

void TSchuelerFilterDlg::BearbeitenClick()
{
    QTreeWidgetItem* item = OperatorTree->currentItem();
    TSFOperator* op = OperatorVon(item);
    if (!op || !operatorBearbeiten || !aktSchuelerFilter)
        return;
    Sicher([&] {
        std::unique_ptr<TSFOperator> neu = operatorBearbeiten(op);
        if (neu) {
            if (!item->parent()) {
                aktSchuelerFilter->replaceRoot(std::move(neu)); // frees the old root
            } else {
                // Unlike replaceRoot, this branch hands over a raw pointer and deletes the
                // replaced operator itself. The tree item still refers to op until BaumGeaendert
                // rebuilds the tree.
                OperatorVon(item->parent())->ReplaceChild(op, neu.release());
                delete op;
            }
        }
        BaumGeaendert();
    });
}

void TSchuelerFilterDlg::AktivierenClick()
{
    if (SFilterTable->isEmpty())
        return;
    try {
        // Comes first so that a failed post leaves the active filter unchanged and the dialog
        // open.
        ZeileSpeichern();
        // UpdateSchuelerFilter takes no argument, so the id has to be set before the call.
        m_gdm.setSchuelerFilterID(SFilterTable->value(kID).toString());
        try {
            m_gdm.UpdateSchuelerFilter();
        } catch (...) {
            // An id whose filter cannot be applied must not stay active. The rethrow lets the
            // outer handler show the message, and accept is not reached.
            m_gdm.setSchuelerFilterID(QString());
            throw;
        }
    } catch (const Exception& e) {
        Fehler(e.message());
        return;
    }
    accept();
}

void TSchuelerFilterDlg::DeaktivierenClick()
{
    try {
        // A pending edit is stored here too, although the filter is being switched off.
        ZeileSpeichern();
        m_gdm.setSchuelerFilterID(QString());
        m_gdm.UpdateSchuelerFilter();
    } catch (const Exception& e) {
        Fehler(e.message());
        return;
    }
    accept();
}

// QDialog also sends Escape and the closing of the window here, so they drop a pending edit just
// as the button does.
void TSchuelerFilterDlg::reject()
{
    // an edit not posted yet is dropped; rows posted before stay
    if (SFilterTable->isEditing())
        SFilterTable->cancel();
    QDialog::reject();
}

} // namespace orvik
