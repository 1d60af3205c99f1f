/*
 * Paints a panel as one fill in its colour under a bevel of one pixel. Paint fills the client
 * area, then fills each edge BevelEdges gives, shifted from the panel's own coordinates into the
 * client area, in the system's light or shadow colour. With no colour set, the panel takes the
 * system's face colour.
 */
#include "platform/widgets/Panel.h"

#include "platform/widgets/Backend.h"
#include "platform/widgets/Painter.h"

namespace platform {

TPanel::TPanel(TControl* parent, int left, int top, int width, int height) : TControl(parent) {
    SetBounds(left, top, width, height);
}

TPanel::~TPanel() = default;

void TPanel::SetColor(TColor color) {
    color_ = color;
    Invalidate();
}

TColor TPanel::Color() const {
    return color_.value_or(backend::Colors().Face);
}

std::vector<TPanel::Edge> TPanel::BevelEdges() const {
    if (BevelOuter == TBevelCut::None) {
        return {};
    }
    // Lowered: shadow along the top and left, light along the bottom and right; the light edges
    // take the two corners they share with the shadow.
    const bool lowered = BevelOuter == TBevelCut::Lowered;
    // For a 100 x 50 panel, right is 99 and bottom is 49. The right edge {99,0,100,50} covers the
    // top-right corner, which the top edge {0,0,99,1} stops short of. The bottom edge
    // {0,49,100,50} covers the bottom-left corner in the same way.
    const int right = Width() - 1;
    const int bottom = Height() - 1;
    return {{{0, 0, right, 1}, !lowered},
            {{0, 0, 1, bottom}, !lowered},
            {{right, 0, right + 1, Height()}, lowered},
            {{0, bottom, Width(), bottom + 1}, lowered}};
}

void TPanel::Paint(TPainter& painter) const {
    const TRect area = ClientArea();
    painter.Fill(area, Color());
    const backend::SystemColors colors = backend::Colors();
    for (const Edge& edge : BevelEdges()) {
        const TRect& r = edge.Rect;
        painter.Fill(
            {area.Left + r.Left, area.Top + r.Top, area.Left + r.Right, area.Top + r.Bottom},
            edge.Light ? colors.Light : colors.Shadow);
    }
}

}  // namespace platform
