// The query editor on the example year group: pages and captions per kind,
// macros, test and run, columns, files and the close question.
#include "reports_fixture.h"
#include "data/multiquery.h"
#include "data/queryrun.h"
#include "data/zeqrechte.h"
#include "data/queryfile.h"
#include "data/queryrun.h"
#include "platform/dataset/memorytable.h"
#include "platform/reports/reportdocument.h"
#include "platform/reports/reportobject.h"
#include "platform/ui/abidbgrid.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "data/abffile.h"
#include "ui/abfragen/abfrageeditor.h"
#include "ui/abfragen/abfrageinputdlg.h"

#include <QCheckBox>
#include "ui/abfragen/queryeditor.h"
#include "ui/abfragen/queryfeldeditor.h"

#include <QComboBox>

#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Renders the widget into a PNG below the directory of the test program. mkpath also succeeds when
// the directory is already there, and a failed save is only an EXPECT, so the calling test goes on
// with its other checks.
void screenshot(QWidget& w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + u'/' + name + QStringLiteral(".png"), "PNG")) << name.toStdString();
}

// Collects the captions in tab order. QTabWidget::count() also counts hidden tabs, so the page
// lists compared below hold only if the editor really takes a page out for a kind that does not
// use it.
QStringList pages(const QTabWidget& t)
{
    QStringList out;
    for (int i = 0; i < t.count(); ++i)
        out << t.tabText(i);
    return out;
}

// Puts the process-wide state in place (rights, report module, preview hook) and hands out editors
// whose dialogs are answered from the members below. No case waits for a user: questions and
// messages are recorded and then compared as text.
class QueryEditorTest : public ReportWindowTest {
protected:
    // Copy of the global rights, taken first thing in SetUp. TearDown runs even after a failed
    // assertion in SetUp, so the copy has to exist before anything there can fail.
    tZeqRechte savedRights;
    void SetUp() override
    {
        // the user may run changing queries; single cases take the right away
        savedRights = GetZeqRechte();
        // The item numbered 14 stands for TQueryRun's right to change data, and SetRechte then
        // grants 13 and 14. A case that passes only {{13}} therefore loses exactly this right.
        GetZeqRechte().SetRechtItems({{1, TQueryRun::changeRightElement(), riFunktion, 14}});
        GetZeqRechte().SetRechte({{13}, {14}});
        ReportWindowTest::SetUp();
        ASSERT_TRUE(bereit());
        SetAbiFrxReportDM(reports.get());
        // The hook takes the place of the preview and only counts. It captures this, so TearDown
        // has to remove it before the fixture object goes away.
        TAbiFrxHelper::SetPreviewHook([this](TAbiFrxReportDM&) { ++previews; });
    }
    void TearDown() override
    {
        // The globals are put back before the base class tears down, so neither the rights, the
        // hook nor the report module pointer of this case reaches the next one.
        GetZeqRechte() = savedRights;
        TAbiFrxHelper::SetPreviewHook(nullptr);
        SetAbiFrxReportDM(nullptr);
        ReportWindowTest::TearDown();
    }
    int previews = 0;
    // Builds an editor whose callbacks write into this fixture. They capture this, so the editor
    // must not outlive the test; as a local unique_ptr it is gone before TearDown runs.
    std::unique_ptr<TQueryEditor> editor()
    {
        auto e = std::make_unique<TQueryEditor>(*dm);
        // The macro name is recorded even when there is no answer. A name missing from answers
        // returns false, which plays the user cancelling the prompt.
        e->parameterFrage = [this](const QString& name, QString& value) {
            asked << name;
            if (!answers.contains(name))
                return false;
            value = answers.value(name);
            return true;
        };
        // Reads answer at the time of the question, so a test can switch from No to Yes after the
        // editor has been made.
        e->frage = [this](const QString& text, QMessageBox::StandardButtons) {
            questions << text;
            return answer;
        };
        e->meldung = [this](const QString& text) { messages << text; };
        return e;
    }
    // Puts the name of the year group database in place of %1 and reads the result as text, which
    // is why counts are compared with strings such as "0". The check does not go through the
    // editor under test.
    QStringList column(const QString& sql)
    {
        return rootColumn(sql.arg(jgDb(1612)));
    }
    QStringList asked, questions, messages;
    QHash<QString, QString> answers;
    // No is the default, so a case that wants a question confirmed has to set Yes itself.
    QMessageBox::StandardButton answer = QMessageBox::No;
};

} // namespace

TEST_F(QueryEditorTest, PagesAndCaptionsFollowTheKind)
{
    ASSERT_TRUE(bereit());
    auto e = editor();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Abfrage-Editor"));
    EXPECT_EQ(e->TitelEdit->text(), QStringLiteral("Abfragen-Bezeichnung"));
    EXPECT_EQ(e->SqlMemo->toPlainText(), QStringLiteral("SELECT * FROM nationen"));
    // -1 stands until a layout has been generated; the two layout commands set 2 and 1, as the
    // layout tests below show.
    EXPECT_EQ(e->FReportVersion, -1);
    EXPECT_EQ(pages(*e->Seiten), (QStringList{QStringLiteral("Einstellungen"), QStringLiteral("SQL-Editor"),
                                              QStringLiteral("SQL-Visualisierung"), QStringLiteral("SQL-Ergebnis"),
                                              QStringLiteral("Spalten-Optionen")}));
    EXPECT_EQ(e->DruckenAction->text(), QStringLiteral("&Layout bearbeiten und drucken"));
    // The column options go away for this kind, and the print menu turns into the run menu.
    e->SetKind(qkDatenveraenderung);
    EXPECT_EQ(pages(*e->Seiten), (QStringList{QStringLiteral("Einstellungen"), QStringLiteral("SQL-Editor"),
                                              QStringLiteral("SQL-Visualisierung"), QStringLiteral("SQL-Ergebnis")}));
    EXPECT_EQ(e->DruckenMenu->title(), QStringLiteral("&Ausführen"));
    EXPECT_EQ(e->DruckenAction->text(), QStringLiteral("&Abfrage ausführen"));
    EXPECT_FALSE(e->LayoutMenu->menuAction()->isVisible());
    // A multi-step query has no SQL editor page but one of its own for the steps. The expected
    // list also fixes the place of each page, not only its presence.
    e->SetKind(qkMehrschritt);
    EXPECT_EQ(pages(*e->Seiten), (QStringList{QStringLiteral("Einstellungen"), QStringLiteral("SQL-Visualisierung"),
                                              QStringLiteral("SQL-Ergebnis"), QStringLiteral("Mehrschritt-Abfrage"),
                                              QStringLiteral("Spalten-Optionen")}));
    EXPECT_FALSE(e->FChanged); // a change of kind alone
    e->RefreshSchema();
    // Without Qt::MatchRecursive only top-level items are searched, so a column of the same name
    // could not be found here. Tables are the top level and their columns the children.
    const auto tables = e->SchemaTree->findItems(QStringLiteral("schueler"), Qt::MatchExactly);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_GT(tables.first()->childCount(), 5);
    // The kind has to go back first: the multi-step kind has no SQL editor page, so
    // setCurrentWidget would find nothing to select.
    e->SetKind(qkDatenanzeige);
    e->Seiten->setCurrentWidget(e->SqlEditorPage);
    e->show();
    screenshot(*e, QStringLiteral("queryeditor"));
}

TEST_F(QueryEditorTest, TestAndRunWithMacros)
{
    ASSERT_TRUE(bereit());
    auto e = editor();
    // The macro is written in odd case on purpose for the check: it must still be recognised as
    // the pupil filter and be filled in without a prompt, so asked stays empty.
    e->SqlMemo->setPlainText(QStringLiteral("SELECT SchuelerNr FROM schueler Schueler WHERE (&schuelerFILTER)"));
    EXPECT_TRUE(e->FChanged);
    e->TestenClick();
    EXPECT_EQ(e->StatusLabel1->text(), QStringLiteral("OK"));
    EXPECT_TRUE(asked.isEmpty());
    // A test run leaves the dataset closed, whether or not it found rows.
    EXPECT_FALSE(e->A->isActive());

    // A new text makes the old verdict void, so the label falls back from "OK" to "--" before
    // anything is run. Jahr is not filled in by the editor, so it is asked for, and with answers
    // still empty that counts as cancelled.
    e->SqlMemo->setPlainText(QStringLiteral("SELECT SchuelerNr FROM schueler WHERE Geschlecht = &Jahr"));
    EXPECT_EQ(e->StatusLabel1->text(), QStringLiteral("--"));
    e->TestenClick();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Jahr")});
    EXPECT_EQ(e->StatusLabel1->text(), QStringLiteral("--")); // cancelled: nothing shown
    EXPECT_TRUE(messages.isEmpty());

    e->SqlMemo->setPlainText(QStringLiteral("SELECT Unbekannt FROM schueler"));
    e->TestenClick();
    EXPECT_EQ(e->StatusLabel1->text(), QStringLiteral("Fehler"));
    EXPECT_TRUE(e->FehlerMemo->toPlainText().contains(QStringLiteral("Unbekannt")));
    // Valid SQL, but a changing statement under the display kind has to end as an error.
    e->SqlMemo->setPlainText(QStringLiteral("DELETE FROM schueler"));
    e->TestenClick();
    EXPECT_EQ(e->StatusLabel1->text(), QStringLiteral("Fehler"));

    // kind 1 runs on the account that may change rows
    e->SetKind(qkDatenveraenderung);
    // The quotes belong to the answer because the value goes into the statement as SQL text: &b
    // becomes 'Editor', giving SET Bemerkungen = 'Editor'.
    answers.insert(QStringLiteral("b"), QStringLiteral("'Editor'"));
    e->SqlMemo->setPlainText(QStringLiteral("UPDATE schueler Schueler SET Bemerkungen = &b WHERE &SchuelerFilter"));
    e->AusfuehrenClick();
    EXPECT_EQ(e->StatusLabel2->text(), QStringLiteral("OK"));
    // Both counts agree only if the filled-in filter let every row through and each one was
    // changed.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE Bemerkungen = 'Editor'")),
              column(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler")));
    // The flag is clear after a run started in the editor, whereas
    // AChangingFileFromTheMenuAsksFirst expects it set after OpenAndPrint.
    EXPECT_FALSE(e->FRefreshNoetig);
    e->SqlMemo->setPlainText(QStringLiteral("DROP TABLE schueler"));
    e->AusfuehrenClick();
    // Exactly one message: the failed test runs above reported through FehlerMemo and the status
    // label, and the successful update said nothing. Only the failed run adds to messages.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(e->StatusLabel2->text(), QStringLiteral("--"));
}

TEST_F(QueryEditorTest, AChangingRunWithoutItsRightIsRefusedInTheEditor)
{
    ASSERT_TRUE(bereit());
    // Withdraws right 14 and leaves 13. The editor is made afterwards, but the last but one file
    // test withdraws it with the editor already open and expects the same refusal.
    GetZeqRechte().SetRechte({{13}});
    auto e = editor();
    e->SetKind(qkDatenveraenderung);
    e->SqlMemo->setPlainText(QStringLiteral("UPDATE schueler SET Bemerkungen = 'ohne Recht'"));
    e->AusfuehrenClick();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Sie haben nicht die nötigen Rechte, um Abfragen auszuführen, "
                                                   "die Daten verändern.")});
    EXPECT_EQ(e->StatusLabel2->text(), QStringLiteral("--"));
    // No other case here writes this text, so a count of 0 speaks for this run alone. The message
    // by itself would not prove that the statement was held back.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE Bemerkungen = 'ohne Recht'")),
              QStringList{QStringLiteral("0")});
    screenshot(*e, QStringLiteral("queryeditor_ohne_recht"));
}

TEST_F(QueryEditorTest, ColumnCommands)
{
    ASSERT_TRUE(bereit());
    auto e = editor();
    // Even without any column the list shows one line, so the number of its items is not the
    // number of Fields.
    ASSERT_EQ(e->SpaltenList->topLevelItemCount(), 1); // one empty line
    e->SqlMemo->setPlainText(QStringLiteral("SELECT SchuelerNr, Nachname, Vorname FROM schueler"));
    // Takes the columns from the result of the query, which is why three names in the SELECT give
    // three fields with their types.
    e->FehlendeSpaltenClick();
    ASSERT_EQ(e->Fields.size(), 3);
    EXPECT_EQ(e->Fields.at(1).fieldType, 24);
    e->SqlMemo->setPlainText(QStringLiteral("SELECT SchuelerNr, Nachname, Vorname, 1 + 1 AS Zahl, 0.5 * 3 AS Wert FROM schueler"));
    e->FehlendeSpaltenClick(); // only the missing ones are added
    // The three known names are skipped and the new ones go to the end: Zahl lands at index 3 and
    // Wert at 4. A repeated click must not double a column.
    ASSERT_EQ(e->Fields.size(), 5);
    EXPECT_EQ(e->Fields.at(3).fieldType, 3);
    // Drops Wert and then Zahl again, so that Vorname is the last column for the checks on moving
    // down.
    e->Fields.removeLast();
    e->Fields.removeLast();
    EXPECT_EQ(e->SpaltenList->topLevelItem(2)->text(0), QStringLiteral("Vorname"));
    e->SpaltenList->setCurrentItem(e->SpaltenList->topLevelItem(0));
    EXPECT_FALSE(e->NachObenBtn->isEnabled());
    // Called directly although the button is disabled, so the handler itself must leave the first
    // column where it is.
    e->NachObenClick();
    EXPECT_EQ(e->Fields.first().name, QStringLiteral("SchuelerNr"));
    // The order goes from SchuelerNr, Nachname, Vorname to Nachname, SchuelerNr, Vorname. The
    // selection moves along with the column, so repeated clicks keep moving the same one.
    e->NachUntenClick();
    EXPECT_EQ(e->Fields.at(1).name, QStringLiteral("SchuelerNr"));
    EXPECT_EQ(e->SpaltenList->currentItem()->text(0), QStringLiteral("SchuelerNr"));
    e->SpaltenList->setCurrentItem(e->SpaltenList->topLevelItem(2));
    EXPECT_FALSE(e->NachUntenBtn->isEnabled());
    // The same bound at the other end: moving the last column down changes nothing.
    e->NachUntenClick();
    EXPECT_EQ(e->Fields.last().name, QStringLiteral("Vorname"));

    // Stands in for the prompt for the name of the new column and also checks the caption and the
    // preset it is given.
    e->textFrage = [](const QString& prompt, const QString& first) {
        EXPECT_EQ(prompt, QStringLiteral("Feldname:"));
        EXPECT_EQ(first, QStringLiteral("Feldname"));
        return QStringLiteral("Nation");
    };
    QStringList offered;
    // Receives the new field and the names of the other columns. Returning false plays a cancelled
    // dialog, yet the column has already been added and stays.
    e->spalteBearbeiten = [&](TQueryField&, const QStringList& others) {
        offered = others;
        return false; // cancelled: the new column stays without a table
    };
    e->NeueKlartextSpalteClick();
    ASSERT_EQ(e->Fields.size(), 4);
    EXPECT_EQ(e->Fields.last().size, 40);
    // The new column Nation is not offered as its own key; only the three columns before it are.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Nachname"), QStringLiteral("SchuelerNr"), QStringLiteral("Vorname")}));
    // The text has the form "table (key)". With no table chosen the question marks take its place,
    // and the key between the brackets is empty.
    EXPECT_EQ(e->SpaltenList->topLevelItem(3)->text(1), QStringLiteral("??? ()"));
    EXPECT_TRUE(e->KlartextBearbeitenBtn->isEnabled());
    e->spalteBearbeiten = [](TQueryField& f, const QStringList&) {
        f.keyFields = QStringLiteral("Nation");
        f.lookupTable = QStringLiteral("nationentable");
        return true;
    };
    // Nothing is selected in between, so this relies on the new column having become the current
    // one when it was added.
    e->KlartextBearbeitenClick();
    EXPECT_EQ(e->SpaltenList->topLevelItem(3)->text(1), QStringLiteral("nationentable (Nation)"));
    // Item 0 is Nachname, an ordinary data column without a lookup table to edit.
    e->SpaltenList->setCurrentItem(e->SpaltenList->topLevelItem(0));
    EXPECT_FALSE(e->KlartextBearbeitenBtn->isEnabled());
    e->Seiten->setCurrentWidget(e->SpaltenPage);
    e->show();
    screenshot(*e, QStringLiteral("queryeditor_spalten"));

    // answer is still No here, so all four columns must survive; only the second call, after the
    // switch to Yes, empties them.
    e->AlleSpaltenLoeschenClick(); // No
    EXPECT_EQ(questions.last(), QStringLiteral("Sind Sie sicher, dass Sie alle Spalten-Informationen löschen möchten?"));
    EXPECT_EQ(e->Fields.size(), 4);
    answer = QMessageBox::Yes;
    e->AlleSpaltenLoeschenClick();
    EXPECT_TRUE(e->Fields.isEmpty());
}

TEST_F(QueryEditorTest, FilesAndTheCloseQuestion)
{
    ASSERT_TRUE(bereit());
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("Liste.xml"));
    {
        auto e = editor();
        e->TitelEdit->setText(QStringLiteral("Liste"));
        e->BeschreibungMemo->setPlainText(QStringLiteral("a b\nc"));
        e->SqlMemo->setPlainText(QStringLiteral("SELECT SchuelerNr FROM schueler"));
        // An empty path means the save dialog was cancelled. SpeichernClick then returns false,
        // which a caller can use to stop what it was about to do.
        e->speichernDialog = [] { return QString(); };
        EXPECT_FALSE(e->SpeichernClick()); // cancelled silently
        e->speichernDialog = [file] { return file; };
        EXPECT_TRUE(e->SpeichernClick());
        EXPECT_FALSE(e->FChanged);
    }
    // The description is kept line by line: "a b\nc" comes back as two entries, and the blank
    // inside the first does not split it.
    EXPECT_EQ(TQueryFile::read(file).description, (QStringList{QStringLiteral("a b"), QStringLiteral("c")}));
    // Reads the bytes in a lambda called on the spot, so the file is closed again before the
    // editor opens it.
    const QByteArray before = [&] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    auto e = editor();
    e->LoadQuery(file);
    EXPECT_EQ(e->TitelEdit->text(), QStringLiteral("Liste"));
    // Loading fills the same widgets whose edits set FChanged, so the mark has to be clear again
    // afterwards; otherwise every opened file would bring up the save question.
    EXPECT_FALSE(e->FChanged);
    EXPECT_EQ(e->Seiten->currentWidget(), e->EinstellungenPage);
    // printing with the save flag leaves the file as it was
    e->OpenAndPrint(file, true);
    // previews is counted by the hook from SetUp, so 1 means the report got as far as its preview.
    // The collected messages are printed on failure because they hold the reason.
    EXPECT_EQ(previews, 1) << messages.join(u'\n').toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    e->show();
    e->UntertitelEdit->setText(QStringLiteral("neu"));
    e->SqlMemo->setPlainText(QStringLiteral("SELECT 1"));
    answer = QMessageBox::Cancel;
    // close() returns false when the window refuses the close event, which is what Cancel has to
    // bring about.
    EXPECT_FALSE(e->close());
    EXPECT_EQ(questions.last(),
              QStringLiteral("Sie haben Einstellungen geändert.\n\rSoll die Abfrage gespeichert werden?"));
    // No gives up the changes and lets the window close, without a save dialog.
    answer = QMessageBox::No;
    EXPECT_TRUE(e->close());
}

TEST_F(QueryEditorTest, AChangingFileFromTheMenuAsksFirst)
{
    ASSERT_TRUE(bereit());
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("Bemerkung setzen.xml"));
    TQueryFileContent c;
    c.kind = qkDatenveraenderung;
    c.sql = {QStringLiteral("UPDATE schueler SET Bemerkungen = 'Menü'")};
    // Written straight through TQueryFile, so the editor meets this file for the first time in
    // OpenAndPrint.
    TQueryFile::save(file, c, QString(), QString());
    bool refreshed = false;
    {
        auto e = editor();
        e->nachAenderung = [&] { refreshed = true; };
        // answer is still No, so the question is asked and the update is not run. The question
        // names the file without its extension: "Bemerkung setzen.xml" appears as "Bemerkung
        // setzen".
        e->OpenAndPrint(file, false); // No
        EXPECT_EQ(questions.last(), QStringLiteral("Die Abfrage \"Bemerkung setzen\" verändert Daten des Jahrgangs.\n"
                                                   "Soll sie ausgeführt werden?"));
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE Bemerkungen = 'Menü'")),
                  QStringList{QStringLiteral("0")});
        answer = QMessageBox::Yes;
        // without the right nothing is asked and nothing runs
        GetZeqRechte().SetRechte({{13}});
        // Hides the fixture's list of the same name; here it is the number of questions so far. It
        // must not grow, since the right is checked before the user is asked.
        const int asked = int(questions.size());
        e->OpenAndPrint(file, false);
        EXPECT_EQ(int(questions.size()), asked);
        EXPECT_EQ(messages.last(), QStringLiteral("Sie haben nicht die nötigen Rechte, um Abfragen auszuführen, "
                                                  "die Daten verändern."));
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE Bemerkungen = 'Menü'")),
                  QStringList{QStringLiteral("0")});
        // answer has been Yes since before the refusal, so giving the right back is all that is
        // needed for the statement to run.
        GetZeqRechte().SetRechte({{13}, {14}});
        e->OpenAndPrint(file, false);
        EXPECT_TRUE(e->FRefreshNoetig);
    }
    // Checked after the block because the editor has been destroyed by then. Inside the block only
    // FRefreshNoetig is checked, which notes that a refresh is due.
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE Bemerkungen <> 'Menü'")),
              QStringList{QStringLiteral("0")});
}

// A plain TEST, as StandardSpalten is static and needs neither database nor editor. It takes the
// column sizes and the total width and returns a pair of left edge and width per column.
TEST(QueryEditorLayout, ColumnsInProportionRoundedHalfToEven)
{
    using P = std::pair<int, int>;
    // The sizes add up to 40, so each unit gets 400 / 40 = 10: widths 100, 200 and 100, with left
    // edges at 0, 100 and 300.
    EXPECT_EQ(TQueryEditor::StandardSpalten({10, 20, 10}, 400), (QList<P>{{0, 100}, {100, 200}, {300, 100}}));
    EXPECT_EQ(TQueryEditor::StandardSpalten({1, 1}, 5), (QList<P>{{0, 2}, {2, 2}})); // 2.5 -> 2
    EXPECT_EQ(TQueryEditor::StandardSpalten({1, 1}, 7), (QList<P>{{0, 4}, {4, 4}})); // 3.5 -> 4
    // No columns means a size total of zero; the result is an empty list.
    EXPECT_TRUE(TQueryEditor::StandardSpalten({}, 400).isEmpty());
}

TEST_F(QueryEditorTest, TheStandardLayoutHasOneMemoPairPerColumn)
{
    ASSERT_TRUE(bereit());
    auto e = editor();
    e->TitelEdit->setText(QStringLiteral("Namen"));
    e->SqlMemo->setPlainText(QStringLiteral("SELECT SchuelerNr, Nachname FROM schueler"));
    // The question comes even though no layout exists yet, and No must leave FReportVersion at -1.
    e->StandardLayoutClick(); // No
    EXPECT_EQ(questions.last(), QStringLiteral("Wollen Sie das alte Layout überschreiben?"));
    EXPECT_EQ(e->FReportVersion, -1);
    answer = QMessageBox::Yes;
    e->StandardLayoutClick();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(e->FReportVersion, 2);
    EXPECT_FALSE(e->A->isActive());
    // Parses the generated layout on its own, so the checks see what a later load would see.
    ReportDocument doc;
    ASSERT_TRUE(doc.loadFromData(e->Layout));
    EXPECT_EQ(doc.findObject(QStringLiteral("Titel"))->text, QStringLiteral("Namen"));
    // The first column uses the object's plain name and further ones get a number from 1 up, so
    // column 2 is Inhalt1 with the heading Ueberschrift1.
    const ReportObject* first = doc.findObject(QStringLiteral("Inhalt"));
    const ReportObject* second = doc.findObject(QStringLiteral("Inhalt1"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text, QStringLiteral("[Abfrage.\"SchuelerNr\"]"));
    EXPECT_EQ(second->text, QStringLiteral("[Abfrage.\"Nachname\"]"));
    EXPECT_EQ(first->left, 0);
    // Columns join without a gap: the second starts at the width of the first, whose left edge is
    // 0.
    EXPECT_EQ(second->left, first->width);
    EXPECT_EQ(doc.findObject(QStringLiteral("Ueberschrift1"))->text, QStringLiteral("Nachname"));
    EXPECT_EQ(doc.findObject(QStringLiteral("Hauptdaten"))->dataset, QStringLiteral("Abfrage"));
    // printing shows the generated layout
    e->DruckenClick();
    EXPECT_EQ(previews, 1) << messages.join(u'\n').toStdString();
}

TEST_F(QueryEditorTest, TheOlderStandardLayoutNamesTheColumnsBare)
{
    ASSERT_TRUE(bereit());
    auto e = editor();
    EXPECT_TRUE(e->LayoutMenu->actions().first()->isEnabled());
    EXPECT_EQ(e->LayoutMenu->actions().first()->text(), QStringLiteral("&Standard-Layout erzeugen (alt)"));
    e->TitelEdit->setText(QStringLiteral("Namen"));
    e->SqlMemo->setPlainText(QStringLiteral("SELECT SchuelerNr, Nachname FROM schueler ORDER BY SchuelerNr"));
    // Setting the SQL text has raised the mark. It is cleared by hand so that the check after No
    // shows whether the refused command raised it.
    e->FChanged = false;
    e->StandardLayoutAltClick(); // No
    EXPECT_EQ(questions.last(), QStringLiteral("Wollen Sie das alte Layout überschreiben?"));
    EXPECT_EQ(e->FReportVersion, -1);
    EXPECT_FALSE(e->FChanged);
    answer = QMessageBox::Yes;
    // Goes through the menu entry this time, which also proves that the entry is connected to the
    // command.
    e->LayoutMenu->actions().first()->trigger();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(e->FReportVersion, 1);
    EXPECT_TRUE(e->FChanged);
    EXPECT_EQ(e->AbiFrxHelper->ReportID(), QStringLiteral("AbfragenVorlage"));
    EXPECT_FALSE(e->A->isActive());
    ReportDocument doc;
    ASSERT_TRUE(doc.loadFromData(e->Layout));
    EXPECT_EQ(doc.findObject(QStringLiteral("Titel"))->text, QStringLiteral("Namen"));
    const ReportObject* first = doc.findObject(QStringLiteral("Inhalt"));
    const ReportObject* second = doc.findObject(QStringLiteral("Inhalt1"));
    ASSERT_TRUE(first && second);
    // The older form has the bare column name in brackets, without the dataset name and quotes of
    // the newer one. That is why printing needs a handler that supplies the values.
    EXPECT_EQ(first->text, QStringLiteral("[SchuelerNr]"));
    EXPECT_EQ(second->text, QStringLiteral("[Nachname]"));
    EXPECT_EQ(second->parent(), first->parent()); // the copies print in the data band
    EXPECT_EQ(second->left, first->width);
    EXPECT_EQ(doc.findObject(QStringLiteral("Ueberschrift1"))->text, QStringLiteral("Nachname"));
    EXPECT_EQ(doc.findObject(QStringLiteral("Hauptdaten"))->dataset, QStringLiteral("Datenquelle"));

    // printing fills the bare names from the current row
    const QStringList names = rootColumn(QStringLiteral("SELECT Nachname FROM `%1`.schueler ORDER BY SchuelerNr").arg(jgDb(1612)));
    ASSERT_GE(names.size(), 2);
    QString printed;
    // Takes the place of the counting hook from SetUp, so previews stays at 0 in this test. The
    // prepared pages are dumped as text while the report is still at hand.
    TAbiFrxHelper::SetPreviewHook([&](TAbiFrxReportDM& m) { printed = m.Report->prepared().dump(); });
    e->DruckenClick();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(printed.contains(names.first())) << printed.left(2000).toStdString();
    EXPECT_TRUE(printed.contains(names.at(1)));
    // The report object is shared through AbiFrxReportDM(), so a handler left behind would also
    // answer for the next report printed.
    EXPECT_FALSE(AbiFrxReportDM()->Report->onGetValue); // the handler is taken back
}

TEST_F(QueryEditorTest, TheResultHoldsExactlyTheDefinedColumnsAndLookupTexts)
{
    ASSERT_TRUE(bereit());
    auto e = editor();
    e->SqlMemo->setPlainText(QStringLiteral("SELECT SchuelerNr, Nachname, Vorname, 1 AS Art FROM schueler ORDER BY SchuelerNr"));
    // The query yields four columns, but only these two are defined. Kursart is not in the query
    // at all: its value is looked up in KursArtenTable by the key in Art.
    e->Fields = {TQueryField::lookupColumn(QStringLiteral("Kursart"), QStringLiteral("Art"), QStringLiteral("KursArtenTable")),
                 TQueryField::data(QStringLiteral("Nachname"), 24, 40)};
    // Art is the constant 1 in every row, so the text of the entry with ID 1 is what Kursart has
    // to show. It is read from the table rather than written out here.
    const QString text = dm->LookupTable(QStringLiteral("KursArtenTable"))
                             .lookup(QStringLiteral("ID"), {1}, QStringLiteral("Bezeichnung"))
                             .toString();
    ASSERT_FALSE(text.isEmpty());
    // Lists the visible fields at the moment of the call. Fields the query needs but the user did
    // not define, such as the key Art, may exist but must be invisible.
    const auto visible = [&e] {
        QStringList out;
        for (int i = 0; i < e->A->fieldCount(); ++i)
            if (e->A->field(i).isVisible())
                out << e->A->field(i).name();
        return out;
    };
    const QStringList defined{QStringLiteral("Kursart"), QStringLiteral("Nachname")};

    answer = QMessageBox::Yes;
    e->StandardLayoutClick();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ReportDocument doc;
    ASSERT_TRUE(doc.loadFromData(e->Layout));
    EXPECT_EQ(doc.findObject(QStringLiteral("Inhalt"))->text, QStringLiteral("[Abfrage.\"Kursart\"]"));
    EXPECT_EQ(doc.findObject(QStringLiteral("Inhalt1"))->text, QStringLiteral("[Abfrage.\"Nachname\"]"));
    EXPECT_FALSE(doc.findObject(QStringLiteral("Inhalt2")));

    // the report sees the defined columns, the lookup column with its text
    QStringList shown;
    QString first;
    // The dataset has to be looked at from inside the hook, since it is open only while printing
    // and closed again once DruckenClick returns.
    TAbiFrxHelper::SetPreviewHook([&](TAbiFrxReportDM&) {
        shown = visible();
        e->A->first();
        first = e->A->fieldByName(QStringLiteral("Kursart")).asString();
    });
    e->DruckenClick();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(shown, defined);
    EXPECT_EQ(first, text);
    EXPECT_FALSE(e->A->isActive());

    // the result page shows the same
    TQueryMacros macros(std::nullopt, {});
    // Opened directly because the commands of the editor close the dataset when they are done, and
    // the grid can only be examined while it is open.
    ASSERT_TRUE(TQueryRun::open(*e->A, e->Content(), dm->connectionJahrgangDB(), macros, TQueryRun::lookupTablesOf(*dm)));
    const QAbstractItemModel* model = e->ErgebnisGrid->model();
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kursart"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nachname"));
    EXPECT_EQ(model->index(0, 0).data().toString(), text);
    e->Seiten->setCurrentWidget(e->ErgebnisPage);
    e->show();
    screenshot(*e, QStringLiteral("queryeditor_ergebnis"));
    // Opened by hand above, so it is closed by hand before the next test run uses the same
    // dataset.
    e->A->close();

    // a lookup column without its table fails the test run with a message
    e->Fields[0].lookupTable.clear();
    e->TestenClick();
    EXPECT_EQ(e->StatusLabel1->text(), QStringLiteral("Fehler"));
    EXPECT_TRUE(e->FehlerMemo->toPlainText().contains(QStringLiteral("Kursart")));
}

TEST_F(QueryEditorTest, TheColumnDialogOffersColumnsAndCatalogueTables)
{
    ASSERT_TRUE(bereit());
    QStringList tables;
    dm->FillSchluesselTabellen(tables);
    ASSERT_FALSE(tables.isEmpty());
    // The arguments are the column to edit, the names offered as its key and the tables offered
    // for the lookup. The column comes with a key but without a table.
    TQueryFeldEditor d(TQueryField::lookupColumn(QStringLiteral("Art"), QStringLiteral("KursArt"), QString()),
                       {QStringLiteral("KursArt"), QStringLiteral("Kurs")}, tables);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Spalten-Eigenschaften bearbeiten"));
    EXPECT_EQ(d.FeldnameLabel->text(), QStringLiteral("Art"));
    EXPECT_EQ(d.SchluesselFeldCombo->currentText(), QStringLiteral("KursArt"));
    EXPECT_EQ(d.SchluesselTabelleCombo->currentText(), tables.first()); // none chosen: the first
    d.SchluesselFeldCombo->setCurrentText(QStringLiteral("Kurs"));
    d.SchluesselTabelleCombo->setCurrentIndex(tables.size() - 1);
    // Result() follows the two combo boxes, so changing them is enough; no button has to be
    // pressed.
    EXPECT_EQ(d.Result().keyFields, QStringLiteral("Kurs"));
    EXPECT_EQ(d.Result().lookupTable, tables.last());
    d.show();
    screenshot(d, QStringLiteral("queryfeldeditor"));
}

TEST_F(QueryEditorTest, TheOlderEditorKeepsAbfFilesAndRunsOnTheRestrictedAccounts)
{
    ASSERT_TRUE(bereit());
    QTemporaryDir tmp;
    // The older editor has callbacks of its own, so they are set here instead of through editor().
    // Both write into the same lists of the fixture.
    TAbfrageEditor e(*dm);
    e.parameterFrage = [this](const QString& name, QString& value) {
        asked << name;
        if (!answers.contains(name))
            return false;
        value = answers.value(name);
        return true;
    };
    e.meldung = [this](const QString& text) { messages << text; };
    EXPECT_EQ(e.TitelEdit->text(), QStringLiteral("Abfragen-Bezeichnung"));
    EXPECT_EQ(e.RandEdit->text(), QStringLiteral("5"));
    EXPECT_TRUE(e.UeberschriftenCheck->isChecked());
    EXPECT_EQ(e.UeberschriftLabel->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(e.SqlMemo->toPlainText(), QStringLiteral("SELECT *\nFROM ...\nWHERE ...\nORDER BY ..."));
    EXPECT_EQ(pages(*e.Seiten), (QStringList{QStringLiteral("Einstellungen"), QStringLiteral("SQL-Anweisung"),
                                             QStringLiteral("Spalten-Optionen"), QStringLiteral("Tabellen-Sicht")}));

    // testen: every macro is asked, SchuelerFilter too; cancelling shows nothing
    e.SqlMemo->setPlainText(QStringLiteral("SELECT SchuelerNr FROM schueler Schueler WHERE &SchuelerFilter"));
    // Unlike TQueryEditor, which fills in the pupil filter itself, this editor asks for it like
    // any other macro.
    e.TestenClick();
    EXPECT_EQ(asked, QStringList{QStringLiteral("SchuelerFilter")});
    EXPECT_TRUE(messages.isEmpty());
    // A condition that is true for every row, so the WHERE clause becomes valid SQL without
    // leaving anyone out.
    answers.insert(QStringLiteral("SchuelerFilter"), QStringLiteral("1=1"));
    e.TestenClick();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Die Abfrage führt zu einer Antwort.")});
    // The window has to be shown before the check on TestenBtn further down: isVisible() is false
    // for every child of a window that is not shown, so the check would prove nothing.
    e.show();
    screenshot(e, QStringLiteral("abfrageeditor"));

    e.SetKind(qkDatenveraenderung);
    EXPECT_EQ(e.DruckenBtn->text(), QStringLiteral("Ausführen"));
    EXPECT_FALSE(e.TestenBtn->isVisible());
    e.SqlMemo->setPlainText(QStringLiteral("UPDATE schueler SET Bemerkungen = 'alt'"));
    e.DruckenClick();
    EXPECT_EQ(messages.last(), QStringLiteral("Der Befehl wurde erfolgreich ausgeführt."));
    EXPECT_TRUE(e.RefreshNoetig);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE Bemerkungen <> 'alt'")),
              QStringList{QStringLiteral("0")});
    e.SqlMemo->setPlainText(QStringLiteral("DROP TABLE schueler"));
    e.DruckenClick();
    // The wording of the database error is left open; it only matters that the success message is
    // not repeated.
    EXPECT_NE(messages.last(), QStringLiteral("Der Befehl wurde erfolgreich ausgeführt."));

    const QString file = tmp.filePath(QStringLiteral("liste.abf"));
    e.TitelEdit->setText(QStringLiteral("Alte Liste"));
    e.Save(file);
    EXPECT_FALSE(e.Changed);
    TAbfContent saved;
    TAbfFile::load(file, saved);
    EXPECT_EQ(saved.title, QStringLiteral("Alte Liste"));
    EXPECT_EQ(saved.kind, qkDatenveraenderung);
    EXPECT_TRUE(saved.fields.isEmpty());

    TAbfrageEditor other(*dm);
    other.Load(file);
    EXPECT_EQ(other.TitelEdit->text(), QStringLiteral("Alte Liste"));
    // Comparing the whole content covers the kind, the SQL and the settings at once, beyond the
    // title checked above.
    EXPECT_EQ(other.Content(), e.Content());
    // a file of another version changes nothing
    QFile f(file);
    // ReadWrite keeps the rest of the file. WriteOnly would empty it, and Load would then fail for
    // a different reason.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(10);
    f.write("\x40", 1);
    f.close();
    other.TitelEdit->setText(QStringLiteral("bleibt"));
    // Load has to refuse the file before it touches any widget, so the title typed just before is
    // still there after the exception.
    EXPECT_THROW(other.Load(file), Exception);
    EXPECT_EQ(other.TitelEdit->text(), QStringLiteral("bleibt"));

    // closing with changes: Cancel keeps the window, Yes with a cancelled save dialog too
    other.show();
    other.Changed = true;
    QStringList asked2;
    int reply = QMessageBox::Cancel;
    // Takes only the text and returns a plain int. reply is captured by reference, so the answer
    // can change between two attempts to close.
    other.frage = [&](const QString& text) {
        asked2 << text;
        return reply;
    };
    // Load has set a path. Without clearing it the save after Yes could go there and the save
    // dialog would not come up.
    other.FileName.clear();
    other.speichernDialog = [] { return QString(); };
    EXPECT_FALSE(other.close());
    reply = QMessageBox::Yes;
    // Yes with a cancelled dialog has saved nothing, so closing now would lose the changes.
    EXPECT_FALSE(other.close());
    EXPECT_EQ(asked2.first(), QStringLiteral("Sie haben Einstellungen geändert.\n\rSoll die Abfrage gespeichert werden?"));
    const QString copy = tmp.filePath(QStringLiteral("kopie.abf"));
    other.speichernDialog = [copy] { return copy; };
    // reply is still Yes and the dialog now gives a path, so the content is saved first and the
    // window may close.
    EXPECT_TRUE(other.close());
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(QueryEditorTest, ThePromptShowsNameValueAndHint)
{
    ASSERT_TRUE(bereit());
    TAbfrageInputDlg d;
    // Prepare fills in the name and the preset value. The dialog is then only shown, not executed,
    // so the test does not wait for input.
    d.Prepare(QStringLiteral("Jahr"), QStringLiteral("2024"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Parameter der Abfrage eingeben"));
    EXPECT_EQ(d.NameLabel->text(), QStringLiteral("Jahr"));
    EXPECT_EQ(d.WertEdit->text(), QStringLiteral("2024"));
    d.show();
    screenshot(d, QStringLiteral("abfrageinputdlg"));
}

} // namespace orvik::testing
