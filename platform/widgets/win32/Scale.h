#pragma once

// The scale of the screen a window stands on, as the system says it, and the layer's mapping
// (platform/widgets/Scale.h) in the system's own rectangles and points.

#include "platform/widgets/Scale.h"
#include "platform/widgets/win32/Win32.h"

namespace platform::backend {

static_assert(kUnscaledDpi == USER_DEFAULT_SCREEN_DPI);

struct Scale : TScale {
    using TScale::Down;
    using TScale::Up;
    RECT Up(const RECT& rect) const;
    POINT Down(POINT point) const;
};

// The scale of the screen a window stands on, and of the screen with the task bar.
Scale ScaleOf(HWND hwnd);
Scale SystemScale();

// The window's frame around a client area at a scale, in the screen's pixels: the widths on the
// left, top, right and bottom.
RECT FrameAround(HWND hwnd, const Scale& scale);

}  // namespace platform::backend
