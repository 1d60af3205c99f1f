#pragma once

// How windows meet a screen of any size where the layer itself decides the scale: the page on a
// phone, a tablet or a large monitor.

#include "platform/core/Graphics.h"

namespace platform {

// The one scale from the game's pixels to the viewport's: the largest at which a window of
// windowWidth x windowHeight game pixels fits a viewport of viewportWidth x viewportHeight, never
// above 1 unless enlarge. Where a whole number of device pixels (deviceRatio to the viewport's
// pixel) per game pixel lies within an eighth below that, the scale snaps down to it, so that each
// game pixel is a sharp square; otherwise each device pixel shows the game pixel its centre falls
// in, the same rule at every fraction.
double FitScale(double viewportWidth, double viewportHeight, int windowWidth, int windowHeight,
                double deviceRatio, bool enlarge);

// Where a window of these bounds goes so that it lies inside area, moved as little as it can; one
// larger than the area keeps its top-left corner in it, its title strip in reach.
TRect KeepInside(TRect bounds, TRect area);

}  // namespace platform
