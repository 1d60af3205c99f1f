/*
 * Fills a tile's image by copying one square from another canvas into the tile's own square at the
 * origin: the background under a hole, a piece's part of the picture, or another tile's whole
 * image. DrawOutline then draws the separating lines over the result.
 */
#include "ui/TilePaint.h"

#include "board/Board.h"

namespace ui {

using board::kCellSize;
using platform::TRect;

namespace {

// Every copy writes to, or reads from, this square at the origin, so a tile's canvas is addressed
// the same way wherever the tile sits.
constexpr TRect kTileRect{0, 0, kCellSize, kCellSize};

}  // namespace

void PaintHole(platform::TCanvas& tile, const platform::TCanvas& background, int left, int top) {
    tile.CopyRect(kTileRect, background, {left, top, left + kCellSize, top + kCellSize});
}

void PaintPiece(platform::TCanvas& tile, const platform::TCanvas& picture, std::int32_t piece) {
    const int left = board::PieceLeft(piece);
    const int top = board::PieceTop(piece);
    tile.CopyRect(kTileRect, picture, {left, top, left + kCellSize, top + kCellSize});
}

void DrawOutline(platform::TCanvas& tile) {
    tile.LineTo(kCellSize, 0);
    tile.LineTo(kCellSize, kCellSize);
    tile.LineTo(0, kCellSize);
    tile.LineTo(0, 0);
}

void CopyTile(platform::TCanvas& to, const platform::TCanvas& from) {
    to.CopyRect(kTileRect, from, kTileRect);
}

}  // namespace ui
