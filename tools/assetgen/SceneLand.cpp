/*
 * Paints four outdoor pictures on square canvases of the board's picture size: a house in a
 * garden, a rainbow over hills, hot-air balloons above fields, and a mountain lake. Each Draw
 * function fills paths from the back of the scene to the front, so every later Fill covers earlier
 * ones. They share small helpers for flowers, pine trees and balloons. Scattered items such as
 * ripples and forest trees take their jitter from Hash01 with fixed seeds, so repeated calls
 * produce the same image.
 */
#include <cmath>

#include "board/Cutting.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Scenes.h"

namespace assetgen {

namespace {

constexpr int kSize = board::kPictureSize;

// Draws a stem hanging r * 3.2 below (x, y), then five petals and a centre on top of it. The petal
// circles sit 0.75 r out at 72 degree steps with radius 0.6 r. Neighbouring centres are 0.88 r
// apart, less than 1.2 r, so the petals overlap and fill as one shape. For r = 6 the petals sit
// 4.5 out with radius 3.6.
void DrawFlower(Canvas& c, double x, double y, double r, Rgb petals, Rgb heart) {
    Path stem;
    stem.Stroke({{x, y}, {x + 1, y + r * 3.2}}, 1.8);
    c.Fill(stem, Hex(0x2e8a3a));
    Path p;
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * kPi / 5;
        p.Circle(x + Cos(a) * r * 0.75, y + Sin(a) * r * 0.75, r * 0.6);
    }
    c.Fill(p, petals);
    Path middle;
    middle.Circle(x, y, r * 0.42);
    c.Fill(middle, heart);
}

// Stands a pine on the line y = base. The trunk covers the lowest 0.15 of the height, and three
// triangles get wider toward the bottom, with half-widths of 0.6, 0.8 and 1.0 times 0.32 of the
// height. For a height of 50, the top tier spans 50 to 24 pixels above the base with half-width
// 9.6, and the bottom tier spans 28 to 6 above with half-width 16, leaving 6 pixels of trunk
// showing below it.
void DrawPine(Canvas& c, double x, double base, double height, Rgb color) {
    Path trunk;
    trunk.Rect(x - 2.5, base - height * 0.15, 5, height * 0.15);
    c.Fill(trunk, Hex(0x4a3020));
    const double w = height * 0.32;
    for (int i = 0; i < 3; ++i) {
        const double top = base - height + i * height * 0.22;
        const double bottom = base - height * 0.12 - (2 - i) * height * 0.18;
        c.Fill(Triangle({x, top}, {x - w * (0.6 + i * 0.2), bottom},
                        {x + w * (0.6 + i * 0.2), bottom}),
               color);
    }
}

// A balloon's envelope with its gores as nested lenses, and the basket on ropes.
void DrawBalloon(Canvas& c, double cx, double cy, double r, Rgb a, Rgb b) {
    // envelope(rx) outlines a balloon rx wide and r tall. The Arc from 0.83 pi over the top to
    // 2.17 pi stops 0.17 pi below the horizontal on each side. One curve then tapers to the right
    // edge of a neck at cy + 1.3 r, a straight step crosses the neck, 0.32 rx wide, and the other
    // curve rises back to where the arc began.
    const auto envelope = [&](double rx) {
        Path p;
        p.Polygon(
            Join({Arc({cx, cy}, rx, r, kPi * 0.83, kPi * 2.17),
                  Quadratic({cx + rx * Cos(kPi * 0.17), cy + r * Sin(kPi * 0.17)},
                            {cx + rx * 0.45, cy + r * 1.05}, {cx + rx * 0.16, cy + r * 1.3}, 10),
                  Quadratic({cx - rx * 0.16, cy + r * 1.3}, {cx - rx * 0.45, cy + r * 1.05},
                            {cx - rx * Cos(kPi * 0.17), cy + r * Sin(kPi * 0.17)}, 10)}));
        return p;
    };
    // Three nested envelopes share one height but narrow from r to 0.64 r to 0.3 r in alternating
    // colours, leaving vertical stripes; the shading then goes over all three.
    c.Fill(envelope(r), a);
    c.Fill(envelope(r * 0.64), b);
    c.Fill(envelope(r * 0.3), a);
    ShadeBall(c, cx, cy, r, {-1, -0.8}, 0.45);
    const double ropeTop = cy + r * 1.3;
    const double basketTop = cy + r * 1.62;
    Path ropes;
    // The ropes start at ±0.16 r, the edges of the widest envelope's neck, and run down to the
    // basket. Their width grows with r but never falls below 1 pixel.
    ropes.Stroke({{cx - r * 0.16, ropeTop}, {cx - r * 0.13, basketTop}}, std::max(1.0, r / 40));
    ropes.Stroke({{cx + r * 0.16, ropeTop}, {cx + r * 0.13, basketTop}}, std::max(1.0, r / 40));
    c.Fill(ropes, Hex(0x5a4030));
    Path basket;
    basket.RoundRect(cx - r * 0.16, basketTop, r * 0.32, r * 0.22, r * 0.04);
    c.Fill(basket, Hex(0x9a6a3a));
}

}  // namespace

Canvas DrawHouse() {
    Canvas c(kSize, kSize);
    FillVertical(c, 0, 240, {{0, Hex(0x4aa8f0)}, {1, Hex(0xbfe6ff)}});
    // Sun with rays.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        c.Fill(Triangle({58 + Cos(a - 0.09) * 40, 56 + Sin(a - 0.09) * 40},
                        {58 + Cos(a) * 62, 56 + Sin(a) * 62},
                        {58 + Cos(a + 0.09) * 40, 56 + Sin(a + 0.09) * 40}),
               Hex(0xffe060));
    }
    Path sun;
    sun.Circle(58, 56, 32);
    // The gradient's centre sits up and to the left of the sun's centre, so the disc is lightest
    // at its upper left.
    c.Fill(sun, Radial({50, 48}, 36, {{0, Hex(0xfff7b0)}, {1, Hex(0xffc81e)}}));
    DrawCloud(c, 318, 62, 1.0, Hex(0xffffff), Hex(0xcfe4f4));
    DrawCloud(c, 190, 40, 0.55, Hex(0xffffff), Hex(0xcfe4f4));
    // Hills behind.
    c.Fill(Hill({0, 222}, {80, 180}, {170, 196}, {260, 214}, 300), Hex(0x8ad06a));
    c.Fill(Hill({150, 226}, {250, 176}, {330, 184}, {400, 204}, 300), Hex(0x76c25e));
    // Lawn.
    FillVertical(c, 240, kSize, {{0, Hex(0x5cb84a)}, {1, Hex(0x3a9a3a)}});
    // This hill uses the colour of the lawn's top stop, so it blends into the lawn.
    c.Fill(Hill({0, 246}, {100, 236}, {300, 236}, {400, 246}, 260), Hex(0x5cb84a));

    // The tree, right.
    Path trunk;
    // The trunk is filled before the crown so the crown covers its top. The crown is four circles
    // united under a single radial gradient.
    trunk.Polygon({{316, 340}, {322, 220}, {338, 220}, {346, 340}});
    c.Fill(trunk, Hex(0x7a4e2a));
    Path crown;
    crown.Circle(330, 168, 56).Circle(290, 196, 38).Circle(368, 198, 36).Circle(330, 222, 34);
    c.Fill(crown, Radial({312, 150}, 110, {{0, Hex(0x6ccf54)}, {1, Hex(0x2e8a36)}}));
    const Point apples[] = {{306, 150}, {350, 140}, {284, 200}, {372, 206},
                            {330, 196}, {352, 176}, {312, 226}};
    // Each apple gets a small shine 2 pixels up and to the left, at opacity 0.7.
    for (const Point& a : apples) {
        Path apple;
        apple.Circle(a.x, a.y, 6.5);
        c.Fill(apple, Hex(0xe5302a));
        Path shine;
        shine.Circle(a.x - 2, a.y - 2, 1.8);
        c.Fill(shine, Hex(0xffffff), 0.7);
    }

    // The house.
    Path chimney;
    // The chimney is filled before the roof, whose flat top and right slope cover its lower part.
    chimney.Rect(208, 104, 22, 50);
    c.Fill(chimney, Hex(0xa04a34));
    // Three puffs rise up and to the right, each 3 pixels larger in radius and fading from opacity
    // 0.85 to 0.55.
    for (int i = 0; i < 3; ++i) {
        Path puff;
        puff.Circle(224 + i * 14, 90 - i * 18, 8 + i * 3);
        c.Fill(puff, Hex(0xf4f6f8), 0.85 - i * 0.15);
    }
    Path walls;
    walls.Rect(80, 184, 170, 146);
    c.Fill(walls, Linear({80, 0}, {250, 0}, {{0, Hex(0xfff1c4)}, {1, Hex(0xf0d898)}}));
    Path roof;
    // The roof spans x 62 to 268 and reaches down to y 190, past the walls' x 80 to 250 and their
    // top at 184, so filled after the walls it overhangs them.
    roof.Polygon({{62, 190}, {118, 116}, {214, 116}, {268, 190}});
    c.Fill(roof, Linear({0, 116}, {0, 190}, {{0, Hex(0xe0503a)}, {1, Hex(0xb03424)}}));
    // The tile lines follow the roof's slopes, whose sides run 56 pixels across over 74 down, so
    // at height y each end moves in (190 - y) * 56 / 74. For i = 1, y = 134.5 and the inset is 42,
    // giving a line from x = 104 to 226.
    for (int i = 1; i < 4; ++i) {
        const double y = 116 + i * 18.5;
        const double inset = (190 - y) * 56 / 74;
        Path tiles;
        tiles.Rect(62 + inset, y, 206 - 2 * inset, 2);
        c.Fill(tiles, Hex(0x8a2a1c), 0.6);
    }
    Path attic;
    attic.Circle(165, 154, 13);
    c.Fill(attic, Hex(0xffffff));
    Path atticGlass;
    atticGlass.Circle(165, 154, 10);
    c.Fill(atticGlass, Hex(0x7cc4f0));
    Path door;
    door.RoundRect(146, 252, 38, 78, 8);
    c.Fill(door, Hex(0x2f8a5a));
    Path knob;
    knob.Circle(176, 294, 3);
    c.Fill(knob, Hex(0xffd040));
    // Draws one window with the top-left corner of its glass at (x, y): a 4 pixel white frame, a
    // 40 pixel pane with bars crossing at its middle (18.5 + 1.5 = 20), and a flower box whose
    // five blooms straddle the box's top edge.
    const auto window = [&c](double x, double y) {
        Path frame;
        frame.Rect(x - 4, y - 4, 48, 48);
        c.Fill(frame, Hex(0xffffff));
        Path glass;
        glass.Rect(x, y, 40, 40);
        c.Fill(glass, Linear({x, y}, {x + 40, y + 40}, {{0, Hex(0xb8e4ff)}, {1, Hex(0x5aaae0)}}));
        Path cross;
        cross.Rect(x + 18.5, y, 3, 40).Rect(x, y + 18.5, 40, 3);
        c.Fill(cross, Hex(0xffffff));
        Path box;
        box.Rect(x - 6, y + 44, 52, 9);
        c.Fill(box, Hex(0x8a5a34));
        for (int i = 0; i < 5; ++i) {
            Path bloom;
            bloom.Circle(x - 1 + i * 10.5, y + 42, 5);
            c.Fill(bloom, i % 2 == 0 ? Hex(0xff4a7a) : Hex(0xffd23a));
        }
    };
    window(96, 214);
    window(200, 214);

    // Fence, path and flowers.
    for (int i = 0; i < 20; ++i) {
        const double x = 4 + i * 20;
        if (x > 70 && x < 262) {
            continue;
        }
        Path picket;
        picket.Polygon({{x, 344}, {x, 300}, {x + 6, 292}, {x + 12, 300}, {x + 12, 344}});
        c.Fill(picket, Hex(0xffffff));
    }
    Path rails;
    // The rails cover x 0 to 74 and 258 to 400, matching the two runs of pickets.
    rails.Rect(0, 308, 74, 6).Rect(0, 328, 74, 6).Rect(258, 308, 142, 6).Rect(258, 328, 142, 6);
    c.Fill(rails, Hex(0xe8ecf0));
    Path walk;
    // The walk widens from 34 pixels at the door to 126 at the bottom, and its joint lines widen
    // by 20 pixels at each step down.
    walk.Polygon({{148, 330}, {182, 330}, {236, 400}, {110, 400}});
    c.Fill(walk, Hex(0xd8c8a8));
    for (int i = 0; i < 4; ++i) {
        const double y = 340 + i * 16;
        Path gap;
        gap.Rect(140 - i * 10, y, 56 + i * 20, 2);
        c.Fill(gap, Hex(0xb0a080));
    }
    const Rgb colors[4] = {Hex(0xff4a7a), Hex(0xffd23a), Hex(0xb070f0), Hex(0xff8a2a)};
    // Two rows of eight flowers sit to the left and right of the walk. The i % 2 and i % 3 offsets
    // stagger them, and the right row starts its colours two places later.
    for (int i = 0; i < 8; ++i) {
        DrawFlower(c, 14 + i * 13 + (i % 2) * 4, 356 + (i % 3) * 12, 6, colors[i % 4],
                   Hex(0xffffff));
        DrawFlower(c, 258 + i * 17, 360 + ((i + 1) % 3) * 11, 6, colors[(i + 2) % 4],
                   Hex(0xfff0a0));
    }
    // Mailbox.
    Path post;
    post.Rect(56, 262, 5, 40);
    c.Fill(post, Hex(0x6a4a2a));
    Path box;
    box.RoundRect(44, 248, 30, 18, 6);
    c.Fill(box, Hex(0x2a6ad0));
    Path flag;
    flag.Rect(72, 240, 3, 14).Rect(72, 240, 9, 6);
    c.Fill(flag, Hex(0xe5302a));
    c.Fill(Bird(140, 70, 16), Hex(0x34445a));
    c.Fill(Bird(162, 84, 12), Hex(0x34445a));
    return c;
}

Canvas DrawRainbow() {
    Canvas c(kSize, kSize);
    FillVertical(c, 0, 300, {{0, Hex(0x62b8f4)}, {1, Hex(0xc2e8ff)}});
    // Sun in the corner.
    Path sun;
    sun.Circle(372, 30, 44);
    c.Fill(sun, Hex(0xffe45a));
    Path halo;
    // The halo is a ring from radius 48 to 58, leaving a gap of 4 pixels outside the sun's 44.
    halo.Circle(372, 30, 58).Hole(Arc({372, 30}, 48, 48, 0, 2 * kPi));
    c.Fill(halo, Hex(0xfff2a0), 0.6);

    const Rgb bands[7] = {Hex(0xe8303a), Hex(0xff8a26), Hex(0xffd630), Hex(0x4ec44a),
                          Hex(0x2e9ae8), Hex(0x4a54c8), Hex(0x8a48c0)};
    const Point centre{200, 356};
    // Seven rings centred at (200, 356), each 15 pixels wide. Each ring's hole ends exactly at the
    // next ring's outer radius, so the bands touch without gaps or overlap: red runs from 286 to
    // 271, down to violet from 196 to 181. The hills filled later hide the lower parts.
    for (int i = 0; i < 7; ++i) {
        const double outer = 286 - i * 15;
        Path band;
        band.Circle(centre.x, centre.y, outer)
            .Hole(Arc(centre, outer - 15, outer - 15, 0, 2 * kPi));
        c.Fill(band, bands[i]);
    }
    // A kite under the arch, its string running down to the hill.
    Path string;
    // The string runs from the kite's lower corner at (200, 214) down to (132, 300).
    string.Stroke(Cubic({200, 214}, {190, 250}, {150, 262}, {132, 300}, 16), 1.2);
    c.Fill(string, Hex(0x4a4a5a));
    Path kiteTail;
    kiteTail.Stroke(Cubic({200, 214}, {214, 234}, {236, 226}, {246, 250}, 16), 1.5);
    // The three bows are added to the same path as the tail's stroke, so one Fill paints the tail
    // and its bows together.
    for (int i = 0; i < 3; ++i) {
        kiteTail.Polygon({{210.0 + i * 13, 228.0 + i * 3},
                          {216.0 + i * 13, 224.0 + i * 3},
                          {216.0 + i * 13, 234.0 + i * 3}});
    }
    c.Fill(kiteTail, Hex(0xe8303a));
    // The two halves share the spine from (200, 150) to (200, 214), one yellow and one red.
    c.Fill(Triangle({200, 150}, {176, 184}, {200, 214}), Hex(0xffd630));
    c.Fill(Triangle({200, 150}, {224, 184}, {200, 214}), Hex(0xe8303a));
    Path spars;
    spars.Stroke({{200, 150}, {200, 214}}, 1.5).Stroke({{176, 184}, {224, 184}}, 1.5);
    c.Fill(spars, Hex(0x6a4a2a));
    DrawCloud(c, 70, 250, 1.35, Hex(0xffffff), Hex(0xd2e6f6));
    DrawCloud(c, 334, 248, 1.3, Hex(0xffffff), Hex(0xd2e6f6));
    DrawCloud(c, 200, 60, 0.6, Hex(0xffffff), Hex(0xd2e6f6));
    DrawCloud(c, 46, 52, 0.45, Hex(0xffffff), Hex(0xd2e6f6));
    c.Fill(Bird(120, 40, 16), Hex(0x30506a));
    c.Fill(Bird(270, 100, 13), Hex(0x30506a));

    // Rolling hills, each its own green.
    c.Fill(Hill({0, 300}, {80, 262}, {160, 270}, {240, 300}, kSize), Hex(0x8ad45e));
    c.Fill(Hill({170, 310}, {250, 268}, {330, 266}, {400, 286}, kSize), Hex(0x6cc24e));
    c.Fill(Hill({0, 340}, {90, 318}, {220, 330}, {400, 352}, kSize), Hex(0x4aa642));
    // A stream running down to the front.
    Path stream;
    // The first cubic runs down the stream's right bank to (250, 400), and the second comes back
    // up the left bank from (186, 400). Closing the polygon joins the two ends at the top, near y
    // = 306.
    stream.Polygon(Join({Cubic({236, 306}, {220, 330}, {290, 350}, {250, 400}, 20),
                         Cubic({186, 400}, {240, 356}, {196, 326}, {228, 306}, 20)}));
    c.Fill(stream, Hex(0x5ab8f0));
    // Lollipop trees.
    const auto tree = [&c](double x, double y, double r, Rgb color) {
        Path trunk;
        trunk.Rect(x - 2.5, y, 5, r * 1.4);
        c.Fill(trunk, Hex(0x7a5030));
        Path top;
        top.Circle(x, y, r);
        c.Fill(top, color);
        Path light;
        light.Circle(x - r * 0.35, y - r * 0.35, r * 0.35);
        c.Fill(light, Lighter(color, 0.25));
    };
    tree(60, 268, 16, Hex(0x2e8a3a));
    tree(96, 278, 12, Hex(0x3a9a34));
    tree(330, 262, 14, Hex(0x2e8a3a));
    tree(362, 270, 11, Hex(0x3a9a34));
    // Flowers in the front grass.
    const Rgb colors[4] = {Hex(0xff4a7a), Hex(0xffe04a), Hex(0xffffff), Hex(0xc070f0)};
    // x steps by 28, plus an extra 6 on odd i. Flowers between 180 and 290, where the stream runs,
    // are skipped; that removes i = 6 to 9 and leaves ten flowers.
    for (int i = 0; i < 14; ++i) {
        const double x = 16 + i * 28 + (i % 2) * 6;
        if (x > 180 && x < 290) {
            continue;
        }
        DrawFlower(c, x, 362 + (i % 3) * 10, 5.5, colors[i % 4], Hex(0xffb020));
    }
    return c;
}

Canvas DrawBalloons() {
    Canvas c(kSize, kSize);
    // The sky fades from blue at the top through pale blue at 0.6 to a warm tone at the horizon.
    FillVertical(c, 0, 320, {{0, Hex(0x4a9cf0)}, {0.6, Hex(0xa6d4fa)}, {1, Hex(0xffe2b8)}});
    DrawCloud(c, 76, 200, 0.9, Hex(0xffffff), Hex(0xd8e4f0));
    DrawCloud(c, 300, 214, 1.1, Hex(0xfff8f0), Hex(0xe8d8d0));
    DrawCloud(c, 240, 30, 0.6, Hex(0xffffff), Hex(0xd8e4f0));
    // Mountains and fields.
    Path far;
    // The far range is one polygon: a jagged top from (0, 320) to (400, 250), closed along y = 330
    // below it.
    far.Polygon({{0, 320},
                 {40, 268},
                 {90, 290},
                 {150, 240},
                 {210, 292},
                 {270, 256},
                 {330, 286},
                 {400, 250},
                 {400, 330},
                 {0, 330}});
    c.Fill(far, Hex(0x8a9ccc));
    Path snow;
    // Each snow cap starts at one of the range's peaks, (150, 240) and (270, 256), and has a
    // ragged lower edge.
    snow.Polygon({{150, 240}, {137, 252}, {146, 256}, {152, 250}, {160, 256}, {166, 250}});
    snow.Polygon({{270, 256}, {260, 265}, {268, 268}, {276, 262}, {282, 266}});
    c.Fill(snow, Hex(0xf4f8ff));
    c.Fill(Hill({0, 318}, {120, 296}, {260, 330}, {400, 300}, kSize), Hex(0x7cc45a));
    c.Fill(Hill({0, 350}, {140, 330}, {240, 356}, {400, 340}, kSize), Hex(0x5aa84a));
    // Fields in strips.
    const Rgb fields[3] = {Hex(0xe8d26a), Hex(0x92cc5a), Hex(0xc8a050)};
    // Three four-sided fields, each shifted 130 pixels to the right of the last.
    for (int i = 0; i < 3; ++i) {
        Path field;
        field.Polygon({{20.0 + i * 130, 372},
                       {120.0 + i * 130, 364},
                       {136.0 + i * 130, 392},
                       {30.0 + i * 130, 400}});
        c.Fill(field, fields[i]);
    }
    Path river;
    // The top edge runs left to right and the bottom edge comes back, about 6 pixels below it at
    // the ends.
    river.Polygon(Join({Cubic({0, 340}, {80, 350}, {140, 336}, {220, 346}, 16),
                        Cubic({220, 352}, {140, 344}, {80, 358}, {0, 350}, 16)}));
    c.Fill(river, Hex(0x6ab8f0));

    // Each call gives an envelope's centre, its radius and its two stripe colours.
    DrawBalloon(c, 300, 106, 50, Hex(0x2e6ae0), Hex(0xffffff));
    DrawBalloon(c, 60, 58, 20, Hex(0x9a48d0), Hex(0xffd23a));
    DrawBalloon(c, 140, 160, 78, Hex(0xe8302a), Hex(0xffd030));
    DrawBalloon(c, 334, 270, 30, Hex(0x3ab04a), Hex(0xff8a2a));
    c.Fill(Bird(222, 136, 14), Hex(0x3a4a60));
    c.Fill(Bird(240, 150, 10), Hex(0x3a4a60));
    return c;
}

Canvas DrawMountainLake() {
    Canvas c(kSize, kSize);
    // The sky gradient ends and the lake begins at this y; the pines and the bank strip are placed
    // relative to it.
    const double shore = 252;
    FillVertical(c, 0, shore, {{0, Hex(0x3a84d8)}, {1, Hex(0xcce8ff)}});
    DrawCloud(c, 330, 56, 0.9, Hex(0xffffff), Hex(0xd4e6f6));
    DrawCloud(c, 60, 40, 0.7, Hex(0xffffff), Hex(0xd4e6f6));
    c.Fill(Bird(142, 48, 16), Hex(0x2a3a5a));
    c.Fill(Bird(166, 62, 12), Hex(0x2a3a5a));

    // Two peaks, each lit from the left.
    const auto mountain = [&c](Point peak, double left, double right, double foot, Rgb lit,
                               Rgb dark) {
        // Splitting the triangle at the peak's x gives a lit left face and a dark right face.
        c.Fill(Triangle(peak, {left, foot}, {peak.x, foot}), lit);
        c.Fill(Triangle(peak, {peak.x, foot}, {right, foot}), dark);
        // The snow cap reaches 30 percent of the way down, and l and r are where the straight
        // slopes cross that height. For the first peak, (96, 104) with its foot at 250, snowLine =
        // 147.8, l = 49.2 and r = 139.2.
        const double snowLine = peak.y + (foot - peak.y) * 0.3;
        const double l = peak.x + (left - peak.x) * 0.3;
        const double r = peak.x + (right - peak.x) * 0.3;
        Path snow;
        snow.Polygon({peak,
                      {r, snowLine},
                      {r - (r - peak.x) * 0.3, snowLine - 8},
                      {peak.x + 4, snowLine + 6},
                      {peak.x - (peak.x - l) * 0.4, snowLine - 6},
                      {l, snowLine}});
        c.Fill(snow, Hex(0xffffff));
        Path shade;
        // The right part of the cap is filled again in a bluish grey, so the snow takes the same
        // light as the rock.
        shade.Polygon({peak,
                       {r, snowLine},
                       {r - (r - peak.x) * 0.3, snowLine - 8},
                       {peak.x + 4, snowLine + 6}});
        c.Fill(shade, Hex(0xc8d8ec));
    };
    // The second mountain is filled after the first, so it covers the first where they overlap.
    mountain({96, 104}, -60, 240, 250, Hex(0x7a8ab8), Hex(0x56648e));
    mountain({262, 60}, 110, 430, 250, Hex(0x8a96c0), Hex(0x5a6690));

    // The lake with the peaks mirrored faintly.
    FillVertical(c, shore, kSize, {{0, Hex(0x5a9ad8)}, {1, Hex(0x1e5a9a)}});
    // Each reflection's apex is its peak mirrored in the shore line: 252 + (252 - 60) = 444 for
    // the far peak and 252 + (252 - 104) = 400 for the near one. At opacity 0.45 the water shows
    // through.
    c.Fill(Triangle({262, 444}, {110, 252}, {430, 252}), Hex(0x7aa8dc), 0.45);
    c.Fill(Triangle({96, 400}, {-60, 252}, {240, 252}), Hex(0x6e9cd2), 0.45);
    // Eighteen ripples in three columns of six rows, jittered with seed 41 and drawn in three
    // widths: 26, 34 and 42.
    for (int i = 0; i < 18; ++i) {
        const double y = 300 + (i % 6) * 16 + Hash01(i, 0, 41) * 5;
        const double x = 150 + (i / 6) * 80 + Hash01(i, 1, 41) * 40;
        Path ripple;
        ripple.RoundRect(x, y, 26 + (i % 3) * 8, 2, 1);
        c.Fill(ripple, Hex(0xe0f0ff), 0.55);
    }

    // The forest along the far shore.
    for (int i = 0; i < 26; ++i) {
        // Twenty-six pines about 15.5 pixels apart, with seeded jitter in position and heights
        // from 34 to 64, and colours cycling every three trees. They stand 4 pixels below the
        // shore, so the bank strip filled next hides their bases.
        const double x = 4 + i * 15.5 + Hash01(i, 0, 7) * 6;
        const double h = 34 + Hash01(i, 1, 7) * 30;
        DrawPine(c, x, shore + 4, h,
                 i % 3 == 0   ? Hex(0x1e5e36)
                 : i % 3 == 1 ? Hex(0x2a7040)
                              : Hex(0x184e2e));
    }
    Path bank;
    bank.Rect(0, shore, kSize, 5);
    c.Fill(bank, Hex(0x3e6a34));

    // Cabin, dock and canoe on the near side.
    Path land;
    // The near shore runs from (0, 300) along one curve down to (120, 400), then back along the
    // bottom to the left edge.
    land.Polygon(
        Join({{{0, 300}}, Cubic({40, 292}, {100, 300}, {130, 330}, {120, 400}, 16), {{0, 400}}}));
    c.Fill(land, Linear({0, 300}, {0, 400}, {{0, Hex(0x6ab84a)}, {1, Hex(0x3e8a36)}}));
    Path cabin;
    cabin.Rect(18, 262, 62, 42);
    c.Fill(cabin, Hex(0x8a5430));
    for (int i = 1; i < 5; ++i) {
        Path log;
        log.Rect(18, 262 + i * 8.4, 62, 1.5);
        c.Fill(log, Hex(0x5a341c));
    }
    c.Fill(Triangle({10, 266}, {49, 232}, {88, 266}), Hex(0x4a3a34));
    Path window;
    window.Rect(30, 274, 14, 12);
    c.Fill(window, Hex(0xffd860));
    Path door;
    door.Rect(56, 278, 14, 26);
    c.Fill(door, Hex(0x4a2c16));
    Path dock;
    dock.Polygon({{96, 330}, {200, 344}, {198, 356}, {94, 342}});
    c.Fill(dock, Hex(0xb08050));
    // Each leg steps 24 pixels across and 3.5 down, following the dock's slant.
    for (int i = 0; i < 4; ++i) {
        Path leg;
        leg.Rect(120 + i * 24, 340 + i * 3.5, 4, 20);
        c.Fill(leg, Hex(0x6a4a2a));
    }
    Path canoe;
    // The first curve is the hull, bowing down to y = 326 at its middle; the second is a flatter
    // upper edge back to the start. The paddler is filled on top.
    canoe.Polygon(Join({Quadratic({228, 316}, {280, 336}, {334, 316}, 12),
                        Quadratic({334, 316}, {280, 322}, {228, 316}, 12)}));
    c.Fill(canoe, Hex(0xe0402a));
    Path paddler;
    paddler.Circle(282, 300, 6).RoundRect(276, 304, 12, 16, 4);
    c.Fill(paddler, Hex(0xffc83a));
    Path paddle;
    paddle.Stroke({{266, 296}, {300, 336}}, 2.5);
    c.Fill(paddle, Hex(0x6a4a2a));
    // Reeds at the right.
    for (int i = 0; i < 9; ++i) {
        // Nine reeds 7 pixels apart. Their tops lean by up to 6 pixels, and their heights vary by
        // (i % 4) * 8. Every second reed gets a seed head placed where its tip ends, covering the
        // tip.
        const double x = 340 + i * 7;
        Path reed;
        reed.Stroke({{x, 400}, {x + 4 - (i % 3) * 3, 350.0 - (i % 4) * 8}}, 2.5);
        c.Fill(reed, Hex(0x4a8a34));
        if (i % 2 == 0) {
            Path head;
            head.RoundRect(x + 1 - (i % 3) * 3, 346 - (i % 4) * 8, 5, 16, 2.5);
            c.Fill(head, Hex(0x7a4a24));
        }
    }
    return c;
}

}  // namespace assetgen
