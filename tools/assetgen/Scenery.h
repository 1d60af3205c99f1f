#pragma once

#include "tools/assetgen/Raster.h"

namespace assetgen {

// Shapes the pictures share.
Path Cloud(double cx, double cy, double scale);
Path Bird(double x, double y, double span);
Path Star(double cx, double cy, double outer, double inner, int points, double turn = 0);
// Ground from the left edge to the right edge along a curve, closed below at `bottom`.
Path Hill(Point left, Point c0, Point c1, Point right, double bottom);
Path Triangle(Point a, Point b, Point c);

void FillVertical(Canvas& c, double top, double bottom, const Stops& stops);
// Lights a disc as a ball lit from the given direction; `depth` is how dark its far side gets.
void ShadeBall(Canvas& c, double cx, double cy, double r, Point light, double depth);
void DrawCloud(Canvas& c, double cx, double cy, double scale, Rgb color, Rgb shade);

}  // namespace assetgen
