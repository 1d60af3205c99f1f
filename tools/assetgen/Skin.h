#pragma once

#include <vector>

#include "board/Cutting.h"
#include "tools/assetgen/Palette.h"
#include "ui/Layout.h"

namespace assetgen {

// The main window's geometry, in client pixels: the game's own layout.
constexpr int kSkinWidth = ui::kWindowWidth;
constexpr int kSkinHeight = ui::kWindowHeight + 1;  // one row more than the window shows
constexpr int kStripHeight = ui::kBoardTop;         // the drawn title strip ends at the board
constexpr int kBoardLeft = ui::kBoardLeft;
constexpr int kBoardTop = ui::kBoardTop;
constexpr int kCellSize = board::kCellSize;
constexpr int kBoardSide = board::kBoardSide;

struct Box {
    int left;
    int top;
    int width;
    int height;
};

constexpr Box BoxOf(const platform::TRect& rect) {
    return {rect.Left, rect.Top, rect.Width(), rect.Height()};
}

constexpr Box kMinimizeButton = BoxOf(ui::kMinimizeButton);
constexpr Box kCloseButton = BoxOf(ui::kCloseButton);

// The only pixels where a button picture differs from the background beneath it: the
// glyph with its glow and shadow, raised or sunken. Client coordinates.
constexpr Box kMinimizeGlyph{374, 14, 12, 7};
constexpr Box kCloseGlyph{394, 5, 18, 17};

struct Skin {
    IndexedImage background;  // 256 colours
    IndexedImage minimize;    // 94 colours
    IndexedImage close;       // 203 colours
};

Skin DrawSkin();

// An icon's picture with its see-through pixels.
struct Icon {
    IndexedImage image;
    std::vector<bool> transparent;
};

Icon DrawProgramIcon();  // 32 x 32, 256 colours: the emblem of the title strip
Icon DrawAboutIcon();    // 32 x 32, 16 colours: a flag on a pole
Image DrawLogo();        // 75 x 40, on black

}  // namespace assetgen
