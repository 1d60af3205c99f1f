#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

#include "board/Cutting.h"

namespace board {

constexpr std::int32_t kHole = kCellCount;  // the piece that is never dealt: its tile is the hole

// Column and row, both 1..kBoardSide.
struct Cell {
    int Column = 1;
    int Row = 1;
    friend bool operator==(const Cell&, const Cell&) = default;
};

constexpr bool OnBoard(Cell cell) {
    return cell.Column >= 1 && cell.Column <= kBoardSide && cell.Row >= 1 && cell.Row <= kBoardSide;
}

// 1..16 row by row from the top-left cell; piece p belongs in the cell whose index is p.
constexpr int CellIndex(Cell cell) {
    return (cell.Row - 1) * kBoardSide + cell.Column;
}

constexpr Cell CellOf(int index) {
    const int row = (index + kBoardSide - 1) / kBoardSide;
    return {index - kBoardSide * (row - 1), row};
}

// Anything that holds a piece number per cell. The rules read and write the
// numbers through it, so the tiles of the window can be the only copy.
template <class Grid>
concept PieceGrid = requires(Grid& grid, const Grid& constGrid, Cell cell) {
    { grid.PieceAt(cell) } -> std::same_as<std::int32_t&>;
    { constGrid.PieceAt(cell) } -> std::convertible_to<std::int32_t>;
};

// The board as a plain value.
struct Board {
    std::array<std::int32_t, kCellCount> Pieces{};

    std::int32_t& PieceAt(Cell cell) { return Pieces[Slot(cell)]; }
    std::int32_t PieceAt(Cell cell) const { return Pieces[Slot(cell)]; }
    friend bool operator==(const Board&, const Board&) = default;

private:
    static std::size_t Slot(Cell cell) { return static_cast<std::size_t>(CellIndex(cell) - 1); }
};

// Up, right, down, left: the order in which a cell looks for the hole.
constexpr std::array<Cell, 4> kNeighbourOffsets{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

// The hole beside a cell, if one of its four neighbours on the board is the hole.
template <PieceGrid Grid>
std::optional<Cell> GetNear(const Grid& grid, Cell cell) {
    for (const Cell offset : kNeighbourOffsets) {
        const Cell neighbour{cell.Column + offset.Column, cell.Row + offset.Row};
        if (OnBoard(neighbour) && grid.PieceAt(neighbour) == kHole) {
            return neighbour;
        }
    }
    return std::nullopt;
}

// True when every cell holds its own piece. Looks at all sixteen cells every time.
template <PieceGrid Grid>
bool Victory(const Grid& grid) {
    bool solved = true;
    for (int row = 1; row <= kBoardSide; ++row) {
        for (int column = 1; column <= kBoardSide; ++column) {
            const Cell cell{column, row};
            solved = (grid.PieceAt(cell) == CellIndex(cell)) && solved;
        }
    }
    return solved;
}

// The clicked cell's piece goes into the hole, and the clicked cell becomes the hole.
template <PieceGrid Grid>
void ExchangePieces(Grid& grid, Cell clicked, Cell hole) {
    grid.PieceAt(hole) = grid.PieceAt(clicked);
    grid.PieceAt(clicked) = kHole;
}

}  // namespace board
