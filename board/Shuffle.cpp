/*
 * Deals a board. A RandomSource yields numbers, DrawOrder fills sixteen slots with distinct
 * pieces, and MakeSolvable mends an unsolvable draw by parity. DealOrder runs these in order:
 * reseed, draw, mend.
 */
#include "board/Shuffle.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace board {

void ClockRandom::Randomize() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // XOR with the upper half keeps the clock's high bits in the 32 bits the seed takes.
    engine_.seed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

int ClockRandom::Random(int range) {
    // range must be at least 1: Random(16) yields 0..15.
    return std::uniform_int_distribution<int>(0, range - 1)(engine_);
}

int SeededRandom::Random(int range) {
    return std::uniform_int_distribution<int>(0, range - 1)(engine_);
}

Order DrawOrder(RandomSource& random) {
    Order order{};  // 0 never matches a drawn piece
    for (auto& slot : order) {
        std::int32_t piece = 0;
        do {
            // Maps 0..15 to pieces 1..16 and redraws any piece already placed, so later slots may
            // take many tries.
            piece = random.Random(kCellCount) + 1;
        } while (std::find(order.begin(), order.end(), piece) != order.end());
        slot = piece;
    }
    return order;
}

bool IsSolvable(const Order& order) {
    int inversions = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            inversions += order[i] > order[j] ? 1 : 0;
        }
    }
    const auto holeSlot = std::find(order.begin(), order.end(), kHole) - order.begin();
    const Cell hole = CellOf(static_cast<int>(holeSlot) + 1);
    // Hole in slot 0 is cell (1,1): distance 3 + 3 = 6, even.
    const int distance = (kBoardSide - hole.Column) + (kBoardSide - hole.Row);
    return inversions % 2 == distance % 2;
}

bool MakeSolvable(Order& order) {
    if (IsSolvable(order)) {
        return false;
    }
    auto first =
        std::find_if(order.begin(), order.end(), [](std::int32_t p) { return p != kHole; });
    // The order holds the hole once, so both searches find a piece.
    auto second = std::find_if(first + 1, order.end(), [](std::int32_t p) { return p != kHole; });
    std::iter_swap(first, second);
    return true;
}

Order DealOrder(RandomSource& random) {
    random.Randomize();
    Order order = DrawOrder(random);
    MakeSolvable(order);
    return order;
}

}  // namespace board
