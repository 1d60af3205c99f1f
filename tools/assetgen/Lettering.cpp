/*
 * Builds words in a small stroke font as centre-line polylines and dots, then turns them into
 * fillable paths. Shape draws one glyph in local coordinates with y growing downward, so the
 * baseline is y 0 and the tops of letters are negative. Lay moves each glyph to a running pen
 * position and advances by the glyph's right edge plus the spacing. Ink strokes every line at the
 * letter's width to give the filled outline. TextWidth lays the text out at the origin and reads
 * the last right edge.
 */
#include "tools/assetgen/Lettering.h"

#include <stdexcept>

namespace assetgen {

namespace {

// One letter with its pen's left edge at x 0 and its baseline at y 0.
Letter Shape(char c, const LetterSize& s) {
    // Centre lines are inset by half a stroke, so the ink's outer edges land on x 0, the baseline
    // and the x-height or cap height.
    const double h = s.stroke / 2;
    const double x = s.xHeight;
    Letter letter;
    letter.stroke = s.stroke;
    switch (c) {
        case 'P': {
            const double top = -s.capHeight + h;
            // The bowl spans 60% of the cap height. With capHeight 15 and stroke 3, r = (9 - 3) /
            // 2 = 3, so the bowl's centre line runs from top to top + 6.
            const double r = (s.capHeight * 0.6 - s.stroke) / 2;
            const double bx = h + s.capHeight * 0.22;
            letter.lines.push_back({{h, -h}, {h, top}});
            letter.lines.push_back(Join(
                {{{h, top}}, Arc({bx, top + r}, r, r, -kPi / 2, kPi / 2), {{h, top + 2 * r}}}));
            letter.right = bx + r + h;
            break;
        }
        case 'a': {
            // The ring's ink fills exactly the x-height. With xHeight 10 and stroke 3, r = 3.5,
            // the centre x is 5 and right is 10.
            const double r = x / 2 - h;
            letter.lines.push_back(Arc({h + r, -x / 2}, r, r, 0, 2 * kPi));
            letter.lines.push_back({{h + 2 * r, -x + h}, {h + 2 * r, -h}});
            letter.right = 2 * r + s.stroke;
            break;
        }
        case 'o': {
            const double r = x / 2 - h;
            letter.lines.push_back(Arc({h + r, -x / 2}, r, r, 0, 2 * kPi));
            letter.right = 2 * r + s.stroke;
            break;
        }
        case 'v': {
            const double w = x * 0.95;
            // One polyline runs down to the baseline and back up. The letter is 95% of the
            // x-height wide.
            letter.lines.push_back({{h, -x + h}, {w / 2, -h}, {w - h, -x + h}});
            letter.right = w;
            break;
        }
        case 'i': {
            letter.lines.push_back({{h, -x + h}, {h, -h}});
            // The dot's centre sits just under one stroke above the x-height, clear of the stem's
            // ink.
            letter.dots.push_back({h, -x - s.stroke * 0.95});
            letter.right = s.stroke;
            break;
        }
        case 'm': {
            // Two arches of centre diameter d. With xHeight 10 and stroke 3, d = 6 and cy = -5.5,
            // so an arch top reaches -5.5 - 3 = -8.5 = -x + h.
            const double d = (x * 1.5 - s.stroke) / 2;
            const double cy = -x + h + d / 2;
            letter.lines.push_back({{h, -h}, {h, -x + h}});
            for (int arch = 0; arch < 2; ++arch) {
                const double left = h + d * arch;
                letter.lines.push_back(
                    Join({Arc({left + d / 2, cy}, d / 2, d / 2, kPi, 2 * kPi), {{left + d, -h}}}));
            }
            letter.right = 2 * d + s.stroke;
            break;
        }
        case ' ':
            letter.right = x * 0.4;
            break;
        default:
            // Any other character throws, and so does Lay or TextWidth for any text that contains
            // it.
            throw std::invalid_argument("letter not drawn");
    }
    return letter;
}

}  // namespace

Path Letter::Ink(double grow) const {
    Path path;
    for (const Points& line : lines) {
        // Widening the stroke by 2 * grow moves its edge out by grow on each side.
        path.Stroke(line, stroke + 2 * grow);
    }
    for (const Point& dot : dots) {
        // The dot radius is 0.62 of a stroke, a little more than the half stroke used by the
        // lines.
        path.Circle(dot.x, dot.y, stroke * 0.62 + grow);
    }
    return path;
}

std::vector<Letter> Lay(std::string_view text, const LetterSize& size, Point origin) {
    std::vector<Letter> letters;
    double pen = origin.x;
    for (char c : text) {
        Letter letter = Shape(c, size);
        for (Points& line : letter.lines) {
            for (Point& p : line) {
                p = {p.x + pen, p.y + origin.y};
            }
        }
        for (Point& p : letter.dots) {
            p = {p.x + pen, p.y + origin.y};
        }
        letter.left = pen;
        letter.right += pen;
        // The next letter starts one spacing past this letter's right edge.
        pen = letter.right + size.spacing;
        letters.push_back(std::move(letter));
    }
    return letters;
}

double TextWidth(std::string_view text, const LetterSize& size) {
    const std::vector<Letter> letters = Lay(text, size, {});
    // No spacing is added after the last letter, and empty text measures 0.
    return letters.empty() ? 0 : letters.back().right;
}

}  // namespace assetgen
