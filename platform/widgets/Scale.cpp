#include "platform/widgets/Scale.h"

namespace platform {

namespace {

int FloorDivide(int dividend, int divisor) {
    return dividend >= 0 ? dividend / divisor : -((divisor - 1 - dividend) / divisor);
}

}  // namespace

// A pixel of the screen shows the game pixel its centre falls in: x + 1/2 screen pixels are
// (x + 1/2) * 96 / dpi game pixels, and the first screen pixel of game pixel x is the first
// whose centre lies at x or beyond.
int TScale::Up(int x) const {
    return -FloorDivide(kUnscaledDpi - 2 * x * dpi, 2 * kUnscaledDpi);
}

int TScale::Down(int x) const {
    return FloorDivide((2 * x + 1) * kUnscaledDpi, 2 * dpi);
}

int TScale::Covering(int length) const {
    return -FloorDivide(-length * kUnscaledDpi, dpi);
}

TRect TScale::Up(const TRect& rect) const {
    return {Up(rect.Left), Up(rect.Top), Up(rect.Right), Up(rect.Bottom)};
}

TPoint TScale::Down(TPoint point) const {
    return {Down(point.X), Down(point.Y)};
}

}  // namespace platform
