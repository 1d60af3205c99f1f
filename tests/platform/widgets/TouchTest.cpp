/*
 * Drives TTouchMouse, which turns one finger's touches into mouse steps: a press where it lands,
 * moves, a release where it lifts, and a long press that abandons the press and opens a context
 * menu. Down takes the time it happened and Timer the current time; each call returns its steps,
 * compared as whole lists.
 */
#include "platform/widgets/Touch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::TouchStep;
using platform::TPoint;
using platform::TTouchMouse;
using Kind = TouchStep::Kind;
using Steps = std::vector<TouchStep>;

constexpr TPoint kAt{100, 200};

TEST(TouchMouse, ATapIsAPressAndReleaseWhereTheFingerWas) {
    TTouchMouse touch;
    // The finger id, 7 here, ties later calls to this touch.
    EXPECT_EQ(touch.Down(7, kAt, 0), (Steps{{Kind::Press, kAt}}));
    EXPECT_EQ(touch.Timer(100), Steps{});
    EXPECT_EQ(touch.Up(7, {103, 201}), (Steps{{Kind::Release, {103, 201}}}));
    // The long press's timer, come after the finger left, does nothing.
    EXPECT_EQ(touch.Timer(600), Steps{});
}

TEST(TouchMouse, AFingerHeldStillOpensTheMenuWithoutAClick) {
    TTouchMouse touch;
    touch.Down(1, kAt, 1000);
    EXPECT_EQ(touch.Move(1, {108, 195}), (Steps{{Kind::Move, {108, 195}}}));
    EXPECT_EQ(touch.Timer(1499), Steps{});
    // Down came at 1000, so 1499 is too early and 1500 fires, both steps at the landing point kAt
    // rather than the last move, since moving 8 across and 5 up still counts as holding still.
    EXPECT_EQ(touch.Timer(1500), (Steps{{Kind::Abandon, kAt}, {Kind::ContextMenu, kAt}}));
    // Lifted after the menu opened, the finger clicks nothing, and its moves go nowhere.
    EXPECT_EQ(touch.Move(1, {109, 195}), Steps{});
    EXPECT_EQ(touch.Up(1, kAt), Steps{});
    EXPECT_EQ(touch.Down(2, kAt, 2000), (Steps{{Kind::Press, kAt}}));
}

TEST(TouchMouse, AFingerThatWanderedDragsAndNeverOpensTheMenu) {
    TTouchMouse touch;
    touch.Down(1, kAt, 0);
    // An 11-pixel move counts as wandering, which stops the long press for the rest of the touch.
    EXPECT_EQ(touch.Move(1, {111, 200}), (Steps{{Kind::Move, {111, 200}}}));
    // Back where it began, it has still wandered.
    touch.Move(1, kAt);
    EXPECT_EQ(touch.Timer(5000), Steps{});
    EXPECT_EQ(touch.Up(1, {150, 260}), (Steps{{Kind::Release, {150, 260}}}));
}

TEST(TouchMouse, OneFingerAtATimeAndACancelClicksNothing) {
    TTouchMouse touch;
    touch.Down(1, kAt, 0);
    // While finger 1 is down, a second finger's down, moves and up produce nothing.
    EXPECT_EQ(touch.Down(2, {300, 300}, 10), Steps{});
    EXPECT_EQ(touch.Move(2, {310, 300}), Steps{});
    EXPECT_EQ(touch.Up(2, {310, 300}), Steps{});
    // Cancel abandons the press where it was made with no release, and ends the touch, so its
    // timer and lift give nothing.
    EXPECT_EQ(touch.Cancel(1), (Steps{{Kind::Abandon, kAt}}));
    EXPECT_EQ(touch.Timer(1000), Steps{});
    EXPECT_EQ(touch.Up(1, kAt), Steps{});
}

}  // namespace
