#pragma once

#include <cstdint>

#include "platform/core/Graphics.h"

namespace ui {

// The painting steps of a tile's 100 × 100 image.

// The background's square under the tile, whose top-left corner in the client area is (left, top).
void PaintHole(platform::TCanvas& tile, const platform::TCanvas& background, int left, int top);

// Piece p's square of the picture.
void PaintPiece(platform::TCanvas& tile, const platform::TCanvas& picture, std::int32_t piece);

// The black top row and left column that separate the tiles. Drawn as the
// closed square through the four corners: its right and bottom sides fall
// just outside the image.
void DrawOutline(platform::TCanvas& tile);

// One tile's whole image onto another.
void CopyTile(platform::TCanvas& to, const platform::TCanvas& from);

}  // namespace ui
