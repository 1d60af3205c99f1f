/*
 * Paints three fixed pictures onto square canvases of the board's picture size: a stained-glass
 * mosaic worked out pixel by pixel, a fruit still life, and a space scene built from filled paths.
 * The mosaic runs one Shade callback that tests each pixel against its regions in a fixed order
 * and takes the first match, using AngleOf to pick a colour sector. The other two draw shapes in
 * painter's order, so each later Fill covers what came before it. Positions come from constants or
 * from Hash01 with fixed seeds, so no value depends on time or a random source.
 */
#include <algorithm>
#include <cmath>

#include "board/Cutting.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Scenes.h"

namespace assetgen {

namespace {

constexpr int kSize = board::kPictureSize;

// Angle of a direction in 0..2 pi from plain arithmetic: a polynomial arc tangent on 0..1,
// unfolded into the octants.
double AngleOf(double dx, double dy) {
    const double ax = std::abs(dx);
    const double ay = std::abs(dy);
    // A zero vector has no direction; returning 0 here also keeps the division below from
    // computing 0/0.
    if (ax == 0 && ay == 0) {
        return 0;
    }
    // t is the tangent of the angle to the nearer axis, so it always lies in 0..1, the only range
    // the polynomial is used on.
    const double t = std::min(ax, ay) / std::max(ax, ay);
    const double t2 = t * t;
    // An odd polynomial in t that approximates the arc tangent; at t = 1 the coefficients sum to
    // about 0.7853965, close to pi/4.
    double a =
        t * (0.99997726 +
             t2 * (-0.33262347 +
                   t2 * (0.19354346 + t2 * (-0.11643287 + t2 * (0.05265332 - t2 * 0.01172120)))));
    // Steep directions are measured from the y axis, leftward ones are mirrored across pi/2, and
    // upward ones (negative dy) across pi, so the angle grows clockwise on screen. Example: dx =
    // -1, dy = -1 gives pi/4, then 3 pi/4, then 5 pi/4.
    if (ay > ax) {
        a = kPi / 2 - a;
    }
    if (dx < 0) {
        a = kPi - a;
    }
    if (dy < 0) {
        a = 2 * kPi - a;
    }
    return a;
}

}  // namespace

// All of the mosaic comes from one Shade pass. Each pixel is sampled at its centre and measured
// from (200, 200), and it takes the colour of the first region it falls in, so the order of the
// tests decides which shape lies on top.
Canvas DrawMosaic() {
    Canvas c(kSize, kSize);
    const Rgb lead = Hex(0x1c1a2a);
    const Rgb border = Hex(0x2a3470);
    const Rgb cream = Hex(0xfff2cc);
    const Rgb gold = Hex(0xf2b01e);
    const Rgb hues[6][2] = {{Hex(0xf25a4a), Hex(0xb8282e)}, {Hex(0xffa640), Hex(0xd06a18)},
                            {Hex(0xfadc50), Hex(0xc8a020)}, {Hex(0x6ccc5a), Hex(0x2e8a40)},
                            {Hex(0x4ab8e8), Hex(0x2a6ab8)}, {Hex(0xb27ae0), Hex(0x6a3aa0)}};
    // Side of the background grid's square cells and half-width of every lead line, in pixels.
    constexpr double kCell = 50;
    constexpr double kLead = 1.6;
    c.Shade(0, 0, kSize - 1, kSize - 1, [&](int px, int py, Rgb) {
        const double x = px + 0.5;
        const double y = py + 0.5;
        const double dx = x - 200;
        const double dy = y - 200;
        // A frame 7 pixels deep along all four edges wins over every other region.
        if (std::min({x, y, kSize - x, kSize - y}) < 7) {
            return border;
        }
        // The star in the middle: a square and a square turned by 45 degrees.
        const double box = std::max(std::abs(dx), std::abs(dy));
        // box is below h inside an upright square of half-width h. diamond is below h inside the
        // same square turned by 45 degrees, because the sum of the offsets is divided by sqrt 2.
        // Their minimum is below 66 inside either square, which gives the eight-pointed star;
        // their maximum, used below, is the octagon where the two squares overlap.
        const double diamond = (std::abs(dx) + std::abs(dy)) / std::sqrt(2.0);
        const double star = std::min(box, diamond);
        if (star < 66) {
            const double core = std::max(box, diamond);
            if (core < 30) {
                return gold;
            }
            // Lead runs along a thin octagon just outside the gold core and along the inner edge
            // of the star's outline; cream fills the space between them.
            if (std::abs(core - 31.5) < kLead || star > 66 - 2 * kLead) {
                return lead;
            }
            return cream;
        }
        // A ring of light glass around it, and a jewel in each corner.
        const double distance = std::sqrt(dx * dx + dy * dy);
        // A ring 18 pixels wide centred on radius 158, with its outermost 1.6 pixels on each side
        // in lead.
        if (std::abs(distance - 158) < 9) {
            return std::abs(distance - 158) > 9 - kLead ? lead : cream;
        }
        // The absolute offsets fold all four quadrants onto one, so this single test places a
        // jewel of radius 22 at each of (200 ± 158, 200 ± 158). Each jewel has a lead rim, a cream
        // centre of radius 9 and gold between.
        const double corner = std::sqrt((std::abs(dx) - 158) * (std::abs(dx) - 158) +
                                        (std::abs(dy) - 158) * (std::abs(dy) - 158));
        if (corner < 22) {
            return corner > 22 - kLead ? lead : corner < 9 ? cream : gold;
        }
        // Every pixel left over falls in the grid: i and j pick the cell, and u and v give the
        // position inside it, from 0 to kCell.
        const int i = static_cast<int>(x / kCell);
        const int j = static_cast<int>(y / kCell);
        const double u = x - i * kCell;
        const double v = y - j * kCell;
        // The diagonals alternate like a checkerboard. Where i + j is even the line runs from top
        // left to bottom right (u = v); otherwise it runs from top right to bottom left (u + v =
        // kCell). |u - v| is sqrt 2 times the perpendicular distance, so the 1.4 factor makes the
        // diagonal about as thick as the cell edges.
        const bool falling = (i + j) % 2 == 0;
        const double diagonal = falling ? std::abs(u - v) : std::abs(u + v - kCell);
        if (std::min({u, v, kCell - u, kCell - v}) < kLead || diagonal < kLead * 1.4) {
            return lead;
        }
        // half numbers the two triangles of a cell. 0 is the upper-right one in a falling cell and
        // the upper-left one in a rising cell.
        const int half = falling ? (u > v ? 0 : 1) : (u + v < kCell ? 0 : 1);
        // Each triangle takes the colour of the sector its middle lies in.
        const double cx =
            i * kCell + (falling ? (half == 0 ? 2 : 1) : (half == 0 ? 1 : 2)) * kCell / 3;
        // Together with cx this gives the triangle's centroid, in thirds of the cell. For example,
        // a falling cell's upper-right triangle has corners (0, 0), (kCell, 0) and (kCell, kCell),
        // so its centroid is at (2/3, 1/3) of the cell.
        const double cy =
            j * kCell + (falling ? (half == 0 ? 1 : 2) : (half == 0 ? 1 : 2)) * kCell / 3;
        // Turned by half a sector, so that no two mirrored pieces share their colours.
        const int sector =
            static_cast<int>((AngleOf(cx - 200, cy - 200) + kPi / 6) / (kPi / 3)) % 6;
        // Adding half makes the two triangles of each cell always differ in shade, even when both
        // fall in the same sector.
        const int shade = (i + j + half) % 2;
        return hues[sector][shade];
    });
    return c;
}

// The still life is painted back to front: wall, window and clock, then shelf, table, fruit, bowl,
// and last the fruit lying over the bowl or on the table.
Canvas DrawFruit() {
    Canvas c(kSize, kSize);
    // Wall, window and clock.
    FillVertical(c, 0, 262, {{0, Hex(0xf8ead0)}, {1, Hex(0xecd2a8)}});
    Path frame;
    frame.Rect(24, 22, 138, 138);
    c.Fill(frame, Hex(0xffffff));
    Path glass;
    glass.Rect(32, 30, 122, 122);
    // The gradient runs from the top of the glass at y = 30 to its bottom at 152.
    c.Fill(glass, Linear({0, 30}, {0, 152}, {{0, Hex(0x5ab0f0)}, {1, Hex(0xc8ecff)}}));
    DrawCloud(c, 84, 70, 0.55, Hex(0xffffff), Hex(0xd8ecf8));
    c.Fill(Hill({32, 138}, {60, 120}, {100, 124}, {154, 134}, 152), Hex(0x7cc45a));
    Path bars;
    // The bars are filled after the cloud and the hill, so they cross over the view.
    bars.Rect(90, 30, 6, 122).Rect(32, 88, 122, 6);
    c.Fill(bars, Hex(0xffffff));
    Path sill;
    sill.Rect(16, 160, 154, 10);
    c.Fill(sill, Hex(0xe0d4c0));

    const Point clock{316, 92};
    Path rim;
    rim.Circle(clock.x, clock.y, 52);
    c.Fill(rim, Hex(0x3a5a9a));
    Path face;
    face.Circle(clock.x, clock.y, 44);
    c.Fill(face, Hex(0xfffdf4));
    // Twelve tick marks at 30 degree steps, starting from angle 0 at three o'clock. Every third
    // tick (12, 3, 6 and 9 o'clock) reaches in to radius 28 instead of 32 and is drawn thicker.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        Path tick;
        tick.Stroke({{clock.x + Cos(a) * 36, clock.y + Sin(a) * 36},
                     {clock.x + Cos(a) * (i % 3 == 0 ? 28 : 32),
                      clock.y + Sin(a) * (i % 3 == 0 ? 28 : 32)}},
                    i % 3 == 0 ? 3.5 : 2);
        c.Fill(tick, Hex(0x2a2a3a));
    }
    Path hands;
    // Negative angles turn anticlockwise because y grows downwards. -2.62 points up and left,
    // toward ten o'clock, for the short thick hand; -0.52 points up and right, toward two o'clock,
    // for the long thin one.
    hands.Stroke({clock, {clock.x + Cos(-2.62) * 22, clock.y + Sin(-2.62) * 22}}, 4);
    hands.Stroke({clock, {clock.x + Cos(-0.52) * 33, clock.y + Sin(-0.52) * 33}}, 2.5);
    c.Fill(hands, Hex(0x2a2a3a));
    Path pin;
    // The pin is filled after the hands, so it covers the point where they meet.
    pin.Circle(clock.x, clock.y, 4);
    c.Fill(pin, Hex(0xd8302a));

    // A shelf with a jar on the right.
    Path shelf;
    shelf.Rect(250, 186, 140, 8);
    c.Fill(shelf, Hex(0x9a6a3e));
    Path jar;
    jar.RoundRect(276, 150, 34, 36, 6);
    c.Fill(jar, Hex(0xe88a3a));
    Path lid;
    lid.Rect(274, 144, 38, 9);
    c.Fill(lid, Hex(0xd8302a));
    Path cup;
    // The handle is a circle of radius 8 with a full-circle Arc of radius 4 as its hole, which
    // leaves a ring attached to the body.
    cup.RoundRect(340, 160, 28, 26, 4).Circle(370, 172, 8).Hole(Arc({370, 172}, 4, 4, 0, 2 * kPi));
    c.Fill(cup, Hex(0x4a8ad8));

    // Table.
    FillVertical(c, 262, kSize, {{0, Hex(0xc08040)}, {1, Hex(0x8a5428)}});
    Path edge;
    edge.Rect(0, 262, kSize, 6);
    c.Fill(edge, Hex(0xd89a58));
    // Three seams at y = 300, 336 and 372, each blended in at 0.7.
    for (int i = 0; i < 3; ++i) {
        Path seam;
        seam.Rect(0, 300 + i * 36, kSize, 2);
        c.Fill(seam, Hex(0x7a4620), 0.7);
    }
    Path shadow;
    // The shadow is filled before the bowl, so only the part outside the bowl and its foot stays
    // visible.
    shadow.Ellipse(204, 338, 122, 16);
    c.Fill(shadow, Hex(0x5a3418), 0.45);

    // Fruit behind the bowl's rim.
    Path banana;
    // Join strings three curves into one outline: the lower edge out to the tip, a short turn
    // round the stalk end, and the upper edge back. Closing the polygon returns to the start.
    banana.Polygon(Join({Quadratic({92, 224}, {170, 268}, {250, 206}, 20),
                         Quadratic({250, 206}, {252, 198}, {246, 196}, 4),
                         Quadratic({246, 196}, {170, 244}, {92, 214}, 20)}));
    c.Fill(banana, Linear({0, 200}, {0, 250}, {{0, Hex(0xfff06a)}, {1, Hex(0xe8b820)}}));
    Path tip;
    tip.Circle(92, 219, 4);
    c.Fill(tip, Hex(0x5a4020));
    Path orange;
    orange.Circle(150, 230, 36);
    c.Fill(orange, Hex(0xff9a1e));
    ShadeBall(c, 150, 230, 36, {-1, -1}, 0.5);
    Path pear;
    // The Arc from -0.35 pi to 1.35 pi runs clockwise through the bottom to form the round body.
    // It ends near (258, 211), where the first neck curve begins; that curve rises to the point at
    // (272, 176), and the second comes back down the other side.
    pear.Polygon(Join({Arc({272, 238}, 30, 30, -0.35 * kPi, 1.35 * kPi),
                       Quadratic({260, 210}, {262, 180}, {272, 176}, 8),
                       Quadratic({272, 176}, {282, 180}, {284, 210}, 8)}));
    c.Fill(pear, Linear({250, 180}, {300, 260}, {{0, Hex(0xc8e85a)}, {1, Hex(0x7ab030)}}));
    Path pearStem;
    pearStem.Stroke({{272, 178}, {276, 164}}, 3);
    c.Fill(pearStem, Hex(0x5a4020));
    Path apple;
    // The two overlapping circles run the same way, so the non-zero rule fills their union as one
    // apple. A single, slightly larger ball shades both.
    apple.Circle(210, 232, 36).Circle(222, 228, 30);
    c.Fill(apple, Hex(0xdc2a2a));
    ShadeBall(c, 214, 232, 38, {-1, -1}, 0.5);
    Path appleStem;
    appleStem.Stroke({{216, 200}, {220, 186}}, 3);
    c.Fill(appleStem, Hex(0x5a4020));
    Path leaf;
    leaf.Polygon(Join({Quadratic({220, 190}, {234, 176}, {248, 184}, 8),
                       Quadratic({248, 184}, {236, 196}, {220, 190}, 8)}));
    c.Fill(leaf, Hex(0x3aa040));

    // The bowl.
    Path bowl;
    // Angles 0 to pi give the lower half of the ellipse on screen; closing the polygon draws the
    // straight rim at y = 256.
    bowl.Polygon(Join({Arc({204, 256}, 124, 80, 0, kPi)}));
    c.Fill(bowl, Linear({80, 0}, {330, 0},
                        {{0, Hex(0x3a7ad8)}, {0.4, Hex(0x5a9aec)}, {1, Hex(0x1e4ea0)}}));
    Path band;
    // An outer arc going out and a flatter inner arc coming back form a curved stripe across the
    // bowl. It stops 0.15 to 0.18 radians short of the rim at each end.
    band.Polygon(Join(
        {Arc({204, 256}, 112, 56, 0.15, kPi - 0.15), Arc({204, 256}, 106, 44, kPi - 0.18, 0.18)}));
    c.Fill(band, Hex(0xffffff), 0.85);
    Path rimTop;
    rimTop.Ellipse(204, 256, 126, 10);
    c.Fill(rimTop, Hex(0x2a5ab0));
    Path foot;
    foot.RoundRect(170, 330, 68, 10, 4);
    c.Fill(foot, Hex(0x1e4ea0));

    // Grapes over the rim on the left.
    for (int i = 0; i < 12; ++i) {
        // row and first lay out the twelve grapes in rows of 4, 3, 2, 2 and 1, each row 13 pixels
        // lower and 5 pixels further right. For example, i = 5 is second in row 1, at (102, 259).
        // They are filled after the bowl, so they hang over its rim.
        const int row = i < 4 ? 0 : i < 7 ? 1 : i < 9 ? 2 : i < 11 ? 3 : 4;
        const int first = row == 0 ? 0 : row == 1 ? 4 : row == 2 ? 7 : row == 3 ? 9 : 11;
        const double x = 82 + (i - first) * 15 + row * 5;
        const double y = 246 + row * 13;
        Path grape;
        grape.Circle(x, y, 8.5);
        c.Fill(grape, Hex(0x7a3aa8));
        ShadeBall(c, x, y, 8.5, {-1, -1}, 0.6);
    }

    // Lemon, strawberry and cherries on the table.
    Path lemon;
    // The ellipse and two small circles at its ends fill as one shape, giving the lemon its
    // pointed tips.
    lemon.Ellipse(344, 334, 30, 21).Circle(376, 332, 5).Circle(312, 336, 4);
    c.Fill(lemon,
           Radial({334, 324}, 40, {{0, Hex(0xfff27a)}, {0.6, Hex(0xffdc30)}, {1, Hex(0xd8a818)}}));
    Path berry;
    // Angles pi to 2 pi trace the half of the ellipse above its centre. Two curves then meet at
    // the point (64, 392) to complete the strawberry.
    berry.Polygon(
        Join({Arc({64, 352}, 20, 18, kPi, 2 * kPi), Quadratic({84, 352}, {80, 380}, {64, 392}, 8),
              Quadratic({64, 392}, {48, 380}, {44, 352}, 8)}));
    c.Fill(berry, Hex(0xe82a3a));
    // Nine seeds in three rows of three, spaced 12 pixels across and 11 down.
    for (int i = 0; i < 9; ++i) {
        Path seed;
        seed.Ellipse(52 + (i % 3) * 12 + (i / 3 == 1 ? 0 : 0), 350 + (i / 3) * 11, 1.4, 2.2);
        c.Fill(seed, Hex(0xffe8a0));
    }
    c.Fill(Star(64, 336, 16, 6, 5, 0.3), Hex(0x3aa040));
    // The two stalks bend opposite ways, with their control points at x + 8 for the first cherry
    // and x - 6 for the second, and both end at (268, 340).
    for (int i = 0; i < 2; ++i) {
        const double x = 252 + i * 26;
        Path cherry;
        cherry.Circle(x, 378, 11);
        c.Fill(cherry, Hex(0xb8102a));
        ShadeBall(c, x, 378, 11, {-1, -1}, 0.5);
        Path stalk;
        stalk.Stroke(Quadratic({x, 368}, {x + 8 - i * 14, 346}, {268, 340}, 10), 2);
        c.Fill(stalk, Hex(0x4a6a20));
    }
    return c;
}

Canvas DrawPlanets() {
    Canvas c(kSize, kSize);
    // The background is a radial gradient sampled at each pixel's centre; the Paint takes real
    // coordinates, so 0.5 is added to each pixel index.
    c.Shade(0, 0, kSize - 1, kSize - 1, [](int x, int y, Rgb) {
        return Radial({180, 220}, 330, {{0, Hex(0x222a66)}, {1, Hex(0x080a22)}})(x + 0.5, y + 0.5);
    });
    // Soft nebula.
    Path cloudA;
    cloudA.Circle(300, 200, 90);
    c.Fill(cloudA, Radial({300, 200}, 90, {{0, Hex(0x6a3a9a)}, {1, Hex(0x161a4a)}}), 0.45);
    // Stars, the same ones every time.
    for (int i = 0; i < 90; ++i) {
        const double x = Hash01(i, 0, 77) * 400;
        const double y = Hash01(i, 1, 77) * 400;
        const double r = 0.6 + Hash01(i, 2, 77) * 1.0;
        Path star;
        star.Circle(x, y, r);
        c.Fill(star, Hex(0xffffff), 0.6 + Hash01(i, 3, 77) * 0.4);
    }
    // Six brighter four-pointed stars come from seed 78 and are kept at least 20 pixels from the
    // edges.
    for (int i = 0; i < 6; ++i) {
        const double x = 20 + Hash01(i, 5, 78) * 360;
        const double y = 20 + Hash01(i, 6, 78) * 360;
        c.Fill(Star(x, y, 7, 1.4, 4), Hex(0xfff6d0));
    }

    // A ringed planet, upper left: the ring's far half behind it, the near half in front.
    const Point ringed{128, 128};
    const double tilt = -0.38;
    // halfRing traces the outer ellipse from one angle to the other and then the inner ellipse
    // back, which makes a band, and tilts the band about the planet's centre. The half from pi to
    // 2 pi lies above the centre and is filled before the body, so the planet hides it. The half
    // from 0 to pi is filled afterwards and crosses in front.
    const auto halfRing = [&](double from, double to) {
        Path ring;
        ring.Polygon(Join({Arc(ringed, 128, 30, from, to), Arc(ringed, 92, 19, to, from)}));
        return ring.Rotated(tilt, ringed);
    };
    // The stops colour the ring by its distance from the planet's centre.
    const Stops ringColors = {{0, Hex(0xe8d2a0)}, {0.5, Hex(0xc8a870)}, {1, Hex(0xf0e0b8)}};
    c.Fill(halfRing(kPi, 2 * kPi), Radial(ringed, 128, ringColors));
    Path body;
    body.Circle(ringed.x, ringed.y, 68);
    c.Fill(body, Linear({0, 60}, {0, 196},
                        {{0, Hex(0xf0c878)},
                         {0.25, Hex(0xd89a50)},
                         {0.35, Hex(0xf4d49a)},
                         {0.55, Hex(0xc88a48)},
                         {0.7, Hex(0xe8b878)},
                         {1, Hex(0xb07a40)}}));
    // The shading comes after the stripes, so it darkens them too; the markings on the red planet
    // below are shaded the same way.
    ShadeBall(c, ringed.x, ringed.y, 68, {-1, -1}, 0.7);
    c.Fill(halfRing(0, kPi), Radial(ringed, 128, ringColors));

    // A red planet, upper right.
    Path mars;
    mars.Circle(330, 74, 30);
    c.Fill(mars, Hex(0xd8582e));
    Path marks;
    marks.Ellipse(322, 66, 10, 5).Ellipse(340, 86, 8, 4);
    c.Fill(marks, Hex(0xa83a1e));
    ShadeBall(c, 330, 74, 30, {-1, -1}, 0.7);

    // The blue planet, lower right, with its moon.
    const Point earth{300, 300};
    Path ocean;
    ocean.Circle(earth.x, earth.y, 76);
    c.Fill(ocean, Hex(0x2a7ad8));
    Path land;
    land.Ellipse(276, 270, 30, 20)
        .Ellipse(300, 290, 18, 26)
        .Ellipse(332, 328, 24, 16)
        .Ellipse(262, 334, 14, 10);
    c.Fill(land, Hex(0x4ab84a));
    Path clouds;
    clouds.RoundRect(240, 250, 60, 8, 4)
        .RoundRect(290, 312, 70, 7, 3.5)
        .RoundRect(250, 352, 50, 7, 3.5);
    c.Fill(clouds, Hex(0xffffff), 0.85);
    // The ocean, land and clouds are shaded together. The glow ring between radius 76 and 80 is
    // filled afterwards, so the shading does not darken it.
    ShadeBall(c, earth.x, earth.y, 76, {-1, -1}, 0.85);
    Path glow;
    glow.Circle(earth.x, earth.y, 80).Hole(Arc(earth, 76, 76, 0, 2 * kPi));
    c.Fill(glow, Hex(0x7ac8ff), 0.5);
    Path moon;
    moon.Circle(188, 268, 20);
    c.Fill(moon, Hex(0xd8d8e0));
    Path craters;
    craters.Circle(182, 262, 4).Circle(194, 276, 3).Circle(196, 258, 2.5);
    c.Fill(craters, Hex(0xa8a8b8));
    ShadeBall(c, 188, 268, 20, {-1, -1}, 0.8);

    // A rocket climbing on the left, and a comet.
    Path flame;
    // The flame starts at a single point by the rocket's tail and is filled before the body, which
    // then covers its base.
    flame.Polygon(Join({{{62, 356}},
                        Quadratic({40, 386}, {30, 396}, {26, 398}, 6),
                        Quadratic({26, 398}, {52, 392}, {80, 376}, 6)}));
    const Path rocketFlame = flame;
    c.Fill(rocketFlame, Linear({70, 360}, {30, 398}, {{0, Hex(0xffe46a)}, {1, Hex(0xff5a1e)}}));
    Path rocket;
    // Two curves between (58, 352) and the tip at (118, 286) outline the body; the nose triangle,
    // fins and porthole are filled over it.
    rocket.Polygon(Join({Quadratic({58, 352}, {80, 300}, {118, 286}, 10),
                         Quadratic({118, 286}, {110, 326}, {84, 378}, 10)}));
    c.Fill(rocket, Linear({60, 300}, {110, 350}, {{0, Hex(0xffffff)}, {1, Hex(0xb8c0d0)}}));
    Path nose;
    nose.Polygon({{118, 286}, {99, 291}, {113, 305}});
    c.Fill(nose, Hex(0xe8302a));
    Path fins;
    fins.Polygon({{60, 350}, {44, 346}, {58, 330}}).Polygon({{86, 376}, {90, 392}, {70, 378}});
    c.Fill(fins, Hex(0xe8302a));
    Path porthole;
    porthole.Circle(94, 320, 7);
    c.Fill(porthole, Hex(0x3a4a6a));
    Path portGlass;
    portGlass.Circle(94, 320, 4.8);
    c.Fill(portGlass, Hex(0x7ad0ff));
    Path tail;
    tail.Polygon(Join({{{38, 210}},
                       Quadratic({20, 190}, {4, 166}, {-6, 150}, 8),
                       Quadratic({-6, 150}, {18, 150}, {50, 198}, 8)}));
    // The tail's gradient ends in the same colour as the background's centre stop, so it fades
    // into the sky toward its end.
    c.Fill(tail, Linear({44, 204}, {0, 150}, {{0, Hex(0xc8f4ff)}, {1, Hex(0x222a66)}}), 0.85);
    Path head;
    head.Circle(44, 204, 6);
    c.Fill(head, Hex(0xf0fcff));
    return c;
}

}  // namespace assetgen
