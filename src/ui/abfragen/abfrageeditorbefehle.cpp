// The commands of the older query editor: test, print as a plain list, run,
// the table view and the columns.
#include "data/globaldm.h"
#include "data/multiquery.h"
#include "data/queryrun.h"
#include "platform/dataset/field.h"
#include "platform/reports/reportobject.h"
#include "platform/ui/abidbgrid.h"
#include "platform/util/exception.h"
#include "reports/datasetreport.h"
#include "reports/frxdbdataset.h"
#include "ui/abfragen/abfrageeditor.h"
#include "ui/abfragen/abfragehilfen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace orvik {

namespace {

// Converts the pixel height back to points, the reverse of chooseFont: 16 pixels give 16 * 72 / 96
// = 12 points. For the colour, 0xFF8000 gives red 0, green 128 and blue 255.
RFont reportFont(const TAbfFont& f)
{
    RFont r;
    r.name = f.name;
    r.size = f.height * 72.0 / 96.0; // pixels at 96 dpi
    r.bold = f.bold;
    r.italic = f.italic;
    r.underline = f.underline;
    // a colour value: blue, green, red from the high byte down; system colours print black
    r.color = f.color < 0 ? QColor(Qt::black) : QColor(f.color & 0xff, (f.color >> 8) & 0xff, (f.color >> 16) & 0xff);
    return r;
}

// 1 is right and 2 is centre; every other value falls back to left.
RHAlign reportAlignment(int alignment)
{
    return alignment == 1 ? RHAlign::Right : alignment == 2 ? RHAlign::Center : RHAlign::Left;
}

} // namespace

// Reads the state on screen through Content, so a test or print uses edits that are not saved yet.
// Heading, width and visibility are left out here; applyColumns sets them on the opened result.
TQueryFileContent TAbfrageEditor::queryContent() const
{
    const TAbfContent a = Content();
    TQueryFileContent c;
    c.kind = a.kind;
    c.sql = a.sql;
    c.subSql = a.subSql;
    c.total = a.total;
    for (const TAbfField& f : a.fields)
        c.fields << f.field;
    return c;
}

// Puts the SQL into A and opens it with the column settings; false when a
// prompt was cancelled.
bool TAbfrageEditor::openA()
{
    // The macros ask for user parameters through parameterFrage, so cancelling that prompt is what
    // makes open return false. Errors in the statement come out as exceptions, which the callers
    // show.
    TQueryMacros macros(std::nullopt, parameterFrage);
    if (!TQueryRun::open(*A, queryContent(), m_g.connectionJahrgangDB(), macros, TQueryRun::lookupTablesOf(m_g)))
        return false;
    applyColumns();
    return true;
}

// Heading, width and visibility of the defined columns on the fields of A.
void TAbfrageEditor::applyColumns()
{
    // Definitions are matched by name. One without a field in the result is skipped, so a column
    // list that no longer fits the SQL does no harm to the rest.
    for (const TAbfField& c : m_content.fields) {
        Field* f = A->findField(c.field.name);
        if (!f)
            continue;
        // An empty heading or a width of 0 means "not set" and leaves the field's own value.
        if (!c.displayLabel.isEmpty())
            f->setDisplayLabel(c.displayLabel);
        if (c.width > 0)
            f->setDisplayWidth(c.width);
        f->setVisible(c.visible);
    }
    // During printing the grid has no dataset, and this test keeps it detached.
    if (TabellenGrid->dataset())
        TabellenGrid->setDataset(A.get()); // the grid takes the columns again
}

// Opens the result only to see whether it works. A cancelled prompt gives no message, an error
// gives its text.
void TAbfrageEditor::TestenClick()
{
    try {
        if (openA())
            meldung(QStringLiteral("Die Abfrage führt zu einer Antwort."));
    } catch (const std::exception& e) {
        meldung(QString::fromUtf8(e.what()));
    }
    // Reached on success, cancel and error alike, so no test result stays open.
    A->close();
}

// Prints a list or runs the statement, depending on the checked type. Exceptions from both ways,
// including a bad margin, end as a message.
void TAbfrageEditor::DruckenClick()
{
    try {
        if (TypGroup->checkedId() != qkDatenveraenderung) {
            printList();
            return;
        }
        TQueryMacros macros(std::nullopt, parameterFrage);
        if (!TQueryRun::execute(Content().sql, m_g.connectionJahrgangDB(), macros))
            return;
        // Set only after the statement has run; a cancelled prompt or an error does not cause a
        // refresh.
        RefreshNoetig = true;
        meldung(QStringLiteral("Der Befehl wurde erfolgreich ausgeführt."));
    } catch (const std::exception& e) {
        meldung(QString::fromUtf8(e.what()));
    }
}

// Opens the query again with the current settings, passes them to the report and prints.
// Afterwards the grid is attached again, and the result stays open only if it was open before.
void TAbfrageEditor::printList()
{
    const TAbfContent c = Content();
    bool ok = false;
    // Checked before anything is opened or detached. An empty margin is not a number either and
    // raises the error.
    const int margin = c.leftMargin.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(c.leftMargin));
    const bool wasOpen = A->isActive();
    // A destructor does the restoring, so it also happens when a prompt is cancelled or an
    // exception leaves the function.
    struct Restore {
        TAbfrageEditor& e;
        bool wasOpen;
        ~Restore()
        {
            if (!wasOpen)
                e.A->close();
            e.TabellenGrid->setDataset(e.A.get());
        }
    } restore{*this, wasOpen};
    // Comes after restore is set up, so the grid is attached again on every way out from here.
    TabellenGrid->setDataset(nullptr);
    if (!openA())
        return;
    // Created at the first print and kept; it can stay bound to A because A is the same object for
    // the life of the window.
    if (!DR->MainFrxDBDataset)
        DR->MainFrxDBDataset = new TfrxDBDataset(this, A.get(), QStringLiteral("Abfrage"));
    DR->SetReportID(c.orientation == 1 ? QStringLiteral("StandardVorlageQuer") : QStringLiteral("StandardVorlage"));
    DR->Orientation = c.orientation == 1 ? TDataReport::poLandscape : TDataReport::poPortrait;
    DR->MitEinstellungen = true;
    DR->BedarfsBreite = c.widthMode == 0;
    DR->SetDataFont(reportFont(c.dataFont));
    DR->SetUebersFont(reportFont(c.headingFont));
    DR->horzTrenn = c.horizontalRule;
    DR->vertTrenn = c.verticalRule;
    DR->linkerRand = margin;
    DR->Ueberschriften = c.headings;
    DR->Titel = c.title;
    DR->Untertitel = c.subtitle;
    // The alignment exists only in the column definitions, not in the field, so each cell looks up
    // its column by name without regard to case. Cells without a definition keep the alignment
    // they have.
    DR->OnCell = [this](ReportObject& cell, const Field& f, bool) {
        for (const TAbfField& d : m_content.fields)
            if (d.field.name.compare(f.name(), Qt::CaseInsensitive) == 0)
                cell.hAlign = reportAlignment(d.alignment);
    };
    DR->SetDataSet(A.get());
    DR->Print();
}

// The result is open only while the table page is shown: entering the page runs the query anew
// with the current SQL and columns, leaving it closes the result.
void TAbfrageEditor::seiteGewechselt()
{
    if (Seiten->currentWidget() != TabellenPage) {
        A->close();
        return;
    }
    try {
        openA();
    } catch (const std::exception& e) {
        meldung(QString::fromUtf8(e.what()));
    }
}

// --- columns

int TAbfrageEditor::currentColumn() const
{
    // Rows and definitions have the same order, so the row index is the index in fields. The empty
    // row shown for an empty list has index 0, which the size check turns into -1.
    const int i = SpaltenGrid->indexOfTopLevelItem(SpaltenGrid->currentItem());
    return i >= 0 && i < m_content.fields.size() ? i : -1;
}

// Rebuilds all rows from m_content.fields, one row for each definition in the same order;
// currentColumn relies on that.
void TAbfrageEditor::fillColumnGrid(int select)
{
    SpaltenGrid->clear();
    for (const TAbfField& c : m_content.fields) {
        const TQueryField& f = c.field;
        const QString lookup = KlartextAngabe(f);
        QStringList cells{f.name, c.displayLabel, lookup};
        // Hidden columns are shown in brackets, for example "(Name)"; only the display changes,
        // not the stored name.
        if (!c.visible)
            for (QString& cell : cells)
                cell = u'(' + cell + u')';
        new QTreeWidgetItem(SpaltenGrid, cells);
    }
    // The blank row keeps the grid from being empty, so the clamp below has a valid range and
    // there is an item to select.
    if (m_content.fields.isEmpty())
        new QTreeWidgetItem(SpaltenGrid, {QString(), QString(), QString()});
    // After the last of three columns was deleted, select is 2 but only rows 0 and 1 exist, so row
    // 1 is chosen. A select of -1 becomes 0.
    const int row = std::clamp(select, 0, int(SpaltenGrid->topLevelItemCount()) - 1);
    SpaltenGrid->setCurrentItem(SpaltenGrid->topLevelItem(row));
}

void TAbfrageEditor::columnsChanged(int select)
{
    Changed = true;
    fillColumnGrid(select);
}

void TAbfrageEditor::SpalteLoeschenClick()
{
    const int i = currentColumn();
    if (i < 0)
        return;
    m_content.fields.removeAt(i);
    // The same index now points to the column that followed the deleted one.
    columnsChanged(i);
}

void TAbfrageEditor::NachObenClick()
{
    const int i = currentColumn();
    // Covers both no selection (-1) and the first column, which cannot move up.
    if (i <= 0)
        return;
    m_content.fields.swapItemsAt(i, i - 1);
    // The selection moves along with the column, so repeated clicks carry it further.
    columnsChanged(i - 1);
}

void TAbfrageEditor::NachUntenClick()
{
    const int i = currentColumn();
    if (i < 0 || i >= m_content.fields.size() - 1)
        return;
    m_content.fields.swapItemsAt(i, i + 1);
    columnsChanged(i + 1);
}

void TAbfrageEditor::AlleSpaltenLoeschenClick()
{
    if (!bestaetigung(QStringLiteral("Sind Sie sicher, dass Sie alle Spalten-Informationen löschen möchten?")))
        return;
    m_content.fields.clear();
    columnsChanged(0);
}

// Runs the current SQL in a query of its own, so A and the table page are not disturbed, and
// appends the result columns that have no definition yet. Existing definitions keep their settings
// and order.
void TAbfrageEditor::FehlendeSpaltenClick()
{
    TMultiQuery ergA;
    TQueryFileContent c = queryContent();
    // The defined columns are removed from the request, so the result shows what the statement
    // itself delivers.
    c.fields.clear();
    try {
        TQueryMacros macros(std::nullopt, parameterFrage);
        if (!TQueryRun::open(ergA, c, m_g.connectionJahrgangDB(), macros))
            return;
    } catch (const std::exception& e) {
        meldung(QString::fromUtf8(e.what()));
        return;
    }
    for (int i = 0; i < ergA.fieldCount(); ++i) {
        const Field& f = ergA.field(i);
        // Checks the growing list, so a name that occurs twice in the result is added only once.
        // Upper and lower case count as equal.
        const bool known = std::any_of(m_content.fields.cbegin(), m_content.fields.cend(), [&](const TAbfField& d) {
            return d.field.name.compare(f.name(), Qt::CaseInsensitive) == 0;
        });
        if (!known)
            m_content.fields << TAbfField{TQueryRun::columnOf(f), QString(), 0, true, 0};
    }
    ergA.close();
    columnsChanged(currentColumn());
}

// Adds a visible lookup column with only its name set, then opens it for editing.
void TAbfrageEditor::NeueKlartextSpalteClick()
{
    const QString name = textFrage(QStringLiteral("Feldname:"), QStringLiteral("Feldname"));
    if (name.isEmpty())
        return;
    m_content.fields << TAbfField{TQueryField::lookupColumn(name, QString(), QString()), QString(), 0, true, 0};
    // The new column has to be selected first, because BearbeitenClick edits the current row.
    columnsChanged(int(m_content.fields.size()) - 1);
    BearbeitenClick();
}

// Edits a copy and stores it only on confirmation. The names of the other columns go along,
// without the edited one's own name.
void TAbfrageEditor::BearbeitenClick()
{
    const int i = currentColumn();
    if (i < 0)
        return;
    QStringList others;
    for (int j = 0; j < m_content.fields.size(); ++j)
        if (j != i)
            others << m_content.fields.at(j).field.name;
    TAbfField field = m_content.fields.at(i);
    if (!spalteBearbeiten(field, others))
        return;
    m_content.fields[i] = field;
    columnsChanged(i);
}

// Insert adds a lookup column and Delete removes the current one while the column grid has the
// focus. True stops the key there; all other events go on to the base class.
bool TAbfrageEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SpaltenGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            NeueKlartextSpalteClick();
            return true;
        }
        if (key == Qt::Key_Delete) {
            SpalteLoeschenClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orvik
