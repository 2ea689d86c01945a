/*
 * Drives the real window with key presses and clicks against an encrypted grade file in a
 * temporary folder, then reads the file back over a connection of its own. `SetUp()` builds the
 * file; each test creates the form, and most of them go through `open()`, which fills in the start
 * page and imports. `type()` and `enter()` work on cell editors, `rowOf()` and `shown()` look at
 * the rows as filtered, and `stored()` tells what reached the tables. `messages` records the
 * message boxes and supplies the answers to questions.
 */
#include "telvarfixture.h"

#include "gradetool/gradefilterproxy.h"
#include "gradetool/gradegrid.h"
#include "gradetool/gradegridmodel.h"
#include "gradetool/gradetableview.h"
#include "gradetool/mainform.h"
#include "gradetool/telvarheader.h"
#include "platform/gradefile/gradefile.h"
#include "platform/gradefile/gradefilename.h"

#include <QHeaderView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace orvik::testing {
namespace {

// A year-group folder with MUE's new file: a qualification-phase row over
// all half-years, one for half-year 4 only, an introductory-phase row, a
// class-teaching row with the same ID as the first and a pre-course row.
class TelvarWindowTest : public ::testing::Test {
protected:
    // The writing connection is a local object and is gone before a test opens the form. The key
    // is upper case because the password field turns everything typed into upper case.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("sevrano12345_jg1612"));
        QDir().mkpath(folder);
        // A folder whose name has no year group; the start page test expects it to be left out of
        // the list.
        QDir().mkpath(dir.filePath(QStringLiteral("ohne_jahrgang")));
        neu = QDir(folder).filePath(GradeFileName(QStringLiteral("MUE"), GradeFileState::New));
        GradeFile f;
        f.setDatabase(neu);
        f.setKey(QStringLiteral("GEHEIM"));
        f.setCreateMissing(true);
        f.connect();
        f.runCreateScript();
        // Pupil 3 gets no grade rows on purpose. ID 10 exists in both `sld` and `leistg11`, so a
        // post that went by ID alone could hit the wrong table. `Elfer` separates the rows within
        // `sld`: ID 12 with 1 is looked up as "E-Phase", IDs 10 and 11 with 0 as "Q-Phase".
        f.exec("INSERT INTO schueler (SchuelerNr, Nachname, Vorname, Geschlecht) VALUES "
               "('1', 'Abendroth-Zimmermann-Schulze', 'Anna', 'W'), ('2', 'Berg', 'Ben', 'M'), ('3', 'Ohne', 'Noten', 'M');"
               "INSERT INTO sld (SchuelerNr, ID, Fach, Von, Bis, Kurs, Elfer, Leistung1, Leistung2) VALUES "
               "('1', 10, 'MA', 1, 4, 'ma1', 0, 11, NULL), ('2', 11, 'MA', 4, 4, 'ma1', 0, NULL, NULL),"
               "('2', 12, 'DE', 1, 2, 'de1', 1, 8, 9);"
               "INSERT INTO leistg11 (SchuelerNr, ID, Fach, Von, Bis, Leistung1) VALUES ('1', 10, 'MA', 1, 2, 7);"
               "INSERT INTO leistvorkurse (SchuelerNr, ID, Fach, Von, Bis, Leistung1) VALUES ('2', 13, 'EN', 1, 2, 3);");
    }
    void open(const QString& password = QStringLiteral("GEHEIM"))
    {
        // Typed in lower case to exercise the upper-case fields; the import works only if "mue"
        // arrives as "MUE".
        QTest::keyClicks(form->edLehrerKuerzel, QStringLiteral("mue"));
        QTest::keyClicks(form->edPasswort, password.toLower());
        form->comboJahrgang->setCurrentIndex(0);
        // Setting the index in code does not emit `activated`, so the handler has to be called
        // directly. It fills the folder field and enables the button clicked next.
        form->comboJahrgangPropertiesCloseUp();
        form->btnImport->click();
    }
    // Return in an editor; the view commits queued.
    static void enter(QWidget* editor)
    {
        QTest::keyClick(editor, Qt::Key_Return);
        // Runs the queued commit. Closed editors are deleted later, which `processEvents()` does
        // not do here, so the next line forces it and `openEditor()` cannot pick up an old one.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The view returns an open cell editor as the index widget of its cell. The result is null if
    // the current cell has none.
    QLineEdit* openEditor()
    {
        GradeTableView* v = form->grid->view();
        return qobject_cast<QLineEdit*>(v->indexWidget(v->currentIndex()));
    }
    // The view's row of a file row by kind and ID.
    int rowOf(const QString& kind, int id)
    {
        auto* p = form->grid->proxy();
        for (int r = 0; r < p->rowCount(); ++r)
            if (p->index(r, GradeGridModel::NotenArt).data().toString() == kind
                && p->index(r, GradeGridModel::ID).data().toInt() == id)
                return r;
        // Row numbers are those of the proxy, so they hold only as long as filter and sorting stay
        // the same.
        return -1;
    }
    QString shown(int row, int column) { return form->grid->proxy()->index(row, column).data().toString(); }
    // Types into a grade cell through the view and presses Return.
    void type(int row, int column, const QString& text)
    {
        GradeTableView* v = form->grid->view();
        v->setCurrentIndex(form->grid->proxy()->index(row, column));
        v->setFocus();
        QTest::keyClick(v, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(v->indexWidget(v->currentIndex()));
        // A failed ASSERT leaves only this helper; the calling test goes on. If the value is
        // refused, the editor is still open on return and the caller continues with
        // `openEditor()`.
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        enter(editor);
    }
    // Reads through a separate connection, so a value found here was really written and is not
    // just held in the form's model.
    QVariant stored(const QString& file, const QString& sql)
    {
        GradeFile f;
        f.setDatabase(file);
        f.setKey(QStringLiteral("GEHEIM"));
        f.connect();
        auto q = f.prepare(sql);
        // The text for a missing row is not null, which keeps "no such row" apart from a stored
        // NULL in checks with `isNull()`.
        return q->next() ? q->value(0) : QVariant(QStringLiteral("<keine Zeile>"));
    }

    // Members are destroyed in reverse order: the form goes first and lets go of its file, and the
    // temporary folder is removed last.
    QTemporaryDir dir;
    QString folder;
    QString neu;
    RecordedMessages messages;
    std::unique_ptr<TMainForm> form;
};

TEST_F(TelvarWindowTest, StartPageFindsTheYearGroupFolders)
{
    TMainForm start({dir.path()});
    // `isVisible()` is true only inside a shown window, so the checks on the labels below need
    // this call.
    start.show();
    EXPECT_EQ(start.windowTitle(), QStringLiteral("Sevrano Markelo"));
    EXPECT_EQ(start.header->headerText(), QStringLiteral("Markelo für Sevrano"));
    ASSERT_EQ(start.comboJahrgang->count(), 1);
    EXPECT_EQ(start.comboJahrgang->itemText(0), QStringLiteral("1612"));
    EXPECT_TRUE(start.comboJahrgang->isEnabled());
    EXPECT_FALSE(start.lblKeinOrdner->isVisible());
    EXPECT_FALSE(start.btnImport->isEnabled());
    start.comboJahrgang->setCurrentIndex(0);
    start.comboJahrgangPropertiesCloseUp();
    EXPECT_EQ(start.directoryEditImport->text(), QDir::toNativeSeparators(folder));
    EXPECT_TRUE(start.btnImport->isEnabled());
    EXPECT_TRUE(start.lblAutomatisch->isVisible());
    screenshot(start, QStringLiteral("telvar_start.png"));

    // Here the place is the year-group folder itself. It holds a grade file but no year-group
    // folder, so the list is empty and the hint to choose by hand appears.
    TMainForm leer({folder});
    leer.show();
    EXPECT_EQ(leer.comboJahrgang->count(), 0);
    EXPECT_FALSE(leer.comboJahrgang->isEnabled());
    EXPECT_TRUE(leer.lblKeinOrdner->isVisible());
    EXPECT_EQ(leer.directoryEditImport->placeholderText(), QStringLiteral("Wählen Sie einen Ordner aus..."));
}

// After a failed open the bottom buttons must still lead back to the start page, and since
// `openFile()` is empty, finishing must leave the new file under its name.
TEST_F(TelvarWindowTest, WrongPasswordIsRefusedAndNeitherButtonRenames)
{
    form = std::make_unique<TMainForm>(QStringList{dir.path()});
    form->show();
    open(QStringLiteral("FALSCH"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QDir::toNativeSeparators(neu)));
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("Passwort")));
    EXPECT_FALSE(form->panelSLD->isVisible());
    EXPECT_TRUE(form->panelBottom->isVisible());
    form->ZeqButtonDoorClosed1->click();
    EXPECT_TRUE(QFile::exists(neu));
    EXPECT_EQ(form->pgControl->currentWidget(), form->tbStart);
}

TEST_F(TelvarWindowTest, GridLocksOutsideTheHalfYearsChecksRangesAndPostsIntoTheOwnTable)
{
    form = std::make_unique<TMainForm>(QStringList{dir.path()});
    form->show();
    open();
    ASSERT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(form->panelSLD->isVisible());
    // Three rows from `sld`, one from `leistg11` and one from `leistvorkurse`; pupil 3 would make
    // it six.
    EXPECT_EQ(form->grid->proxy()->rowCount(), 5); // the pupil without grade rows is not shown
    const int q = rowOf(QStringLiteral("Q-Phase"), 10);
    const int spaet = rowOf(QStringLiteral("Q-Phase"), 11);
    const int kv = rowOf(QStringLiteral("E-Phase Klassenverband"), 10);
    const int vk = rowOf(QStringLiteral("Vorkurs"), 13);
    ASSERT_GE(q, 0);
    // The stored name has 28 characters, the grid shows the first 25.
    EXPECT_EQ(shown(q, GradeGridModel::Nachname), QStringLiteral("Abendroth-Zimmermann-Schu"));
    EXPECT_EQ(shown(q, GradeGridModel::Leistung1), QStringLiteral("11"));
    EXPECT_EQ(shown(q, GradeGridModel::Leistung2), QStringLiteral("LEER"));
    // The open grades follow `Von` and `Bis`: 4 to 4 leaves only the fourth, 1 to 2 the first two.
    // A stored 7 appears as "07" in the class-teaching row, while the pre-course grade 3 has no
    // leading zero.
    const struct {
        int row;
        const char* texts[4];
    } locks[] = {
        {spaet, {"---", "---", "---", "LEER"}},
        {kv, {"07", "LEER", "---", "---"}},
        {vk, {"3", "LEER", "---", "---"}},
    };
    for (const auto& l : locks)
        for (int n = 0; n < 4; ++n) {
            const QModelIndex i = form->grid->proxy()->index(l.row, GradeGridModel::Leistung1 + n);
            EXPECT_EQ(i.data().toString(), QString::fromLatin1(l.texts[n]));
            // Exactly the cells showing "---" must refuse editing; an empty grade, shown as
            // "LEER", stays editable.
            EXPECT_EQ(bool(i.flags() & Qt::ItemIsEditable), QString::fromLatin1(l.texts[n]) != QLatin1String("---"));
        }

    // a grade out of range is refused, in an empty cell as well, and the edit stays open
    type(q, GradeGridModel::Leistung2, QStringLiteral("16"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0], QStringLiteral("Bitte geben Sie einen Wert von 0 bis 15 ein."));
    EXPECT_TRUE(form->grid->view()->isEditing());
    // The refused editor is still open on the same cell, so the correction goes into it without
    // another F2.
    auto* editor = openEditor();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("12"));
    enter(editor);
    EXPECT_EQ(shown(q, GradeGridModel::Leistung2), QStringLiteral("12"));
    EXPECT_EQ(stored(neu, QStringLiteral("SELECT Leistung2 FROM sld WHERE ID = 10")).toInt(), 12);

    // Pre-course rows take grades from 1 to 6, so a 7 that would be valid in the other kinds is
    // refused here.
    type(vk, GradeGridModel::Leistung2, QStringLiteral("7"));
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Bitte geben Sie einen Wert von 1 bis 6 ein."));
    editor = openEditor();
    editor->selectAll();
    // A decimal entry is accepted and stored as a whole number: "2,4" becomes 2.
    QTest::keyClicks(editor, QStringLiteral("2,4"));
    enter(editor);
    EXPECT_EQ(stored(neu, QStringLiteral("SELECT Leistung2 FROM leistvorkurse WHERE ID = 13")).toInt(), 2);

    // the same ID in sld and leistg11: each post changes its own table
    type(kv, GradeGridModel::Leistung1, QStringLiteral("5"));
    // Both tables have a row with ID 10; the 5 must land in `leistg11` and the 11 in `sld` must
    // survive.
    EXPECT_EQ(stored(neu, QStringLiteral("SELECT Leistung1 FROM leistg11 WHERE ID = 10")).toInt(), 5);
    EXPECT_EQ(stored(neu, QStringLiteral("SELECT Leistung1 FROM sld WHERE ID = 10")).toInt(), 11);

    // Delete empties a filled cell and writes NULL
    form->grid->view()->setCurrentIndex(form->grid->proxy()->index(q, GradeGridModel::Leistung1));
    QTest::keyClick(form->grid->view(), Qt::Key_Delete);
    EXPECT_EQ(shown(q, GradeGridModel::Leistung1), QStringLiteral("LEER"));
    // A true result proves that the row still exists with an empty grade, as a missing row would
    // give a text.
    EXPECT_TRUE(stored(neu, QStringLiteral("SELECT Leistung1 FROM sld WHERE ID = 10")).isNull());

    // the filter row
    EXPECT_EQ(form->grid->filterEdit(0)->placeholderText(), QStringLiteral("Filter erstellen..."));
    // Matches inside the text and regardless of case: "Q-Phase" twice, "E-Phase" and "E-Phase
    // Klassenverband" remain, only "Vorkurs" drops out.
    form->grid->filterEdit(GradeGridModel::NotenArt)->setText(QStringLiteral("phase"));
    EXPECT_EQ(form->grid->proxy()->rowCount(), 4);
    screenshot(*form, QStringLiteral("telvar_noten.png"));
    form->grid->filterEdit(GradeGridModel::NotenArt)->clear();

    // an edit left open is posted when the file is finished
    const int e = rowOf(QStringLiteral("E-Phase"), 12);
    form->grid->view()->setCurrentIndex(form->grid->proxy()->index(e, GradeGridModel::Leistung2));
    QTest::keyClick(form->grid->view(), Qt::Key_F2);
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("13"));
    // No Return is sent before the click, so the 13 reaches the file only if `saveAndClose()`
    // posts the open editor.
    form->ZeqButtonDoorClosed1->click();
    const QString edited = QDir(folder).filePath(GradeFileName(QStringLiteral("MUE"), GradeFileState::Edited));
    EXPECT_FALSE(QFile::exists(neu));
    ASSERT_TRUE(QFile::exists(edited));
    EXPECT_EQ(stored(edited, QStringLiteral("SELECT Leistung2 FROM sld WHERE ID = 12")).toInt(), 13);
    EXPECT_EQ(form->pgControl->currentWidget(), form->tbStart);
    // The abbreviation, password and folder survive the return to the start page, which is why
    // Import can be clicked again below without filling in anything.
    EXPECT_EQ(form->edLehrerKuerzel->text(), QStringLiteral("MUE"));

    // a second Import offers to continue the edited file; No then misses the new one
    messages.shown.clear();
    // The single answer is for the question about the edited file. Finishing has renamed the new
    // file away, so No leads to the warning as the second message.
    messages.answers = {false};
    form->btnImport->click();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0], QStringLiteral("Es ist eine bereits bearbeitete Datei ") + QDir::toNativeSeparators(edited)
                                     + QStringLiteral(" vorhanden.\nMöchten Sie mit dem Editieren dieser Datei fortfahren?"));
    EXPECT_EQ(messages.shown[1], QStringLiteral("Die Datei ") + QDir::toNativeSeparators(neu) + QStringLiteral(" existiert nicht. "));
}

TEST_F(TelvarWindowTest, IncrementalSearchSkipsGradeColumnsAndColumnsCanBeHidden)
{
    form = std::make_unique<TMainForm>(QStringList{dir.path()});
    form->show();
    open();
    GradeTableView* v = form->grid->view();
    const int berg = rowOf(QStringLiteral("Q-Phase"), 11);
    v->setCurrentIndex(form->grid->proxy()->index(rowOf(QStringLiteral("Q-Phase"), 10), GradeGridModel::Nachname));
    v->keyboardSearch(QStringLiteral("Ber"));
    EXPECT_EQ(v->currentIndex().column(), GradeGridModel::Nachname);
    // Pupil 2 has several rows, so only the name found is checked and not a particular row.
    EXPECT_EQ(shown(v->currentIndex().row(), GradeGridModel::Nachname), QStringLiteral("Berg"));
    v->setCurrentIndex(form->grid->proxy()->index(berg, GradeGridModel::Leistung4));
    // The cell shows "LEER", and so do other cells of the grid. The current index must stay
    // exactly where it was, as letters in grade columns do not search.
    v->keyboardSearch(QStringLiteral("L"));
    EXPECT_EQ(v->currentIndex(), form->grid->proxy()->index(berg, GradeGridModel::Leistung4));
    EXPECT_TRUE(v->isColumnHidden(GradeGridModel::ID));
    form->grid->setColumnShown(GradeGridModel::Geschlecht, false);
    EXPECT_TRUE(v->isColumnHidden(GradeGridModel::Geschlecht));
    EXPECT_FALSE(form->grid->filterEdit(GradeGridModel::Geschlecht)->isVisible());
    EXPECT_TRUE(v->tabKeyNavigation());
    // German captions, none of the file's field names, none cut off
    QStringList titel;
    for (int c = 0; c < GradeGridModel::ColumnCount; ++c)
        if (!v->isColumnHidden(c)) {
            // Read from the proxy, so the captions are compared in the order of the columns. The
            // sex column is missing from the expected list because it was hidden above.
            titel << form->grid->proxy()->headerData(c, Qt::Horizontal).toString();
            const QString t = titel.last();
            // A section narrower than its caption's text would cut it off.
            EXPECT_GE(v->horizontalHeader()->sectionSize(c), v->horizontalHeader()->fontMetrics().horizontalAdvance(t))
                << t.toStdString();
        }
    EXPECT_EQ(titel, (QStringList{"Schüler-Nr.", "Vorname", "Nachname", "Fach", "Von", "Bis", "Kurs", "Note 1", "Note 2",
                                  "Note 3", "Note 4", "Notenart"}));
}

TEST_F(TelvarWindowTest, FileOfALowerCaseStoredAbbreviationOpensAndIsFinished)
{
    // The form asks for the name with "MUE", so the file is found only if the search ignores case.
    const QString lower = QDir(folder).filePath(QStringLiteral("MarkeloDB_mue_neu.adb"));
    ASSERT_TRUE(QFile::rename(neu, lower));
    form = std::make_unique<TMainForm>(QStringList{dir.path()});
    form->show();
    open();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(form->panelSLD->isVisible());
    form->ZeqButtonDoorClosed1->click();
    EXPECT_FALSE(QFile::exists(lower));
    // The finished file takes the abbreviation as typed in the form, so the lower-case spelling is
    // gone after the rename.
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(GradeFileName(QStringLiteral("MUE"), GradeFileState::Edited))));
}

TEST_F(TelvarWindowTest, ClosingTheWindowPostsAStartedEdit)
{
    form = std::make_unique<TMainForm>(QStringList{dir.path()});
    form->show();
    open();
    GradeTableView* v = form->grid->view();
    v->setCurrentIndex(form->grid->proxy()->index(rowOf(QStringLiteral("E-Phase"), 12), GradeGridModel::Leistung1));
    v->setFocus();
    QTest::keyClick(v, Qt::Key_F2);
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("4"));
    // `close()` returns false if the close event is ignored, so true shows that the open edit was
    // accepted and posted.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->connection().isConnected());
    EXPECT_EQ(stored(neu, QStringLiteral("SELECT Leistung1 FROM sld WHERE ID = 12")).toInt(), 4);
    // Closing the window saves without finishing: the file keeps its new name and can be imported
    // again.
    EXPECT_TRUE(QFile::exists(neu));
}

TEST_F(TelvarWindowTest, FinishingAsksBeforeReplacingAnEditedFile)
{
    const QString edited = QDir(folder).filePath(GradeFileName(QStringLiteral("MUE"), GradeFileState::Edited));
    ASSERT_TRUE(QFile::copy(neu, edited));
    form = std::make_unique<TMainForm>(QStringList{dir.path()});
    form->show();
    // The first No opens the new file although an edited one exists; the second refuses to replace
    // that one on finishing.
    messages.answers = {false, false}; // open the new file; keep the edited one
    open();
    ASSERT_TRUE(form->panelSLD->isVisible());
    form->ZeqButtonDoorClosed1->click();
    // With the replacement refused there is no rename, and the new file stays beside the edited
    // one.
    EXPECT_TRUE(QFile::exists(neu));
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown[1].contains(QStringLiteral("ersetzt")));
}

} // namespace
} // namespace orvik::testing
