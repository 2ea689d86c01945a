// The older query editor on the example year group: its column page and
// column dialog, the table view, the fonts and the printout as a plain list.
#include "reports_fixture.h"
#include "data/abffile.h"
#include "data/multiquery.h"
#include "data/queryrun.h"
#include "data/zeqrechte.h"
#include "platform/reports/reportdocument.h"
#include "platform/reports/reportobject.h"
#include "platform/ui/abidbgrid.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "ui/abfragen/abfrageeditor.h"
#include "ui/abfragen/abfragefeldeditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Saves the rendered widget as a PNG in a folder beside the test program. A failed save fails the
// test but does not stop it.
void screenshot(QWidget& w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + u'/' + name + QStringLiteral(".png"), "PNG")) << name.toStdString();
}

// Returns the tab titles in order, so one comparison checks both which pages exist and where they
// stand.
QStringList pages(const QTabWidget& t)
{
    QStringList out;
    for (int i = 0; i < t.count(); ++i)
        out << t.tabText(i);
    return out;
}

// Gives the three column texts of a row. An index without a row gives an empty list, so a
// comparison fails instead of reading through a null pointer.
QStringList row(const QTreeWidget& grid, int i)
{
    const QTreeWidgetItem* item = grid.topLevelItem(i);
    return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList();
}

// Delivers the key directly and synchronously: the widget needs no focus, and the effects are
// there when the call returns.
void press(QWidget* w, Qt::Key key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A copy of what the tests check on a report object, so that they can look at it after the preview
// hook has returned.
struct Cell {
    QString text;
    RUnit left, width;
    int frame;
    RFont font;
    RHAlign align;
};

// Gives each test a report environment in which printing ends in a hook instead of a preview
// window. The hook copies the heading and data cells and counts the previews. The editors made by
// editor() get their answers from the members below and record each question and message there.
class AbfrageEditorTest : public ReportWindowTest {
protected:
    tZeqRechte savedRights;
    void SetUp() override
    {
        // the user may run changing queries; single cases take the right away
        savedRights = GetZeqRechte();
        // Ties changing queries to right 14, which the next line grants together with 13. A test
        // that grants only 13 is therefore refused.
        GetZeqRechte().SetRechtItems({{1, TQueryRun::changeRightElement(), riFunktion, 14}});
        GetZeqRechte().SetRechte({{13}, {14}});
        ReportWindowTest::SetUp();
        ASSERT_TRUE(bereit());
        SetAbiFrxReportDM(reports.get());
        // The hook captures this fixture, so TearDown has to remove it before the object goes
        // away.
        TAbiFrxHelper::SetPreviewHook([this](TAbiFrxReportDM& m) {
            const ReportDocument& doc = m.Report->document();
            heading = cells(doc, QStringLiteral("Ueberschrift"));
            data = cells(doc, QStringLiteral("Inhalt"));
            const ReportObject* h = doc.findObject(QStringLiteral("Ueberschrift"));
            // A heading counts as shown only if both the object and its parent are visible, since
            // hiding the parent hides the heading as well.
            headingsShown = h && h->visible && h->parent()->visible;
            reportID = m.Report->ReportID;
            ++previews;
        });
    }
    void TearDown() override
    {
        // The rights are global, so the state saved in SetUp is put back for the tests that
        // follow.
        GetZeqRechte() = savedRights;
        TAbiFrxHelper::SetPreviewHook(nullptr);
        SetAbiFrxReportDM(nullptr);
        ReportWindowTest::TearDown();
    }
    // Collects the object named first and those siblings whose names begin with the same text, in
    // the order of the parent's children. If the object or its parent is missing, the result is
    // empty.
    static std::vector<Cell> cells(const ReportDocument& doc, const QString& first)
    {
        std::vector<Cell> out;
        const ReportObject* m = doc.findObject(first);
        if (!m || !m->parent())
            return out;
        for (const auto& c : m->parent()->children())
            if (c->name.startsWith(first))
                out.push_back({c->text, c->left, c->width, c->frameSides, c->font, c->hAlign});
        return out;
    }
    // Makes an editor whose questions are answered without a window. The callbacks capture the
    // fixture, so the editor must not outlive it.
    std::unique_ptr<TAbfrageEditor> editor()
    {
        auto e = std::make_unique<TAbfrageEditor>(*dm);
        e->parameterFrage = [this](const QString& name, QString& value) {
            asked << name;
            // A parameter without a prepared answer counts as cancelled. Its name is recorded
            // before that, so a test can still see that it was asked.
            if (!answers.contains(name))
                return false;
            value = answers.value(name);
            return true;
        };
        e->meldung = [this](const QString& text) { messages << text; };
        e->bestaetigung = [this](const QString& text) {
            questions << text;
            return yes;
        };
        return e;
    }
    QStringList asked, questions, messages;
    QHash<QString, QString> answers;
    // Answers each confirmation; the default is no.
    bool yes = false;
    std::vector<Cell> heading, data;
    bool headingsShown = false;
    QString reportID;
    int previews = 0;
};

} // namespace

// Follows one list of columns through filling, moving, inserting, hiding and deleting. Each step
// relies on the order the step before has left.
TEST_F(AbfrageEditorTest, PagesPerKindAndTheColumnCommands)
{
    auto e = editor();
    const QStringList kind0{QStringLiteral("Einstellungen"), QStringLiteral("SQL-Anweisung"),
                            QStringLiteral("Spalten-Optionen"), QStringLiteral("Tabellen-Sicht")};
    EXPECT_EQ(pages(*e->Seiten), kind0);
    e->SetKind(qkDatenveraenderung);
    EXPECT_EQ(pages(*e->Seiten), (QStringList{QStringLiteral("Einstellungen"), QStringLiteral("SQL-Anweisung")}));
    e->SetKind(qkMehrschritt);
    EXPECT_EQ(pages(*e->Seiten), (QStringList{QStringLiteral("Einstellungen"), QStringLiteral("Mehrschritt-Abfrage"),
                                              QStringLiteral("Spalten-Optionen"), QStringLiteral("Tabellen-Sicht")}));
    EXPECT_EQ(e->DruckenBtn->text(), QStringLiteral("Drucken"));
    EXPECT_TRUE(e->GesamtMemo->toPlainText().contains(QStringLiteral("&_Tab4"))); // the example statistic
    EXPECT_TRUE(e->TabMemos[0]->toPlainText().contains(QStringLiteral("Geschlecht = 'm'")));
    e->SetKind(qkDatenanzeige);
    // Cleared after the changes of kind, so that the later check on Changed speaks for the column
    // commands.
    e->Changed = false;

    const QTreeWidget& grid = *e->SpaltenGrid;
    EXPECT_EQ(grid.headerItem()->text(0), QStringLiteral("Spaltenname"));
    EXPECT_EQ(grid.headerItem()->text(1), QStringLiteral("Spaltenüberschrift"));
    EXPECT_EQ(grid.headerItem()->text(2), QStringLiteral("Berechnung"));
    ASSERT_EQ(grid.topLevelItemCount(), 1); // one empty row
    e->SqlMemo->setPlainText(QStringLiteral("SELECT SchuelerNr, Nachname, Vorname, 1 AS Art FROM schueler"));
    // Takes the columns from the SELECT, the alias Art included, which makes four.
    e->FehlendeSpaltenClick();
    ASSERT_EQ(e->Fields().size(), 4);
    EXPECT_EQ(row(grid, 1), (QStringList{QStringLiteral("Nachname"), QString(), QString()}));
    e->SpaltenGrid->setCurrentItem(e->SpaltenGrid->topLevelItem(0));
    e->NachObenClick(); // the first stays
    EXPECT_EQ(e->Fields().first().field.name, QStringLiteral("SchuelerNr"));
    // Swaps the first two rows. The order is now Nachname, SchuelerNr, Vorname, Art, and the row
    // numbers below count on it.
    e->NachUntenClick();
    EXPECT_EQ(e->Fields().at(1).field.name, QStringLiteral("SchuelerNr"));
    EXPECT_EQ(e->SpaltenGrid->currentItem()->text(0), QStringLiteral("SchuelerNr")); // the row follows
    e->SpaltenGrid->setCurrentItem(e->SpaltenGrid->topLevelItem(3));
    e->NachUntenClick(); // the last stays
    EXPECT_EQ(e->Fields().last().field.name, QStringLiteral("Art"));

    // Insert adds a lookup column and opens the column dialog for it
    e->textFrage = [](const QString& prompt, const QString& first) {
        EXPECT_EQ(prompt, QStringLiteral("Feldname:"));
        EXPECT_EQ(first, QStringLiteral("Feldname"));
        return QStringLiteral("Kursart");
    };
    QStringList offered;
    // Stands in for the column dialog: it changes the field in place and returns true for OK. The
    // list it receives holds the four columns already there, without the new one.
    e->spalteBearbeiten = [&](TAbfField& f, const QStringList& others) {
        offered = others;
        f.field.keyFields = QStringLiteral("Art");
        f.field.lookupTable = QStringLiteral("KursArtenTable");
        f.displayLabel = QStringLiteral("Art des Kurses");
        return true;
    };
    press(e->SpaltenGrid, Qt::Key_Insert);
    ASSERT_EQ(e->Fields().size(), 5);
    EXPECT_EQ(offered.size(), 4);
    EXPECT_EQ(e->Fields().last().field.size, 40);
    // The third cell describes the lookup as its table with the key column in parentheses.
    EXPECT_EQ(row(grid, 4), (QStringList{QStringLiteral("Kursart"), QStringLiteral("Art des Kurses"),
                                         QStringLiteral("KursArtenTable (Art)")}));
    EXPECT_TRUE(e->Changed);
    // a column that is not shown has every cell in parentheses
    e->spalteBearbeiten = [](TAbfField& f, const QStringList&) {
        f.visible = false;
        return true;
    };
    // Row 2 is Vorname. The same row is hidden here and deleted further down.
    e->SpaltenGrid->setCurrentItem(e->SpaltenGrid->topLevelItem(2));
    e->BearbeitenClick();
    EXPECT_EQ(row(grid, 2), (QStringList{QStringLiteral("(Vorname)"), QStringLiteral("()"), QStringLiteral("()")}));
    e->Seiten->setCurrentWidget(e->SpaltenPage);
    e->show();
    screenshot(*e, QStringLiteral("abfrageeditor_spalten"));

    // Removes Vorname, so Art moves up from row 3 to row 2 and becomes the current row.
    press(e->SpaltenGrid, Qt::Key_Delete);
    ASSERT_EQ(e->Fields().size(), 4);
    EXPECT_EQ(e->SpaltenGrid->currentItem()->text(0), QStringLiteral("Art")); // the next row
    // yes is still false, so the question is asked but the columns stay.
    e->AlleSpaltenLoeschenClick(); // No
    EXPECT_EQ(questions.last(), QStringLiteral("Sind Sie sicher, dass Sie alle Spalten-Informationen löschen möchten?"));
    EXPECT_EQ(e->Fields().size(), 4);
    yes = true;
    e->AlleSpaltenLoeschenClick();
    EXPECT_TRUE(e->Fields().isEmpty());
    // The grid keeps one empty row even without columns, as at the start.
    EXPECT_EQ(grid.topLevelItemCount(), 1);
}

TEST_F(AbfrageEditorTest, TheColumnDialogEditsHeadingWidthVisibilityAndAlignment)
{
    // Width 0, visible, alignment 1; the dialog shows this alignment as "rechtsbündig".
    TAbfField data{TQueryField::data(QStringLiteral("Nachname"), 24, 40), QStringLiteral("Name"), 0, true, 1};
    TAbfrageFeldEditor d(data, {QStringLiteral("SchuelerNr")}, {QStringLiteral("KursArtenTable")});
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Spalten-Eigenschaften bearbeiten"));
    EXPECT_EQ(d.FeldnameLabel->text(), QStringLiteral("Nachname"));
    EXPECT_EQ(d.UeberschriftEdit->text(), QStringLiteral("Name"));
    EXPECT_EQ(d.BreiteEdit->text(), QStringLiteral("0"));
    EXPECT_TRUE(d.SichtbarCheck->isChecked());
    EXPECT_EQ(d.AusrichtungGroup->checkedButton()->text(), QStringLiteral("rechtsbündig"));
    EXPECT_FALSE(d.SchluesselFeldCombo); // a data column has no lookup
    QStringList errors;
    d.fehler = [&](const QString& text) { errors << text; };
    d.BreiteEdit->setText(QStringLiteral("breit"));
    // A width that is no number is reported through the callback, and the dialog must not be
    // accepted.
    d.OkClick();
    EXPECT_EQ(errors, QStringList{QStringLiteral("'breit' ist kein gültiger Integerwert")});
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.BreiteEdit->setText(QStringLiteral("12"));
    d.SichtbarCheck->setChecked(false);
    // The button ids and the stored alignments differ here: button 1 is the centred one and gives
    // alignment 2 in the result.
    d.AusrichtungGroup->button(1)->click(); // zentriert
    d.UeberschriftEdit->setText(QStringLiteral("Familienname"));
    // Result() reads the controls before the dialog is accepted, so the values can be checked on
    // their own.
    const TAbfField r = d.Result();
    EXPECT_EQ(r.width, 12);
    EXPECT_FALSE(r.visible);
    EXPECT_EQ(r.alignment, 2);
    EXPECT_EQ(r.displayLabel, QStringLiteral("Familienname"));
    d.OkClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // A lookup column without a table. The combo box then stands on the first table offered, which
    // the check below expects.
    TAbfField lookup{TQueryField::lookupColumn(QStringLiteral("Kursart"), QStringLiteral("Art"), QString()), {}, 0, true, 0};
    TAbfrageFeldEditor l(lookup, {QStringLiteral("Art"), QStringLiteral("SchuelerNr")},
                         {QStringLiteral("KursArtenTable"), QStringLiteral("SchwerpunktTable")});
    ASSERT_TRUE(l.SchluesselFeldCombo && l.SchluesselTabelleCombo);
    EXPECT_EQ(l.SchluesselFeldCombo->currentText(), QStringLiteral("Art"));
    EXPECT_EQ(l.SchluesselTabelleCombo->currentText(), QStringLiteral("KursArtenTable")); // none: the first
    l.SchluesselTabelleCombo->setCurrentIndex(1);
    EXPECT_EQ(l.Result().field.lookupTable, QStringLiteral("SchwerpunktTable"));
    l.show();
    screenshot(l, QStringLiteral("abfragefeldeditor"));
}

// The query is opened and closed by changing the page alone; no button is pressed.
TEST_F(AbfrageEditorTest, TheTableViewOpensOnEntryAndClosesOnLeaving)
{
    auto e = editor();
    e->SqlMemo->setPlainText(QStringLiteral("SELECT SchuelerNr, Nachname, Vorname, 1 AS Art FROM schueler"));
    TAbfContent c = e->Content();
    // Three definitions, of which Vorname is not visible, so the view is expected to have two
    // columns.
    c.fields = {TAbfField{TQueryField::data(QStringLiteral("Nachname"), 24, 40), QStringLiteral("Name"), 0, true, 0},
                TAbfField{TQueryField::lookupColumn(QStringLiteral("Kursart"), QStringLiteral("Art"),
                                                    QStringLiteral("KursArtenTable")), {}, 0, true, 0},
                TAbfField{TQueryField::data(QStringLiteral("Vorname"), 24, 40), {}, 0, false, 0}};
    e->SetContent(c);
    e->Seiten->setCurrentWidget(e->TabellenPage);
    ASSERT_TRUE(e->A->isActive()) << messages.join(u'\n').toStdString();
    const QAbstractItemModel* model = e->TabellenGrid->model();
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Kursart"));
    // The lookup cell must show a text found through Art = 1 in the table KursArtenTable.
    EXPECT_FALSE(model->index(0, 1).data().toString().isEmpty());
    e->show();
    screenshot(*e, QStringLiteral("abfrageeditor_tabelle"));
    e->Seiten->setCurrentWidget(e->EinstellungenPage);
    EXPECT_FALSE(e->A->isActive());

    // a macro is asked; cancelling leaves the view empty without a message
    e->SqlMemo->setPlainText(QStringLiteral("SELECT Nachname, Vorname, 1 AS Art FROM schueler WHERE Geschlecht = &g"));
    // No answer is prepared for g, so the question counts as cancelled and the query stays closed.
    e->Seiten->setCurrentWidget(e->TabellenPage);
    EXPECT_EQ(asked, QStringList{QStringLiteral("g")});
    EXPECT_FALSE(e->A->isActive());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AbfrageEditorTest, TheFontButtonsChooseTheFontsThatAreSaved)
{
    QTemporaryDir tmp;
    auto e = editor();
    QFont offered;
    // Stands in for the font dialog: it receives the current font, replaces it in place and
    // returns true for OK.
    e->schriftDialog = [&](QFont& f) {
        offered = f;
        f = QFont(QStringLiteral("Liberation Sans"));
        f.setPixelSize(15);
        f.setBold(true);
        return true;
    };
    e->UeberschriftAendernBtn->click();
    EXPECT_EQ(offered.family(), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(e->Changed);
    EXPECT_EQ(e->UeberschriftLabel->font().family(), QStringLiteral("Liberation Sans"));
    // The saved height equals the pixel size of 15 set in the dialog.
    EXPECT_EQ(e->Content().headingFont.height, 15);
    EXPECT_TRUE(e->Content().headingFont.bold);
    // Only the heading font may change; the data font still equals a default TAbfFont.
    EXPECT_EQ(e->Content().dataFont, TAbfFont());
    e->schriftDialog = [](QFont&) { return false; }; // cancelled: nothing changes
    e->DatenAendernBtn->click();
    EXPECT_EQ(e->Content().dataFont, TAbfFont());

    const QString file = tmp.filePath(QStringLiteral("schrift.abf"));
    e->Save(file);
    // A second editor loads the file, so the values it shows can only come from what was saved.
    TAbfrageEditor other(*dm);
    other.Load(file);
    EXPECT_EQ(other.Content().headingFont.name, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(other.UeberschriftLabel->font().pixelSize(), 15);
    other.show();
    screenshot(other, QStringLiteral("abfrageeditor_einstellungen"));
}

// Prints the same query four times and changes the definition in between. The hook replaces the
// copied cells on each preview, so the checks after a run see only that run.
TEST_F(AbfrageEditorTest, PrintingIsAPlainListWithItsWidthsFontsRulesAndMargin)
{
    auto e = editor();
    e->SqlMemo->setPlainText(QStringLiteral("SELECT SchuelerNr, Nachname, Vorname FROM schueler"));
    TAbfContent c = e->Content();
    c.title = QStringLiteral("Namen");
    // Mode 1 uses the widths of the definitions and orientation 1 the template for landscape. The
    // second run sets both to 0.
    c.widthMode = 1;
    c.orientation = 1;
    c.verticalRule = true;
    c.leftMargin = QStringLiteral("10");
    c.dataFont.name = QStringLiteral("Liberation Serif");
    c.dataFont.height = 16;
    c.fields = {TAbfField{TQueryField::data(QStringLiteral("Nachname"), 24, 40), QStringLiteral("Name"), 30, true, 1},
                TAbfField{TQueryField::data(QStringLiteral("SchuelerNr"), 24, 10), QStringLiteral("Nr"), 10, true, 2},
                TAbfField{TQueryField::data(QStringLiteral("Vorname"), 24, 40), {}, 0, false, 0}};
    e->SetContent(c);
    e->DruckenClick();
    ASSERT_EQ(previews, 1) << messages.join(u'\n').toStdString();
    EXPECT_EQ(reportID, QStringLiteral("StandardVorlageQuer"));
    ASSERT_EQ(heading.size(), 2u);
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(heading[0].text, QStringLiteral("Name"));
    EXPECT_EQ(heading[1].text, QStringLiteral("Nr"));
    EXPECT_EQ(data[0].text, QStringLiteral("[Abfrage.\"Nachname\"]"));
    // 10 mm more on the left of the template's memo (at 0); the rest shared 30 : 10
    EXPECT_EQ(data[0].left, 1000);
    EXPECT_EQ(data[1].left, data[0].left + data[0].width);
    // The widths 30 and 10 share the space three to one.
    EXPECT_EQ(data[0].width, 3 * data[1].width);
    EXPECT_EQ(data[0].frame, rfLeft | rfRight);
    EXPECT_EQ(data[0].font.name, QStringLiteral("Liberation Serif"));
    // A height of 16 pixels at 96 per inch is 16 * 72 / 96 = 12 points.
    EXPECT_DOUBLE_EQ(data[0].font.size, 12.0);
    EXPECT_EQ(heading[0].font.name, QStringLiteral("Times New Roman"));
    // Alignment 1 prints to the right and 2 centred, the same numbers as in the column dialog.
    EXPECT_EQ(data[0].align, RHAlign::Right);
    EXPECT_EQ(data[1].align, RHAlign::Center);
    EXPECT_TRUE(headingsShown);
    EXPECT_FALSE(e->A->isActive());

    // widths by need: the longest text of each column, the heading included
    const QStringList longest = rootColumn(
        QStringLiteral("SELECT GREATEST(MAX(CHAR_LENGTH(Nachname)), 4) * 1000 + GREATEST(MAX(CHAR_LENGTH(SchuelerNr)), 2) "
                       "FROM `%1`.schueler")
            .arg(jgDb(1612)));
    ASSERT_EQ(longest.size(), 1);
    const int name = longest.first().toInt() / 1000, nr = longest.first().toInt() % 1000;
    c = e->Content();
    c.widthMode = 0;
    c.headings = false;
    c.orientation = 0;
    e->SetContent(c);
    e->DruckenClick();
    ASSERT_EQ(previews, 2) << messages.join(u'\n').toStdString();
    EXPECT_EQ(reportID, QStringLiteral("StandardVorlage"));
    EXPECT_FALSE(headingsShown);
    ASSERT_EQ(data.size(), 2u);
    // The shares must follow the longest texts: lengths 12 and 4 would give the first column 0.75
    // of the sum. The tolerance allows for widths rounded to whole units.
    EXPECT_NEAR(double(data[0].width) / (data[0].width + data[1].width), double(name) / (name + nr), 0.001);
    // The margin of 1000 is still in force, so the columns together may take at most 18000.
    EXPECT_LE(data[0].width + data[1].width, 19000 - 1000);

    // no column definitions print every column
    c.fields.clear();
    e->SetContent(c);
    e->DruckenClick();
    ASSERT_EQ(previews, 3);
    // All three columns of the SELECT are printed, among them Vorname, which its definition had
    // hidden.
    EXPECT_EQ(data.size(), 3u);

    // a margin that is no integer
    e->RandEdit->setText(QStringLiteral("x"));
    e->DruckenClick();
    // The count stays at 3: the faulty margin ends the command with a message before a preview is
    // made.
    EXPECT_EQ(previews, 3);
    EXPECT_EQ(messages.last(), QStringLiteral("'x' ist kein gültiger Integerwert"));
}

TEST_F(AbfrageEditorTest, AChangingRunWithoutItsRightIsRefused)
{
    // Withdraws right 14, which SetUp had granted, and leaves 13.
    GetZeqRechte().SetRechte({{13}});
    auto e = editor();
    e->SetKind(qkDatenveraenderung);
    e->SqlMemo->setPlainText(QStringLiteral("UPDATE schueler SET Bemerkungen = 'ohne Recht'"));
    e->DruckenClick();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), QStringLiteral("Sie haben nicht die nötigen Rechte, um Abfragen auszuführen, "
                                              "die Daten verändern."));
    screenshot(*e, QStringLiteral("abfrageeditor_ohne_recht"));
}

TEST_F(AbfrageEditorTest, AChangingRunRefreshesTheYearGroupWhenTheWindowGoes)
{
    // Declared outside the block because the editor calls nachAenderung while it is being
    // destroyed and writes to this variable then.
    bool refreshed = false;
    {
        auto e = editor();
        e->nachAenderung = [&] { refreshed = true; };
        e->SetKind(qkDatenveraenderung);
        e->SqlMemo->setPlainText(QStringLiteral("UPDATE schueler SET Bemerkungen = 'neu' WHERE SchuelerNr = ''"));
        e->DruckenClick();
        EXPECT_EQ(messages.last(), QStringLiteral("Der Befehl wurde erfolgreich ausgeführt."));
        // Running the command alone must not refresh yet; that waits until the end of the block
        // destroys the editor.
        EXPECT_FALSE(refreshed);
    }
    EXPECT_TRUE(refreshed);
}

} // namespace orvik::testing
