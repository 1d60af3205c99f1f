/*
 * Checks the 4x4 board helpers: converting between indices and cells, where each piece sits in the
 * picture, GetNear's search for the hole beside a clicked cell, Victory and ExchangePieces. Boards
 * are written as text for ParseBoard and FormatBoard, with four numbers a row, rows split by "/",
 * and "." for the hole.
 */
#include "board/Board.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/BoardText.h"

namespace {

using board::Cell;
using testing_support::FormatBoard;
using testing_support::ParseBoard;

// Pieces 1 to 15 in row order with the hole in the last cell; this is the one order Victory
// accepts.
constexpr const char* kSolved = "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .";

TEST(CellIndex, RoundTripsEveryCellRowByRow) {
    // Indices run from 1 to kCellCount, and each must name a cell on the board and map back to
    // itself.
    for (int index = 1; index <= board::kCellCount; ++index) {
        const Cell cell = board::CellOf(index);
        EXPECT_TRUE(board::OnBoard(cell)) << index;
        EXPECT_EQ(board::CellIndex(cell), index);
    }
    // A Cell is {column, row}, both counted from 1. Index 4 ends the first row and 5 starts the
    // second, so index = (row - 1) * 4 + column.
    EXPECT_EQ(board::CellOf(4), (Cell{4, 1}));
    EXPECT_EQ(board::CellOf(5), (Cell{1, 2}));
    EXPECT_EQ(board::CellOf(16), (Cell{4, 4}));
}

TEST(PieceGeometry, PiecesTileThePicture) {
    EXPECT_EQ(board::PieceLeft(1), 0);
    EXPECT_EQ(board::PieceTop(1), 0);
    // Piece 7 belongs in column 3, row 2, so its corner lies two cell steps right and one down:
    // 200 and 100 at 100 pixels a step.
    EXPECT_EQ(board::PieceLeft(7), 200);
    EXPECT_EQ(board::PieceTop(7), 100);
    EXPECT_EQ(board::PieceLeft(13), 0);
    EXPECT_EQ(board::PieceTop(13), 300);
    // The last piece ends on the picture's far edges, so the pieces cover it with no gap or
    // overhang.
    EXPECT_EQ(board::PieceLeft(16) + board::kCellSize, board::kPictureSize);
    EXPECT_EQ(board::PieceTop(16) + board::kCellSize, board::kPictureSize);
}

// One GetNear case: a board, the clicked cell, and the hole expected beside it, or none.
struct NearCase {
    const char* name;
    const char* board;
    Cell clicked;
    std::optional<Cell> hole;
};

class GetNearTest : public testing::TestWithParam<NearCase> {};

TEST_P(GetNearTest, FindsOnlyTheHoleBesideTheCell) {
    const NearCase& c = GetParam();
    EXPECT_EQ(board::GetNear(ParseBoard(c.board), c.clicked), c.hole);
}

// In the wrap cases, (1,1) is clicked with the hole at the far end of the same row or column.
// Those cells would be neighbours only if indices wrapped, and GetNear must not count them. A
// board of zeros holds no hole at all.
INSTANTIATE_TEST_SUITE_P(
    Cells, GetNearTest,
    testing::Values(
        NearCase{"CornerRight", ". 1 2 3 / 4 5 6 7 / 8 9 10 11 / 12 13 14 15", {2, 1}, Cell{1, 1}},
        NearCase{"CornerDown", ". 1 2 3 / 4 5 6 7 / 8 9 10 11 / 12 13 14 15", {1, 2}, Cell{1, 1}},
        NearCase{"CornerNeverWraps", "1 2 3 . / 4 5 6 7 / 8 9 10 11 / 12 13 14 15", {1, 1}, {}},
        NearCase{"CornerNotWrappedDown", "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / . 13 14 15", {1, 1}, {}},
        NearCase{"EdgeUp", "1 . 2 3 / 4 5 6 7 / 8 9 10 11 / 12 13 14 15", {2, 2}, Cell{2, 1}},
        NearCase{"EdgeLeft", "1 2 3 4 / 5 6 . 7 / 8 9 10 11 / 12 13 14 15", {4, 2}, Cell{3, 2}},
        NearCase{"BottomEdgeRight", kSolved, {3, 4}, Cell{4, 4}},
        NearCase{"RightEdgeDown", kSolved, {4, 3}, Cell{4, 4}},
        NearCase{"CentreLeft", "1 2 3 4 / . 5 6 7 / 8 9 10 11 / 12 13 14 15", {2, 2}, Cell{1, 2}},
        NearCase{"CentreDown", "1 2 3 4 / 5 6 7 8 / 9 . 10 11 / 12 13 14 15", {2, 2}, Cell{2, 3}},
        NearCase{"Diagonal", "1 2 3 4 / 5 6 7 8 / 9 10 . 11 / 12 13 14 15", {2, 2}, {}},
        NearCase{"TwoAway", "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .", {4, 2}, {}},
        NearCase{"TheHoleItself", kSolved, {4, 4}, {}},
        NearCase{"NoShuffleYet", "0 0 0 0 / 0 0 0 0 / 0 0 0 0 / 0 0 0 0", {2, 2}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Victory, HoldsOnlyForTheSolvedOrder) {
    EXPECT_TRUE(board::Victory(ParseBoard(kSolved)));
    const char* unsolved[] = {
        "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15",  // one move away
        ". 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 1",  // hole elsewhere
        "2 1 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .",  // hole home, pieces swapped
        "0 0 0 0 / 0 0 0 0 / 0 0 0 0 / 0 0 0 0",        // before the first shuffle
    };
    for (const char* text : unsolved) {
        EXPECT_FALSE(board::Victory(ParseBoard(text))) << text;
    }
}

// Counts reads, to show the test looks at every cell even after a mismatch.
struct CountingGrid {
    board::Board value;
    mutable int reads = 0;
    std::int32_t& PieceAt(Cell cell) { return value.PieceAt(cell); }
    // Only the const overload counts, so the sixteen reads checked below are all made through
    // const access.
    std::int32_t PieceAt(Cell cell) const {
        ++reads;
        return value.PieceAt(cell);
    }
};

TEST(Victory, ExaminesAllSixteenCellsAndChangesNothing) {
    CountingGrid grid{ParseBoard(". 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 1")};
    const board::Board before = grid.value;
    EXPECT_FALSE(board::Victory(grid));
    // The first cell already holds the hole, yet all sixteen cells must be read, so Victory does
    // not stop at the first mismatch.
    EXPECT_EQ(grid.reads, 16);
    EXPECT_EQ(grid.value, before);
}

TEST(ExchangePieces, MoveAndMoveBackRestoreTheBoard) {
    board::Board value = ParseBoard(kSolved);
    // Moves piece 12 from (4,3) into the hole at (4,4); swapping the same two cells back must give
    // kSolved again.
    board::ExchangePieces(value, {4, 3}, {4, 4});
    EXPECT_EQ(FormatBoard(value), "1 2 3 4 / 5 6 7 8 / 9 10 11 . / 13 14 15 12");
    board::ExchangePieces(value, {4, 4}, {4, 3});
    EXPECT_EQ(FormatBoard(value), kSolved);
}

}  // namespace
