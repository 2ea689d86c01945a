/*
 * Checks the layout of the page header, the click reports of the status bar and the lifetime of
 * the shared resource module. Header and bar get a fixed size, so the expected positions can be
 * computed from it. The bar's rule for finding a panel is tested first on plain numbers and then
 * through mouse events.
 */
#include "platform/ui/clickstatusbar.h"
#include "platform/ui/resdatamodule.h"
#include "platform/ui/resourcepictures.h"
#include "platform/ui/vbxheader.h"

#include "printers.h"
#include "screenshot.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace orvik;

TEST(VbxHeader, PlacesCaptionPictureAndStrip)
{
    TVbxHeader header;
    EXPECT_EQ(header.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(header.lbHeader->text(), QStringLiteral("Headertext"));
    EXPECT_TRUE(header.lbHeader->font().bold());
    EXPECT_EQ(header.Shader2, nullptr);
    header.setHeaderText({QStringLiteral("<b>Import</b> von Schülerdaten")});
    header.setCaptionText({QStringLiteral("Wählen Sie die <font color=\"red\">Datei</font>.")});
    header.setPicture(ResourcePicture(QStringLiteral("PNGFILEIMPORT")));
    header.resize(500, 80);
    header.show();

    EXPECT_EQ(header.lbHeader->pos(), QPoint(16, 11));
    EXPECT_EQ(header.lbCaption->x(), 40);
    // The caption starts 10 pixels below the title's lower edge and so moves with the title's
    // height.
    EXPECT_EQ(header.lbCaption->y(), header.lbHeader->geometry().bottom() + 1 + 10);
    // The strip is 8 high and sits at the bottom over the full width: 80 - 8 = 72.
    EXPECT_EQ(header.Shader1->geometry(), QRect(0, 72, 500, 8));
    EXPECT_EQ(header.fImage->geometry(), QRect(500 - 52 - 10, 10, 52, 52));
    EXPECT_FALSE(header.fImage->pixmap().isNull());
    EXPECT_FALSE(test::SaveScreenshot(&header, QStringLiteral("vbxheader")).isEmpty());
}

TEST(ClickStatusBar, PanelIndexOfAPosition)
{
    const QVector<int> widths{100, 50, 200};
    // The panels start at 0, 100 and 150. A start belongs to its own panel, and whatever lies past
    // the end at 350 counts as the last one.
    struct Case {
        int x, index;
    } cases[] = {{0, 0}, {99, 0}, {100, 1}, {149, 1}, {150, 2}, {349, 2}, {350, 2}, {1000, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(TClickStatusBar::PanelIndexAt(widths, c.x), c.index) << c.x;
    EXPECT_EQ(TClickStatusBar::PanelIndexAt(QVector<int>{80}, 500), 0);
}

TEST(ClickStatusBar, ReportsClicksPerPanelInsideTheBarOnly)
{
    TClickStatusBar bar;
    bar.SetPanels({{QStringLiteral("Jahrgang 2026"), 100}, {QStringLiteral("Q1"), 50}, {QStringLiteral("Filter"), 200}});
    bar.resize(400, 22);
    bar.show();
    QSignalSpy clicks(&bar, &TClickStatusBar::OnPanelClick);
    QSignalSpy doubleClicks(&bar, &TClickStatusBar::OnPanelDblClick);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(120, 10));
    QTest::mouseClick(&bar, Qt::RightButton, {}, QPoint(20, 10));
    // Press and release arrive at the bar although the point is outside, so the bar has to check
    // the position itself.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(20, 40)); // below the bar, mouse captured
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(390, 10));
    // Not an exact count, because the double click also contains ordinary presses and releases
    // that may be reported.
    ASSERT_GE(clicks.size(), 1);
    EXPECT_EQ(clicks.first().at(1).toInt(), 1);
    EXPECT_EQ(clicks.first().at(0).value<QObject*>(), &bar);
    ASSERT_EQ(doubleClicks.size(), 1);
    // 390 is behind the last panel's end at 350 and is therefore reported as panel 2.
    EXPECT_EQ(doubleClicks.first().at(1).toInt(), 2);
    for (const auto& c : clicks)
        EXPECT_NE(c.at(1).toInt(), 0); // neither the right click nor the one below
    EXPECT_FALSE(test::SaveScreenshot(&bar, QStringLiteral("clickstatusbar")).isEmpty());
}

TEST(ResDataModule, HoldsImageListsAndColours)
{
    // The global pointer is set by the constructor and cleared by the destructor, so it is valid
    // only while an instance lives.
    EXPECT_EQ(ResDataModule, nullptr);
    {
        TResDataModule res;
        EXPECT_EQ(ResDataModule, &res);
        EXPECT_EQ(res.FilterColor(), QColor(0xf5, 0xce, 0xb6));
        EXPECT_EQ(res.AbgaengerBaumColor(), QColor(0xff, 0xf3, 0xb6));
        for (const QList<QIcon>* list :
             {&res.ilCommon, &res.liGridButtons, &res.ilGridColumnsChecking, &res.ImageList1, &res.ilLargeProgramIcons}) {
            ASSERT_FALSE(list->isEmpty());
            for (const QIcon& icon : *list)
                EXPECT_FALSE(icon.isNull());
        }
    }
    EXPECT_EQ(ResDataModule, nullptr);
}
