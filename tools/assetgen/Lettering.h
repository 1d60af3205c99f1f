#pragma once

#include <string_view>
#include <vector>

#include "tools/assetgen/Raster.h"

namespace assetgen {

// A small geometric stroke font, drawn here so that no installed font changes the pictures.
// It knows the letters of the game's name.
struct LetterSize {
    double xHeight = 10;
    double capHeight = 15;
    double stroke = 3;
    double spacing = 2;
};

struct Letter {
    std::vector<Points> lines;  // centre lines of the strokes
    std::vector<Point> dots;    // centres of round dots, a stroke wide
    double left = 0;
    double right = 0;
    double stroke = 0;

    // The letter's ink, grown by `grow` pixels on every side (for outlines and shadows).
    Path Ink(double grow = 0) const;
};

std::vector<Letter> Lay(std::string_view text, const LetterSize& size, Point origin);
double TextWidth(std::string_view text, const LetterSize& size);

}  // namespace assetgen
