/*
 * Checks the picture numbering: NextPictureNo counts up by one, goes back to 1 above ten and wraps
 * in 32 bits, and the two name functions put a number in the Graph folder.
 */
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using pictures::NextPictureNo;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// kMax steps to kMin rather than to 1, so wrapping comes before the check against ten; negatives
// just count up, -1 to 0.
TEST(NextPictureNo, CyclesUpToTenAndWrapsInThirtyTwoBits) {
    const struct {
        std::int32_t before;
        std::int32_t after;
    } cases[] = {
        {0, 1},        {1, 2},       {9, 10},          {10, 1}, {57, 1},
        {kMax - 1, 1}, {kMax, kMin}, {kMin, kMin + 1}, {-1, 0}, {-3, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextPictureNo(c.before), c.after) << "after " << c.before;
    }
}

// kMin shows the number is printed in full, sign and all.
TEST(PictureNames, FolderNumberAndExtensionAsWritten) {
#ifdef _WIN32
    const std::string folder = "Graph\\";
#else
    const std::string folder = "Graph/";
#endif
    const struct {
        std::int32_t number;
        const char* base;
    } cases[] = {{7, "7"}, {10, "10"}, {-2, "-2"}, {kMin, "-2147483648"}};
    for (const auto& c : cases) {
        EXPECT_EQ(pictures::StoredName(c.number), folder + c.base + ".grl");
        EXPECT_EQ(pictures::ReadingName(c.number), folder + c.base + ".bmp");
    }
}

}  // namespace
