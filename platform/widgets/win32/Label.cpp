#include "platform/widgets/win32/Widget.h"

namespace platform {

TLabel::TLabel(TControl* parent, int left, int top) : TControl(parent) {
    auto* widget = new backend::LabelWidget(*this, backend::W32Of(parent));
    Attach(widget);
    widget->bounds = {left, top, left, top};
}

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    static_cast<backend::LabelWidget*>(backend::W32Of(this))->AdjustSize();
}

}  // namespace platform

namespace platform::backend {

SIZE TextSize(HFONT font, const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    const std::wstring wide = WideText(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {size.cx, metrics.tmHeight};
}

void LabelWidget::AdjustSize() {
    const SIZE size = TextSize(FontHandle(), label_.Caption());
    Invalidate();
    bounds.right = bounds.left + size.cx;
    bounds.bottom = bounds.top + size.cy;
    Invalidate();
}

void LabelWidget::Paint(HDC dc, const RECT& area) {
    FillArea(dc, area, Background());
    const std::optional<TColor>& color = label_.Font().Color;
    SetTextColor(dc, color ? ColorRef(*color) : GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, FontHandle());
    const std::wstring text = WideText(label_.Caption());
    TextOutW(dc, area.left, area.top, text.c_str(), static_cast<int>(text.size()));
    SelectObject(dc, old);
}

}  // namespace platform::backend
