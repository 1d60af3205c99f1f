// The solver for the shell tests, which read the board off the screen:
//   pavimo-solve15 PIECE...   (sixteen pieces 1..16 row by row, 16 the hole)
// prints the cell index (1..16, row by row) of each tile to click in turn.

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/support/Solver.h"

int main(int argc, char** argv) {
    board::Board start;
    bool valid = argc == 1 + board::kCellCount;
    for (int slot = 0; valid && slot < board::kCellCount; ++slot) {
        const std::string word = argv[slot + 1];
        valid = word.find_first_not_of("0123456789") == std::string::npos && word.size() <= 2 &&
                !word.empty();
        if (valid) {
            start.Pieces[static_cast<std::size_t>(slot)] = std::stoi(word);
        }
    }
    auto sorted = start.Pieces;
    std::sort(sorted.begin(), sorted.end());
    for (int piece = 1; valid && piece <= board::kCellCount; ++piece) {
        valid = sorted[static_cast<std::size_t>(piece - 1)] == piece;
    }
    if (!valid) {
        std::fputs(
            "usage: pavimo-solve15 PIECE... (sixteen pieces 1..16 row by row, 16 the hole)\n",
            stderr);
        return 2;
    }
    const auto clicks = testing_support::SolveBoard(start);
    if (clicks.empty() && !board::Victory(start)) {
        std::fputs("pavimo-solve15: the board cannot be solved\n", stderr);
        return 1;
    }
    for (std::size_t step = 0; step < clicks.size(); ++step) {
        std::printf("%s%d", step == 0 ? "" : " ", board::CellIndex(clicks[step]));
    }
    std::printf("\n");
    return 0;
}
