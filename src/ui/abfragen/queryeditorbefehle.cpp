// The commands of the query editor: files, test and run, print, columns.
#include "data/globaldm.h"
#include "data/multiquery.h"
#include "data/queryrun.h"
#include "data/usersqlconnection.h"
#include "platform/dataset/field.h"
#include "platform/ui/abidbgrid.h"
#include "platform/util/exception.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/frxdbdataset.h"
#include "ui/abfragen/abfragehilfen.h"
#include "ui/abfragen/queryeditor.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace orvik {

namespace {

// An empty memo gives an empty list, whereas split alone would give one empty line. A trailing
// line break counts: "a\n" gives "a" and "".
QStringList linesOfQueryeditorbefehle(const QPlainTextEdit* memo)
{
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// The blocker keeps textChanged from reaching markChanged, so that filling a memo from a file does
// not count as an edit.
void setLines(QPlainTextEdit* memo, const QStringList& lines)
{
    const QSignalBlocker block(memo);
    memo->setPlainText(lines.join(u'\n'));
}

} // namespace

// Collects the query as it stands in the window, saved or not. Columns and layout come from the
// members Fields and Layout, the rest from the controls; testing, printing and saving all start
// from this snapshot.
TQueryFileContent TQueryEditor::Content() const
{
    TQueryFileContent c;
    c.version = FReportVersion;
    c.kind = Kind();
    c.title = TitelEdit->text();
    c.subtitle = UntertitelEdit->text();
    c.fields = Fields;
    c.description = linesOfQueryeditorbefehle(BeschreibungMemo);
    c.sql = linesOfQueryeditorbefehle(SqlMemo);
    for (int i = 0; i < 4; ++i)
        c.subSql[size_t(i)] = linesOfQueryeditorbefehle(TabMemos[size_t(i)]);
    c.total = linesOfQueryeditorbefehle(GesamtMemo);
    c.layout = Layout;
    return c;
}

void TQueryEditor::LoadQuery(const QString& fileName)
{
    // SetKind below returns to the page that was current, so choosing the settings page first
    // makes a loaded query open there.
    Seiten->setCurrentWidget(EinstellungenPage);
    FFileName = fileName;
    // The old result is closed before the columns and statements it came from are replaced.
    A->close();
    Fields.clear();
    AbiFrxHelper->GetReport()->Title = QFileInfo(fileName).completeBaseName();
    const TQueryFileContent c = TQueryFile::read(fileName);
    FReportVersion = c.version;
    SetKind(c.kind);
    TitelEdit->setText(c.title);
    UntertitelEdit->setText(c.subtitle);
    setLines(BeschreibungMemo, c.description);
    Fields = c.fields;
    // The file's kind decides which memos are filled: the four partial statements and the total,
    // or the single SQL text.
    if (c.kind == qkMehrschritt) {
        for (int i = 0; i < 4; ++i)
            setLines(TabMemos[size_t(i)], c.subSql[size_t(i)]);
        setLines(GesamtMemo, c.total);
    } else {
        setLines(SqlMemo, c.sql);
    }
    Layout = c.layout;
    // A layout can fail while the file is read or while the report document parses it. Both errors
    // end in the same message, and the rest of the query still loads. Layout is cleared so that
    // printResult does not load the broken data again.
    QString error = c.layoutError;
    if (error.isEmpty() && !Layout.isEmpty())
        AbiFrxHelper->GetReport()->document().loadFromData(Layout, &error);
    if (!error.isEmpty()) {
        Layout.clear();
        meldung(QStringLiteral("Fehler beim Laden des Layouts: ") + error);
    }
    fillColumnList();
    // Last, so that nothing done during loading leaves the query marked as changed.
    FChanged = false;
}

// Writes nothing unless ChangedLayout is set. The save commands set it themselves to force the
// write, while OpenAndPrint clears it first so that a change in the preview decides.
void TQueryEditor::SaveQuery(const QString& fileName)
{
    if (!AbiFrxHelper->ChangedLayout)
        return;
    // The name that save returns replaces FFileName, and later saves and the report title use it.
    FFileName = TQueryFile::save(fileName, Content(), m_g.StandAbfragenVerzeichnis(), m_g.AbfrageVerzeichnis());
    FChanged = false;
}

void TQueryEditor::OeffnenClick()
{
    const QString file = oeffnenDialog();
    if (!file.isEmpty())
        LoadQuery(file);
}

// Returns false when the query has no name and the file dialog is cancelled; closeEvent relies on
// this to stay open.
bool TQueryEditor::SpeichernClick()
{
    if (FFileName.isEmpty())
        return SpeichernUnterClick();
    AbiFrxHelper->ChangedLayout = true;
    SaveQuery(FFileName);
    return true;
}

bool TQueryEditor::SpeichernUnterClick()
{
    const QString file = speichernDialog();
    if (file.isEmpty())
        return false;
    FFileName = file;
    AbiFrxHelper->ChangedLayout = true;
    SaveQuery(FFileName);
    return true;
}

void TQueryEditor::NewAndShow() { exec(); }

// Cancelling the file dialog still shows the editor, with the contents it already has.
void TQueryEditor::OpenAndShow()
{
    OeffnenClick();
    exec();
}

void TQueryEditor::OpenAndPrint(const QString& fileName, bool save)
{
    LoadQuery(fileName);
    // Cleared after loading, so that the SaveQuery at the end writes the file when printing sets
    // the flag and is a no-op otherwise.
    AbiFrxHelper->ChangedLayout = false;
    if (Kind() == qkDatenveraenderung) {
        // before the question: a refused user is not asked
        try {
            TQueryRun::checkChangeRight();
        } catch (const std::exception& e) {
            meldung(QString::fromUtf8(e.what()));
            return;
        }
    }
    if (Kind() == qkDatenveraenderung
        && frage(TQueryRun::confirmText(fileName), QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // DruckenClick catches standard exceptions and shows their message, so control comes back here
    // after such a failure too.
    DruckenClick();
    if (save)
        SaveQuery(FFileName);
}

// Opens the window's current query into q. Errors come as exceptions; a plain false makes the
// callers stop without an OK and without a message.
bool TQueryEditor::openA(TMultiQuery& q)
{
    // The pupil filter is built for the name Schueler, the alias that the sample statements also
    // give the table. Parameter values are asked for through parameterFrage.
    TQueryMacros macros(m_g.getSchuelerFilterCond(QStringLiteral("Schueler")), parameterFrage);
    return TQueryRun::open(q, Content(), m_g.connectionJahrgangDB(), macros,
                           TQueryRun::lookupTablesOf(m_g));
}

void TQueryEditor::TestenClick()
{
    A->close();
    // The grid lets go of A while the query is opened and closed below, and is attached again at
    // the end.
    ErgebnisGrid->setDataset(nullptr);
    try {
        if (openA(*A)) {
            StatusLabel1->setText(QStringLiteral("OK"));
            FehlerMemo->clear();
        }
    } catch (const std::exception& e) {
        // A failed test shows its text in the memo below the SQL, where it stays readable during
        // the correction; AusfuehrenClick uses a message instead.
        StatusLabel1->setText(QStringLiteral("Fehler"));
        FehlerMemo->setPlainText(QString::fromUtf8(e.what()));
    }
    A->close();
    ErgebnisGrid->setDataset(A.get());
}

void TQueryEditor::runChange()
{
    TQueryMacros macros(m_g.getSchuelerFilterCond(QStringLiteral("Schueler")), parameterFrage);
    TQueryRun::execute(linesOfQueryeditorbefehle(SqlMemo), m_g.connectionJahrgangDB(), macros);
}

void TQueryEditor::AusfuehrenClick()
{
    // Reset first, so that a run that fails or is broken off does not leave the OK of an earlier
    // run standing.
    StatusLabel2->setText(QStringLiteral("--"));
    try {
        if (Kind() == qkDatenveraenderung) {
            runChange();
        } else {
            // A local query takes the result and drops it, so A and the grid keep their state;
            // what remains of the run is the status.
            TMultiQuery q;
            if (!openA(q))
                return;
        }
        StatusLabel2->setText(QStringLiteral("OK"));
    } catch (const std::exception& e) {
        meldung(QString::fromUtf8(e.what()));
    }
}

// Opens A, feeds it to the report and shows the preview. The grid is detached and the value
// handler extended for that time; Restore undoes both on each way out.
void TQueryEditor::printResult()
{
    const bool wasOpen = A->isActive();
    ErgebnisGrid->setDataset(nullptr);
    // The data source is created at the first print and found again by its object name later, so
    // repeated prints share one.
    auto* source = findChild<TfrxDBDataset*>(QStringLiteral("Datenquelle"));
    if (!source) {
        source = new TfrxDBDataset(this, A.get(), QStringLiteral("Datenquelle"));
        source->setObjectName(QStringLiteral("Datenquelle"));
    }
    // a bare column name in the layout shows that column of the current row
    TAbiFRReport* report = AbiFrxHelper->GetReport();
    const std::function<bool(const QString&, QVariant&)> previous = report->onGetValue;
    // The query's own columns come first; names that A does not have go to the handler that was
    // there before, if there is one.
    report->onGetValue = [this, previous](const QString& name, QVariant& value) {
        if (const Field* f = A->isActive() ? A->findField(name) : nullptr) {
            value = f->value();
            return true;
        }
        return previous && previous(name, value);
    };
    // The destructor runs on the early return and on exceptions as well. Without it each print
    // would wrap the handler of the print before. It also closes A again if A was closed at the
    // start.
    struct Restore {
        TQueryEditor& e;
        bool wasOpen;
        std::function<bool(const QString&, QVariant&)> handler;
        ~Restore()
        {
            e.AbiFrxHelper->GetReport()->onGetValue = std::move(handler);
            e.ErgebnisGrid->setDataset(e.A.get());
            if (!wasOpen)
                e.A->close();
        }
    } restore{*this, wasOpen, previous};
    if (!openA(*A))
        return;
    AbiFrxHelper->SetReportID(QStringLiteral("AbfragenVorlage"));
    // Cuts the name at its first dot: "kurse.v2.xml" has the complete base name "kurse.v2" and
    // gives the title "kurse".
    AbiFrxHelper->GetReport()->Title = QFileInfo(FFileName).completeBaseName().section(u'.', 0, 0);
    if (!Layout.isEmpty())
        AbiFrxHelper->GetReport()->document().loadFromData(Layout);
    AbiFrxHelper->AbfragePfad = FFileName;
    AbiFrxHelper->ShowReport(false);
    // Takes the edited layout back into the member, from where Content passes it to the next save.
    if (AbiFrxHelper->ChangedLayout)
        Layout = AbiFrxHelper->GetReport()->document().saveToData();
}

void TQueryEditor::DruckenClick()
{
    try {
        if (Kind() == qkDatenveraenderung) {
            runChange();
            // Set after runChange has returned, so a failed change does not cause nachAenderung to
            // run at destruction.
            FRefreshNoetig = true;
        } else {
            printResult();
        }
    } catch (const std::exception& e) {
        meldung(QString::fromUtf8(e.what()));
    }
}

// --- columns

void TQueryEditor::fillColumnList(int select)
{
    // Rows are written in the order of Fields, so a row number is also the index of its column;
    // the column commands depend on this.
    SpaltenList->clear();
    for (const TQueryField& f : Fields) {
        const QString lookup = KlartextAngabe(f);
        new QTreeWidgetItem(SpaltenList, {f.name, lookup});
    }
    // Without columns one blank row is shown. Its index 0 is not below Fields.size(), so the
    // commands do not take it for a column.
    if (Fields.isEmpty())
        new QTreeWidgetItem(SpaltenList, {QString(), QString()});
    if (select >= 0 && select < Fields.size())
        SpaltenList->setCurrentItem(SpaltenList->topLevelItem(select));
    updateColumnButtons();
}

void TQueryEditor::updateColumnButtons()
{
    // The index is -1 without a current row. With three columns, row 0 can only move down, row 2
    // only up, and row 1 both ways.
    const int i = SpaltenList->indexOfTopLevelItem(SpaltenList->currentItem());
    const bool valid = i >= 0 && i < Fields.size();
    NachObenBtn->setEnabled(valid && i > 0);
    NachUntenBtn->setEnabled(valid && i < Fields.size() - 1);
    SpalteLoeschenBtn->setEnabled(valid);
    KlartextBearbeitenBtn->setEnabled(valid && Fields.at(i).lookup);
}

void TQueryEditor::NachObenClick()
{
    const int i = SpaltenList->indexOfTopLevelItem(SpaltenList->currentItem());
    if (i <= 0 || i >= Fields.size())
        return;
    Fields.swapItemsAt(i, i - 1);
    FChanged = true;
    // The moved column stays selected, so repeated clicks carry it further.
    fillColumnList(i - 1);
}

void TQueryEditor::NachUntenClick()
{
    const int i = SpaltenList->indexOfTopLevelItem(SpaltenList->currentItem());
    // The last column has nowhere to go: with three columns, i = 2 returns here.
    if (i < 0 || i >= Fields.size() - 1)
        return;
    Fields.swapItemsAt(i, i + 1);
    FChanged = true;
    fillColumnList(i + 1);
}

void TQueryEditor::SpalteLoeschenClick()
{
    const int i = SpaltenList->indexOfTopLevelItem(SpaltenList->currentItem());
    if (i < 0 || i >= Fields.size())
        return;
    Fields.removeAt(i);
    FChanged = true;
    // Selects the column that moved up into the gap, or the new last one: deleting row 2 of 3
    // selects row 1. Deleting the sole column gives -1, no selection.
    fillColumnList(std::min(i, int(Fields.size()) - 1));
}

void TQueryEditor::AlleSpaltenLoeschenClick()
{
    if (frage(QStringLiteral("Sind Sie sicher, dass Sie alle Spalten-Informationen löschen möchten?"),
              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    Fields.clear();
    FChanged = true;
    fillColumnList();
}

void TQueryEditor::FehlendeSpaltenClick()
{
    TMultiQuery fill;
    TQueryFileContent c = Content();
    // The query is opened without the column list, in a separate object, so that the columns known
    // so far do not shape the result and A is left alone.
    c.fields.clear();
    try {
        TQueryMacros macros(m_g.getSchuelerFilterCond(QStringLiteral("Schueler")), parameterFrage);
        if (!TQueryRun::open(fill, c, m_g.connectionJahrgangDB(), macros))
            return;
    } catch (const std::exception& e) {
        meldung(QString::fromUtf8(e.what()));
        return;
    }
    for (int i = 0; i < fill.fieldCount(); ++i) {
        const Field& f = fill.field(i);
        // Names are compared without regard to case. Known columns keep their settings and place;
        // missing ones are appended in the order of the result.
        const bool known = std::any_of(Fields.cbegin(), Fields.cend(),
                                       [&](const TQueryField& d) { return d.name.compare(f.name(), Qt::CaseInsensitive) == 0; });
        if (!known)
            Fields << TQueryRun::columnOf(f);
    }
    fill.close();
    FChanged = true;
    fillColumnList();
}

void TQueryEditor::NeueKlartextSpalteClick()
{
    const QString name = textFrage(QStringLiteral("Feldname:"), QStringLiteral("Feldname"));
    if (name.isEmpty())
        return;
    Fields << TQueryField::lookupColumn(name, QString(), QString());
    FChanged = true;
    // Selecting the new row is necessary, because KlartextBearbeitenClick works on the current
    // row. Cancelling that dialog leaves the new column in place.
    fillColumnList(int(Fields.size()) - 1);
    KlartextBearbeitenClick();
}

void TQueryEditor::KlartextBearbeitenClick()
{
    const int i = SpaltenList->indexOfTopLevelItem(SpaltenList->currentItem());
    if (i < 0 || i >= Fields.size() || !Fields.at(i).lookup)
        return;
    QStringList others;
    for (int j = 0; j < Fields.size(); ++j)
        if (j != i)
            others << Fields.at(j).name;
    // The dialog works on a copy, so cancelling leaves the column in Fields untouched.
    TQueryField field = Fields.at(i);
    if (!spalteBearbeiten(field, others))
        return;
    Fields[i] = field;
    FChanged = true;
    fillColumnList(i);
}

void TQueryEditor::RefreshSchema()
{
    SchemaTree->clear();
    try {
        TMultiQuery q;
        q.setDatabase(UserSqlConnection::connectionFor(m_g.connectionJahrgangDB()));
        q.setSql(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.COLUMNS "
                                "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION"));
        q.open();
        QTreeWidgetItem* table = nullptr;
        // Relies on the sorting by table name: a new node starts when the name differs from the
        // last one. The rows kurse/ID, kurse/Name, sld/KursID give two nodes, with two children
        // and one.
        for (q.first(); !q.eof(); q.next()) {
            const QString t = q.field(0).asString();
            if (!table || table->text(0) != t)
                table = new QTreeWidgetItem(SchemaTree, {t});
            new QTreeWidgetItem(table, {q.field(1).asString()});
        }
    } catch (const std::exception& e) {
        // The error becomes an entry in the tree, so a failed schema query does not interrupt
        // showing the window with a message.
        new QTreeWidgetItem(SchemaTree, {QString::fromUtf8(e.what())});
    }
}

} // namespace orvik
