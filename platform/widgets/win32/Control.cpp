#include <algorithm>

#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

RECT ToRect(const TRect& rect) {
    return {rect.Left, rect.Top, rect.Right, rect.Bottom};
}

}  // namespace

Widget::Widget(TControl& control, Widget* parent) : control_(control), parent_(parent) {
    if (parent != nullptr) {
        parent->children_.push_back(this);
    }
}

Widget::~Widget() {
    for (FormWindow* form : FormWindow::All()) {
        form->Forget(*this);
    }
    if (parent_ != nullptr) {
        Invalidate();
        std::erase(parent_->children_, this);
    }
    if (fontHandle_ != nullptr) {
        DeleteObject(fontHandle_);
    }
}

FormWindow& Widget::Form() const {
    return *FormOf(&control_.Form());
}

RECT Widget::Bounds() const {
    return ToRect(control_.BoundsRect());
}

RECT Widget::Area() const {
    return ToRect(control_.ClientArea());
}

void Widget::Raise() {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    siblings.push_back(this);
    Invalidate();
}

void Widget::Invalidate() const {
    const RECT area = Area();
    InvalidateRect(Form().Hwnd(), &area, FALSE);
}

void Widget::FontChanged() {
    if (fontHandle_ != nullptr) {
        DeleteObject(fontHandle_);
    }
    const TFont& font = control_.Font();
    // A negative height asks for the characters' height without the internal leading. Grey
    // smoothing keeps every pixel of the text a blend of its colour and the background.
    fontHandle_ =
        CreateFontW(-font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, WideText(font.Name).c_str());
}

HFONT Widget::FontHandle() const {
    for (const Widget* widget = this; widget != nullptr; widget = widget->parent_) {
        if (widget->fontHandle_ != nullptr) {
            return widget->fontHandle_;
        }
    }
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void FillArea(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

COLORREF ColorOr(const std::optional<TColor>& color, int systemColor) {
    return color ? ColorRef(*color) : GetSysColor(systemColor);
}

void Destroy(TControl& control) {
    delete W32Of(&control);
}

void Place(TControl& control) {
    W32Of(&control)->Place();
}

void ShowChild(TControl& control, bool) {
    W32Of(&control)->Invalidate();
}

void Enable(TControl& control, bool enabled) {
    W32Of(&control)->Enable(enabled);
}

void Raise(TControl& control) {
    W32Of(&control)->Raise();
}

void FontChanged(TControl& control) {
    W32Of(&control)->FontChanged();
}

void HintChanged(TControl&) {
    // Read when the pointer rests on the control.
}

void CursorChanged(TControl&) {
    // Read when the system asks for the pointer's shape.
}

void Invalidate(TControl& control) {
    W32Of(&control)->Invalidate();
}

TPoint TextSize(const TControl& control, const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, W32Of(&control)->FontHandle());
    const std::wstring wide = WideText(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {size.cx, metrics.tmHeight};
}

TColor FaceColor() {
    return FromColorRef(GetSysColor(COLOR_BTNFACE));
}

}  // namespace platform::backend
