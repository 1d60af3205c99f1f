#pragma once

// A small antialiasing rasteriser of our own. It uses nothing but IEEE arithmetic and square
// roots (no libm trigonometry, no SIMD paths chosen at run time), so every build of the
// generator, optimised or not, draws the very same bytes.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace assetgen {

constexpr double kPi = 3.14159265358979323846;

double Sin(double radians);
double Cos(double radians);
double Clamp01(double v);
double SmoothStep(double edge0, double edge1, double v);

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

Rgb Hex(std::uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);
Rgb Darker(Rgb c, double t);

struct Point {
    double x = 0;
    double y = 0;
};

using Points = std::vector<Point>;

// Angles in radians; y grows downwards, so a growing angle turns clockwise on screen.
Points Arc(Point centre, double rx, double ry, double from, double to);
Points Cubic(Point p0, Point c0, Point c1, Point p1, int segments = 24);
Points Quadratic(Point p0, Point c, Point p1, int segments = 16);
Points Join(std::initializer_list<Points> parts);

// Closed outlines filled by the non-zero rule. Outlines are turned to run the same way, so
// overlapping ones unite; a hole runs the other way and cuts out.
class Path {
public:
    Path& Polygon(Points points);
    Path& Hole(Points points);
    Path& Rect(double x, double y, double w, double h);
    Path& RoundRect(double x, double y, double w, double h, double r);
    Path& Ellipse(double cx, double cy, double rx, double ry);
    Path& Circle(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }
    // A line of the given width with round caps and joins.
    Path& Stroke(const Points& line, double width, bool closed = false);

    Path Translated(double dx, double dy) const;
    Path Rotated(double radians, Point origin) const;

    const std::vector<Points>& Contours() const { return contours_; }

private:
    std::vector<Points> contours_;
};

using Paint = std::function<Rgb(double x, double y)>;
using Stops = std::vector<std::pair<double, Rgb>>;

Paint Solid(Rgb color);
Paint Linear(Point from, Point to, Stops stops);
Paint Radial(Point centre, double radius, Stops stops);

// 0x00RRGGBB pixels, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0);
    std::uint32_t At(int x, int y) const { return pixels[Offset(x, y)]; }
    void Set(int x, int y, std::uint32_t c) { pixels[Offset(x, y)] = c; }
    Image Crop(int x, int y, int w, int h) const;

private:
    std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
};

class Canvas {
public:
    Canvas(int width, int height, Rgb fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb At(int x, int y) const { return pixels_[Offset(x, y)]; }
    void Set(int x, int y, Rgb c) { pixels_[Offset(x, y)] = c; }
    void Blend(int x, int y, Rgb c, double alpha);

    // Flat art for small palettes: a pixel is either fully painted or left alone.
    void SetAntialias(bool on) { antialias_ = on; }

    void Fill(const Path& path, const Paint& paint, double opacity = 1.0);
    void Fill(const Path& path, Rgb color, double opacity = 1.0) {
        Fill(path, Solid(color), opacity);
    }
    // Recolours every pixel of the rectangle from (x0, y0) to (x1, y1), ends included: the
    // way to paint textures and gradients that fill whole rows.
    void Shade(int x0, int y0, int x1, int y1, const std::function<Rgb(int x, int y, Rgb old)>& f);

    Image ToImage() const;
    static Canvas FromImage(const Image& image);

private:
    std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    bool antialias_ = true;
    std::vector<Rgb> pixels_;
};

std::uint32_t Pack(Rgb c);
Rgb Unpack(std::uint32_t rgb);

// Smooth value noise in 0..1, the same for every run.
double Noise(double x, double y, std::uint32_t seed);
double Fractal(double x, double y, std::uint32_t seed, int octaves);
double Hash01(int x, int y, std::uint32_t seed);

}  // namespace assetgen
