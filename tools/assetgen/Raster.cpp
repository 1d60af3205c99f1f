/*
 * Provides the drawing core: repeatable trigonometry, colour arithmetic, curve builders, vector
 * paths, gradient paints, a scanline rasterizer and hash-based noise. Shapes are built as Points
 * and added to a Path, which turns outer contours positive and holes negative. Canvas::Fill turns
 * those contours into edges, measures each row's coverage with the nonzero winding rule, and
 * blends in the Paint's colour sampled at pixel centres. Canvas keeps double channels, so repeated
 * blending is not rounded at each step. ToImage clamps, rounds and packs them to 0x00RRGGBB.
 */
#include "tools/assetgen/Raster.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Rounds toward negative infinity, unlike an int cast: Floor(-0.5) is -1, while the cast gives 0.
int Floor(double v) {
    return static_cast<int>(std::floor(v));
}

// Taylor series on [-pi/2, pi/2]: plenty for drawing, and the same on every machine.
double SinNear(double x) {
    // Twelve terms, up to x^25. Each term comes from the previous one times -x² / ((2n)(2n + 1)).
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n <= 12; ++n) {
        term *= -x2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

// Shoelace formula. With y growing downward, a positive result means the points run clockwise on
// screen. For (0,0), (1,0), (1,1), (0,1) the sum is 2, so the area is 1.
double SignedArea(const Points& points) {
    double area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// A zero-area contour counts as positive.
Points Oriented(Points points, bool positive) {
    if ((SignedArea(points) < 0) == positive) {
        std::reverse(points.begin(), points.end());
    }
    return points;
}

// Stops must be non-empty and ordered by position. Any t outside their range takes the end colour.
// Two stops at the same position give span 0, and the later colour wins.
Rgb AlongStops(const Stops& stops, double t) {
    if (t <= stops.front().first) {
        return stops.front().second;
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const double span = stops[i].first - stops[i - 1].first;
            const double local = span > 0 ? (t - stops[i - 1].first) / span : 1.0;
            return Mix(stops[i - 1].second, stops[i].second, local);
        }
    }
    return stops.back().second;
}

// Wrapping 32-bit multiplies mix the coordinates and the seed, so the same inputs always give the
// same bits.
std::uint32_t HashBits(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Clamps, then rounds half up: 254.5 becomes 255 and -3 becomes 0.
std::uint8_t Channel(double v) {
    return static_cast<std::uint8_t>(std::floor(std::clamp(v, 0.0, 255.0) + 0.5));
}

}  // namespace

// First removes whole turns to land in [-π, π]. Then it reflects onto [-π/2, π/2] with sin(π - x)
// = sin x, where the series is accurate. For example, 3π/4 becomes π/4.
double Sin(double radians) {
    const double turn = 2 * kPi;
    double x = radians - turn * std::floor(radians / turn + 0.5);
    if (x > kPi / 2) {
        x = kPi - x;
    } else if (x < -kPi / 2) {
        x = -kPi - x;
    }
    return SinNear(x);
}

double Cos(double radians) {
    return Sin(radians + kPi / 2);
}

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Hermite curve 3t² - 2t³ of the clamped position. A value halfway between the edges gives 0.5.
double SmoothStep(double edge0, double edge1, double v) {
    const double t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

Rgb Hex(std::uint32_t rgb) {
    return Unpack(rgb);
}

// Does not clamp, so a t outside 0..1 extrapolates. Out-of-range channels are only clamped in
// Pack.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Lighter(Rgb c, double t) {
    return Mix(c, {255, 255, 255}, t);
}
Rgb Darker(Rgb c, double t) {
    return Mix(c, {0, 0, 0}, t);
}

std::uint32_t Pack(Rgb c) {
    return (std::uint32_t{Channel(c.r)} << 16) | (std::uint32_t{Channel(c.g)} << 8) |
           std::uint32_t{Channel(c.b)};
}

Rgb Unpack(std::uint32_t rgb) {
    return {static_cast<double>((rgb >> 16) & 0xffu), static_cast<double>((rgb >> 8) & 0xffu),
            static_cast<double>(rgb & 0xffu)};
}

// Increasing angles turn clockwise on screen, since y grows downward. A full circle of radius 10
// gets ceil(2π * 10 / 2) = 32 segments, or 33 points, the last repeating the first.
Points Arc(Point centre, double rx, double ry, double from, double to) {
    const double sweep = std::abs(to - from);
    // About two pixels a segment keeps even large circles round.
    const int segments = std::max(8, static_cast<int>(std::ceil(sweep * std::max(rx, ry) / 2)));
    Points points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const double a = from + (to - from) * i / segments;
        points.push_back({centre.x + rx * Cos(a), centre.y + ry * Sin(a)});
    }
    return points;
}

// Bernstein form of a cubic Bézier, giving segments + 1 points that include both ends.
Points Cubic(Point p0, Point c0, Point c1, Point p1, int segments) {
    Points points;
    for (int i = 0; i <= segments; ++i) {
        const double t = static_cast<double>(i) / segments;
        const double u = 1 - t;
        const double a = u * u * u;
        const double b = 3 * u * u * t;
        const double c = 3 * u * t * t;
        const double d = t * t * t;
        points.push_back(
            {a * p0.x + b * c0.x + c * c1.x + d * p1.x, a * p0.y + b * c0.y + c * c1.y + d * p1.y});
    }
    return points;
}

Points Quadratic(Point p0, Point c, Point p1, int segments) {
    Points points;
    for (int i = 0; i <= segments; ++i) {
        const double t = static_cast<double>(i) / segments;
        const double u = 1 - t;
        points.push_back({u * u * p0.x + 2 * u * t * c.x + t * t * p1.x,
                          u * u * p0.y + 2 * u * t * c.y + t * t * p1.y});
    }
    return points;
}

// Points shared where parts meet are kept twice.
Points Join(std::initializer_list<Points> parts) {
    Points all;
    for (const Points& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Fewer than three points are ignored. The contour is made positive so that Fill counts it +1.
Path& Path::Polygon(Points points) {
    if (points.size() >= 3) {
        contours_.push_back(Oriented(std::move(points), true));
    }
    return *this;
}

// Made negative, so where it lies inside a positive contour the winding sums to 0 and that area
// stays unfilled.
Path& Path::Hole(Points points) {
    if (points.size() >= 3) {
        contours_.push_back(Oriented(std::move(points), false));
    }
    return *this;
}

Path& Path::Rect(double x, double y, double w, double h) {
    return Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path& Path::RoundRect(double x, double y, double w, double h, double r) {
    // The radius is capped at half of each side so that opposite corner arcs never cross.
    r = std::min({r, w / 2, h / 2});
    return Polygon(Join({Arc({x + r, y + r}, r, r, kPi, 1.5 * kPi),
                         Arc({x + w - r, y + r}, r, r, 1.5 * kPi, 2 * kPi),
                         Arc({x + w - r, y + h - r}, r, r, 0, 0.5 * kPi),
                         Arc({x + r, y + h - r}, r, r, 0.5 * kPi, kPi)}));
}

Path& Path::Ellipse(double cx, double cy, double rx, double ry) {
    Points points = Arc({cx, cy}, rx, ry, 0, 2 * kPi);
    // Drops the closing point, which repeats the first one.
    points.pop_back();
    return Polygon(std::move(points));
}

// Adds one rectangle per segment, `width` wide, plus a circle at every point for round joins and
// ends. All the pieces are positive, so nonzero filling merges their overlaps into one shape.
Path& Path::Stroke(const Points& line, double width, bool closed) {
    const double half = width / 2;
    const std::size_t count = line.size();
    const std::size_t segments = closed ? count : count - 1;
    for (std::size_t i = 0; count >= 2 && i < segments; ++i) {
        const Point a = line[i];
        const Point b = line[(i + 1) % count];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length <= 0) {
            continue;
        }
        // The perpendicular (-dy, dx), scaled to half the width.
        const double nx = -dy / length * half;
        const double ny = dx / length * half;
        Polygon({{a.x + nx, a.y + ny},
                 {b.x + nx, b.y + ny},
                 {b.x - nx, b.y - ny},
                 {a.x - nx, a.y - ny}});
    }
    for (const Point& p : line) {
        Circle(p.x, p.y, half);
    }
    return *this;
}

Path Path::Translated(double dx, double dy) const {
    Path moved = *this;
    for (Points& contour : moved.contours_) {
        for (Point& p : contour) {
            p = {p.x + dx, p.y + dy};
        }
    }
    return moved;
}

// Rotates about `origin`. Positive angles turn clockwise on screen because y grows downward.
Path Path::Rotated(double radians, Point origin) const {
    const double c = Cos(radians);
    const double s = Sin(radians);
    Path rotated = *this;
    for (Points& contour : rotated.contours_) {
        for (Point& p : contour) {
            const double x = p.x - origin.x;
            const double y = p.y - origin.y;
            p = {origin.x + x * c - y * s, origin.y + x * s + y * c};
        }
    }
    return rotated;
}

Paint Solid(Rgb color) {
    return [color](double, double) { return color; };
}

Paint Linear(Point from, Point to, Stops stops) {
    return [from, to, stops = std::move(stops)](double x, double y) {
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        // Projects the point onto from→to and divides by the squared length: t is 0 at `from` and
        // 1 at `to`.
        const double t = ((x - from.x) * dx + (y - from.y) * dy) / (dx * dx + dy * dy);
        return AlongStops(stops, t);
    };
}

Paint Radial(Point centre, double radius, Stops stops) {
    return [centre, radius, stops = std::move(stops)](double x, double y) {
        const double dx = x - centre.x;
        const double dy = y - centre.y;
        // t is the distance from the centre divided by the radius.
        return AlongStops(stops, std::sqrt(dx * dx + dy * dy) / radius);
    };
}

Image::Image(int w, int h, std::uint32_t fill)
    : width(w),
      height(h),
      pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

Image Image::Crop(int x, int y, int w, int h) const {
    Image part(w, h);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            part.Set(col, row, At(x + col, y + row));
        }
    }
    return part;
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

// Points off the canvas are ignored, so shapes may extend past its edges.
void Canvas::Blend(int x, int y, Rgb c, double alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    Rgb& p = pixels_[Offset(x, y)];
    p = Mix(p, c, alpha);
}

void Canvas::Fill(const Path& path, const Paint& paint, double opacity) {
    struct Edge {
        double x0, y0, x1, y1;
        int winding;
    };
    std::vector<Edge> edges;
    // Starting minY at the height and maxY at 0, then clipping below, limits the scan to rows that
    // exist.
    double minY = height_;
    double maxY = 0;
    for (const Points& contour : path.Contours()) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const Point a = contour[i];
            const Point b = contour[(i + 1) % contour.size()];
            // Horizontal edges never cross a sample line, so they are skipped.
            if (a.y == b.y) {
                continue;
            }
            // Positive outlines count +1 to the right of their upward edges.
            if (a.y < b.y) {
                edges.push_back({a.x, a.y, b.x, b.y, -1});
            } else {
                edges.push_back({b.x, b.y, a.x, a.y, +1});
            }
            minY = std::min({minY, a.y, b.y});
            maxY = std::max({maxY, a.y, b.y});
        }
    }
    const int top = std::max(0, Floor(minY));
    const int bottom = std::min(height_ - 1, Floor(maxY));
    if (edges.empty() || top > bottom) {
        return;
    }
    // Each edge is listed in every pixel row it touches, so each sample line tests only nearby
    // edges. The pointers stay valid because `edges` no longer changes.
    std::vector<std::vector<const Edge*>> rows(static_cast<std::size_t>(bottom - top + 1));
    for (const Edge& e : edges) {
        const int first = std::max(top, Floor(e.y0));
        const int last = std::min(bottom, Floor(e.y1));
        for (int y = first; y <= last; ++y) {
            rows[static_cast<std::size_t>(y - top)].push_back(&e);
        }
    }

    // Antialiasing samples 16 horizontal lines per pixel row, each worth 1/16. Without it, one
    // line at the pixel centre is used.
    const int subRows = antialias_ ? 16 : 1;
    const double weight = 1.0 / subRows;
    // One extra slot because a span may end exactly at width_. There Floor(b) is width_, and it
    // only ever receives 0.
    std::vector<double> coverage(static_cast<std::size_t>(width_) + 1, 0.0);
    std::vector<std::pair<double, int>> crossings;
    for (int y = top; y <= bottom; ++y) {
        int spanLeft = width_;
        int spanRight = -1;
        const auto addSpan = [&](double a, double b) {
            a = std::clamp(a, 0.0, static_cast<double>(width_));
            b = std::clamp(b, 0.0, static_cast<double>(width_));
            if (b <= a) {
                return;
            }
            if (!antialias_) {
                // Pixels whose centre lies inside.
                const int first = static_cast<int>(std::ceil(a - 0.5));
                const int last = static_cast<int>(std::ceil(b - 0.5)) - 1;
                for (int x = first; x <= last; ++x) {
                    coverage[static_cast<std::size_t>(x)] = 1;
                }
                spanLeft = std::min(spanLeft, first);
                spanRight = std::max(spanRight, last);
                return;
            }
            const int ia = Floor(a);
            const int ib = Floor(b);
            spanLeft = std::min(spanLeft, ia);
            spanRight = std::max(spanRight, std::min(ib, width_ - 1));
            // Partial coverage at both end pixels and full coverage between them, each times the
            // sub-row weight. The span 2.25 to 4.5 adds 0.75, 1 and 0.5 sixteenths to pixels 2, 3
            // and 4.
            if (ia == ib) {
                coverage[static_cast<std::size_t>(ia)] += (b - a) * weight;
                return;
            }
            coverage[static_cast<std::size_t>(ia)] += (ia + 1 - a) * weight;
            for (int x = ia + 1; x < ib; ++x) {
                coverage[static_cast<std::size_t>(x)] += weight;
            }
            coverage[static_cast<std::size_t>(ib)] += (b - ib) * weight;
        };
        for (int s = 0; s < subRows; ++s) {
            // Each sample line sits at the centre of its sub-row. The first of 16 is y + 1/32.
            const double sy = y + (s + 0.5) * weight;
            crossings.clear();
            for (const Edge* e : rows[static_cast<std::size_t>(y - top)]) {
                // The half-open test counts a vertex shared by two edges only once.
                if (sy >= e->y0 && sy < e->y1) {
                    crossings.emplace_back(e->x0 + (sy - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0),
                                           e->winding);
                }
            }
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            double start = 0;
            for (const auto& [x, w] : crossings) {
                const int before = winding;
                winding += w;
                // Nonzero rule. A span opens when the winding rises above 0 and closes when it
                // falls back to 0 or below. Overlapping positive contours therefore fill once, and
                // holes cancel them.
                if (before <= 0 && winding > 0) {
                    start = x;
                } else if (before > 0 && winding <= 0) {
                    addSpan(start, x);
                }
            }
        }
        // Only the columns touched in this row are blended, and each is reset to 0 so the next row
        // starts clean. Coverage is capped at 1 before opacity scales it.
        for (int x = std::max(0, spanLeft); x <= spanRight; ++x) {
            double& c = coverage[static_cast<std::size_t>(x)];
            if (c > 0) {
                Blend(x, y, paint(x + 0.5, y + 0.5), std::min(c, 1.0) * opacity);
            }
            c = 0;
        }
    }
}

// The rectangle is inclusive and clipped to the canvas. `f` gets each pixel's current colour and
// returns its new one.
void Canvas::Shade(int x0, int y0, int x1, int y1,
                   const std::function<Rgb(int x, int y, Rgb old)>& f) {
    for (int y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y) {
        for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) {
            Rgb& p = pixels_[Offset(x, y)];
            p = f(x, y, p);
        }
    }
}

Image Canvas::ToImage() const {
    Image image(width_, height_);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        image.pixels[i] = Pack(pixels_[i]);
    }
    return image;
}

Canvas Canvas::FromImage(const Image& image) {
    Canvas canvas(image.width, image.height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        canvas.pixels_[i] = Unpack(image.pixels[i]);
    }
    return canvas;
}

double Hash01(int x, int y, std::uint32_t seed) {
    // Dividing by 2^32 keeps the result in [0, 1).
    return static_cast<double>(HashBits(x, y, seed)) / 4294967296.0;
}

// Value noise. It hashes the four surrounding lattice corners and blends them with smoothstep
// weights. The result is continuous and equals the corner hash at integer points.
double Noise(double x, double y, std::uint32_t seed) {
    const int ix = Floor(x);
    const int iy = Floor(y);
    const double fx = SmoothStep(0, 1, x - ix);
    const double fy = SmoothStep(0, 1, y - iy);
    const double top =
        Hash01(ix, iy, seed) + (Hash01(ix + 1, iy, seed) - Hash01(ix, iy, seed)) * fx;
    const double bottom =
        Hash01(ix, iy + 1, seed) + (Hash01(ix + 1, iy + 1, seed) - Hash01(ix, iy + 1, seed)) * fx;
    return top + (bottom - top) * fy;
}

// Each octave doubles the frequency, halves the amplitude and shifts the seed. Dividing by the
// summed amplitude keeps the result in [0, 1); three octaves sum to 0.875.
double Fractal(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0;
    double amplitude = 0.5;
    double total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(x, y, seed + static_cast<std::uint32_t>(i) * 101u) * amplitude;
        total += amplitude;
        x *= 2;
        y *= 2;
        amplitude /= 2;
    }
    return sum / total;
}

}  // namespace assetgen
