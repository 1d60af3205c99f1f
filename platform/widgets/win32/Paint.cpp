// A window's painting and hit testing: its controls are no windows of the system, so the window
// draws them and finds the one under the pointer. Painting is in the window's pixels, hit
// testing in the game's.
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

// The front-most control shown at a point of parent's client area that takes the mouse, looking
// into the controls on each control first.
Widget* ControlOn(const Widget& parent, POINT point) {
    const auto& children = parent.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Widget& child = **it;
        const RECT bounds = child.Bounds();
        if (!child.Control().Visible() || PtInRect(&bounds, point) == FALSE) {
            continue;
        }
        if (Widget* found = ControlOn(child, {point.x - bounds.left, point.y - bounds.top})) {
            return found;
        }
        // A panel keeps the point from the controls behind it: it belongs to the window.
        const TControl& control = child.Control();
        return control.TakesMouse() && control.Enabled() ? &child : nullptr;
    }
    return nullptr;
}

// Paints the controls on parent, front to back: each pixel is drawn once, by the front-most
// control that covers it. covered collects what is painted so far.
void PaintControls(HDC dc, const Widget& parent, const RECT& parentClip, HRGN covered) {
    const auto& children = parent.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Widget& child = **it;
        if (!child.Control().Visible()) {
            continue;
        }
        const RECT area = child.Drawn();
        RECT clip;
        if (!IntersectRect(&clip, &area, &parentClip)) {
            continue;
        }
        PaintControls(dc, child, clip, covered);
        HRGN region = CreateRectRgnIndirect(&clip);
        if (CombineRgn(region, region, covered, RGN_DIFF) != NULLREGION) {
            SelectClipRgn(dc, region);
            child.Paint(dc, area);
            RECT opaque = child.OpaqueRect();
            const RECT place = child.Area();
            OffsetRect(&opaque, place.left, place.top);
            opaque = child.Form().Scaling().Up(opaque);
            if (IntersectRect(&opaque, &opaque, &clip)) {
                HRGN painted = CreateRectRgnIndirect(&opaque);
                CombineRgn(covered, covered, painted, RGN_OR);
                DeleteObject(painted);
            }
        }
        DeleteObject(region);
    }
}

}  // namespace

void FormWindow::PaintClient(HDC dc) {
    RECT clip;
    if (GetClipBox(dc, &clip) == NULLREGION) {
        return;
    }
    const RECT client = scale_.Up(RECT{0, 0, form_.Width(), form_.Height()});
    IntersectRect(&clip, &clip, &client);
    HRGN covered = CreateRectRgn(0, 0, 0, 0);
    PaintControls(dc, *this, clip, covered);
    // What no control covers shows the window's own colour.
    HRGN rest = CreateRectRgnIndirect(&clip);
    if (CombineRgn(rest, rest, covered, RGN_DIFF) != NULLREGION) {
        SelectClipRgn(dc, rest);
        FillRect(dc, &clip, GetSysColorBrush(COLOR_BTNFACE));
    }
    SelectClipRgn(dc, nullptr);
    DeleteObject(rest);
    DeleteObject(covered);
}

Widget* FormWindow::ControlAt(POINT client) const {
    return ControlOn(*this, client);
}

}  // namespace platform::backend
