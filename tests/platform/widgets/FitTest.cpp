/*
 * Checks two window-placement helpers against tables of cases: FitScale, which picks the factor
 * for drawing a kWidth by kHeight window in a viewport, and KeepInside, which shifts a rectangle
 * into an area. Each row runs under SCOPED_TRACE, so a failure names its case.
 */
#include "platform/widgets/Fit.h"

#include <gtest/gtest.h>

namespace {

using platform::FitScale;
using platform::KeepInside;
using platform::TRect;

constexpr int kWidth = 420;
constexpr int kHeight = 439;

TEST(FitScale, TheWindowFitsSharpWhereAWholeFactorIsNearAndEvenlyElsewhere) {
    struct Case {
        const char* name;
        double viewportWidth;
        double viewportHeight;
        double deviceRatio;
        bool enlarge;
        double scale;
    };
    // Traced through the names: at 1600 by 960 the height allows 960 / 439 ≈ 2.19, within an
    // eighth of 2, so 2 is taken, while 1080 / 439 ≈ 2.46 is too far above 2 and stays fractional.
    // At device ratio 2.25, 400 / 420 × 2.25 ≈ 2.14 device pixels becomes 2, hence 2 / 2.25.
    const Case cases[] = {
        {"desktop: one to one", 1024, 768, 1, false, 1},
        {"desktop at twice the density: two by two", 1024, 768, 2, false, 1},
        {"desktop at 150 %: one CSS pixel, evenly", 1024, 768, 1.5, false, 1},
        {"large screen enlarged: the whole factor within an eighth", 1600, 960, 1, true, 2},
        {"large screen enlarged, 2 too far below: fractional", 1920, 1080, 1, true,
         1080.0 / kHeight},
        {"large screen not enlarged", 1920, 1080, 1, false, 1},
        {"phone, portrait: the width, fractional", 390, 844, 3, false, 390.0 / kWidth},
        {"phone, landscape: the height, fractional", 844, 390, 3, false, 390.0 / kHeight},
        {"within an eighth of 2 device pixels: 2", 400, 844, 2.25, false, 2 / 2.25},
        {"below one device pixel: fractional", 200, 300, 1, false, 200.0 / kWidth},
        {"the exact size", kWidth, kHeight, 1, false, 1},
        {"an empty viewport", 0, 0, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double scale =
            FitScale(c.viewportWidth, c.viewportHeight, kWidth, kHeight, c.deviceRatio, c.enlarge);
        EXPECT_DOUBLE_EQ(scale, c.scale);
        // An empty viewport still gets scale 1, which cannot fit inside zero, so containment is
        // checked only for non-empty viewports; 1e-9 absorbs rounding on exact fits.
        if (c.viewportWidth > 0) {
            EXPECT_LE(kWidth * scale, c.viewportWidth + 1e-9);
            EXPECT_LE(kHeight * scale, c.viewportHeight + 1e-9);
        }
    }
}

TEST(KeepInside, MovesAWindowAsLittleAsItCanToLieInside) {
    struct Case {
        const char* name;
        TRect bounds;
        TRect expected;
    };
    // Rectangles are left, top, right, bottom. Past the bottom by 1039 − 908 = 131, the window
    // rises from 600 to 469 and keeps its 439 height; one wider than the area keeps its width and
    // only its left edge moves to 0.
    const TRect area{0, 0, 420, 908};
    const Case cases[] = {
        {"inside: stays", {0, 234, 420, 673}, {0, 234, 420, 673}},
        {"past the bottom: up", {0, 600, 420, 1039}, {0, 469, 420, 908}},
        {"past the right and top: left and down", {100, -20, 520, 419}, {0, 0, 420, 439}},
        {"wider than the area: its left edge in it", {-50, 10, 550, 449}, {0, 10, 600, 449}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeepInside(c.bounds, area), c.expected);
    }
}

}  // namespace
