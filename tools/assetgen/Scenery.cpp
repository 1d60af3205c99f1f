/*
 * Builds reusable scenery Paths (clouds, birds, stars, hills, triangles) for callers to fill in
 * their own colours. It also paints per-pixel effects through Canvas::Shade: a full-width vertical
 * gradient and a shaded ball, both sampled at pixel centres.
 */
#include "tools/assetgen/Scenery.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Path Cloud(double cx, double cy, double scale) {
    Path p;
    // Four circles form the bumpy top, and a rounded rectangle with a corner radius of half its
    // height gives a flat base.
    p.Circle(cx - 28 * scale, cy + 2 * scale, 17 * scale)
        .Circle(cx - 6 * scale, cy - 10 * scale, 23 * scale)
        .Circle(cx + 20 * scale, cy - 2 * scale, 19 * scale)
        .Circle(cx + 38 * scale, cy + 6 * scale, 13 * scale)
        .RoundRect(cx - 44 * scale, cy + 2 * scale, 94 * scale, 17 * scale, 8.5 * scale);
    return p;
}

Path Bird(double x, double y, double span) {
    const double h = span / 2;
    Path p;
    // The stroke is span/11 wide but never under 1.6, so span 11 gets 1.6 and span 20 gets about
    // 1.8.
    p.Stroke(Join({Quadratic({x - h, y - h * 0.35}, {x - h * 0.45, y - h * 0.55}, {x, y}, 8),
                   Quadratic({x, y}, {x + h * 0.45, y - h * 0.55}, {x + h, y - h * 0.35}, 8)}),
             std::max(1.6, span / 11));
    return p;
}

Path Star(double cx, double cy, double outer, double inner, int points, double turn) {
    Points star;
    for (int i = 0; i < 2 * points; ++i) {
        // The vertices alternate between the outer and inner radius, π/points apart, starting
        // straight up and rotated by turn.
        const double a = turn - kPi / 2 + kPi * i / points;
        const double r = i % 2 == 0 ? outer : inner;
        star.push_back({cx + r * Cos(a), cy + r * Sin(a)});
    }
    Path p;
    p.Polygon(star);
    return p;
}

Path Hill(Point left, Point c0, Point c1, Point right, double bottom) {
    Path p;
    p.Polygon(Join({{{left.x, bottom}}, Cubic(left, c0, c1, right, 40), {{right.x, bottom}}}));
    return p;
}

Path Triangle(Point a, Point b, Point c) {
    Path p;
    p.Polygon({a, b, c});
    return p;
}

void FillVertical(Canvas& c, double top, double bottom, const Stops& stops) {
    const Paint paint = Linear({0, top}, {0, bottom}, stops);
    // Replaces rows floor(top) to ceil(bottom) − 1 across the full width. For example, top 250 and
    // bottom 400 cover rows 250 to 399.
    c.Shade(0, static_cast<int>(std::floor(top)), c.Width() - 1,
            static_cast<int>(std::ceil(bottom)) - 1,
            [&paint](int x, int y, Rgb) { return paint(x + 0.5, y + 0.5); });
}

void ShadeBall(Canvas& c, double cx, double cy, double r, Point light, double depth) {
    const double length = std::sqrt(light.x * light.x + light.y * light.y);
    const double lx = light.x / length;
    const double ly = light.y / length;
    c.Shade(static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1,
            static_cast<int>(cx + r) + 1, static_cast<int>(cy + r) + 1, [&](int x, int y, Rgb p) {
                const double dx = (x + 0.5 - cx) / r;
                const double dy = (y + 0.5 - cy) / r;
                const double d2 = dx * dx + dy * dy;
                if (d2 >= 1) {
                    return p;
                }
                const double dz = std::sqrt(1 - d2);
                // Light from the front-left-top: the normal's share towards it.
                const double facing = dx * lx + dy * ly + dz * 0.55;
                // Only facing below 0.35 darkens, and only facing above 0.72 shines. At the
                // centre, facing is 0.55, so that pixel stays unchanged.
                const double dark = Clamp01(0.35 - facing) * depth * 1.6;
                const double shine = SmoothStep(0.72, 1.0, facing) * 0.35;
                // Fade out within the last pixel so the rim keeps its antialiasing.
                const double edge = Clamp01((1 - std::sqrt(d2)) * r);
                return Mix(p, Lighter(Darker(p, dark), shine), edge);
            });
}

void DrawCloud(Canvas& c, double cx, double cy, double scale, Rgb color, Rgb shade) {
    // The shade copy sits 4·scale lower and is filled first, so it shows only as a rim below the
    // cloud.
    c.Fill(Cloud(cx, cy + 4 * scale, scale), shade);
    c.Fill(Cloud(cx, cy, scale), color);
}

}  // namespace assetgen
