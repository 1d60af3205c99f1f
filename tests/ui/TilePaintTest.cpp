/*
 * Checks the two tile-drawing helpers by painting onto a white 100 by 100 bitmap and comparing
 * every pixel with the expected result.
 */
#include "ui/TilePaint.h"

#include <gtest/gtest.h>

namespace {

using platform::TBitmap;
using platform::TCanvas;

constexpr platform::TColor kWhite = platform::RGB(255, 255, 255);

TEST(DrawOutline, BlackensExactlyTheTopRowAndTheLeftColumn) {
    TBitmap tile(100, 100, kWhite);
    TCanvas canvas(tile);
    ui::DrawOutline(canvas);
    int black = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool edge = x == 0 || y == 0;
            EXPECT_EQ(tile.Pixel(x, y), edge ? platform::kBlack : kWhite) << x << "," << y;
            black += tile.Pixel(x, y) == platform::kBlack ? 1 : 0;
        }
    }
    // The top row has 100 pixels and the left column has 100, and the corner pixel they share is
    // counted once, which gives 199.
    EXPECT_EQ(black, 199);
    // The path closes where it began, so the next outline starts from the same corner.
    EXPECT_EQ(canvas.PenPos(), (platform::TPoint{0, 0}));
}

TEST(PaintPiece, CutsThePiecesSquareAndBlackWherePictureEnds) {
    // A picture too small for the board: pieces beyond it come out black.
    TBitmap picture(250, 150);
    // Red is x and green is y, both below 256 so each fits a byte, and blue is 1 so no pixel is
    // all zero. Every pixel therefore has its own colour, and a copy shifted by even one pixel
    // fails.
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 250; ++x) {
            picture.SetPixel(
                x, y, platform::RGB(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 1));
        }
    }
    TCanvas source(picture);
    TBitmap tile(100, 100, kWhite);
    TCanvas canvas(tile);
    ui::PaintPiece(canvas, source, 7);  // (200, 100)
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // The piece spans x 200 to 299 and y 100 to 199, so only its top-left 50 by 50 pixels
            // lie inside the 250 by 150 picture.
            const bool inPicture = 200 + x < 250 && 100 + y < 150;
            EXPECT_EQ(tile.Pixel(x, y),
                      inPicture ? picture.Pixel(200 + x, 100 + y) : platform::kBlack);
        }
    }
}

}  // namespace
