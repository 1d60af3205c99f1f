#include <gtest/gtest.h>

#include <QTest>

#include "tests/ui/MainWindowFixture.h"
#include "ui/Layout.h"

namespace {

using testing_support::FormatBoard;
using testing_support::MainWindowTest;

TEST(DragStrip, CoversTheTitleStripAndTwoBoardRows) {
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {0, 0, true},     {370, 30, true}, {200, 29, true}, {371, 0, false},
        {370, 31, false}, {-1, 10, false}, {10, -1, false}, {419, 10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::InDragStrip(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(CellGeometry, CellsTileTheBoardRectangle) {
    EXPECT_EQ(ui::CellLeft({1, 1}), 9);
    EXPECT_EQ(ui::CellTop({1, 1}), 29);
    EXPECT_EQ(ui::CellLeft({4, 4}) + board::kCellSize, 409);
    EXPECT_EQ(ui::CellTop({4, 4}) + board::kCellSize, 429);
}

enum class Takes { Drag, Minimize, Close, Nothing };

TEST_F(MainWindowTest, ALeftPressGoesToTheStripTheButtonsOrNothing) {
    WritePicture(1);
    Start("1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .");
    struct Case {
        QPoint point;
        Takes takes;
    };
    const Case cases[] = {
        {{370, 30}, Takes::Drag},    {{0, 1}, Takes::Drag},       {{371, 0}, Takes::Minimize},
        {{388, 5}, Takes::Close},    {{418, 26}, Takes::Close},   {{370, 31}, Takes::Nothing},
        {{380, 28}, Takes::Nothing}, {{419, 10}, Takes::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        const QPoint start = form1->pos();
        QTest::mousePress(form1->windowHandle(), Qt::LeftButton, {}, c.point);
        EXPECT_EQ(!form1->Image1->Visible(), c.takes == Takes::Minimize);
        EXPECT_EQ(!form1->Image3->Visible(), c.takes == Takes::Close);
        QTest::mouseMove(form1->windowHandle(), c.point + QPoint(40, 30));
        EXPECT_EQ(form1->pos() != start, c.takes == Takes::Drag);
        // Released away from the buttons: no action, just the raised look again.
        QTest::mouseRelease(form1->windowHandle(), Qt::LeftButton, {}, c.point + QPoint(40, 30));
        EXPECT_TRUE(form1->Image1->Visible());
        EXPECT_TRUE(form1->Image3->Visible());
        EXPECT_TRUE(form1->isVisible());
        EXPECT_FALSE(form1->isMinimized());
        form1->move(start);
    }
}

TEST_F(MainWindowTest, TheStripRowsOfTheBoardReachNoTileAndNoFullPicture) {
    WritePicture(1);
    WritePicture(2);
    // The hole in cell (3, 1), tile (2, 1) beside it.
    Start("1 2 . 3 / 5 6 7 4 / 9 10 11 8 / 13 14 15 12");
    ClickAt({200, 29});
    ClickAt({200, 30});
    EXPECT_EQ(FormatBoard(Pieces()), "1 2 . 3 / 5 6 7 4 / 9 10 11 8 / 13 14 15 12");
    ClickAt({200, 31});
    EXPECT_EQ(FormatBoard(Pieces()), "1 . 2 3 / 5 6 7 4 / 9 10 11 8 / 13 14 15 12");
}

TEST_F(MainWindowTest, ButtonsLookPressedWhileHeldAndActOnlyOnALeftClick) {
    WritePicture(1);
    Start("1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .");
    EXPECT_EQ(form1->Image3->toolTip(), "Закрыть");
    EXPECT_TRUE(form1->Image1->toolTip().isEmpty());

    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        for (const QPoint point : {QPoint(380, 10), QPoint(400, 10)}) {
            QTest::mousePress(form1->windowHandle(), button, {}, point);
            EXPECT_FALSE(form1->Image1->Visible() && form1->Image3->Visible());
            QTest::mouseRelease(form1->windowHandle(), button, {}, point);
            EXPECT_TRUE(form1->Image1->Visible() && form1->Image3->Visible());
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
    }
    EXPECT_FALSE(form1->isMinimized());
    EXPECT_TRUE(form1->isVisible());

    ClickAt({380, 10});
    EXPECT_TRUE(form1->isMinimized());
    EXPECT_TRUE(form1->Image1->Visible());
    form1->showNormal();

    ClickAt({400, 10});
    EXPECT_FALSE(form1->isVisible());
    EXPECT_TRUE(form1->Image3->Visible());
}

}  // namespace
