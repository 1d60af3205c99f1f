#pragma once

#include "board/Board.h"
#include "platform/core/Graphics.h"

namespace ui {

// The main window's client area, which is the whole window.
constexpr int kWindowWidth = 420;
constexpr int kWindowHeight = 439;

// Where the board lies in the client area: kPictureSize square.
constexpr int kBoardLeft = 9;
constexpr int kBoardTop = 29;

// Top-left corner of a cell in the client area.
constexpr int CellLeft(board::Cell cell) {
    return kBoardLeft + (cell.Column - 1) * board::kCellSize;
}
constexpr int CellTop(board::Cell cell) {
    return kBoardTop + (cell.Row - 1) * board::kCellSize;
}

constexpr platform::TRect kMinimizeButton{371, 0, 371 + 18, 27};
constexpr platform::TRect kCloseButton{388, 0, 388 + 31, 27};

// The title strip that drags the window: x 0..370 and y 0..30, both ends
// included. It reaches two rows into the board.
constexpr platform::TRect kDragStrip{0, 0, kMinimizeButton.Left, kBoardTop + 2};

constexpr bool InDragStrip(int x, int y) {
    return kDragStrip.Contains({x, y});
}

}  // namespace ui
