/*
 * Draws the main window's skin, its two raised button pictures, the program and about icons and
 * the logo from shapes and gradients on a Canvas. DrawSkin first builds one plain canvas with the
 * frame, emblem, title, stripes and stone board, and keeps it as `unpressed`. It then draws both
 * glyphs sunken on a copy to make the background. The button pictures are crops of the plain
 * canvas with the glyphs drawn raised. The background's palette is split between the title strip
 * and the rest, and each button picture reuses the strip's entries wherever its glyph leaves the
 * plain skin unchanged.
 */
#include "tools/assetgen/Skin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "tools/assetgen/Lettering.h"
#include "tools/assetgen/Scenery.h"

namespace assetgen {

namespace {

// Colours of the emblem's tiles and of the title's letters.
const std::array<Rgb, 8> kTileColors = {Hex(0xff5b4d), Hex(0xffa43a), Hex(0xffdb45), Hex(0x72e06a),
                                        Hex(0x4fd2ff), Hex(0xc792ff), Hex(0xff80b8), Hex(0x6a9bff)};

// kShadow is shared by the glyphs, the stone inlays and the title's drop shadow; kGlow lights the
// rim of a glyph opposite its shadow.
const Rgb kShadow = Hex(0x040818);
const Rgb kGlow = Hex(0xffe6dc);

// The title strip's blue, darkening downwards; the window buttons stand on it too.
Rgb StripBlue(double y) {
    // Built once, because it is static. It spans rows 2 to 26, the rows DrawFrame shades with it,
    // and the x passed has no effect because the gradient is vertical.
    static const Paint blue = Linear(
        {0, 2}, {0, 26},
        {{0, Hex(0x4a6dd0)}, {0.12, Hex(0x3659bd)}, {0.55, Hex(0x2948a2)}, {1, Hex(0x1c3580)}});
    return blue(0, y);
}

// Paints the frame, its outer bevel and the two-pixel sunken border around the board; w and h are
// the visible width and height.
void DrawFrame(Canvas& c) {
    const int w = kSkinWidth;
    const int h = kSkinHeight - 1;  // the last row is never seen: it repeats the one above
    // The whole canvas, hidden row included, is blended with y / 440, so row 220 sits halfway
    // between the two blues.
    c.Shade(0, 0, w - 1, kSkinHeight - 1,
            [](int, int y, Rgb) { return Mix(Hex(0x1e3170), Hex(0x111c4a), y / 440.0); });
    // Rows 2 to 26 lie inside the two-pixel bevel; y + 0.5 samples each pixel's centre.
    c.Shade(2, 2, w - 3, 26, [](int, int y, Rgb) { return StripBlue(y + 0.5); });

    // Fills the inclusive rectangle from (x0, y0) to (x1, y1) with one colour, so a one-pixel line
    // is just a rectangle one pixel thick.
    const auto line = [&c](int x0, int y0, int x1, int y1, Rgb color) {
        c.Shade(x0, y0, x1, y1, [color](int, int, Rgb) { return color; });
    };
    // Outer bevel: lit from the upper left.
    line(0, 0, w - 1, 0, Hex(0x8ea8f0));
    line(0, 0, 0, h - 1, Hex(0x8ea8f0));
    line(1, 1, w - 2, 1, Hex(0x5575cc));
    line(1, 1, 1, h - 2, Hex(0x5575cc));
    // The dark edges are drawn after the light ones, so they win where the two meet at the
    // corners. The bottom line covers rows h - 1 and h, and the right line runs to kSkinHeight -
    // 1, so the hidden row gets the same dark edge.
    line(w - 1, 0, w - 1, kSkinHeight - 1, Hex(0x050a1c));
    line(0, h - 1, w - 1, kSkinHeight - 1, Hex(0x050a1c));
    line(w - 2, 1, w - 2, h - 2, Hex(0x0c1640));
    line(1, h - 2, w - 2, h - 2, Hex(0x0c1640));

    // The board lies sunk in the frame.
    const int left = kBoardLeft;
    const int top = kBoardTop;
    const int right = kBoardLeft + kBoardSide * kCellSize;  // first column after the board
    const int bottom = kBoardTop + kBoardSide * kCellSize;  // first row below it
    // These are two rings, both outside the board, since right and bottom are already past it.
    // They are dark above and to the left and light below and to the right, which is the reverse
    // of the outer bevel, so the board reads as sunk.
    line(left - 2, top - 2, right + 1, top - 2, Hex(0x0d1743));
    line(left - 2, top - 2, left - 2, bottom + 1, Hex(0x0d1743));
    line(left - 1, top - 1, right, top - 1, Hex(0x050a20));
    line(left - 1, top - 1, left - 1, bottom, Hex(0x050a20));
    line(right + 1, top - 1, right + 1, bottom + 1, Hex(0x4462bb));
    line(left - 1, bottom + 1, right + 1, bottom + 1, Hex(0x4462bb));
    line(right, top, right, bottom, Hex(0x2c4696));
    line(left, bottom, right, bottom, Hex(0x2c4696));
}

// Paints one cell as mottled stone whose pattern depends on `seed`, with bevelled edges and a
// diamond inlay in the middle.
void DrawSquare(Canvas& c, int left, int top, std::uint32_t seed) {
    const Rgb dark = Hex(0x1a2960);
    const Rgb light = Hex(0x2f4690);
    c.Shade(left, top, left + kCellSize - 1, top + kCellSize - 1, [&](int x, int y, Rgb) {
        const double u = x - left + 0.5;
        const double v = y - top + 0.5;
        // Stone: broad clouds with a fine grain, a little lighter towards the middle.
        const double cloud = Fractal(u / 22, v / 22, seed, 4);
        const double grain = Fractal(u / 2.5, v / 2.5, seed + 7, 2);
        const double du = (u - 42) / 70;
        const double dv = (v - 40) / 70;
        // light01 is 1 at (42, 40) within the cell and falls with squared distance to 0 at 70
        // pixels. For example, 35 pixels away gives 1 - 0.25 = 0.75.
        const double light01 = 1 - std::min(1.0, du * du + dv * dv);
        // The clamped texture gives 75% of the blend and light01 the other 25%.
        Rgb p = Mix(dark, light,
                    Clamp01(0.15 + cloud * 0.7 + (grain - 0.5) * 0.35) * 0.75 + light01 * 0.25);
        // Bevelled edges.
        const double fromLeft = u;
        const double fromTop = v;
        const double fromRight = kCellSize - u;
        const double fromBottom = kCellSize - v;
        const double lit = std::min(fromLeft, fromTop);
        const double shade = std::min(fromRight, fromBottom);
        // Each pixel gets at most one bevel, from the nearer of the shaded (right, bottom) and lit
        // (top, left) edges within 4 pixels; a tie goes to the lit side. The strength fades
        // inwards. Darker is 0.49 on the outermost pixel (shade 0.5) and 0.13 at shade 3.5.
        // Lighter is 0.265 at lit 0.5 and 0.055 at 3.5.
        if (shade < lit && shade < 4) {
            p = Darker(p, 0.55 - shade * 0.12);
        } else if (lit < 4) {
            p = Lighter(p, 0.30 - lit * 0.07);
        }
        return p;
    });
    // A diamond inlay, cut into the stone.
    const double cx = left + kCellSize / 2.0;
    const double cy = top + kCellSize / 2.0;
    const auto diamond = [cx, cy](double r) {
        return Points{{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}};
    };
    Path groove;
    // The groove is the ring between half-diagonals 24 and 20. A light copy of it, offset one
    // pixel down and right, lies under the translucent dark groove, so a light edge runs beside
    // the dark cut.
    groove.Polygon(diamond(24)).Hole(diamond(20));
    Path inlay;
    inlay.Polygon(diamond(20));
    c.Fill(inlay, Hex(0x31498f), 0.35);
    c.Fill(groove.Translated(1, 1), Hex(0x6a88d8), 0.3);
    c.Fill(groove, kShadow, 0.4);
    // The centre dot, half-diagonal 5, gets the same offset highlight and translucent shadow as
    // the groove.
    Path dot;
    dot.Polygon(diamond(5));
    c.Fill(dot.Translated(1, 1), Hex(0x6a88d8), 0.3);
    c.Fill(dot, kShadow, 0.35);
}

// Draws a 3 x 3 tile board in a rounded box, with eight coloured tiles and the last slot empty.
// Its side is 2 * margin + 3 * tile + 2 * gap: DrawSkin's 2, 5, 1 give 21 pixels, and
// DrawProgramIcon's 2, 8, 2 give exactly 32.
void DrawEmblem(Canvas& c, double x, double y, double margin, double tile, double gap,
                double radius) {
    const double size = 2 * margin + 3 * tile + 2 * gap;
    Path box;
    box.RoundRect(x, y, size, size, radius);
    c.Fill(box, Linear({x, y}, {x, y + size}, {{0, Hex(0x6f8ee0)}, {1, Hex(0x2a3f8c)}}));
    Path inside;
    // Inset by one pixel with a radius one smaller, which leaves a one-pixel rim of the lighter
    // outer gradient.
    inside.RoundRect(x + 1, y + 1, size - 2, size - 2, radius - 1);
    c.Fill(inside, Linear({x, y}, {x, y + size}, {{0, Hex(0x0a1236)}, {1, Hex(0x16235a)}}));
    // Slot i takes colour order[i], so slots 3 and 4 and slots 6 and 7 show each other's colours.
    // The loop stops at 7, which leaves the ninth slot empty.
    const std::array<int, 8> order = {0, 1, 2, 4, 3, 5, 7, 6};
    for (int i = 0; i < 8; ++i) {
        // Slot i sits in column i % 3 of row i / 3; slot 5, for example, is column 2 of row 1.
        const double tx = x + margin + (i % 3) * (tile + gap);
        const double ty = y + margin + (i / 3) * (tile + gap);
        const Rgb color = kTileColors[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
        Path t;
        t.RoundRect(tx, ty, tile, tile, tile > 6 ? 1.5 : 1);
        // The gradient runs from the tile's top-left corner to a point 0.4 of a tile right of its
        // bottom-left corner, so the light falls slightly from the upper left.
        c.Fill(t, Linear({tx, ty}, {tx + tile * 0.4, ty + tile},
                         {{0, Lighter(color, 0.45)}, {0.45, color}, {1, Darker(color, 0.3)}}));
    }
}

// A window button's glyph, raised (lit upper left) or sunken (lit lower right).
void DrawGlyph(Canvas& c, const Path& shape, double top, double bottom, bool raised) {
    // The offset copies are drawn first and the face last, so only their one- or two-pixel rims
    // show around it. Raised puts the shadow below right and the glow above left; sunken does the
    // reverse. The face gradient runs over the rows from top to bottom: a raised face is lightest
    // at the top, a sunken one lightest at the bottom.
    if (raised) {
        c.Fill(shape.Translated(2, 2), kShadow, 0.3);
        c.Fill(shape.Translated(1, 1), kShadow, 0.85);
        c.Fill(shape.Translated(-1, -1), kGlow, 0.75);
        c.Fill(shape, Linear({0, top}, {0, bottom},
                             {{0, Hex(0xff7a62)}, {0.5, Hex(0xe8321e)}, {1, Hex(0xb81c0e)}}));
    } else {
        c.Fill(shape.Translated(-1, -1), kShadow, 0.85);
        c.Fill(shape.Translated(1, 1), kGlow, 0.55);
        c.Fill(shape, Linear({0, top}, {0, bottom},
                             {{0, Hex(0xa01a0c)}, {0.5, Hex(0xcc2a18)}, {1, Hex(0xe24a34)}}));
    }
}

// A 9 x 4 bar on rows 15 to 19, the top and bottom that DrawSkin passes for it; only x follows
// `left`.
Path MinimizeShape(double left) {
    Path bar;
    bar.RoundRect(left + 4, 15, 9, 4, 1.2);
    return bar;
}

// Two strokes 3.4 wide cross at (left + 14.5, 13), each reaching 5 along both axes, so the cross
// fills roughly rows 6 to 20, the gradient span DrawSkin passes.
Path CloseShape(double left) {
    const double cx = left + 14.5;
    const double cy = 13;
    const double arm = 5;
    Path cross;
    cross.Stroke({{cx - arm, cy - arm}, {cx + arm, cy + arm}}, 3.4);
    cross.Stroke({{cx + arm, cy - arm}, {cx - arm, cy + arm}}, 3.4);
    return cross;
}

// Colours letter i with kTileColors[i], so the word must have at most eight letters. It returns
// the last letter's right edge plus 2, where DrawSkin starts the stripes. Each pass runs over
// every letter before the next pass begins, so no letter's shadow or dark Ink(1) covers a
// neighbour's coloured face.
double DrawTitle(Canvas& c) {
    const LetterSize size{12, 17, 3.4, 2.2};
    const std::vector<Letter> letters = Lay("Pavimo", size, {35, 21.5});
    for (const Letter& letter : letters) {
        c.Fill(letter.Ink(1).Translated(1, 1.2), kShadow, 0.6);
    }
    for (const Letter& letter : letters) {
        c.Fill(letter.Ink(1), Hex(0x0a1236));
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const Rgb color = kTileColors[i];
        c.Fill(letters[i].Ink(),
               Linear({0, 4.5}, {0, 22},
                      {{0, Lighter(color, 0.55)}, {0.45, color}, {1, Darker(color, 0.22)}}));
    }
    return letters.back().right + 2;
}

// Pin stripes between the title and the window buttons, fading out at both ends.
void DrawStripes(Canvas& c, double from, double to) {
    // Draws rows 8, 11, 14 and 17, each as a two-row groove with the upper row darkened and the
    // lower one lit. fade rises from 0 at `from` to 1 at from + 24 and falls back to 0 between to
    // - 24 and `to`.
    for (int y = 8; y <= 19; y += 3) {
        c.Shade(static_cast<int>(from), y, static_cast<int>(to), y + 1, [&](int x, int row, Rgb p) {
            const double fade = SmoothStep(from, from + 24, x) * SmoothStep(to, to - 24, x);
            return row == y ? Mix(p, Hex(0x0d1848), 0.45 * fade)
                            : Mix(p, Hex(0x8aa6ff), 0.22 * fade);
        });
    }
}

// Sorted and without duplicates, as std::set keeps them.
std::set<std::uint32_t> ColorsOf(const std::vector<std::uint32_t>& pixels) {
    return {pixels.begin(), pixels.end()};
}

// A button picture: where the raised glyph leaves the strip alone, exactly the background's
// colours; the glyph's own colours fill the rest of the palette.
IndexedImage ButtonPicture(const Image& unpressed, const Image& raised,
                           const IndexedImage& background, std::size_t stripColors, Box button,
                           int paletteSize) {
    // Each button pixel is compared with the plain skin beneath it. An equal pixel takes the
    // nearest of the background's strip colours, indices 0 to stripColors - 1. A differing pixel
    // keeps the glyph's colour.
    Image picture(button.width, button.height);
    std::vector<std::uint32_t> glyphPixels;
    std::vector<std::uint32_t> basePixels;
    std::vector<bool> isGlyph;
    for (int y = 0; y < button.height; ++y) {
        for (int x = 0; x < button.width; ++x) {
            const std::uint32_t base = unpressed.At(button.left + x, button.top + y);
            const std::uint32_t own = raised.At(x, y);
            if (own == base) {
                const std::uint32_t shown =
                    background.palette[Nearest(background.palette, base, 0, stripColors)];
                picture.Set(x, y, shown);
                basePixels.push_back(shown);
                isGlyph.push_back(false);
            } else {
                picture.Set(x, y, own);
                glyphPixels.push_back(own);
                isGlyph.push_back(true);
            }
        }
    }
    // The fixed colours come first, sorted, and the glyph gets what is left of paletteSize. For
    // example, 30 fixed colours with paletteSize 94 leave 64 for the glyph.
    const std::set<std::uint32_t> fixed = ColorsOf(basePixels);
    std::vector<std::uint32_t> palette(fixed.begin(), fixed.end());
    const std::vector<std::uint32_t> glyph =
        ChoosePalette(glyphPixels, paletteSize - static_cast<int>(palette.size()));
    palette.insert(palette.end(), glyph.begin(), glyph.end());
    return ToIndexed(picture, palette, paletteSize);
}

}  // namespace

// The order matters. The glyphs must stay off `unpressed`, which the button pictures crop and
// compare against, and the stripes need the end of the title.
Skin DrawSkin() {
    Canvas plain(kSkinWidth, kSkinHeight);
    DrawFrame(plain);
    DrawEmblem(plain, 7, 4, 2, 5, 1, 3.5);
    const double titleEnd = DrawTitle(plain);
    DrawStripes(plain, titleEnd + 10, kMinimizeButton.left - 8);
    for (int row = 0; row < kBoardSide; ++row) {
        for (int col = 0; col < kBoardSide; ++col) {
            // Seeds count up from 11 in row-major order, so every cell's stone is different.
            DrawSquare(plain, kBoardLeft + col * kCellSize, kBoardTop + row * kCellSize,
                       static_cast<std::uint32_t>(11 + row * kBoardSide + col));
        }
    }
    const Image unpressed = plain.ToImage();

    // The background shows the buttons pressed; the button pictures show them raised.
    Canvas pressed = plain;
    // Same shapes and rows as the raised glyphs below, except that the sunken cross sits one pixel
    // further right.
    DrawGlyph(pressed, MinimizeShape(kMinimizeButton.left), 15, 19, false);
    DrawGlyph(pressed, CloseShape(kCloseButton.left + 1), 6, 20, false);
    Image backgroundPixels = pressed.ToImage();
    // The hidden last row becomes an exact copy of the row above.
    for (int x = 0; x < kSkinWidth; ++x) {
        backgroundPixels.Set(x, kSkinHeight - 1, backgroundPixels.At(x, kSkinHeight - 2));
    }

    // The strip and the board each get a share of the palette, so the small bright title
    // keeps its colours beside the large stone board.
    std::vector<std::uint32_t> top;
    std::vector<std::uint32_t> rest;
    for (int y = 0; y < kSkinHeight; ++y) {
        for (int x = 0; x < kSkinWidth; ++x) {
            (y < kStripHeight ? top : rest).push_back(backgroundPixels.At(x, y));
        }
    }
    // The strip gets up to 112 colours and the rest whatever remains of 256. stripColors marks
    // where the strip's share ends, and ButtonPicture relies on that boundary.
    std::vector<std::uint32_t> palette = ChoosePalette(top, 112);
    const std::size_t stripColors = palette.size();
    const std::vector<std::uint32_t> lower =
        ChoosePalette(rest, 256 - static_cast<int>(stripColors));
    palette.insert(palette.end(), lower.begin(), lower.end());
    IndexedImage background{kSkinWidth, kSkinHeight, palette, {}};
    // The same colour may map to different entries in the strip and below it, so the cache key
    // includes the part. Each distinct pair is searched once, and every later pixel reuses its
    // index.
    std::map<std::pair<bool, std::uint32_t>, std::uint8_t> chosen;
    for (int y = 0; y < kSkinHeight; ++y) {
        for (int x = 0; x < kSkinWidth; ++x) {
            const bool inStrip = y < kStripHeight;
            const std::uint32_t color = backgroundPixels.At(x, y);
            auto it = chosen.find({inStrip, color});
            if (it == chosen.end()) {
                // Strip pixels search only indices 0 to stripColors - 1, and the others only
                // stripColors up to the unpadded palette size.
                it = chosen
                         .emplace(std::pair{inStrip, color},
                                  Nearest(palette, color, inStrip ? 0 : stripColors,
                                          inStrip ? stripColors : palette.size()))
                         .first;
            }
            background.indices.push_back(it->second);
        }
    }
    // Padded with zeros to 256 entries. No index points into the padding, because every search
    // ended at the unpadded size.
    background.palette.resize(256, 0);

    // The buttons start from the plain skin without the sunken glyph, and the raised glyph is
    // drawn in the crop's own coordinates, with left 0.
    Canvas minimize = Canvas::FromImage(unpressed.Crop(
        kMinimizeButton.left, kMinimizeButton.top, kMinimizeButton.width, kMinimizeButton.height));
    DrawGlyph(minimize, MinimizeShape(0), 15, 19, true);
    Canvas close = Canvas::FromImage(unpressed.Crop(kCloseButton.left, kCloseButton.top,
                                                    kCloseButton.width, kCloseButton.height));
    DrawGlyph(close, CloseShape(0), 6, 20, true);

    // 94 and 203 are the palette sizes of the two button pictures.
    return {
        background,
        ButtonPicture(unpressed, minimize.ToImage(), background, stripColors, kMinimizeButton, 94),
        ButtonPicture(unpressed, close.ToImage(), background, stripColors, kCloseButton, 203)};
}

// At these sizes the emblem fills exactly 32 x 32. A white rounded square drawn alone on a second
// canvas serves as the shape's mask.
Icon DrawProgramIcon() {
    Canvas art(32, 32, Hex(0x3a56b0));
    DrawEmblem(art, 0, 0, 2, 8, 2, 6);
    Canvas shape(32, 32);
    Path box;
    box.RoundRect(0, 0, 32, 32, 6);
    shape.Fill(box, Hex(0xffffff));
    Icon icon;
    Image pixels = art.ToImage();
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // A pixel counts as see-through where the mask's red channel is under 128.
            icon.transparent.push_back(shape.At(x, y).r < 128);
        }
    }
    // Entry 0 is reserved as colour 0, and the other 255 are chosen from the art.
    std::vector<std::uint32_t> palette = {0};
    const std::vector<std::uint32_t> chosen = ChoosePalette(pixels.pixels, 255);
    palette.insert(palette.end(), chosen.begin(), chosen.end());
    icon.image = ToIndexed(pixels, palette, 256);
    return icon;
}

Icon DrawAboutIcon() {
    // Pixel art: a waving red flag with a white band on a wooden pole, outlined in one dark
    // colour so that it reads on any title bar.
    constexpr std::uint32_t kClear = 0xff000000u;  // not a colour: marks the see-through pixels
    std::vector<std::uint32_t> pixels(32 * 32, kClear);
    const auto set = [&pixels](int x, int y, std::uint32_t color) {
        pixels[static_cast<std::size_t>(y * 32 + x)] = color;
    };
    const auto at = [&pixels](int x, int y) {
        // Anything off the canvas reads as clear, so nothing beyond the edge can cause an outline.
        return x < 0 || y < 0 || x > 31 || y > 31 ? kClear
                                                  : pixels[static_cast<std::size_t>(y * 32 + x)];
    };
    // Each flag column from 9 to 28 gets t from 0 to 1, a wave whose amplitude grows from 0.8 to
    // 2.6 towards the free end, and a tone from the wave's slope. For x = 14: t ≈ 0.263 and wave ≈
    // 1.27, so top = 6 + floor(-0.77) = 5, and slope ≈ -0.08 gives the middle tone 1.
    for (int x = 9; x <= 28; ++x) {
        const double t = (x - 9) / 19.0;
        const double wave = Sin(t * 2 * kPi) * (0.8 + 1.8 * t);
        const double slope = Cos(t * 2 * kPi);
        const int tone = slope > 0.5 ? 0 : slope < -0.5 ? 2 : 1;
        const std::uint32_t reds[3] = {0xff6a56, 0xe0302a, 0xa01c18};
        const std::uint32_t whites[3] = {0xffffff, 0xe8ecf4, 0xb8c0d4};
        const int top = 6 + static_cast<int>(std::floor(-wave + 0.5));
        // The flag is 13 rows tall from `top`, with the white band on rows top + 5 to top + 7.
        for (int y = top; y < top + 13; ++y) {
            const bool band = y >= top + 5 && y < top + 8;
            set(x, y, band ? whites[tone] : reds[tone]);
        }
    }
    // The pole is two columns, light at x 6 and dark at x 7, on rows 5 to 28.
    for (int y = 5; y <= 28; ++y) {
        set(6, y, 0xe0c08a);
        set(7, y, 0xa07840);
    }
    // A knob: the pixels within about 2.5 of (7, 3.5), lightest where dx + dy < -1.2 (upper left)
    // and darkest where it exceeds 1.5.
    for (int y = 1; y <= 5; ++y) {
        for (int x = 4; x <= 9; ++x) {
            const double dx = x + 0.5 - 7;
            const double dy = y + 0.5 - 3.5;
            if (dx * dx + dy * dy < 6.2) {
                set(x, y, dx + dy < -1.2 ? 0xfff0a0 : dx + dy > 1.5 ? 0xc88a10 : 0xffc830);
            }
        }
    }
    for (int x = 3; x <= 10; ++x) {
        set(x, 29, 0x8a6034);
        set(x, 30, 0x5a3c20);
    }
    // The outline reads `pixels` and writes a copy, so a new outline pixel never makes its
    // neighbour an outline too, and the outline stays one pixel thick.
    std::vector<std::uint32_t> outlined = pixels;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (at(x, y) == kClear && (at(x - 1, y) != kClear || at(x + 1, y) != kClear ||
                                       at(x, y - 1) != kClear || at(x, y + 1) != kClear)) {
                outlined[static_cast<std::size_t>(y * 32 + x)] = 0x2a1418;
            }
        }
    }
    Icon icon;
    Image image(32, 32);
    // kClear pixels are marked transparent and become colour 0 in the image.
    for (std::size_t i = 0; i < outlined.size(); ++i) {
        icon.transparent.push_back(outlined[i] == kClear);
        image.pixels[i] = outlined[i] == kClear ? 0 : outlined[i];
    }
    // 0 leads the palette and is skipped among the chosen colours, so it appears only once.
    std::vector<std::uint32_t> palette = {0};
    for (std::uint32_t c : ChoosePalette(image.pixels, 16)) {
        if (c != 0) {
            palette.push_back(c);
        }
    }
    icon.image = ToIndexed(image, palette, 16);
    return icon;
}

// Seven 15-pixel tiles sit on a 17-pixel pitch, four to a row: columns at x 5, 22, 39 and 56, rows
// at y 4 and 21. This leaves the eighth slot empty. Tile 6, the star, is shifted 7 pixels to x 46,
// towards that slot.
Image DrawLogo() {
    // A little sliding-tile board spelling the game's name, the last tile on its way into
    // the hole.
    Canvas c(75, 40);
    Path frame;
    frame.RoundRect(0.5, 0.5, 74, 39, 5);
    c.Fill(frame, Linear({0, 0}, {0, 40}, {{0, Hex(0x6f8ee0)}, {1, Hex(0x1e3478)}}));
    Path inside;
    inside.RoundRect(2, 2, 71, 36, 3.5);
    c.Fill(inside, Linear({0, 2}, {0, 38}, {{0, Hex(0x0a1236)}, {1, Hex(0x16235a)}}));
    const LetterSize size{7, 10, 2.1, 0};
    const char* letters = "Pavimo";
    for (int i = 0; i < 7; ++i) {
        const double slide = i == 6 ? 7 : 0;
        const double x = 5 + (i % 4) * 17 + slide;
        const double y = 4 + (i / 4) * 17;
        const Rgb color = kTileColors[static_cast<std::size_t>(i)];
        Path tile;
        tile.RoundRect(x, y, 15, 15, 2);
        c.Fill(tile, Linear({x, y}, {x + 5, y + 15},
                            {{0, Lighter(color, 0.5)}, {0.45, color}, {1, Darker(color, 0.25)}}));
        if (i < 6) {
            const std::string letter(1, letters[i]);
            const double width = TextWidth(letter, size);
            // Each letter is centred across its tile by its measured width and laid from y + 12.
            for (const Letter& l : Lay(letter, size, {x + (15 - width) / 2, y + 12})) {
                c.Fill(l.Ink(), Hex(0x0a1236));
            }
        } else {
            c.Fill(Star(x + 7.5, y + 7.8, 5.5, 2.3, 5), Hex(0xffffff));
        }
    }
    // Three white streaks at x 40 to 45, just left of the shifted tile at x 46, fade from opacity
    // 0.55 to 0.35 on rows 24.5, 28.5 and 32.5 within its row.
    for (int i = 0; i < 3; ++i) {
        Path streak;
        streak.Rect(40, 24.5 + i * 4, 5, 1);
        c.Fill(streak, Hex(0xffffff), 0.55 - i * 0.1);
    }
    return c.ToImage();
}

}  // namespace assetgen
