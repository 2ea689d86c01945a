/*
 * Runs the report designer the way a user reaches it, from the preview's layout menu, and checks
 * editing, undo, saving and the file assigned afterwards. The editor is modal, so design() arms a
 * script that runs while edit->trigger() is blocked, and checks after design() see the state once
 * the editor has closed. File choices and the save question go through replaceable callbacks
 * instead of dialogs. Positions and sizes in the document are hundredths of a millimetre, while
 * mouse actions use view pixels. The last test builds the form directly on an empty report.
 */
#include "reports_fixture.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"
#include "platform/reports/reportdocument.h"
#include "platform/settings/specialfolders.h"
#include "reports/abifrreport.h"
#include "ui/reports/designerpageview.h"
#include "ui/reports/frxdesignerform.h"
#include "ui/reports/frxpreviewform.h"
#include "ui/reports/memoeditdlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QPushButton>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Runs `action` on the next shown modal window of class T, then closes it
// unless the action did.
template <class T>
void whenOpen(std::function<void(T&)> action, int tries = 500)
{
    // Polls every 10 ms, up to 501 times, so a window that stays away is reported after about five
    // seconds. The action is moved from one shot to the next, which is why the lambda is mutable.
    QTimer::singleShot(10, [action = std::move(action), tries]() mutable {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            action(*w);
            // If the action left the window open, its event loop would go on and the caller would
            // never get control back.
            if (w->isVisible())
                w->done(QDialog::Rejected);
            return;
        }
        if (tries > 0)
            whenOpen<T>(std::move(action), tries - 1);
        else
            ADD_FAILURE() << "the window did not open";
    });
}

// A folder that cannot be written to, also by root (immutable); a path
// below a plain file where the flag cannot be set.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : m_path(path)
    {
        QDir().mkpath(path);
        // Removing the write bits is enough for an ordinary user. Root ignores them and needs the
        // immutable flag below.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        if (::geteuid() != 0)
            return;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        // The current flags are read first, so that setting one bit keeps the others.
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            // Stays false if the file system does not support the flag or the process may not set
            // it.
            m_immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
        // Fallback: nothing can be created below a plain file, not even by root. For
        // "Schreibgeschuetzt" the path becomes "Schreibgeschuetzt.datei/Layouts".
        if (!m_immutable) {
            QFile f(path + QStringLiteral(".datei"));
            f.open(QIODevice::WriteOnly);
            m_path = f.fileName() + QStringLiteral("/Layouts");
        }
    }
    ~ReadOnlyFolder()
    {
        // The flag has to go before the permissions: an immutable folder refuses a change of mode
        // and could not be removed with the test's files either.
        if (m_immutable) {
            const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0)
                ::close(fd);
        }
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path() const { return m_path; }

private:
    // May differ from the constructor's argument after the fallback, so tests have to ask path().
    QString m_path;
    bool m_immutable = false;
};

// Notes the command codes in order and ignores the argument, in place of the application's own
// command target.
class CommandRecorder : public CommandTarget {
public:
    void handleCommand(int code, const QVariant&) override { codes << code; }
    QList<int> codes;
};

class ReportDesignerTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // A failed ASSERT in the base SetUp ends just that function, so the failure has to be
        // asked for before its objects are used.
        if (HasFatalFailure())
            return;
        useTestFolders();
        writeTemplate(QDir(env.stand).filePath(QStringLiteral("ErgUebersReport.fr3")));
        // Connects the editor to the reports object; the edit action of the preview reaches the
        // designer this way.
        reports->designReport = &TfrxDesignerForm::Design;
    }
    // A title in the page header over three numbered lines.
    static void writeTemplate(const QString& file)
    {
        ReportDocument d;
        d.name = QStringLiteral("Ergebnisse");
        ReportObject* head = headedPage(d, 2000);
        ReportObject* page = head->parent();
        auto title = std::make_unique<ReportObject>(RObjKind::Memo, QStringLiteral("Titel"));
        // Hundredths of a millimetre: the title starts at 10 mm and is 80 mm wide and 6 mm high.
        title->left = 1000;
        title->width = 8000;
        title->height = 600;
        title->font.size = 12;
        title->font.bold = true;
        title->text = QStringLiteral("Ergebnisübersicht");
        // Ownership passes to the band here, so `title` must not be used afterwards.
        head->add(std::move(title));
        page->add(rowsBand(3, QStringLiteral("Zeile [Line#]")))->top = 2000;
        ASSERT_TRUE(d.saveToFile(file));
    }
    // The preview of the test template; "aktuelle Vorlage bearbeiten" runs
    // `script` in the editor.
    void design(const std::function<void(TfrxDesignerForm&)>& script,
                const QString& id = QStringLiteral("ErgUebersReport"))
    {
        // Shows the report, opens the layout menu of the preview and triggers its edit action. A
        // failed ASSERT in here returns from design() alone: the script then does not run and the
        // calling test goes on.
        front.id = id;
        front.ShowReport(false);
        TfrxPreviewForm preview(*reports);
        preview.show();
        ASSERT_NE(preview.LayoutAendernB, nullptr);
        preview.LayoutAendernB->click();
        QAction* edit = preview.LayoutPopup->findChild<QAction*>(QStringLiteral("AktuellesLayoutBearbeiten"));
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isEnabled());
        // The menu is closed first, so that the open popup does not get in the way of the editor.
        preview.LayoutPopup->close();
        // Has to be armed before trigger(), which returns once the editor is closed.
        whenOpen<TfrxDesignerForm>(script);
        edit->trigger();
    }
    static void drag(QWidget* w, QPoint from, QPoint to)
    {
        // Both points are pixels in the coordinates of `w`. The move in between gives the widget
        // the new position before the button is released.
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        QTest::mouseMove(w, to);
        QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ReportDesignerTest, EditsAndSavesAsTheYearGroupsTemplate)
{
    const QString saved = QDir(layoutDir).filePath(QStringLiteral("Eigene Ergebnisse.fr3"));
    QString startedIn, description;
    bool ran = false;
    design([&](TfrxDesignerForm& d) {
        ran = true;
        // The template was loaded from the standard folder, but the editor already names the year
        // group's layout folder as its place.
        EXPECT_EQ(d.FileLabel->text(), QDir(layoutDir).filePath(QStringLiteral("ErgUebersReport.fr3")));
        ASSERT_EQ(d.Pages->count(), 1); // the data page is not shown
        EXPECT_EQ(d.Pages->tabText(0), QStringLiteral("Seite1"));
        TDesignerPageView* view = d.currentView();
        ASSERT_NE(view, nullptr);
        const ReportDocument& doc = d.report().document();
        // The pointer is kept over the following edits, which change the object in place.
        ReportObject* titel = doc.findObject(QStringLiteral("Titel"));
        ASSERT_NE(titel, nullptr);
        EXPECT_EQ(TDesignerPageView::bandCaption(*titel->parent()), QStringLiteral("Seitenkopf: Kopf"));

        // 5 mm to the right: 19 pixels snap to the 1 mm grid
        const QPoint at = view->pixelRect(*titel).center();
        drag(view, at, at + QPoint(19, 0));
        // 5 mm are 500 units, so the left edge goes from 1000 to 1500.
        EXPECT_EQ(titel->left, 1500);
        EXPECT_EQ(d.selection(), QStringList{QStringLiteral("Titel")});
        // Shift+click adds to the selection and takes away again
        const QPoint zeile = view->pixelRect(*doc.findObject(QStringLiteral("Zeile"))).center();
        QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, zeile);
        EXPECT_EQ(d.SelectionLabel->text(), QStringLiteral("2 Objekte ausgewählt"));
        QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, zeile);
        EXPECT_EQ(d.selection(), QStringList{QStringLiteral("Titel")});

        // the text, with a function from the pick list
        whenOpen<TMemoEditDlg>([&](TMemoEditDlg& m) {
            m.TextEdit->setPlainText(QStringLiteral("Ergebnisse "));
            // setPlainText leaves the cursor at the start; without this move "[Abitur]" would be
            // inserted in front of the text.
            m.TextEdit->moveCursor(QTextCursor::End);
            const auto hits = m.PickList->findItems(QStringLiteral("Abitur"), Qt::MatchRecursive);
            ASSERT_EQ(hits.size(), 1);
            m.PickList->setCurrentItem(hits.first());
            // Stored for a check after the editor has closed.
            description = m.Description->text();
            m.InsertB->click();
            // Closes the dialog with its text taken over. Left open, it would be rejected by
            // whenOpen and the change lost.
            m.accept();
        });
        d.TextB->click();
        EXPECT_EQ(titel->text, QStringLiteral("Ergebnisse [Abitur]"));

        // a line at 10 mm below the header's top
        d.LineB->click();
        ReportObject* kopf = doc.findObject(QStringLiteral("Kopf"));
        // The line button chooses a tool, and the click places the object. bandPoint turns a
        // position inside the band into view pixels.
        QTest::mouseClick(view, Qt::LeftButton, {}, view->bandPoint(*kopf, 0, 1000));
        ReportObject* linie = doc.findObject(QStringLiteral("Linie1"));
        ASSERT_NE(linie, nullptr);
        EXPECT_EQ(linie->parent(), kopf);
        // A line placed by a single click is 40 mm long and horizontal, hence height 0. QRect just
        // bundles the four values for one comparison.
        EXPECT_EQ(QRect(linie->left, linie->top, linie->width, linie->height), QRect(0, 1000, 4000, 0));
        EXPECT_TRUE(d.isModified());

        // Takes the place of the file dialog. The name is returned without an extension, and the
        // file checked below ends in .fr3, so saving has to add it.
        d.chooseSaveFile = [&](const QString& start) {
            startedIn = start;
            return QDir(layoutDir).filePath(QStringLiteral("Eigene Ergebnisse"));
        };
        d.SaveAsB->click();
        EXPECT_FALSE(d.isModified());
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(d.grab().save(dir + QStringLiteral("/report_designer.png"), "PNG"));
        // Nothing is unsaved any more, so the editor closes without a question.
        d.reject();
        EXPECT_FALSE(d.isVisible());
    });
    // Proves that the script ran at all, since its checks would be skipped silently if design()
    // gave up early.
    EXPECT_TRUE(ran);
    EXPECT_EQ(startedIn, layoutDir);
    EXPECT_EQ(description, QStringLiteral("function Abitur: String\nJahr, in dem die Abiturprüfung erfolgt"));
    const QString golden = QStringLiteral(ORVIK_UI_GOLDEN_DIR "/designer_eigene_ergebnisse.fr3");
    if (qEnvironmentVariableIsSet("ORVIK_UPDATE_GOLDEN"))
        QFile::copy(saved, golden);
    // Compared byte by byte, so any change in the written format shows up here.
    EXPECT_EQ(readFile(saved), readFile(golden));
    // The assignment holds the bare file name without its folder.
    EXPECT_EQ(jahrgInfo(QStringLiteral("Layout ErgUebersReport")), QStringLiteral("Eigene Ergebnisse.fr3"));
    EXPECT_EQ(reports->LoadedFile, saved);
    EXPECT_TRUE(front.changed);
    // Shown once by design() and once more after the changed template was saved.
    EXPECT_EQ(front.shows, 2);
    EXPECT_EQ(logRows(QStringLiteral("FastReport bearbeiten"), QDir(layoutDir).filePath(QStringLiteral("ErgUebersReport.fr3"))),
              1);
}

TEST_F(ReportDesignerTest, UndoRestoresTheOriginalAndTheStandardFolderKeepsNoAssignment)
{
    // the year group's own template is edited and saved over the standard one
    QFile::copy(QDir(env.stand).filePath(QStringLiteral("ErgUebersReport.fr3")),
                QDir(layoutDir).filePath(QStringLiteral("Alt.fr3")));
    InfoDM()->SetJahrgInfoString(QStringLiteral("Layout ErgUebersReport"), QStringLiteral("Alt.fr3"));
    QImage png(40, 20, QImage::Format_RGB32);
    png.fill(Qt::darkCyan);
    const QString picture = folders.filePath(QStringLiteral("siegel.png"));
    ASSERT_TRUE(png.save(picture));
    design([&](TfrxDesignerForm& d) {
        // Taken before the first edit, as the measure for the complete undo below.
        const QByteArray original = d.report().saveToData();
        const ReportDocument& doc = d.report().document();
        TDesignerPageView* view = d.currentView();
        ReportObject* zeile = doc.findObject(QStringLiteral("Zeile"));
        QTest::mouseClick(view, Qt::LeftButton, {}, view->pixelRect(*zeile).center());
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        // Zeile starts at 0 and each key press moves it by 1 mm: 3 x 100 = 300.
        EXPECT_EQ(zeile->top, 300);
        d.FrameLeft->click();
        d.FrameBottom->click();
        // The frame buttons toggle: the left side is added, while the bottom side, already set in
        // the template, is taken away.
        EXPECT_EQ(zeile->frameSides, int(rfLeft));
        d.HAlign->setCurrentIndex(2);
        EXPECT_EQ(zeile->hAlign, RHAlign::Right);
        // the right handle, 10 mm narrower
        const QRect r = view->pixelRect(*zeile);
        drag(view, QPoint(r.right(), r.center().y()), QPoint(r.right() - 38, r.center().y()));
        // 38 pixels are about 10 mm, so the width goes from 19000 to 18000.
        EXPECT_EQ(zeile->width, 18000);
        // a band selected by its strip
        ReportObject* zeilen = doc.findObject(QStringLiteral("Zeilen"));
        // The negative offset lies 2 mm above the band's top edge, where its strip is drawn.
        QTest::mouseClick(view, Qt::LeftButton, {}, view->bandPoint(*zeilen, 1000, -200));
        EXPECT_EQ(d.selection(), QStringList{QStringLiteral("Zeilen")});
        d.BandHeight->setValue(12.5);
        // The field takes millimetres and the document hundredths: 12.5 becomes 1250.
        EXPECT_EQ(zeilen->height, 1250);
        d.chooseImageFile = [&] { return picture; };
        d.PictureB->click();
        QTest::mouseClick(view, Qt::LeftButton, {}, view->bandPoint(*zeilen, 10000, 100));
        ReportObject* bild = doc.findObject(QStringLiteral("Bild1"));
        ASSERT_NE(bild, nullptr);
        // The object refers to its picture by index into doc.pictures, so the first one has index
        // 0.
        EXPECT_EQ(bild->imageIndex, 0);
        EXPECT_EQ(doc.pictures.size(), 1u);
        EXPECT_FALSE(doc.pictures[0].image().isNull());
        d.setSelection({QStringLiteral("Titel")});
        QTest::keyClick(view, Qt::Key_Delete);
        EXPECT_EQ(doc.findObject(QStringLiteral("Titel")), nullptr);
        // One step per edit: three moves, two frame sides, alignment, width, band height, picture
        // and deletion make 10. Selecting leaves no step.
        EXPECT_EQ(d.Undo->count(), 10);
        while (d.UndoB->isEnabled())
            d.UndoB->click();
        EXPECT_EQ(d.report().saveToData(), original);
        // Undoing back to the start also clears the modified state.
        EXPECT_FALSE(d.isModified());
        d.RedoB->click();
        // A single redo brings back the first key press alone, so the top is 100 and not 300.
        ASSERT_EQ(d.report().document().findObject(QStringLiteral("Zeile"))->top, 100);
        d.chooseSaveFile = [&](const QString&) { return QDir(env.stand).filePath(QStringLiteral("ErgUebersReport.fr3")); };
        d.SaveAsB->click();
        EXPECT_FALSE(d.isModified());
        d.reject();
    });
    // Saving into the standard folder drops the assignment to Alt.fr3 instead of storing a new
    // name.
    EXPECT_EQ(jahrgInfo(QStringLiteral("Layout ErgUebersReport")), QStringLiteral("<none>"));
    EXPECT_EQ(reports->LoadedFile, QDir(env.stand).filePath(QStringLiteral("ErgUebersReport.fr3")));
    ReportDocument stand;
    ASSERT_TRUE(stand.loadFromFile(reports->LoadedFile));
    // Read back from disk: the saved file holds the one redone step.
    EXPECT_EQ(stand.findObject(QStringLiteral("Zeile"))->top, 100);
}

TEST_F(ReportDesignerTest, AFolderThatCannotBeWrittenKeepsTheEditorOpen)
{
    // Lives until the end of the test, because the checks after the editor still need the folder
    // locked.
    const ReadOnlyFolder locked(folders.filePath(QStringLiteral("Schreibgeschuetzt")));
    QStringList questions;
    design([&](TfrxDesignerForm& d) {
        d.setSelection({QStringLiteral("Titel")});
        d.setMemoText(QStringLiteral("Neu"));
        // Cleared so that the count below covers the failed save alone.
        messages.texts.clear();
        d.chooseSaveFile = [&](const QString&) { return QDir(locked.path()).filePath(QStringLiteral("Liste.fr3")); };
        d.SaveAsB->click();
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts.first().startsWith(QStringLiteral("Die Vorlage wurde nicht gespeichert.\n")));
        // The fixed first line has 37 characters with its line break, so at least 24 more must
        // follow.
        EXPECT_GT(messages.texts.first().size(), 60) << "the file system's reason";
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.isModified());
        EXPECT_EQ(d.report().document().findObject(QStringLiteral("Titel"))->text, QStringLiteral("Neu"));
        // closing asks; cancelling keeps it open, "Nein" closes without saving
        QMessageBox::StandardButton answer = QMessageBox::Cancel;
        // `answer` is captured by reference, so the same callback first cancels and then says no.
        d.askSave = [&](const QString& t) {
            questions << t;
            return answer;
        };
        d.reject();
        EXPECT_TRUE(d.isVisible());
        answer = QMessageBox::No;
        d.reject();
        EXPECT_FALSE(d.isVisible());
    });
    // One question for each attempt to close.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_FALSE(QFile::exists(QDir(locked.path()).filePath(QStringLiteral("Liste.fr3"))));
    // nothing was saved: no assignment and no message about a missing file
    EXPECT_EQ(jahrgInfo(QStringLiteral("Layout ErgUebersReport")), QStringLiteral("<none>"));
    EXPECT_EQ(messages.texts.size(), 1);
}

TEST_F(ReportDesignerTest, InternalLayoutsGoToTheQueryFolder)
{
    const QString queryDir = folders.filePath(QStringLiteral("MySQLAbfragen"));
    front.internal = true;
    reports->Report->loadFromFile(QDir(env.stand).filePath(QStringLiteral("ErgUebersReport.fr3")));
    // The slash cannot stay in a file name, where it would separate folders; the expected name has
    // an underscore instead.
    reports->Report->Title = QStringLiteral("Meine/Abfrage");
    bool asked = false;
    design([&](TfrxDesignerForm& d) {
        EXPECT_EQ(d.report().fileName, QDir(queryDir).filePath(QStringLiteral("Meine_Abfrage.fr3")));
        EXPECT_EQ(d.settings().SaveDir, queryDir + u'/');
        // Would keep the editor open if it were called. The window closing with `asked` still
        // false shows that internal layouts are taken over without a question.
        d.askSave = [&](const QString&) {
            asked = true;
            return QMessageBox::Cancel;
        };
        d.setSelection({QStringLiteral("Titel")});
        d.setMemoText(QStringLiteral("Abfrage"));
        d.reject();
        EXPECT_FALSE(d.isVisible());
    }, QStringLiteral("AbfragenVorlage"));
    EXPECT_FALSE(asked);
    // The change has to arrive twice: in the loaded report and in the stream kept in
    // MemoStreamReport.
    EXPECT_EQ(reports->Report->document().findObject(QStringLiteral("Titel"))->text, QStringLiteral("Abfrage"));
    ReportDocument stream;
    ASSERT_TRUE(stream.loadFromData(reports->MemoStreamReport));
    EXPECT_EQ(stream.findObject(QStringLiteral("Titel"))->text, QStringLiteral("Abfrage"));

    // a query folder inside the program's folder is not edited
    CommandRecorder commands;
    // The command target is global, so the previous one is remembered and put back after the
    // check.
    CommandTarget* before = ApplicationComponents::instance().commandTarget();
    ApplicationComponents::instance().setCommandTarget(&commands);
    const QString fixed = QDir(TSpecialFolders::ProgramDir()).filePath(QStringLiteral("MySQLAbfragen"));
    // Moves the query folder below the program's folder and leaves the other directories as they
    // are.
    dm->ChangeDirs(dm->DatenVerzeichnis(), fixed, dm->TextVerzeichnis(), layoutDir);
    messages.texts.clear();
    bool opened = false;
    design([&](TfrxDesignerForm&) { opened = true; }, QStringLiteral("AbfragenVorlage"));
    // Gives a late window 50 ms to appear. The wait has to stay well below the five seconds after
    // which the armed whenOpen would report a failure.
    QTest::qWait(50);
    ApplicationComponents::instance().setCommandTarget(before);
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Ihr Layoutordner befindet sich unter ") + fixed
                                          + QStringLiteral(" und ist nicht änderbar. \r\nStellen Sie den Ordner unter "
                                                           "den \"allgemeinen Einstellungen\" um.")});
    // The refusal also sends the command for the general settings, exactly once.
    EXPECT_EQ(commands.codes, QList<int>{cmdAllgEinstellungen});
}

// A report without template starts with one page of the editor's defaults.
TEST(ReportDesignerDefaultsTest, AnEmptyReportGetsAPageOfTheDefaults)
{
    // Declared before the form, which works on it and therefore must not outlive it.
    Report report;
    TfrxDesignerForm d(report, TfrxDesignerForm::Settings{});
    const ReportDocument& doc = report.document();
    // The data page counts as page 0 and the printable page follows as page 1. The editor shows a
    // tab for the latter alone, hence the count of 1 at the end.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.page(0)->kind, RObjKind::DataPage);
    const ReportObject* page = doc.page(1);
    EXPECT_EQ(page->paper, RPaper::A4);
    EXPECT_FALSE(page->landscape);
    // 1000 units are a margin of 10 mm on each side.
    EXPECT_EQ(QList<int>({page->marginLeft, page->marginTop, page->marginRight, page->marginBottom}),
              QList<int>({1000, 1000, 1000, 1000}));
    ASSERT_EQ(page->children().size(), 1u);
    // Objects sit on bands, so the new memo goes into the page's one child and takes the default
    // font from there on.
    ReportObject* memo = d.addObject(RObjKind::Memo, *page->children().front(), 0, 0);
    EXPECT_EQ(memo->font, (RFont{QStringLiteral("Arial"), 10}));
    EXPECT_EQ(d.Pages->count(), 1);
}

} // namespace
} // namespace orvik::testing
