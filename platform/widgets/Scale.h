#pragma once

// The screen's scale. The layer and the game count in the game's own pixels, as at 96 dots per
// inch; a screen counts in its own. A game pixel x covers the screen's pixels from Up(x) to
// Up(x + 1) - 1: every picture is scaled by nearest neighbour, sampled at the centres of the
// screen's pixels as Qt and ImageMagick sample, at 200 % into exact 2 x 2 blocks and at 150 % into
// rows and columns of 1, 2, 1, 2… pixels. One mapping for every rectangle: controls side by side
// meet without a gap or an overlap at any scale. A fractional scale is not rounded to a whole
// one: the window keeps the size the player's other windows have at that scale (at 100 % it would
// be two thirds of it on a 150 % laptop, at 200 % too tall for its screen).

#include "platform/core/Graphics.h"

namespace platform {

constexpr int kUnscaledDpi = 96;

struct TScale {
    // The screen's pixels for 96 of the game's: 144 at 150 %.
    int dpi = kUnscaledDpi;

    bool Unscaled() const { return dpi == kUnscaledDpi; }
    // The screen's first pixel of a game pixel.
    int Up(int x) const;
    // The game pixel a pixel of the screen shows.
    int Down(int x) const;
    // The game pixels it takes to cover a length of the screen's (a text's width).
    int Covering(int length) const;
    TRect Up(const TRect& rect) const;
    TPoint Down(TPoint point) const;
};

}  // namespace platform
