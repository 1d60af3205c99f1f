#include "platform/widgets/win32/Widget.h"

namespace platform {

TPanel::TPanel(TControl* parent, int left, int top, int width, int height) : TControl(parent) {
    auto* widget = new backend::PanelWidget(*this, backend::W32Of(parent));
    Attach(widget);
    widget->bounds = {left, top, left + width, top + height};
}

TPanel::~TPanel() = default;

void TPanel::SetColor(TColor color) {
    auto* widget = static_cast<backend::PanelWidget*>(backend::W32Of(this));
    widget->color = backend::ColorRef(color);
    widget->Invalidate();
}

TColor TPanel::Color() const {
    return backend::FromColorRef(static_cast<backend::PanelWidget*>(backend::W32Of(this))->color);
}

}  // namespace platform

namespace platform::backend {

void PanelWidget::Paint(HDC dc, const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const auto fill = [dc, &area](int left, int top, int w, int h, COLORREF shade) {
        FillArea(dc, {area.left + left, area.top + top, area.left + left + w, area.top + top + h},
                 shade);
    };
    fill(0, 0, width, height, color);
    const TBevelCut bevel = panel_.BevelOuter;
    if (bevel == TBevelCut::None) {
        return;
    }
    // Lowered: shadow along the top and left, light along the bottom and right; the light edges
    // take the two corners they share with the shadow.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF topLeft = bevel == TBevelCut::Lowered ? shadow : light;
    const COLORREF bottomRight = bevel == TBevelCut::Lowered ? light : shadow;
    fill(0, 0, width - 1, 1, topLeft);
    fill(0, 0, 1, height - 1, topLeft);
    fill(width - 1, 0, 1, height, bottomRight);
    fill(0, height - 1, width, 1, bottomRight);
}

}  // namespace platform::backend
