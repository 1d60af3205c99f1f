/*
 * Paints a panel as a filled area plus its bevel edges, in the system's shadow and highlight
 * colours.
 */
#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

Widget* MakePanel(TPanel& panel) {
    return new PanelWidget(panel);
}

RECT PanelWidget::OpaqueRect() const {
    return {0, 0, panel_.Width(), panel_.Height()};
}

void PanelWidget::Paint(HDC dc, const RECT& area) {
    FillArea(dc, area, ColorRef(panel_.Color()));
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const RECT place = Area();
    for (const TPanel::Edge& edge : panel_.BevelEdges()) {
        RECT rect{edge.Rect.Left, edge.Rect.Top, edge.Rect.Right, edge.Rect.Bottom};
        // Edge rectangles are relative to the panel. They are moved to its place in the form
        // first, then scaled up like the panel's area.
        OffsetRect(&rect, place.left, place.top);
        FillArea(dc, Form().Scaling().Up(rect), edge.Light ? light : shadow);
    }
}

}  // namespace platform::backend
