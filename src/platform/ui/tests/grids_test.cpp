/*
 * Sends mouse, drag and key events to the grids and the search edit and checks cell coordinates,
 * handler calls, drawing, delayed searches and log lines. GridFixture supplies a shown grid with a
 * counting handler, FakeDataSet records searches in place of a database, and UiLog sends one
 * logger to a temporary file so that swallowed errors can be read back. Positions are relative
 * either to the grid or to its viewport, and the tests map between the two. Searches start from a
 * timer, so tests that expect one wait for the searched signal before looking at results.
 */
#include "platform/log/logger.h"
#include "platform/ui/erwdbgrid.h"
#include "platform/ui/multirowgrid.h"
#include "platform/ui/noscrolldbctrlgrid.h"
#include "platform/ui/searchedit.h"

#include "printers.h"
#include "screenshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace orvik;

namespace {

// Each item's text is its own position, such as 2/0 for row 2, column 0. The parent owns the model
// and the model owns its items.
QStandardItemModel* makeModel(QObject* parent, int rows = 5, int columns = 3)
{
    auto* model = new QStandardItemModel(rows, columns, parent);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("%1/%2").arg(r).arg(c)));
    return model;
}

struct GridFixture {
    TErwDBGrid grid;
    int calls = 0;
    QPoint lastPos;
    GridFixture()
    {
        grid.setModel(makeModel(&grid));
        grid.resize(400, 300);
        grid.show();
        // The handler captures this, so a fixture must not be copied or moved.
        grid.OnMouseDown = [this](TErwDBGrid*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint p) {
            ++calls;
            lastPos = p;
        };
    }
    // The result is relative to the viewport, as mouse and drag events sent there need it. Map it
    // to the grid before comparing it with lastPos or passing it to CellOfCoord.
    QPoint cellCentre(int row, int column) const
    {
        return grid.visualRect(grid.model()->index(row, column)).center();
    }
};

// Records the searches it is asked for.
class FakeDataSet : public LocateTarget {
public:
    bool open = true;
    bool fail = false;
    QStringList searches;
    bool isOpen() const override { return open; }
    bool locatePartial(const QString& fields, const QString& text, bool caseSensitive) override
    {
        // Recorded before the throw, so that a failing search still shows up in the list. Sample
        // entries are Name=x and, when case matters, Name=ab cs.
        searches << QStringLiteral("%1=%2%3").arg(fields, text, caseSensitive ? QStringLiteral(" cs") : QString());
        if (fail)
            throw std::runtime_error("locate failed");
        return true;
    }
};

// Sends the window layer's warnings to a file for one test.
class UiLog {
public:
    // Everything is off except the logger Oberflaeche from WARN upwards. The pattern writes the
    // bare message and a line end, which lets tests compare the whole file.
    UiLog()
    {
        QFile props(m_dir.filePath("log.props"));
        props.open(QIODevice::WriteOnly);
        props.write(("log4d.rootLogger=OFF\nlog4d.logger.Oberflaeche=WARN, A\n"
                     "log4d.appender.A=log4cplus::FileAppender\nlog4d.appender.A.File="
                     + m_dir.filePath("ui.log") + "\nlog4d.appender.A.layout=log4cplus::PatternLayout\n"
                                                  "log4d.appender.A.layout.ConversionPattern=%m%n\n")
                        .toUtf8());
        // Closed first, so that the content is on disk when the configuration is read.
        props.close();
        configureLoggingFromFile(props.fileName());
    }
    // Runs before m_dir is destroyed, so logging has let go of the file when its directory is
    // removed.
    ~UiLog() { configureSilentLogging(); }
    QString text() const
    {
        QFile f(m_dir.filePath("ui.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST(ErwDBGrid, CellOfCoordCountsTheTitleRowAsRowZero)
{
    GridFixture f;
    const QHeaderView* title = f.grid.horizontalHeader();
    const QPoint inTitle = title->geometry().topLeft() + QPoint(title->sectionViewportPosition(1) + 3, 3);
    EXPECT_EQ(f.grid.CellOfCoord(inTitle.x(), inTitle.y()), (TGridCoord{1, 0}));
    const QPoint cell = f.grid.viewport()->mapTo(&f.grid, f.cellCentre(2, 0));
    // TGridCoord holds the column first. Model row 2 becomes 3, because the title takes row 0.
    EXPECT_EQ(f.grid.CellOfCoord(cell.x(), cell.y()), (TGridCoord{0, 3}));
    // The far corner lies beyond the last cell and yields the default coordinate.
    EXPECT_EQ(f.grid.CellOfCoord(399, 299), TGridCoord{});
}

TEST(ErwDBGrid, MouseDownFiresOutsideTheTitleRowOnly)
{
    GridFixture f;
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, f.cellCentre(1, 1));
    EXPECT_EQ(f.calls, 1);
    EXPECT_EQ(f.lastPos, f.grid.viewport()->mapTo(&f.grid, f.cellCentre(1, 1)));
    EXPECT_EQ(f.grid.currentIndex().row(), 1); // the grid's own handling ran first
    const QHeaderView* title = f.grid.horizontalHeader();
    // The title has a viewport of its own. A click there must leave the count at 1.
    QTest::mouseClick(title->viewport(), Qt::LeftButton, {}, QPoint(title->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(f.calls, 1);
}

TEST(ErwDBGrid, CurrentRowFollowsAnAcceptedDrag)
{
    GridFixture f;
    f.grid.setDragDropMode(QAbstractItemView::DragDrop);
    f.grid.setAcceptDrops(true);
    // Starts in row 0, so that a current row of 3 can only come from the drag.
    f.grid.setCurrentIndex(f.grid.model()->index(0, 0));
    // mimeData() returns a new object that the caller owns. The events only point to it, so it is
    // deleted after the last one.
    QMimeData* mime = f.grid.model()->mimeData({f.grid.model()->index(0, 0)});
    const QPoint target = f.cellCentre(3, 1);
    QDragEnterEvent enter(target, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.grid.viewport(), &enter);
    QDragMoveEvent move(target, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.grid.viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(f.grid.currentIndex().row(), 3);
    EXPECT_EQ(f.grid.currentIndex().column(), 1);
    // Ends the drag inside the view before the mime data goes away.
    QDragLeaveEvent leave;
    QApplication::sendEvent(f.grid.viewport(), &leave);
    delete mime;
}

TEST(ErwDBGrid, ARefusedMoveDuringADragIsLoggedAndOtherThrowsPass)
{
    GridFixture f;
    UiLog log;
    f.grid.setDragDropMode(QAbstractItemView::DragDrop);
    f.grid.setAcceptDrops(true);
    f.grid.setCurrentIndex(f.grid.model()->index(0, 0));
    bool refuse = true;
    // The slot runs while the grid changes its current cell, so its exception comes out of the
    // grid's own call. A std::runtime_error has to be caught and logged there, while the thrown
    // int has to pass through sendEvent.
    QObject::connect(f.grid.selectionModel(), &QItemSelectionModel::currentChanged, [&refuse] {
        if (refuse)
            throw std::runtime_error("Zeile gesperrt");
        throw 7; // not an error of the program's kind
    });
    QMimeData* mime = f.grid.model()->mimeData({f.grid.model()->index(0, 0)});
    QDragEnterEvent enter(f.cellCentre(3, 1), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.grid.viewport(), &enter);
    QDragMoveEvent move(f.cellCentre(3, 1), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.grid.viewport(), &move);
    EXPECT_EQ(log.text(), QStringLiteral("Zeilenwechsel fehlgeschlagen: Zeile gesperrt\n"));
    refuse = false;
    // Row 1 is neither the starting row nor the target of the first move, so the current cell
    // changes and the slot runs again.
    QDragMoveEvent again(f.cellCentre(1, 1), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    EXPECT_THROW(QApplication::sendEvent(f.grid.viewport(), &again), int);
    QDragLeaveEvent leave;
    QApplication::sendEvent(f.grid.viewport(), &leave);
    delete mime;
}

TEST(MultiRowGrid, CarriageReturnSeparatesLines)
{
    const QString cr(QChar(13));
    EXPECT_EQ(TMultiRowGrid::CellLines(QStringLiteral("a") + cr + QStringLiteral("b")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(TMultiRowGrid::CellLines(QStringLiteral("ab")), QStringList{QStringLiteral("ab")});
    // Only character 13 separates lines. A line feed after it stays at the start of the next line.
    EXPECT_EQ(TMultiRowGrid::CellLines(QStringLiteral("a") + cr + QStringLiteral("\nb")),
              (QStringList{QStringLiteral("a"), QStringLiteral("\nb")}));
}

TEST(MultiRowGrid, DrawsSeveralLinesInACell)
{
    TMultiRowGrid grid(2, 2);
    grid.resize(260, 140);
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Mathematik") + QChar(13) + QStringLiteral("LK")));
    grid.setItem(0, 1, new QTableWidgetItem(QStringLiteral("eine Zeile")));
    grid.setRowHeight(0, 44);
    grid.show();
    const QImage image = grid.grab().toImage();
    EXPECT_FALSE(test::SaveScreenshot(&grid, QStringLiteral("multirowgrid")).isEmpty());
    // the second line puts ink into the lower half of the first cell
    const QRect cell = grid.visualRect(grid.model()->index(0, 0)).translated(grid.viewport()->pos());
    int dark = 0;
    // The image covers the whole grid, so the cell was shifted by the viewport's position. The
    // margins keep the grid lines out of the count, and 30 pixels are enough to meet the start of
    // the second line.
    for (int y = cell.center().y() + 2; y < cell.bottom() - 1; ++y)
        for (int x = cell.left() + 2; x < cell.left() + 30; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    EXPECT_GT(dark, 0);
}

TEST(SearchEdit, ThreeQuickKeystrokesSearchOnceAfterTheWaitTime)
{
    FakeDataSet data;
    TSearchEdit edit;
    EXPECT_EQ(edit.WaitTime(), 300);
    EXPECT_FALSE(edit.CaseSensitive());
    edit.setDataSet(&data);
    edit.setDataFields(QStringLiteral("Nachname;Vorname"));
    QSignalSpy spy(&edit, &TSearchEdit::searched);
    QTest::keyClicks(&edit, QStringLiteral("Mei"));
    // Measured from the last key, because each key starts the wait anew. That is why only Mei is
    // searched, not M or Me. The check for 290 leaves 10 ms of slack for the timer.
    QElapsedTimer sinceLast;
    sinceLast.start();
    EXPECT_TRUE(edit.isTimerActive());
    ASSERT_TRUE(spy.wait(3000));
    EXPECT_GE(sinceLast.elapsed(), 290);
    EXPECT_EQ(data.searches, QStringList{QStringLiteral("Nachname;Vorname=Mei")});
    EXPECT_FALSE(edit.isTimerActive());
}

TEST(SearchEdit, ClosedDatasetFailingSearchAndOwnHandler)
{
    FakeDataSet data;
    TSearchEdit edit;
    edit.setWaitTime(10);
    edit.setDataSet(&data);
    edit.setDataFields(QStringLiteral("Name"));
    edit.setCaseSensitive(true);
    QSignalSpy spy(&edit, &TSearchEdit::searched);

    // With a closed dataset the signal still comes, but no search is made.
    data.open = false;
    edit.setText(QStringLiteral("a"));
    ASSERT_TRUE(spy.wait(2000));
    EXPECT_TRUE(data.searches.isEmpty());

    data.open = true;
    data.fail = true;
    edit.setText(QStringLiteral("ab"));
    ASSERT_TRUE(spy.wait(2000)); // the error is swallowed
    EXPECT_EQ(data.searches, QStringList{QStringLiteral("Name=ab cs")});

    int own = 0;
    // An own handler replaces the built-in search, so the list keeps its single entry.
    edit.OnTimer = [&own](TSearchEdit*) { ++own; };
    edit.setText(QStringLiteral("abc"));
    ASSERT_TRUE(spy.wait(2000));
    EXPECT_EQ(own, 1);
    EXPECT_EQ(data.searches.size(), 1);
}

TEST(SearchEdit, AFailedSearchIsLogged)
{
    FakeDataSet data;
    data.fail = true;
    UiLog log;
    TSearchEdit edit;
    edit.setWaitTime(10);
    edit.setDataSet(&data);
    edit.setDataFields(QStringLiteral("Name"));
    QSignalSpy spy(&edit, &TSearchEdit::searched);
    edit.setText(QStringLiteral("x"));
    ASSERT_TRUE(spy.wait(2000));
    EXPECT_EQ(log.text(), QStringLiteral("Suche fehlgeschlagen: locate failed\n"));
}

TEST(SearchEdit, ForgetsADestroyedDataset)
{
    TSearchEdit edit;
    {
        // The dataset dies at the end of this block while the edit lives on, and the edit must not
        // keep the pointer.
        FakeDataSet data;
        edit.setDataSet(&data);
        EXPECT_EQ(edit.DataSet(), &data);
    }
    EXPECT_EQ(edit.DataSet(), nullptr);
}

TEST(NoScrollDBCtrlGrid, NeverShowsScrollBars)
{
    TNoScrollDBCtrlGrid grid;
    // 50 rows and 10 columns cannot fit into 120 by 80, so an ordinary view would want both bars.
    grid.setModel(makeModel(&grid, 50, 10));
    grid.resize(120, 80);
    // Even an explicit request for the bar must have no effect.
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid.show();
    QApplication::processEvents();
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
}
