#pragma once

// The screen's scale. The layer and the game count in the game's own pixels, as at 96 dots per
// inch; a window of ours counts in the screen's. A game pixel x covers the screen's pixels from
// Up(x) to Up(x + 1) - 1: every picture is scaled by nearest neighbour, sampled at the centres
// of the screen's pixels as Qt and ImageMagick sample, at 200 % into exact 2 x 2 blocks and at
// 150 % into rows and columns of 1, 2, 1, 2… pixels. One mapping for every rectangle: controls
// side by side meet without a gap or an overlap at any scale. A fractional scale is not rounded
// to a whole one: the window keeps the size the player's other windows have at that scale (at
// 100 % it would be two thirds of it on a 150 % laptop, at 200 % too tall for its screen).

#include "platform/widgets/win32/Win32.h"

namespace platform::backend {

constexpr int kUnscaledDpi = USER_DEFAULT_SCREEN_DPI;

struct Scale {
    int dpi = kUnscaledDpi;

    bool Unscaled() const { return dpi == kUnscaledDpi; }
    // The screen's first pixel of a game pixel.
    int Up(int x) const;
    // The game pixel a pixel of the screen shows.
    int Down(int x) const;
    // The game pixels it takes to cover a length of the screen's (a text's width).
    int Covering(int length) const;
    RECT Up(const RECT& rect) const;
    POINT Down(POINT point) const;
};

// The scale of the screen a window stands on, and of the screen with the task bar.
Scale ScaleOf(HWND hwnd);
Scale SystemScale();

// The window's frame around a client area at a scale, in the screen's pixels: the widths on the
// left, top, right and bottom.
RECT FrameAround(HWND hwnd, const Scale& scale);

}  // namespace platform::backend
