/*
 * Connects each layer control to the window of its form, since controls are drawn into the form
 * rather than being system windows. A Widget holds a reference to its control, turns the control's
 * bounds and client area into system rectangles, and scales them to screen pixels through the
 * form's Scale before invalidating that area of the form's window. Fonts are kept per control:
 * FontHandle finds the ancestor that owns the effective font and caches one GDI font on that
 * ancestor's widget for the current dpi. The free functions are the backend entry points, and each
 * forwards to the control's Widget found through W32Of.
 */
#include <algorithm>
#include <map>

#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

RECT ToRect(const TRect& rect) {
    return {rect.Left, rect.Top, rect.Right, rect.Bottom};
}

// The system's font for controls that name none, made once for each scale.
HFONT SystemFont(const Scale& scale) {
    const auto stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (scale.Unscaled()) {
        return stock;
    }
    // Keyed by dpi, and the fonts stay for the life of the program; the unscaled case never
    // reaches the map and returns the stock object, which is never deleted.
    static std::map<int, HFONT> scaled;
    HFONT& font = scaled[scale.dpi];
    if (font == nullptr) {
        LOGFONTW description{};
        GetObjectW(stock, sizeof description, &description);
        // The stock height keeps its sign, so a negative value still means character height and a
        // positive one cell height; only its size goes through Up.
        description.lfHeight = description.lfHeight < 0 ? -scale.Up(-description.lfHeight)
                                                        : scale.Up(description.lfHeight);
        font = CreateFontIndirectW(&description);
    }
    return font;
}

}  // namespace

Widget::Widget(TControl& control) : control_(control) {}

// A control still attached to a parent repaints the area it covered so the form drops it, then
// deletes any font it made itself.
Widget::~Widget() {
    if (control_.Parent() != nullptr) {
        Invalidate();
    }
    DropFont();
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

// The client area in the form window's own pixels, which is what InvalidateRect expects.
RECT Widget::Drawn() const {
    return Form().Scaling().Up(Area());
}

void Widget::Invalidate() const {
    const RECT area = Drawn();
    // FALSE skips erasing the background, because Present copies the whole clip from the composed
    // pixels.
    InvalidateRect(Form().Hwnd(), &area, FALSE);
}

// Declared const yet clears fontHandle_, so that field is mutable; FontHandle calls this on an
// ancestor's widget.
void Widget::DropFont() const {
    if (fontHandle_ != nullptr) {
        DeleteObject(fontHandle_);
        fontHandle_ = nullptr;
    }
}

void Widget::FontChanged() {
    DropFont();
}

HFONT Widget::FontHandle() const {
    const Scale& scale = Form().Scaling();
    const TFont* font = control_.EffectiveFont();
    if (font == nullptr) {
        return SystemFont(scale);
    }
    // Made once, by the control whose font it is.
    const TControl* owner = &control_;
    // Climbs until reaching the control whose own Font is the effective one, so children that
    // inherit a font share their ancestor's handle.
    while (&owner->Font() != font) {
        owner = owner->Parent();
    }
    const Widget* widget = W32Of(owner);
    // Remade when there is none yet or it was made for another dpi, for example after the form
    // moves to a screen with a different scale.
    if (widget->fontHandle_ == nullptr || widget->fontDpi_ != scale.dpi) {
        widget->DropFont();
        // A negative height asks for the characters' height without the internal leading. Grey
        // smoothing keeps every pixel of the text a blend of its colour and the background.
        widget->fontHandle_ = CreateFontW(
            -scale.Up(font->Height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
            DEFAULT_PITCH | FF_DONTCARE, WideText(font->Name).c_str());
        widget->fontDpi_ = scale.dpi;
    }
    return widget->fontHandle_;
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

// The visibility flag is not needed here: either way, the area the control covers is repainted.
void ShowChild(TControl& control, bool) {
    W32Of(&control)->Invalidate();
}

void Enable(TControl& control, bool enabled) {
    W32Of(&control)->Enable(enabled);
}

void Restack(TControl& control) {
    W32Of(&control)->Invalidate();
}

void FontChanged(TControl& control) {
    W32Of(&control)->FontChanged();
}

void CursorChanged(TControl&) {
    // Read when the system asks for the pointer's shape.
}

void Invalidate(TControl& control) {
    W32Of(&control)->Invalidate();
}

TPoint TextSize(const TControl& control, const std::string& text) {
    // Measured on a screen DC with the control's font selected, and the old font is restored
    // before the DC is released.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, W32Of(&control)->FontHandle());
    const std::wstring wide = WideText(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    const Scale& scale = W32Of(&control)->Form().Scaling();
    // The text width and the font's full cell height (tmHeight) go back to layer units through
    // Covering.
    return {scale.Covering(size.cx), scale.Covering(metrics.tmHeight)};
}

TColor FaceColor() {
    return FromColorRef(GetSysColor(COLOR_BTNFACE));
}

}  // namespace platform::backend
