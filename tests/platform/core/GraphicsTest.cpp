/*
 * Tests the canvas primitives the board draws with: CopyRect's clipping, the black it gives for
 * pixels outside the source, and its change callback, and LineTo's pen and clipping.
 */
#include "platform/core/Graphics.h"

#include <gtest/gtest.h>

namespace {

using platform::kBlack;
using platform::TBitmap;
using platform::TCanvas;
using platform::TColor;
using platform::TRect;

constexpr TColor kWhite = platform::RGB(255, 255, 255);

// Every pixel a different colour, so a misplaced copy shows.
TBitmap Numbered(int width, int height) {
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.SetPixel(
                x, y, platform::RGB(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7));
        }
    }
    return bitmap;
}

// Rectangles are left, top, right, bottom with right and bottom excluded. Target {1,1,3,4} takes
// source {5,2,7,5}, so target (x,y) reads source (x+4, y+1), and (1,1) gets source (5,2).
TEST(CopyRect, CopiesPixelForPixelAndTellsTheOwner) {
    TBitmap source = Numbered(8, 8);
    TBitmap target(4, 4, kWhite);
    int changes = 0;
    TCanvas from(source);
    TCanvas to(target, [&] { ++changes; });
    to.CopyRect({1, 1, 3, 4}, from, {5, 2, 7, 5});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 1;
            EXPECT_EQ(target.Pixel(x, y), inside ? source.Pixel(x + 4, y + 1) : kWhite)
                << x << "," << y;
        }
    }
    // The owner's callback runs once per copy, not once per pixel.
    EXPECT_EQ(changes, 1);
}

TEST(CopyRect, SourceOutsideItsBitmapComesOutBlack) {
    // A picture smaller than what the board cuts from it.
    TBitmap source = Numbered(3, 2);
    TBitmap target(4, 4, kWhite);
    TCanvas from(source);
    TCanvas to(target);
    // Source x -1 is left of the bitmap and rows 2 and 3 are below it, so only x 1..3 of rows 0..1
    // read real pixels.
    to.CopyRect({0, 0, 4, 4}, from, {-1, 0, 3, 4});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool readable = x >= 1 && y < 2;
            EXPECT_EQ(target.Pixel(x, y), readable ? source.Pixel(x - 1, y) : kBlack)
                << x << "," << y;
        }
    }
    TBitmap empty;
    TCanvas nothing(empty);
    // An empty source has no readable pixel, so the whole target turns black.
    to.CopyRect({0, 0, 4, 4}, nothing, {0, 0, 4, 4});
    EXPECT_EQ(target, TBitmap(4, 4, kBlack));
}

TEST(CopyRect, NeverWritesOutsideTheTarget) {
    TBitmap source = Numbered(8, 8);
    TBitmap target(4, 4, kWhite);
    TCanvas from(source);
    TCanvas to(target);
    // The part of the target rect off the bitmap is dropped with its matching source pixels, so
    // target (0,0) takes source (2,3).
    to.CopyRect({-2, -3, 6, 5}, from, {0, 0, 8, 8});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(target.Pixel(x, y), source.Pixel(x + 2, y + 3));
        }
    }
    to.CopyRect({10, 10, 20, 20}, from, {0, 0, 10, 10});  // wholly outside: nothing happens
}

// The pen starts at (0,0). LineTo(3,0) fills x 0..2 and leaves the pen at (3,0); the next line
// fills (3,0) and (3,1) but not its end, (3,2).
TEST(LineTo, PenStartsAtOriginPersistsAndSkipsTheEndPoint) {
    TBitmap bitmap(5, 5, kWhite);
    TCanvas canvas(bitmap);
    canvas.LineTo(3, 0);
    EXPECT_EQ(canvas.PenPos(), (platform::TPoint{3, 0}));
    canvas.LineTo(3, 2);
    const char* expected[] = {
        "####.",  // the second line starts where the first ended
        "...#.", ".....", ".....", ".....",
    };
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool black = expected[y][x] == '#';
            EXPECT_EQ(bitmap.Pixel(x, y), black ? kBlack : kWhite) << x << "," << y;
        }
    }
}

TEST(LineTo, ClipsToTheBitmapAndDrawsDiagonals) {
    TBitmap bitmap(3, 3, kWhite);
    TCanvas canvas(bitmap);
    // Only (0,0), (1,1) and (2,2) of the line from (-2,-2) to (5,5) fall on the 3 by 3 bitmap.
    canvas.MoveTo(-2, -2);
    canvas.LineTo(5, 5);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(bitmap.Pixel(x, y), x == y ? kBlack : kWhite);
        }
    }
}

}  // namespace
