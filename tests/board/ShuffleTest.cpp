/*
 * Tests how a new order is dealt: IsSolvable's parity rule, MakeSolvable's repair, DrawOrder's
 * draws from a RandomSource with repeats rejected, and DealOrder's reseeding. A seeded run of
 * 64000 deals then checks that every deal is a solvable permutation and that pieces spread evenly
 * over the cells. OrderOf and TextOf turn board text into a bare Order and back.
 */
#include "board/Shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tests/support/BoardText.h"

namespace {

using testing_support::FormatBoard;
using testing_support::ParseBoard;

// The Order is the Pieces member of the parsed Board.
board::Order OrderOf(const char* text) {
    return ParseBoard(text).Pieces;
}
std::string TextOf(const board::Order& order) {
    return FormatBoard(board::Board{order});
}

TEST(IsSolvable, FollowsTheParityRule) {
    struct Case {
        const char* order;
        bool solvable;
    };
    const Case cases[] = {
        {"1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .", true},
        {"1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15", true},   // one move from solved
        {"1 2 3 4 / 5 6 7 8 / 9 10 11 . / 13 14 15 12", true},   // one move up
        {"1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 15 14 .", false},  // the famous 14-15 puzzle
        {". 1 2 3 / 4 5 6 7 / 8 9 10 11 / 12 13 14 15", false},  // every piece one cell on
        {"1 2 3 4 / 5 6 7 8 / 9 10 11 12 / . 14 15 13", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board::IsSolvable(OrderOf(c.order)), c.solvable) << c.order;
    }
}

// Swapping two pieces flips the parity, so one exchange mends any unsolvable order. In "3 . 1 2"
// the hole is skipped, so 3 and 1 change places.
TEST(MakeSolvable, ExchangesTheFirstTwoPiecesThatAreNotTheHole) {
    struct Case {
        const char* raw;
        const char* dealt;
    };
    const Case cases[] = {
        {"1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 15 14 .",
         "2 1 3 4 / 5 6 7 8 / 9 10 11 12 / 13 15 14 ."},
        {". 1 2 3 / 4 5 6 7 / 8 9 10 11 / 12 13 14 15",
         ". 2 1 3 / 4 5 6 7 / 8 9 10 11 / 12 13 14 15"},
        {"3 . 1 2 / 4 5 6 7 / 8 9 10 11 / 12 13 14 15",
         "1 . 3 2 / 4 5 6 7 / 8 9 10 11 / 12 13 14 15"},
        // already solvable: left alone
        {"1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15",
         "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15"},
    };
    for (const Case& c : cases) {
        board::Order order = OrderOf(c.raw);
        const bool mended = board::MakeSolvable(order);
        EXPECT_EQ(TextOf(order), c.dealt) << c.raw;
        // MakeSolvable reports true only when it changed the order, which here is whenever the
        // expected text differs from the raw one.
        EXPECT_EQ(mended, std::string(c.raw) != c.dealt);
        EXPECT_TRUE(board::IsSolvable(order)) << c.raw;
    }
}

// Counts reseeds and hands out a scripted run of draws.
class ScriptedRandom final : public board::RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> draws) : draws_(std::move(draws)) {}
    // Counts reseeds only; what is drawn next still comes from the script.
    void Randomize() override { ++reseeds; }
    // Every draw must be asked for from 16 values. at() throws once the script runs out, which
    // fails the test instead of reading past the end.
    int Random(int range) override {
        EXPECT_EQ(range, 16);
        return draws_.at(next_++);
    }
    int reseeds = 0;
    std::size_t drawsTaken() const { return next_; }

private:
    std::vector<int> draws_;
    std::size_t next_ = 0;
};

TEST(DrawOrder, RejectsPiecesAlreadyDealt) {
    // 0..15 map to pieces 1..16; repeats are drawn again.
    ScriptedRandom random({15, 15, 0, 0, 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 14});
    // Draw d places piece d + 1 in the next free cell. The second 15, the second 0, the third 15
    // and the second 13 repeat a dealt piece and are drawn again. So 20 draws fill 16 cells, with
    // piece 16, shown as the hole, placed first.
    const board::Order order = board::DrawOrder(random);
    EXPECT_EQ(TextOf(order), ". 1 2 3 / 4 5 6 7 / 8 9 10 11 / 12 13 14 15");
    // Exactly 20 means DrawOrder stops as soon as the sixteenth piece is placed.
    EXPECT_EQ(random.drawsTaken(), 20u);
}

TEST(DealOrder, ReseedsAtEveryDeal) {
    ScriptedRandom random({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,  //
                           0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    // Draws 0 to 15 give the solved order, which needs no mending.
    EXPECT_EQ(TextOf(board::DealOrder(random)), "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .");
    board::DealOrder(random);
    EXPECT_EQ(random.reseeds, 2);
}

TEST(DealOrder, EveryDealIsASolvablePermutationAndEachPieceLandsEverywhereAlike) {
    constexpr int kDeals = 64000;
    // A fixed seed makes the run, and so any failure, repeat exactly.
    board::SeededRandom random(20261214);
    std::array<std::array<int, 16>, 16> landed{};  // [piece - 1][cell - 1]
    int mended = 0;
    for (int deal = 0; deal < kDeals; ++deal) {
        board::Order order = board::DrawOrder(random);
        mended += board::MakeSolvable(order) ? 1 : 0;

        // Once sorted, a valid deal reads 1 to 16, each piece once.
        board::Order sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < 16; ++i) {
            ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i + 1) << TextOf(order);
        }
        ASSERT_TRUE(board::IsSolvable(order)) << TextOf(order);
        for (std::size_t cell = 0; cell < 16; ++cell) {
            // Counts where each piece lands; piece values 1 to 16 index the table from 0.
            ++landed[static_cast<std::size_t>(order[cell] - 1)][cell];
        }
    }
    // About half of the raw draws cannot be solved.
    EXPECT_NEAR(mended, kDeals / 2, kDeals / 20);
    // 4000 expected per piece and cell; 5 standard deviations is about 300.
    for (const auto& cells : landed) {
        for (const int count : cells) {
            // Every piece must land in every cell about equally often.
            EXPECT_NEAR(count, kDeals / 16, 320);
        }
    }
}

}  // namespace
