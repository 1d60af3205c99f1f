/*
 * Paints three sea scenes, a sailboat at sunset, a lighthouse on a cliff and an underwater view,
 * each onto a square Canvas of board::kPictureSize. Each Draw function works back to front: later
 * Fill and FillVertical calls cover earlier ones, so the order of the blocks decides what sits in
 * front. Scattered items take their offsets from Hash01, keyed by the loop index and a constant
 * for each loop. Wave and DrawFish are local helpers shared by the scenes, and the remaining
 * shapes come from Scenery.
 */
#include <cmath>

#include "board/Cutting.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Scenes.h"

namespace assetgen {

namespace {

constexpr int kSize = board::kPictureSize;

// A short wave crest: a flat arc.
Path Wave(double x, double y, double width, double lift, double stroke) {
    Path p;
    // The control point sits lift above the baseline, so the peak rises only lift/2: with lift 3
    // the crest is 1.5 px above y. A negative lift bows the arc downward.
    p.Stroke(Quadratic({x - width / 2, y}, {x, y - lift}, {x + width / 2, y}, 10), stroke);
    return p;
}

void DrawFish(Canvas& c, double x, double y, double length, bool facingLeft, Rgb body, Rgb fin,
              Rgb stripe, int stripes) {
    // dir mirrors every horizontal offset about x, so one set of proportions draws the fish either
    // way, with the head and eye on the +dir side and the tail on the -dir side.
    const double dir = facingLeft ? -1 : 1;
    // h is the half-height of the body. With length 96, h is 28.8, and the body ellipse is about
    // 86 px wide and 58 px tall.
    const double h = length * 0.3;
    Path tail;
    // The tail and the dorsal fin are filled before the body, so the body ellipse covers their
    // roots.
    tail.Polygon(
        Join({{{x - dir * length * 0.38, y}},
              Quadratic({x - dir * length * 0.62, y - h * 0.95}, {x - dir * length * 0.5, y},
                        {x - dir * length * 0.62, y + h * 0.95}, 8)}));
    c.Fill(tail, fin);
    Path top;
    top.Polygon(Join(
        {{{x - dir * length * 0.2, y - h * 0.7}},
         Quadratic({x - dir * length * 0.1, y - h * 1.45}, {x + dir * length * 0.1, y - h * 1.2},
                   {x + dir * length * 0.18, y - h * 0.8}, 8)}));
    c.Fill(top, fin);
    Path belly;
    belly.Ellipse(x, y, length * 0.45, h);
    c.Fill(belly,
           Linear({x, y - h}, {x, y + h}, {{0, Lighter(body, 0.2)}, {1, Darker(body, 0.15)}}));
    for (int i = 0; i < stripes; ++i) {
        // Stripes start 0.22·length toward the head and step 0.24·length toward the tail, each a
        // little shorter. For length 96 and three stripes, the centres fall at +21.1, -1.9 and
        // -25.0 px times dir. With stripes 0, no stripe is drawn.
        const double sx = x + dir * length * (0.22 - 0.24 * i);
        Path band;
        band.Ellipse(sx, y, length * 0.045, h * (0.98 - 0.1 * i));
        c.Fill(band, stripe);
    }
    Path eye;
    // The eye and pupil are filled after the stripes so nothing covers them. The pupil sits
    // 0.01·length further toward the head, so the fish looks forward.
    eye.Circle(x + dir * length * 0.3, y - h * 0.2, length * 0.055);
    c.Fill(eye, Hex(0xffffff));
    Path pupil;
    pupil.Circle(x + dir * length * 0.31, y - h * 0.2, length * 0.03);
    c.Fill(pupil, Hex(0x101018));
}

}  // namespace

Canvas DrawSailboat() {
    Canvas c(kSize, kSize);
    // horizon feeds the sky fill, the sky paint, the island bottoms and the sea fill, so changing
    // it moves all four together.
    const double horizon = 250;
    FillVertical(c, 0, horizon,
                 {{0, Hex(0x1f2a6e)},
                  {0.35, Hex(0x5a3f9c)},
                  {0.65, Hex(0xe0608a)},
                  {0.88, Hex(0xff9c55)},
                  {1, Hex(0xffc46e)}});
    // Uses the same stops and span as the sky fill, so the sun bands below get exactly the sky
    // colour at their height and read as gaps in the disc.
    const Paint sky = Linear({0, 0}, {0, horizon},
                             {{0, Hex(0x1f2a6e)},
                              {0.35, Hex(0x5a3f9c)},
                              {0.65, Hex(0xe0608a)},
                              {0.88, Hex(0xff9c55)},
                              {1, Hex(0xffc46e)}});
    // Stars still out high up.
    for (int i = 0; i < 26; ++i) {
        const double sx = 8 + Hash01(i, 1, 5) * 384;
        const double sy = 6 + Hash01(i, 2, 5) * 80;
        Path star;
        star.Circle(sx, sy, 0.8 + Hash01(i, 3, 5) * 0.7);
        // Opacity falls with depth, from about 0.97 at y 6 to about 0.52 at y 86.
        c.Fill(star, Hex(0xfff6d8), 0.5 + 0.5 * (1 - sy / 90));
    }

    // A young moon.
    Path moon;
    moon.Circle(226, 34, 13).Hole(Arc({232, 30}, 11.5, 11.5, 0, 2 * kPi));
    c.Fill(moon, Hex(0xfff2c0));

    // The setting sun with the classic bands.
    const Point sun{285, 228};
    // The disc reaches y 290, below the horizon. The sea fill drawn later covers that part, so the
    // sun appears to be setting.
    const double r = 62;
    Path disc;
    disc.Circle(sun.x, sun.y, r);
    c.Fill(disc, Linear({0, sun.y - r}, {0, sun.y + r}, {{0, Hex(0xfff4a8)}, {1, Hex(0xff8a3a)}}));
    for (int i = 0; i < 5; ++i) {
        // There are five bands from y 202 to y 242, growing from 1.5 to 5.9 px thick.
        const double y = sun.y - 26 + i * 10;
        const double thick = 1.5 + i * 1.1;
        const double dy = std::abs(y - sun.y) + thick;
        // half is the half-chord of the disc at the band's top edge plus 2 px, so the band
        // overhangs the rim. For i 0, y 202 is 26 above the centre, giving sqrt(62² − 26²) + 2 ≈
        // 58.3. A band whose lower edge would pass the disc gets width 0.
        const double half = dy < r ? std::sqrt(r * r - (y - sun.y) * (y - sun.y)) + 2 : 0;
        Path band;
        band.Rect(sun.x - half, y, 2 * half, thick);
        c.Fill(band, sky);
    }

    // Long evening clouds.
    const auto streak = [&c](double x, double y, double w, double h, Rgb color, double alpha) {
        Path p;
        // A corner radius of half the height gives each cloud streak fully rounded ends.
        p.RoundRect(x, y, w, h, h / 2);
        c.Fill(p, color, alpha);
    };
    streak(22, 66, 150, 13, Hex(0xb07ac8), 0.9);
    streak(60, 84, 104, 9, Hex(0xd08ac0), 0.85);
    streak(246, 52, 128, 12, Hex(0x9a70c4), 0.9);
    streak(286, 70, 92, 8, Hex(0xc48ad0), 0.85);
    streak(16, 168, 96, 9, Hex(0xff9ab0), 0.8);
    streak(318, 150, 70, 8, Hex(0xffb0a0), 0.85);

    // Islands on the horizon.
    c.Fill(Hill({0, 226}, {30, 210}, {70, 214}, {130, 250}, horizon + 1), Hex(0x3c2c62));
    c.Fill(Hill({330, 250}, {350, 232}, {372, 226}, {400, 234}, horizon + 1), Hex(0x44306a));

    // The sea, lit by the sun.
    FillVertical(c, horizon, kSize,
                 {{0, Hex(0x5a3c78)}, {0.25, Hex(0x2c2c66)}, {1, Hex(0x0c1638)}});
    for (int i = 0; i < 16; ++i) {
        // The quadratic term spreads the rows apart toward the viewer: the step grows from about
        // 9.3 to 12.7 px, and the last rows fall past the bottom edge (i 15 starts near y 419).
        const double y = horizon + 4 + i * 9.2 + i * i * 0.12;
        const double w = 118 - i * 5.5 + 14 * Hash01(i, 0, 3);
        const double off = (Hash01(i, 1, 3) - 0.5) * 16;
        Path glint;
        glint.RoundRect(sun.x - w / 2 + off, y, w, 2.6 + i * 0.12, 1.3);
        // Opacity drops 0.04 per row, from 0.9 to 0.3, while the width shrinks 5.5 px per row, so
        // the sun's path fades toward the foreground.
        c.Fill(glint, Hex(0xffc870), 0.9 - i * 0.04);
    }
    for (int i = 0; i < 24; ++i) {
        const double y = 272 + (i % 8) * 16 + Hash01(i, 4, 9) * 6;
        // The 24 crests form 8 rows of three columns. Odd indices shift 25 px right to break up
        // the grid. Crest width grows with depth, from about 24 px at y 272 to about 44 px near y
        // 390.
        const double x = 20 + (i / 8) * 70 + Hash01(i, 5, 9) * 40 + (i % 2) * 25;
        c.Fill(Wave(x, y, 22 + (y - 260) / 6, 3, 1.8), Hex(0x7a86d0), 0.55);
    }

    // A buoy with its light.
    Path buoy;
    buoy.Polygon({{42, 362}, {48, 336}, {56, 336}, {62, 362}});
    c.Fill(buoy, Hex(0x2a1832));
    Path buoyLight;
    buoyLight.Circle(52, 331, 4);
    c.Fill(buoyLight, Hex(0xffe08a));
    Path buoyGlow;
    buoyGlow.Circle(52, 331, 9);
    c.Fill(buoyGlow, Hex(0xffd070), 0.3);

    // The boat's reflection, broken by the water.
    for (int i = 0; i < 9; ++i) {
        const double y = 322 + i * 8;
        Path line;
        // The strips shrink 8 px per row from 112 px and alternate 6 px sideways, all at 0.18
        // opacity.
        line.RoundRect(104 + (i % 2) * 6, y, 112 - i * 8, 3.5, 1.7);
        c.Fill(line, Hex(0xf0d2c0), 0.18);
    }

    // Hull.
    Path hull;
    // The deck runs straight from x 64 to 238 at y 286. Two quadratics round the ends down to a
    // flat keel at y 318 between x 102 and 200.
    hull.Polygon(Join({{{64, 286}, {238, 286}},
                       Quadratic({238, 286}, {222, 312}, {200, 318}, 8),
                       {{102, 318}},
                       Quadratic({102, 318}, {80, 310}, {64, 286}, 8)}));
    c.Fill(hull, Linear({0, 286}, {0, 318}, {{0, Hex(0x5a2a20)}, {1, Hex(0x2a1210)}}));
    Path trim;
    trim.Rect(66, 286, 171, 5);
    c.Fill(trim, Hex(0xd84a30));
    for (int i = 0; i < 4; ++i) {
        Path porthole;
        porthole.Circle(110 + i * 28, 302, 3.2);
        c.Fill(porthole, Hex(0xffcf7a));
    }
    // Mast and sails.
    Path mast;
    // The mast is filled after the hull, so it stands over the deck. The pennant starts at its
    // right edge, x 152.
    mast.Rect(147, 92, 5, 196);
    c.Fill(mast, Hex(0x2a1812));
    Path main;
    main.Polygon(
        Join({{{155, 100}}, Quadratic({155, 100}, {214, 176}, {232, 280}, 16), {{155, 280}}}));
    // The horizontal gradient spans the sail's own x range, 155 to 232. The jib does the same for
    // 78 to 144.
    c.Fill(main, Linear({155, 0}, {232, 0}, {{0, Hex(0xf3e6d6)}, {1, Hex(0xffd2a0)}}));
    Path jib;
    // The jib mirrors the mainsail on the other side of the mast.
    jib.Polygon(
        Join({{{144, 110}}, Quadratic({144, 110}, {100, 190}, {78, 278}, 16), {{144, 278}}}));
    c.Fill(jib, Linear({78, 0}, {144, 0}, {{0, Hex(0xd8c4c8)}, {1, Hex(0xf4e2d6)}}));
    Path band;
    band.Polygon({{155, 236}, {222, 236}, {226, 252}, {155, 252}});
    c.Fill(band, Hex(0xd84a30));
    Path pennant;
    pennant.Polygon({{152, 92}, {178, 99}, {152, 106}});
    c.Fill(pennant, Hex(0xffd040));

    // Birds.
    c.Fill(Bird(52, 118, 18), Hex(0x24163e));
    c.Fill(Bird(78, 132, 14), Hex(0x24163e));
    c.Fill(Bird(98, 112, 11), Hex(0x24163e));
    c.Fill(Bird(330, 112, 16), Hex(0x2a1a44));
    c.Fill(Bird(356, 124, 11), Hex(0x2a1a44));
    return c;
}

Canvas DrawLighthouse() {
    Canvas c(kSize, kSize);
    const double horizon = 262;
    FillVertical(c, 0, horizon, {{0, Hex(0x5eb4ec)}, {0.7, Hex(0xa8dcf8)}, {1, Hex(0xdaf2ff)}});
    DrawCloud(c, 92, 66, 1.15, Hex(0xffffff), Hex(0xc4e0f4));
    DrawCloud(c, 210, 140, 0.7, Hex(0xffffff), Hex(0xc4e0f4));
    DrawCloud(c, 364, 34, 0.8, Hex(0xffffff), Hex(0xc4e0f4));

    // Light beams behind the tower.
    const Point lamp{292, 82};
    // lamp anchors the beams and the tower's centre line, gallery, lamp room and roof. The beams
    // are filled first, so the lamp room later covers their shared point.
    c.Fill(Triangle(lamp, {0, 40}, {0, 120}), Hex(0xfffdf0), 0.45);
    c.Fill(Triangle(lamp, {400, 100}, {400, 150}), Hex(0xfffdf0), 0.4);

    // Sea.
    FillVertical(c, horizon, kSize, {{0, Hex(0x3a8ed0)}, {1, Hex(0x12548e)}});
    for (int i = 0; i < 30; ++i) {
        const double y = 272 + (i % 10) * 13 + Hash01(i, 1, 21) * 4;
        const double x = 12 + (i / 10) * 62 + Hash01(i, 2, 21) * 40;
        // The 30 crests form 10 rows of three columns. Their width grows from about 18 px near the
        // horizon to about 42 px at the lowest row.
        c.Fill(Wave(x, y, 16 + (y - 262) / 5, 3, 2), Hex(0xd8f0ff), 0.75);
    }
    // A far sail and a buoy.
    c.Fill(Triangle({56, 238}, {56, 258}, {72, 258}), Hex(0xffffff));
    c.Fill(Triangle({54, 242}, {54, 258}, {44, 258}), Hex(0xf0f0f0));
    Path farHull;
    farHull.Polygon({{40, 259}, {76, 259}, {72, 264}, {44, 264}});
    c.Fill(farHull, Hex(0x6a3a2a));
    Path buoy;
    buoy.Polygon({{118, 352}, {126, 318}, {134, 352}});
    c.Fill(buoy, Hex(0xe23a2a));
    Path buoyBand;
    buoyBand.Rect(120, 332, 12, 7);
    c.Fill(buoyBand, Hex(0xffffff));
    Path buoyFloat;
    buoyFloat.Ellipse(126, 353, 14, 4);
    // Each float is filled after its marker, so it hides the marker's base.
    c.Fill(buoyFloat, Hex(0x9a2a20));

    Path marker;
    marker.Polygon({{34, 384}, {40, 360}, {48, 360}, {54, 384}});
    c.Fill(marker, Hex(0x2e9a4a));
    Path markerTop;
    markerTop.Polygon({{44, 346}, {50, 360}, {38, 360}});
    c.Fill(markerTop, Hex(0x2e9a4a));
    Path markerFloat;
    markerFloat.Ellipse(44, 385, 14, 4);
    c.Fill(markerFloat, Hex(0x1e6a34));

    // The cliff with its grass top.
    Path cliff;
    // The outline climbs from the bottom edge at x 196 to the cliff top, then runs to the right
    // edge at y 214. The facets below repaint parts of it in lighter and darker tones, sharing
    // corner points with the outline and with each other.
    cliff.Polygon(
        {{196, 400}, {206, 330}, {226, 292}, {236, 244}, {262, 226}, {400, 214}, {400, 400}});
    c.Fill(cliff, Linear({200, 0}, {400, 0}, {{0, Hex(0x8a7464)}, {1, Hex(0x6a5648)}}));
    // Takes the points by value and moves them into the path.
    const auto facet = [&c](Points points, std::uint32_t color) {
        Path p;
        p.Polygon(std::move(points));
        c.Fill(p, Hex(color));
    };
    facet({{206, 330}, {226, 292}, {250, 300}, {238, 352}}, 0xa08a78);
    facet({{238, 352}, {250, 300}, {300, 318}, {286, 372}}, 0x7a6656);
    facet({{196, 400}, {206, 330}, {238, 352}, {230, 400}}, 0x947e6c);
    facet({{286, 372}, {300, 318}, {360, 330}, {350, 400}}, 0x8a7462);
    facet({{236, 244}, {262, 226}, {276, 262}, {244, 276}}, 0x9c8674);
    facet({{300, 318}, {320, 262}, {400, 250}, {400, 330}, {360, 330}}, 0x705c4e);
    Path grass;
    // The grass follows the cliff's top corner with a curve, meets the right edge at y 214, and
    // returns along a lower edge, covering the top of the cliff fill.
    grass.Polygon(Join({{{232, 256}},
                        Quadratic({236, 244}, {248, 228}, {262, 226}, 6),
                        {{400, 214}, {400, 232}, {320, 238}, {270, 244}, {246, 262}}}));
    c.Fill(grass, Linear({0, 214}, {0, 262}, {{0, Hex(0x7ad05a)}, {1, Hex(0x3e9a3e)}}));
    // Rocks and foam at the foot.
    Path rocks;
    rocks.Ellipse(188, 384, 22, 12).Ellipse(168, 394, 16, 9).Ellipse(214, 372, 14, 10);
    c.Fill(rocks, Hex(0x5a4a40));
    for (int i = 0; i < 7; ++i) {
        Path foam;
        // Seven puffs stand 12 px apart from x 150, each 1.5 px lower than the last. A 0, 4 or 8
        // px rise repeats every three puffs, and the radii alternate 5 and 7.
        foam.Circle(150 + i * 12, 380 - (i % 3) * 4 + i * 1.5, 5 + (i % 2) * 2);
        c.Fill(foam, Hex(0xffffff), 0.85);
    }

    // The keeper's house.
    Path house;
    house.Rect(338, 186, 50, 34);
    c.Fill(house, Hex(0xf4efe4));
    c.Fill(Triangle({332, 188}, {363, 164}, {394, 188}), Hex(0xc8402e));
    Path door;
    door.Rect(352, 200, 10, 20);
    c.Fill(door, Hex(0x3a6aa8));
    Path window;
    window.Rect(370, 196, 11, 10);
    c.Fill(window, Hex(0x8ccaf0));

    // The tower: tapered, striped, with a gallery and the lamp room.
    const double base = 232;
    const double top = 100;
    // The half-width tapers linearly from 18 at the top (y 100) to 30 at the base (y 232). At y
    // 166 it is 24.
    const auto halfWidth = [&](double y) { return 18 + (y - top) / (base - top) * 12; };
    const Rgb red = Hex(0xd8342a);
    for (int i = 0; i < 4; ++i) {
        // There are four bands of 33 px, white on even i and red on odd i, white at the top. Both
        // edges use halfWidth, so the sides form one straight taper.
        const double y0 = top + (base - top) * i / 4;
        const double y1 = top + (base - top) * (i + 1) / 4;
        Path band;
        band.Polygon({{lamp.x - halfWidth(y0), y0},
                      {lamp.x + halfWidth(y0), y0},
                      {lamp.x + halfWidth(y1), y1},
                      {lamp.x - halfWidth(y1), y1}});
        // The gradient spans lamp.x ± 30, the widest point of the tower, so every band shares the
        // same left-to-right shading.
        c.Fill(band, Linear({lamp.x - 30, 0}, {lamp.x + 30, 0},
                            {{0, i % 2 == 0 ? Hex(0xffffff) : red},
                             {0.6, i % 2 == 0 ? Hex(0xf2f2f2) : red},
                             {1, i % 2 == 0 ? Hex(0xbfc8d0) : Darker(red, 0.3)}}));
    }
    Path towerDoor;
    towerDoor.RoundRect(lamp.x - 6, base - 20, 12, 20, 5);
    c.Fill(towerDoor, Hex(0x3a2a22));
    Path gallery;
    // The 54 px gallery is wider than the 36 px tower top and overlaps it by one row.
    gallery.Rect(lamp.x - 27, top - 6, 54, 7);
    c.Fill(gallery, Hex(0x2a2a34));
    Path rail;
    for (int i = 0; i <= 6; ++i) {
        // Seven posts stand 8.2 px apart from lamp.x − 25 to lamp.x + 24.2. With the top rail,
        // they all share one path and one fill.
        rail.Rect(lamp.x - 25 + i * 8.2, top - 16, 2, 10);
    }
    rail.Rect(lamp.x - 26, top - 18, 52, 2.5);
    c.Fill(rail, Hex(0x2a2a34));
    Path room;
    room.Rect(lamp.x - 16, lamp.y - 12, 32, 24);
    // The room's corners lie exactly 20 px from the lamp, so they get the outer orange stop and
    // the middle gets the pale one.
    c.Fill(room, Radial(lamp, 20, {{0, Hex(0xffffe0)}, {0.5, Hex(0xffe46a)}, {1, Hex(0xffb43a)}}));
    Path bars;
    bars.Rect(lamp.x - 1, lamp.y - 12, 2, 24)
        .Rect(lamp.x - 16, lamp.y - 12, 2, 24)
        .Rect(lamp.x + 14, lamp.y - 12, 2, 24);
    c.Fill(bars, Hex(0x2a2a34));
    Path roof;
    // The roof starts one row below the room's top edge, so the two overlap. The curve peaks at
    // lamp.y − 34, and the knob's centre sits 3 px above that.
    roof.Polygon(Join({{{lamp.x - 21, lamp.y - 11}},
                       Quadratic({lamp.x - 14, lamp.y - 32}, {lamp.x, lamp.y - 36},
                                 {lamp.x + 14, lamp.y - 32}, 8),
                       {{lamp.x + 21, lamp.y - 11}}}));
    c.Fill(roof, Hex(0xc8302a));
    Path knob;
    knob.Circle(lamp.x, lamp.y - 37, 3.5);
    c.Fill(knob, Hex(0x2a2a34));

    // Gulls.
    c.Fill(Bird(150, 200, 20), Hex(0x40505c));
    c.Fill(Bird(178, 186, 14), Hex(0x40505c));
    c.Fill(Bird(40, 150, 16), Hex(0x40505c));
    return c;
}

Canvas DrawUnderwater() {
    Canvas c(kSize, kSize);
    FillVertical(c, 0, kSize, {{0, Hex(0x36c0ea)}, {0.5, Hex(0x1684c4)}, {1, Hex(0x0a3c7a)}});
    // Light from the surface.
    for (int i = 0; i < 5; ++i) {
        const double x = 30 + i * 88;
        // Each shaft has a 34 px top edge at y 0 and leans left to an apex at y 330. The lean is
        // 60 px for the first shaft and shrinks by 12 px each step. At 0.12 opacity, overlapping
        // shafts build brighter streaks.
        c.Fill(Triangle({x, 0}, {x + 34, 0}, {x - 60 + i * 12, 330}), Hex(0xd8f6ff), 0.12);
    }
    // Surface ripples.
    for (int i = 0; i < 10; ++i) {
        // The negative lift bows these arcs downward. y alternates between 10 and 16.
        c.Fill(Wave(20 + i * 40, 10 + (i % 2) * 6, 30, -3, 2), Hex(0xe0faff), 0.55);
    }

    // Sand with ripples.
    c.Fill(Hill({0, 336}, {90, 318}, {250, 350}, {400, 326}, kSize),
           Linear({0, 320}, {0, 400}, {{0, Hex(0xf0da9a)}, {1, Hex(0xd0b06a)}}));
    for (int i = 0; i < 14; ++i) {
        // There are two rows of seven ripples, 58 px apart. The second row shifts 26 px right and
        // 24 px down.
        const double x = 14 + (i % 7) * 58 + (i / 7) * 26;
        const double y = 356 + (i / 7) * 24 + Hash01(i, 0, 17) * 6;
        c.Fill(Wave(x, y, 30, 4, 2), Hex(0xb89458), 0.6);
    }

    // Seaweed on the right.
    const Rgb weeds[3] = {Hex(0x2e9a4a), Hex(0x48b85a), Hex(0x247a3c)};
    for (int i = 0; i < 5; ++i) {
        const double x = 300 + i * 20;
        const double height = 120 + Hash01(i, 0, 23) * 120;
        Points stalk;
        for (int k = 0; k <= 20; ++k) {
            const double t = k / 20.0;
            // The sway amplitude is 9·t, so the root at y 350 stays on x and the tip moves most.
            // The +i phase keeps neighbouring stalks out of step.
            stalk.push_back({x + Sin(t * 9 + i) * 9 * t, 350 - height * t});
        }
        Path weed;
        // Stroke width narrows from 7 to 5.4 across the stalks, and the colours cycle through the
        // three greens.
        weed.Stroke(stalk, 7 - i * 0.4);
        c.Fill(weed, weeds[i % 3]);
    }

    // Coral: a red fan on the left and a pink mound.
    Path coral;
    // A lambda cannot name itself, so this one receives itself as self in order to recurse. Each
    // call strokes one segment into the shared coral path. While depth remains, it adds two
    // children bent 0.42 rad and 0.38 rad apart, with about 70% of the length and 78% of the
    // width.
    const auto branch = [&coral](Point from, double angle, double length, double width, int depth,
                                 const auto& self) -> void {
        const Point to{from.x + Cos(angle) * length, from.y + Sin(angle) * length};
        coral.Stroke({from, to}, width);
        if (depth > 0) {
            self(to, angle - 0.42, length * 0.72, width * 0.78, depth - 1, self);
            self(to, angle + 0.38, length * 0.7, width * 0.78, depth - 1, self);
        }
    };
    // The fan starts pointing straight up at depth 4, giving 1 + 2 + 4 + 8 + 16 = 31 segments. The
    // last segments are about 12 to 14 px long and 3.7 px wide, all filled together.
    branch({70, 360}, -kPi / 2, 52, 10, 4, branch);
    c.Fill(coral, Hex(0xe2463a));
    Path mound;
    mound.Ellipse(170, 352, 40, 26);
    // The highlight centre sits up and left of the mound's centre.
    c.Fill(mound, Radial({160, 340}, 46, {{0, Hex(0xffa8c8)}, {1, Hex(0xd85a8a)}}));
    for (int i = 0; i < 4; ++i) {
        c.Fill(Wave(170, 340 + i * 7, 56 - i * 10, 5, 2), Hex(0xb03a6a), 0.6);
    }

    // Starfish and a shell on the sand.
    c.Fill(Star(296, 372, 22, 9, 5, 0.2), Hex(0xff8a2a));
    // A smaller, lighter star with the same centre and turn marks the middle of the starfish.
    c.Fill(Star(296, 372, 9, 4, 5, 0.2), Hex(0xffc060), 0.8);
    Path shell;
    shell.Polygon(Join({{{230, 388}}, Arc({244, 386}, 14, 14, kPi, 2 * kPi), {{258, 388}}}));
    c.Fill(shell, Hex(0xfff0e0));
    for (int i = 0; i < 4; ++i) {
        Path rib;
        // The ribs fan from the hinge at (244, 388) to x 232 through 256. The first and last end 3
        // px lower.
        rib.Stroke({{244, 388}, {232.0 + i * 8, 376.0 + (i % 3 == 0 ? 3 : 0)}}, 1.4);
        c.Fill(rib, Hex(0xd8b8a0));
    }

    // A jellyfish drifting on the left.
    Path tentacles;
    // The tentacles are filled before the dome, so the dome hides their tops. Their lengths
    // alternate 44 and 56 px, and each wiggles 3 px with its own phase.
    for (int i = 0; i < 5; ++i) {
        Points line;
        for (int k = 0; k <= 12; ++k) {
            const double t = k / 12.0;
            line.push_back({46 + i * 7 + Sin(t * 7 + i) * 3, 172 + t * (44 + (i % 2) * 12)});
        }
        tentacles.Stroke(line, 2);
    }
    c.Fill(tentacles, Hex(0xf0a0e0), 0.85);
    Path dome;
    dome.Polygon(Join(
        {Arc({60, 172}, 24, 22, kPi, 2 * kPi), Quadratic({84, 172}, {60, 182}, {36, 172}, 8)}));
    c.Fill(dome, Linear({0, 150}, {0, 178}, {{0, Hex(0xffd0f4)}, {1, Hex(0xe070c8)}}), 0.92);

    // Fish.
    DrawFish(c, 150, 190, 96, false, Hex(0xff7a1e), Hex(0xff9a3a), Hex(0xffffff), 3);
    DrawFish(c, 300, 110, 84, true, Hex(0x2e62e8), Hex(0xffd43a), Hex(0x1a2a70), 1);
    for (int i = 0; i < 5; ++i) {
        // The five small fish have no stripes. Odd members shift 8 px right and 20 px down, and
        // each fish sits 4 px lower than the last.
        DrawFish(c, 40 + i * 26 + (i % 2) * 8, 64 + (i % 2) * 20 + i * 4, 26, false, Hex(0xffe04a),
                 Hex(0xffc020), Hex(0xffe04a), 0);
    }
    DrawFish(c, 232, 142, 34, false, Hex(0xff5a5a), Hex(0xffa0a0), Hex(0xffffff), 1);
    DrawFish(c, 262, 166, 28, false, Hex(0xff5a5a), Hex(0xffa0a0), Hex(0xffffff), 1);
    DrawFish(c, 250, 268, 52, true, Hex(0xb060e0), Hex(0xe08af0), Hex(0xf8d0ff), 2);

    // Bubbles.
    for (int i = 0; i < 9; ++i) {
        // The radii cycle through 3, 5.2, 7.4 and 9.6. Each bubble is 26 px higher than the last,
        // rising from y 250.
        const double r = 3 + (i % 4) * 2.2;
        const Point at{360.0 - (i % 3) * 14 + (i % 2) * 6, 250.0 - i * 26};
        Path bubble;
        // The hole 1.6 px inside the rim leaves a thin ring rather than a disc.
        bubble.Circle(at.x, at.y, r).Hole(Arc(at, r - 1.6, r - 1.6, 0, 2 * kPi));
        c.Fill(bubble, Hex(0xe8fbff), 0.85);
    }
    return c;
}

}  // namespace assetgen
