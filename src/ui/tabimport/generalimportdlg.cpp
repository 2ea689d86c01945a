/*
 * Runs an import from a dBase, Paradox or text file: choose the source, assign its fields,
 * transfer the rows. NeueTabelleLadenClick asks for the file, and openSource reads it into the
 * memory table m_working, whose field names fill the source list and the filter. Clicks in the two
 * lists fill transferlist, which holds a source field name, or an empty string, for each target
 * row. OKClick saves the settings and calls DoImport within one transaction. The file choice, the
 * text dialog and the question are function members, so they can be replaced.
 */
#include "ui/tabimport/generalimportdlg.h"

#include "data/dm.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/transaction.h"
#include "platform/files/pathhelpers.h"
#include "platform/tables/codepage.h"
#include "platform/tables/dbftablereader.h"
#include "platform/tables/paradoxtablereader.h"
#include "platform/tables/texttablereader.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "ui/tabimport/textimportdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The hourglass while a block runs, also when it fails.
struct Sanduhr {
    // Qt stacks override cursors, so each one set must be restored exactly once; the destructor
    // does this on an exception too.
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

// The position is that in the Sprachtreiber list. Positions other than 1 and 2 mean Windows-1252.
const Codepage& codepageOf(int position)
{
    switch (position) {
    case 1: return Codepage::cp437();
    case 2: return Codepage::cp850();
    default: return Codepage::windows1252();
    }
}

} // namespace

// targets become the rows of ZielListe, and a row number is the index into transferlist. formName
// serves as object name and as the stem of the settings file. No source is loaded yet, so the
// source list and OK stay disabled until openSource succeeds.
TGeneralImportDlg::TGeneralImportDlg(TDM* dm, const QString& datenVerzeichnis, const QString& formName,
                                     const QStringList& targets, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_datenVerzeichnis(datenVerzeichnis), m_formName(formName),
      m_working(std::make_unique<MemoryTable>())
{
    setObjectName(formName);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* zielLabel = new QLabel(QStringLiteral("&Ziel-Tabelle"), this);
    ZielListe = new QListWidget(this);
    ZielListe->addItems(targets);
    zielLabel->setBuddy(ZielListe);
    left->addWidget(zielLabel);
    left->addWidget(ZielListe);
    top->addLayout(left);

    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel(QStringLiteral("...wird besetzt mit Feld..."), this));
    EinstellungenLesenBtn = new QPushButton(QStringLiteral("Einstellungen &lesen"), this);
    EinstellungenLesenBtn->setToolTip(QStringLiteral("Liest die Überspiel-Einstellungen des letzten Importvorganges"));
    NeueTabelleBtn = new QPushButton(QStringLiteral("&Neue Tabelle laden"), this);
    NeueTabelleBtn->setToolTip(QStringLiteral("Einladen einer neuen Quell-Tabelle"));
    middle->addWidget(EinstellungenLesenBtn);
    middle->addWidget(NeueTabelleBtn);
    middle->addStretch();
    top->addLayout(middle);

    auto* right = new QVBoxLayout;
    auto* quellLabel = new QLabel(QStringLiteral("&Quell-(Import-)Tabelle"), this);
    QuellListe = new QListWidget(this);
    QuellListe->setEnabled(false);
    quellLabel->setBuddy(QuellListe);
    right->addWidget(quellLabel);
    right->addWidget(QuellListe);
    top->addLayout(right);

    auto* filter = new QGroupBox(QStringLiteral("Filter"), this);
    auto* filterForm = new QFormLayout(filter);
    FilterFeldCombo = new QComboBox(filter);
    // Entry 0 means no filter. Field i of the source therefore stands at position i + 1, which
    // PassesFilter takes back.
    FilterFeldCombo->addItem(QStringLiteral("alle Datensätze"));
    FilterInhaltEdit = new QLineEdit(filter);
    filterForm->addRow(QStringLiteral("für &Feld:"), FilterFeldCombo);
    filterForm->addRow(QStringLiteral("muß &beinhalten:"), FilterInhaltEdit);

    auto* kontrolle = new QGroupBox(QStringLiteral("Kontroll-Sicht der Quell-Tabelle"), this);
    auto* kontrollLayout = new QVBoxLayout(kontrolle);
    KontrollGrid = new QTableView(kontrolle);
    KontrollGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KontrollGrid->verticalHeader()->setDefaultSectionSize(20);
    kontrollLayout->addWidget(KontrollGrid);
    auto* spracheForm = new QFormLayout;
    Sprachtreiber = new QComboBox(kontrolle);
    spracheForm->addRow(QStringLiteral("Sprachtreiber:"), Sprachtreiber);
    kontrollLayout->addLayout(spracheForm);

    // Stays empty here; derived dialogs put their own controls into it through dialogArea().
    m_dialogArea = new QVBoxLayout;
    ProgressBar = new QProgressBar(this);
    ProgressBar->setVisible(false);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setEnabled(false);
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ProgressBar, 1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(AbbrechenBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(filter);
    layout->addLayout(m_dialogArea);
    layout->addWidget(kontrolle, 1);
    layout->addLayout(buttons);
    resize(760, 720);
    setMinimumHeight(640);

    // itemClicked reports real clicks only. Selecting a row by code, as ZielListeClick does in the
    // source list, therefore does not change the mapping.
    connect(ZielListe, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { ZielListeClick(ZielListe->row(i)); });
    connect(QuellListe, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { QuellListeClick(QuellListe->row(i)); });
    connect(NeueTabelleBtn, &QPushButton::clicked, this, &TGeneralImportDlg::NeueTabelleLadenClick);
    connect(EinstellungenLesenBtn, &QPushButton::clicked, this, &TGeneralImportDlg::EinstellungenLesenClick);
    connect(OKBtn, &QPushButton::clicked, this, &TGeneralImportDlg::OKClick);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    // activated is raised by the user's choice only, so openSource can set the detected language
    // without causing a second read.
    connect(Sprachtreiber, &QComboBox::activated, this, &TGeneralImportDlg::SprachtreiberChange);

    // The order of the filters is converted to TableKinds in NeueTabelleLadenClick and must agree
    // with that enum.
    m_quellAuswahl = [](QWidget* parent, QString& file, int& filterPos) {
        const QStringList filters{QStringLiteral("dBase-Dateien (*.dbf)"), QStringLiteral("Paradox-Dateien (*.db)"),
                                  QStringLiteral("Text-Datei (*.txt)")};
        QFileDialog dlg(parent, QStringLiteral("Quell-Tabelle festlegen"), file);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setNameFilters(filters);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return false;
        file = dlg.selectedFiles().first();
        // If the selected filter is not found, indexOf gives -1 and the first entry is used.
        filterPos = std::max<int>(0, int(filters.indexOf(dlg.selectedNameFilter())));
        return true;
    };
    m_textDialog = [](TTextImportDlg& dlg) { dlg.exec(); };
    m_frage = [](QWidget* parent, const QString& text) {
        return MessageDlgDefaultButton(text, mtConfirmation, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, 1, 0,
                                       parent);
    };
}

TGeneralImportDlg::~TGeneralImportDlg()
{
    // The model points to the table in m_working, so it is detached from the view and deleted
    // before the members are destroyed.
    KontrollGrid->setModel(nullptr);
    delete m_model;
}

// A report set from outside has priority. Otherwise one is created at first use and kept, so the
// reference stays valid for the dialog's lifetime.
TFehlerSammler& TGeneralImportDlg::bericht()
{
    if (m_bericht)
        return *m_bericht;
    if (!m_eigenerBericht)
        m_eigenerBericht = std::make_unique<TFehlerBerichtSammler>();
    return *m_eigenerBericht;
}

// One file per form name: "Abc" gives "AbcImport.cfg" in the data folder.
QString TGeneralImportDlg::settingsFile() const
{
    return PfadAnhaengen(m_datenVerzeichnis, m_formName + QStringLiteral("Import.cfg"));
}

TModalResult TGeneralImportDlg::ErsetzenFrage(const QString& text)
{
    return MessageDlgDefaultButton(text, mtWarning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, 2, 0, this);
}

void TGeneralImportDlg::NeueTabelleLadenClick()
{
    // Works on a copy, so cancelling leaves the current source and its mapping as they are.
    QString file = sourceFile;
    int filterPos = 0;
    if (!m_quellAuswahl(this, file, filterPos))
        return;
    try {
        const TableKinds kind = TableKinds(std::clamp(filterPos, 0, 2));
        if (kind == tkText) {
            TTextImportDlg dlg(this);
            dlg.UseFile(file);
            m_textDialog(dlg);
            // readSource hands these three values to the text reader, so they must be set before
            // openSource is called.
            STableString = dlg.StringChar();
            STableDelim = dlg.DelimChar();
            textBeginn = dlg.TextBeginn();
        }
        STableKind = kind;
        sourceFile = file;
        openSource();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

// Reads the source into a fresh table and replaces m_working only afterwards, so a reader that
// throws leaves the previous table and m_language unchanged. For text files language does not
// influence the reading; SprachtreiberChange converts the loaded text instead.
void TGeneralImportDlg::readSource(int language)
{
    Sanduhr sanduhr;
    // The model must go before its table is replaced, or the view would access a destroyed table.
    KontrollGrid->setModel(nullptr);
    delete m_model;
    m_model = nullptr;
    auto fresh = std::make_unique<MemoryTable>();
    switch (STableKind) {
    case tkdBase: DbfTableReader(sourceFile, codepageOf(language)).readInto(*fresh); break;
    case tkParadox: ParadoxTableReader(sourceFile, codepageOf(language)).readInto(*fresh); break;
    case tkText: {
        TextTableReader reader(sourceFile, STableString, STableDelim, textBeginn);
        reader.readInto(*fresh);
        // The text reader gathers its errors instead of stopping at the first. They are reported
        // together with their lines, then AbortOperation ends the loading; openSource catches it
        // without a further error box.
        if (!reader.errors().isEmpty()) {
            m_working = std::move(fresh);
            TFehlerSammler& b = bericht();
            b.NewBericht(QStringLiteral("Textdatei-Import"), {QStringLiteral("Fehlermeldung"), QStringLiteral("Zeile")});
            for (const auto& e : reader.errors())
                b.AddFehler({e.message, e.line});
            b.AktiviereBeiFehler();
            throw AbortOperation();
        }
        break;
    }
    }
    m_working = std::move(fresh);
    m_model = new DatasetModel(m_working.get());
    KontrollGrid->setModel(m_model);
    // Remembers the language of the loaded data, against which SprachtreiberChange compares.
    m_language = language;
}

// Returns true only when the source is read and the lists are rebuilt. An exception while the
// language is being determined is not caught here but reaches the caller, which displays it.
bool TGeneralImportDlg::openSource()
{
    const QStringList languages = TableLanguageList(STableKind);
    int language = 0;
    // dBase and Paradox files yield their own language position; text starts at 0.
    if (STableKind == tkdBase)
        language = DbfTableReader::languagePosition(sourceFile);
    else if (STableKind == tkParadox)
        language = ParadoxTableReader::languagePosition(sourceFile);
    try {
        readSource(language);
    } catch (const AbortOperation&) {
        // The partly read table must not be imported, so the lists, the mapping and OK are reset.
        QuellListe->clear();
        QuellListe->setEnabled(false);
        OKBtn->setEnabled(false);
        transferlist.clear();
        return false;
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
        return false;
    }
    Sprachtreiber->clear();
    Sprachtreiber->addItems(languages);
    Sprachtreiber->setCurrentIndex(language);
    QStringList names;
    for (int i = 0; i < m_working->fieldCount(); ++i)
        names << m_working->field(i).name();
    QuellListe->clear();
    QuellListe->addItems(names);
    FilterFeldCombo->clear();
    FilterFeldCombo->addItem(QStringLiteral("alle Datensätze"));
    FilterFeldCombo->addItems(names);
    FilterFeldCombo->setCurrentIndex(0);
    // A new source discards the old mapping: one empty entry per target, meaning not assigned.
    transferlist = QStringList(ZielListe->count(), QString());
    QuellListe->setEnabled(true);
    OKBtn->setEnabled(true);
    return true;
}

// Converts the loaded rows in place, text fields only; null values stay null. The controls are
// disabled meanwhile, so the view does not follow each record, and the cursor ends on the first
// row.
void TGeneralImportDlg::convertText(bool toAnsi)
{
    MemoryTable& t = *m_working;
    t.disableControls();
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        for (int i = 0; i < t.fieldCount(); ++i) {
            Field& f = t.field(i);
            if (f.type() == QMetaType::QString && !f.isNull())
                f.setValue(toAnsi ? OemToAnsiUmlauts(f.asString()) : AnsiToOemUmlauts(f.asString()));
        }
        t.post();
    }
    t.first();
    t.enableControls();
}

void TGeneralImportDlg::SprachtreiberChange(int position)
{
    if (!m_working->isActive() || position < 0)
        return;
    if (Sprachtreiber->currentIndex() != position)
        Sprachtreiber->setCurrentIndex(position);
    // Needed above all for text: converting the same rows a second time in the same direction
    // would alter text that is already converted.
    if (position == m_language)
        return;
    try {
        if (STableKind == tkText) {
            // The list position counts from tlTextAnsi, so the difference is the position of the
            // ASCII entry. Choosing it converts from OEM to ANSI; going back to ANSI reverses
            // this.
            convertText(position == tlTextAscii - tlTextAnsi);
            m_language = position;
        } else {
            // Here the file is read again with the other code page. The field lists are not
            // rebuilt, so the mapping is kept.
            readSource(position);
        }
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

// Shows which source field is assigned to the clicked target. If there is none, or the name does
// not occur in this source, the selection is cleared.
void TGeneralImportDlg::ZielListeClick(int row)
{
    if (QuellListe->count() == 0)
        return;
    const auto found = QuellListe->findItems(mapping(row), Qt::MatchExactly);
    if (mapping(row).isEmpty() || found.isEmpty())
        QuellListe->clearSelection();
    else
        QuellListe->setCurrentItem(found.first());
}

// Assigns the clicked source field to the current target; clicking the assigned field again
// removes it. With "Name" assigned, a click on "Ort" replaces it, and a second click on "Ort"
// leaves the entry empty. One source field may serve several targets.
void TGeneralImportDlg::QuellListeClick(int row)
{
    const int target = ZielListe->currentRow();
    if (target < 0 || row < 0)
        return;
    // transferlist can be shorter than the target list, for example after an aborted load, and is
    // filled up with empty entries.
    while (transferlist.size() <= target)
        transferlist << QString();
    const QString name = QuellListe->item(row)->text();
    if (transferlist[target] != name) {
        transferlist[target] = name;
    } else {
        transferlist[target].clear();
        QuellListe->clearSelection();
        QuellListe->setCurrentRow(-1);
    }
}

// Tests the current record of m_working, so the caller must have moved to the row in question.
// Without a field or a search text, each row passes.
bool TGeneralImportDlg::PassesFilter()
{
    const int pos = FilterFeldCombo->currentIndex();
    if (pos <= 0 || FilterInhaltEdit->text().isEmpty())
        return true;
    // Position fieldCount is still valid, because entry 0 is no field: with 5 fields, position 5
    // is field 4.
    if (pos > m_working->fieldCount())
        return true;
    // A case-sensitive search anywhere in the value: "10" finds "10a" as well as "110".
    return m_working->field(pos - 1).asString().contains(FilterInhaltEdit->text(), Qt::CaseSensitive);
}

// Runs the whole import or none of it. The settings are written before the transaction starts, so
// the mapping is kept even when the import fails and is rolled back.
void TGeneralImportDlg::OKClick()
{
    // Clears the result of an earlier run, so it is 0 unless this one reaches accept.
    setResult(0);
    try {
        writeSettings();
        Transaction lauf(m_dm->context().connectionJahrgangDB());
        try {
            DoImport();
            lauf.commit();
        } catch (...) {
            // The rollback comes first, so that the refreshed tables show the restored state and
            // not the withdrawn rows. The rethrow leaves the choice of message to the outer
            // handlers.
            lauf.rollback();
            m_dm->RefreshAllTables();
            throw;
        }
    } catch (const AbortOperation&) {
        // An abort ends without an error box, and the dialog stays open for another attempt.
        return;
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
        return;
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return;
    }
    // Reached only after the commit.
    accept();
}

} // namespace orvik
