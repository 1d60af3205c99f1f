/*
 * Solves a board by weighted best-first search and returns the cells to click. Each board is
 * packed into a 64-bit integer, four bits a slot. seen keeps, for every board reached, its parent,
 * the slot clicked to reach it and its move count; it both prevents revisits and rebuilds the path
 * from goal back to start.
 */
#include "tests/support/Solver.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <queue>
#include <unordered_map>
#include <utility>

namespace testing_support {

using board::Cell;

// Boards are packed four bits a cell, the piece number less one.
std::vector<Cell> SolveBoard(const board::Board& start) {
    using State = std::uint64_t;
    // Codes are pieces less one, so the hole's code shifts likewise.
    constexpr int kHoleCode = board::kHole - 1;
    const auto code = [](State state, int slot) {
        return static_cast<int>(state >> 4 * slot & 15);
    };
    const auto distance = [&](State state) {
        int total = 0;
        for (int slot = 0; slot < board::kCellCount; ++slot) {
            const int piece = code(state, slot);
            if (piece != kHoleCode) {
                // Code c belongs in slot c, so this is its Manhattan distance home on a four-wide
                // grid: code 5 in slot 0 adds 1 + 1 = 2.
                total += std::abs(slot % 4 - piece % 4) + std::abs(slot / 4 - piece / 4);
            }
        }
        return total;
    };
    State first = 0;
    State goal = 0;
    for (int slot = 0; slot < board::kCellCount; ++slot) {
        first |= static_cast<State>(start.Pieces[static_cast<std::size_t>(slot)] - 1) << 4 * slot;
        goal |= static_cast<State>(slot) << 4 * slot;
    }
    struct Seen {
        State parent;
        int clicked;
        int cost;
    };
    // The start is its own parent with clicked −1; the backtrack stops there without reading it.
    std::unordered_map<State, Seen> seen{{first, {first, -1, 0}}};
    using Entry = std::pair<int, State>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    open.push({distance(first), first});
    // Stops once the goal is generated, not popped, or after four million boards; a start already
    // solved skips the loop.
    while (!open.empty() && !seen.contains(goal) && seen.size() < 4'000'000) {
        const State state = open.top().second;
        open.pop();
        const int cost = seen.at(state).cost + 1;
        int hole = 0;
        while (code(state, hole) != kHoleCode) {
            ++hole;
        }
        for (const int step : {-4, 4, -1, 1}) {
            const int slot = hole + step;
            // Skips slots off the board and steps that would wrap across a row's edge.
            if (slot < 0 || slot >= board::kCellCount || (step == 1 && hole % 4 == 3) ||
                (step == -1 && hole % 4 == 0)) {
                continue;
            }
            const State piece = static_cast<State>(code(state, slot));
            // Both nibbles are cleared, then the piece takes the hole's slot and the hole the
            // piece's.
            const State next = (state & ~(State{15} << 4 * slot) & ~(State{15} << 4 * hole)) |
                               piece << 4 * hole | State{kHoleCode} << 4 * slot;
            // emplace inserts only unseen boards, so each is queued once and keeps its first
            // parent; weighting distance three times over moves finds answers fast, not shortest.
            if (seen.emplace(next, Seen{state, slot, cost}).second) {
                open.push({cost + 3 * distance(next), next});
            }
        }
    }
    std::vector<Cell> moves;
    if (!seen.contains(goal)) {
        return moves;
    }
    for (State state = goal; state != first; state = seen.at(state).parent) {
        // clicked is a zero-based slot; CellOf gets it one higher.
        moves.push_back(board::CellOf(seen.at(state).clicked + 1));
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
}

}  // namespace testing_support
