#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "board/Board.h"

namespace board {

// Position k holds the piece dealt to the cell whose index is k + 1.
using Order = std::array<std::int32_t, kCellCount>;

// The shuffle's source of chance, replaceable in tests.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Randomize() = 0;       // reseed
    virtual int Random(int range) = 0;  // 0..range-1, every value equally likely
};

// Reseeded from the clock at every Randomize.
class ClockRandom final : public RandomSource {
public:
    void Randomize() override;
    int Random(int range) override;

private:
    std::mt19937 engine_;
};

// A fixed sequence for tests and benchmarks: Randomize does not reseed.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    void Randomize() override {}
    int Random(int range) override;

private:
    std::mt19937 engine_;
};

// The rejection draw: every order of the sixteen pieces equally likely.
Order DrawOrder(RandomSource& random);

// A 4 × 4 order can be played to the solved board exactly when the parity of
// the whole permutation (the hole counted as piece 16) equals the parity of
// the hole's taxicab distance from the bottom-right cell: every move is one
// transposition and moves the hole by one cell.
bool IsSolvable(const Order& order);

// Exchanging two pieces other than the hole flips the permutation's parity and
// leaves the hole where it is, so the first two such cells make an unsolvable
// order solvable. Each solvable order is reached from exactly two raw draws,
// itself and its mended twin, so all solvable orders stay equally likely.
// Returns whether the order had to be mended.
bool MakeSolvable(Order& order);

// What a shuffle deals: reseed, draw, mend.
Order DealOrder(RandomSource& random);

}  // namespace board
