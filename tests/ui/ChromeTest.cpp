/*
 * Tests the main window's own chrome and geometry: which client points start a drag of the window,
 * press its minimize or close button, or reach a tile. They also check how cells sit on the board
 * and that, at the screen's scale, the window shows its composed picture pixel for pixel. The
 * first two tests call the layout functions directly. The rest start a main window through the
 * fixture and deliver real presses, moves and releases.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/MainWindowFixture.h"
#include "ui/Layout.h"

namespace {

using platform::TMouseButton;
using platform::TPoint;
using testing_support::FormatBoard;
using testing_support::MainWindowTest;
namespace layer = platform::testing;

TPoint Offset(TPoint point, int dx, int dy) {
    return {point.X + dx, point.Y + dy};
}

TEST(DragStrip, CoversTheTitleStripAndTwoBoardRows) {
    struct Case {
        int x, y;
        bool inside;
    };
    // The strip spans x 0 to 370 and y 0 to 30; from x 371 on belongs to the buttons, and y 29 and
    // 30 are also the board's first pixel rows.
    const Case cases[] = {
        {0, 0, true},     {370, 30, true}, {200, 29, true}, {371, 0, false},
        {370, 31, false}, {-1, 10, false}, {10, -1, false}, {419, 10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::InDragStrip(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(CellGeometry, CellsTileTheBoardRectangle) {
    // Cell (1, 1) starts at (9, 29) and cell (4, 4) ends at (409, 429), so the four columns and
    // the four rows span 400 pixels each.
    EXPECT_EQ(ui::CellLeft({1, 1}), 9);
    EXPECT_EQ(ui::CellTop({1, 1}), 29);
    EXPECT_EQ(ui::CellLeft({4, 4}) + board::kCellSize, 409);
    EXPECT_EQ(ui::CellTop({4, 4}) + board::kCellSize, 429);
}

// What a left press at a point starts, or Nothing.
enum class Takes { Drag, Minimize, Close, Nothing };

// The screen's scale is the test's to choose (QT_SCALE_FACTOR): each of the screen's pixels shows
// the game pixel its centre falls in, and a click lands on the game pixel it is on.
TEST_F(MainWindowTest, AtTheScreensScaleTheWindowIsItsPicturePixelForPixelAndTakesClicks) {
    WritePicture(1);
    Start("1 2 3 4 / 5 6 7 8 / 9 10 . 12 / 13 14 11 15");
    const platform::TBitmap shown = layer::Grab(*form1);
    // The dpi follows from grabbed width over window width: a window grabbed at twice its width
    // gives twice kUnscaledDpi, with integer division rounding down.
    const platform::TScale scale{platform::kUnscaledDpi * shown.Width() / form1->Width()};
    // A toolkit may round a fractional window's size up by a pixel; those pixels' centres fall
    // past the last game pixel, which they show.
    ASSERT_GE(shown.Width(), scale.Up(form1->Width()));
    ASSERT_LE(shown.Width(), scale.Up(form1->Width()) + 1);
    ASSERT_GE(shown.Height(), scale.Up(form1->Height()));
    ASSERT_LE(shown.Height(), scale.Up(form1->Height()) + 1);
    const platform::TBitmap picture = layer::Composed(*form1, {});
    int differing = 0;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            // Each screen pixel is compared with the game pixel that scale.Down maps it to. The
            // index is clamped to the last column or row so an extra rounded-up pixel compares
            // with the edge.
            const int column = std::min(scale.Down(x), picture.Width() - 1);
            const int row = std::min(scale.Down(y), picture.Height() - 1);
            differing += shown.Pixel(x, y) != picture.Pixel(column, row) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "at " << scale.dpi << " dpi";
    // The first game pixel of the tile below the hole.
    ClickAt({ui::CellLeft({3, 4}), ui::CellTop({3, 4})});
    // Tile 11 moved up into the hole at (3, 3).
    EXPECT_EQ(FormatBoard(Pieces()), "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15");
}

TEST_F(MainWindowTest, ALeftPressGoesToTheStripTheButtonsOrNothing) {
    WritePicture(1);
    Start("1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .");
    struct Case {
        TPoint point;
        Takes takes;
    };
    const Case cases[] = {
        {{370, 30}, Takes::Drag},    {{0, 1}, Takes::Drag},       {{371, 0}, Takes::Minimize},
        {{388, 5}, Takes::Close},    {{418, 26}, Takes::Close},   {{370, 31}, Takes::Nothing},
        {{380, 28}, Takes::Nothing}, {{419, 10}, Takes::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.X << "," << c.point.Y);
        const TPoint start{form1->Left(), form1->Top()};
        // A held button shows its pressed look by hiding its image; only the case's button may
        // hide. Only a drag may move the window when the pointer then moves 40 right and 30 down.
        layer::Press(*form1, c.point);
        EXPECT_EQ(!form1->Image1->Visible(), c.takes == Takes::Minimize);
        EXPECT_EQ(!form1->Image3->Visible(), c.takes == Takes::Close);
        layer::MoveMouse(*form1, Offset(c.point, 40, 30));
        EXPECT_EQ((TPoint{form1->Left(), form1->Top()}) != start, c.takes == Takes::Drag);
        // Released away from the buttons: no action, just the raised look again.
        layer::Release(*form1, Offset(c.point, 40, 30));
        EXPECT_TRUE(form1->Image1->Visible());
        EXPECT_TRUE(form1->Image3->Visible());
        EXPECT_TRUE(form1->Visible());
        EXPECT_NE(form1->WindowState(), platform::TWindowState::Minimized);
        // Back to the starting place, so each case measures movement from the same spot.
        form1->SetBounds(start.X, start.Y, form1->Width(), form1->Height());
    }
}

TEST_F(MainWindowTest, TheStripRowsOfTheBoardReachNoTileAndNoFullPicture) {
    WritePicture(1);
    WritePicture(2);
    // The hole in cell (3, 1), tile (2, 1) beside it.
    Start("1 2 . 3 / 5 6 7 4 / 9 10 11 8 / 13 14 15 12");
    // Rows 29 and 30 belong to the drag strip, so these clicks leave the board alone. Row 31 is
    // the first that reaches tile 2, which slides right into the hole.
    ClickAt({200, 29});
    ClickAt({200, 30});
    EXPECT_EQ(FormatBoard(Pieces()), "1 2 . 3 / 5 6 7 4 / 9 10 11 8 / 13 14 15 12");
    ClickAt({200, 31});
    EXPECT_EQ(FormatBoard(Pieces()), "1 . 2 3 / 5 6 7 4 / 9 10 11 8 / 13 14 15 12");
}

TEST_F(MainWindowTest, ButtonsLookPressedWhileHeldAndActOnlyOnALeftClick) {
    WritePicture(1);
    Start("1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .");
    EXPECT_EQ(form1->Image3->Hint(), "Закрыть");
    EXPECT_EQ(layer::HintPauseOf(*form1->Image3), 500);
    EXPECT_TRUE(form1->Image1->Hint().empty());

    // Right and middle presses still give a button its pressed look, but releasing them neither
    // acts nor opens the frame's menu.
    for (const TMouseButton button : {TMouseButton::Right, TMouseButton::Middle}) {
        for (const TPoint point : {TPoint{380, 10}, TPoint{400, 10}}) {
            layer::Press(*form1, point, button);
            EXPECT_FALSE(form1->Image1->Visible() && form1->Image3->Visible());
            layer::Release(*form1, point, button);
            EXPECT_TRUE(form1->Image1->Visible() && form1->Image3->Visible());
            EXPECT_FALSE(layer::OpenMenu());
        }
    }
    EXPECT_NE(form1->WindowState(), platform::TWindowState::Minimized);
    EXPECT_TRUE(form1->Visible());

    // A left click on the minimize button minimizes and one on the close button hides the window;
    // each button shows raised again afterwards.
    ClickAt({380, 10});
    EXPECT_EQ(form1->WindowState(), platform::TWindowState::Minimized);
    EXPECT_TRUE(form1->Image1->Visible());
    form1->SetWindowState(platform::TWindowState::Normal);

    ClickAt({400, 10});
    EXPECT_FALSE(form1->Visible());
    EXPECT_TRUE(form1->Image3->Visible());
}

TEST_F(MainWindowTest, TheCloseButtonsHintWakesWhenThePointerRestsAndGoesOnAPress) {
    WritePicture(1);
    Start("1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .");
    // The pointer comes from the board, as a player's does.
    layer::MoveMouse(*form1, {200, 200});
    layer::MoveMouse(*form1, {400, 10});
    EXPECT_FALSE(layer::ShownHint());
    EXPECT_TRUE(layer::WaitFor([] { return layer::ShownHint() == "Закрыть"; }));
    // A press of any button, even the right one, hides a shown hint, and its release does not
    // close the window.
    layer::Press(*form1, {400, 10}, TMouseButton::Right);
    EXPECT_FALSE(layer::ShownHint());
    layer::Release(*form1, {400, 10}, TMouseButton::Right);
    EXPECT_TRUE(form1->Visible());
}

}  // namespace
