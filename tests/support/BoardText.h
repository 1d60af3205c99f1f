/*
 * Converts boards to and from a text of piece numbers in row order, with "." for the hole and " /
 * " between rows, so tests state boards readably.
 */
#pragma once

#include <sstream>
#include <string>

#include "board/Board.h"

namespace testing_support {

// "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 ." — rows top to bottom, "." the hole.
inline board::Board ParseBoard(const std::string& text) {
    board::Board result;
    std::istringstream in(text);
    std::string word;
    std::size_t slot = 0;
    while (in >> word) {
        // Separators are skipped wherever they stand, so they are optional on input.
        if (word == "/") {
            continue;
        }
        // at() throws std::out_of_range on more pieces than slots; with fewer, the remaining slots
        // keep the Board's defaults; a non-number makes stoi throw.
        result.Pieces.at(slot++) = word == "." ? board::kHole : std::stoi(word);
    }
    return result;
}

inline std::string FormatBoard(const board::Board& value) {
    std::string text;
    for (std::size_t slot = 0; slot < value.Pieces.size(); ++slot) {
        if (slot > 0) {
            // A separator precedes each slot that starts a new row.
            text += slot % board::kBoardSide == 0 ? " / " : " ";
        }
        const auto piece = value.Pieces[slot];
        text += piece == board::kHole ? "." : std::to_string(piece);
    }
    return text;
}

}  // namespace testing_support
