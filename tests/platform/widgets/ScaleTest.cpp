/*
 * Checks TScale, which maps game pixels to screen pixels at a dpi through Up, back through Down,
 * and rounds screen lengths with Covering. The tests pin down that each screen pixel belongs to
 * the game pixel its centre lies in, so neighbouring pixels and rectangles meet with no gap or
 * overlap.
 */
#include "platform/widgets/Scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::TPoint;
using platform::TRect;
using platform::TScale;

// How many screen pixels each of the first game pixels covers.
std::vector<int> Runs(const TScale& scale, int count) {
    std::vector<int> runs;
    for (int x = 0; x < count; ++x) {
        // Up(x + 1) − Up(x) is game pixel x's width on screen.
        runs.push_back(scale.Up(x + 1) - scale.Up(x));
    }
    return runs;
}

TEST(ScaleTest, EachGamePixelCoversTheScreenPixelsWhoseCentresFallInIt) {
    const struct {
        int dpi;
        std::vector<int> runs;
    } cases[] = {
        {96, {1, 1, 1, 1, 1, 1}},
        {120, {1, 1, 2, 1, 1, 1}},
        {144, {1, 2, 1, 2, 1, 2}},
        {192, {2, 2, 2, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Runs({c.dpi}, 6), c.runs) << c.dpi;
    }
}

TEST(ScaleTest, EveryScreenPixelMapsBackToTheGamePixelItShows) {
    for (const int dpi : {96, 120, 144, 168, 192, 240}) {
        const TScale scale{dpi};
        // Negative coordinates are included so rounding below zero is checked too.
        for (int x = -40; x < 440; ++x) {
            ASSERT_LT(scale.Up(x), scale.Up(x + 1)) << dpi << " " << x;
            for (int screen = scale.Up(x); screen < scale.Up(x + 1); ++screen) {
                ASSERT_EQ(scale.Down(screen), x) << dpi << " " << screen;
            }
        }
    }
}

TEST(ScaleTest, RectanglesSideBySideMeetAndPointsMapBack) {
    const TScale scale{144};
    // At 144 dpi, 9 × 1.5 = 13.5, and screen pixel 13's centre 13.5 is the first inside game pixel
    // 9, so Left becomes 13.
    EXPECT_EQ(scale.Up(TRect{9, 29, 109, 129}), (TRect{13, 43, 163, 193}));
    EXPECT_EQ(scale.Up(TRect{109, 29, 209, 129}).Left, scale.Up(TRect{9, 29, 109, 129}).Right);
    // 192.5 / 1.5 ≈ 128.3, so screen pixel 192 shows game pixel 128.
    EXPECT_EQ(scale.Down(TPoint{163, 192}), (TPoint{109, 128}));
}

TEST(ScaleTest, CoveringRoundsALengthOfTheScreenUpToWholeGamePixels) {
    const struct {
        int dpi;
        int length;
        int covering;
    } cases[] = {{96, 13, 13}, {144, 3, 2}, {144, 4, 3}, {192, 26, 13}, {192, 27, 14}, {144, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(TScale{c.dpi}.Covering(c.length), c.covering) << c.dpi << " " << c.length;
    }
}

}  // namespace
