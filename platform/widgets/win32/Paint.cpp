// A window's painting: its controls are no windows of the system, so the window draws them, in
// the window's pixels.
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

// Paints the controls on parent, front to back: each pixel is drawn once, by the front-most
// control that covers it. covered collects what is painted so far.
void PaintControls(HDC dc, const TControl& parent, const RECT& parentClip, HRGN covered) {
    const auto& controls = parent.Controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        if (!(*it)->Visible()) {
            continue;
        }
        Widget& child = *W32Of(it->get());
        const RECT area = child.Drawn();
        RECT clip;
        if (!IntersectRect(&clip, &area, &parentClip)) {
            continue;
        }
        PaintControls(dc, child.Control(), clip, covered);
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
    PaintControls(dc, form_, clip, covered);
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

TControl* FormWindow::ControlAt(POINT client) const {
    return form_.ControlAt({client.x, client.y});
}

}  // namespace platform::backend
