/*
 * Pure arithmetic for fitting a window to a viewport's scale and to an area's bounds.
 */
#include "platform/widgets/Fit.h"

#include <algorithm>
#include <cmath>

namespace platform {

double FitScale(double viewportWidth, double viewportHeight, int windowWidth, int windowHeight,
                double deviceRatio, bool enlarge) {
    // Any zero or negative size leaves the scale at 1.
    if (windowWidth <= 0 || windowHeight <= 0 || viewportWidth <= 0 || viewportHeight <= 0) {
        return 1;
    }
    double scale = std::min(viewportWidth / windowWidth, viewportHeight / windowHeight);
    if (!enlarge) {
        scale = std::min(scale, 1.0);
    }
    const double devicePixels = scale * deviceRatio;
    const double whole = std::floor(devicePixels);
    // Snaps down when the whole count is at least seven eighths of the exact one: scale 1.1 at
    // ratio 1 gives 1 >= 0.9625, so 1.0; scale 1.4 at ratio 2 gives 2 < 2.45, so 1.4 stays.
    if (whole >= 1 && whole >= devicePixels * 7 / 8) {
        return whole / deviceRatio;
    }
    return scale;
}

TRect KeepInside(TRect bounds, TRect area) {
    // The max is applied last, so area.Left wins when the window is wider than the area.
    const int left = std::max(std::min(bounds.Left, area.Right - bounds.Width()), area.Left);
    const int top = std::max(std::min(bounds.Top, area.Bottom - bounds.Height()), area.Top);
    return {left, top, left + bounds.Width(), top + bounds.Height()};
}

}  // namespace platform
