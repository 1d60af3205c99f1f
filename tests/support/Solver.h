#pragma once

#include <vector>

#include "board/Board.h"

namespace testing_support {

// The cells to click, in order, that solve a board: weighted best-first search, far from the
// shortest solution but found in milliseconds. Empty when the board is solved already or when no
// solution turns up within a few million boards (an unsolvable deal).
std::vector<board::Cell> SolveBoard(const board::Board& start);

}  // namespace testing_support
