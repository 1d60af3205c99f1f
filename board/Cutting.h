#pragma once

#include <cstdint>

namespace board {

// How a picture is cut into the pieces of the board.
constexpr int kBoardSide = 4;
constexpr int kCellCount = kBoardSide * kBoardSide;
constexpr int kCellSize = 100;
constexpr int kPictureSize = kBoardSide * kCellSize;

// Top-left corner of piece p's square in the picture, p 1..16 row by row.
constexpr int PieceLeft(std::int32_t piece) {
    return (piece - 1) % kBoardSide * kCellSize;
}
constexpr int PieceTop(std::int32_t piece) {
    return (piece - 1) / kBoardSide * kCellSize;
}

}  // namespace board
