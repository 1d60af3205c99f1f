#pragma once

#include <vector>

#include "tools/assetgen/Palette.h"

namespace assetgen {

// The main window's geometry, in client pixels.
constexpr int kSkinWidth = 420;
constexpr int kSkinHeight = 440;  // one row more than the window shows
constexpr int kStripHeight = 29;
constexpr int kBoardLeft = 9;
constexpr int kBoardTop = 29;
constexpr int kCellSize = 100;
constexpr int kBoardSide = 4;

struct Box {
    int left;
    int top;
    int width;
    int height;
};

constexpr Box kMinimizeButton{371, 0, 18, 27};
constexpr Box kCloseButton{388, 0, 31, 27};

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
