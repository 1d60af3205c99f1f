#include <algorithm>

#include "platform/widgets/Application.h"
#include "platform/widgets/win32/Widget.h"

namespace platform {

using backend::W32Of;

TControl::~TControl() {
    // Back to front the other way round, each control before the one it stands on.
    while (!controls_.empty()) {
        controls_.pop_back();
    }
    delete handle_;
}

int TControl::Left() const {
    return W32Of(this)->bounds.left;
}
int TControl::Top() const {
    return W32Of(this)->bounds.top;
}
int TControl::Width() const {
    const RECT& bounds = W32Of(this)->bounds;
    return bounds.right - bounds.left;
}
int TControl::Height() const {
    const RECT& bounds = W32Of(this)->bounds;
    return bounds.bottom - bounds.top;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    backend::Widget* widget = W32Of(this);
    if (widget->Parent() == nullptr) {
        static_cast<backend::FormWindow*>(widget)->SetClientBounds(left, top, width, height);
        return;
    }
    widget->Invalidate();
    widget->bounds = {left, top, left + width, top + height};
    widget->Invalidate();
}

bool TControl::Visible() const {
    return W32Of(this)->VisibleSetting();
}
bool TControl::Showing() const {
    return W32Of(this)->Showing();
}
void TControl::SetVisible(bool visible) {
    backend::Widget* widget = W32Of(this);
    if (widget->Parent() == nullptr) {
        if (visible) {
            static_cast<backend::FormWindow*>(widget)->ShowForm();
        } else {
            ShowWindow(static_cast<backend::FormWindow*>(widget)->Hwnd(), SW_HIDE);
        }
        return;
    }
    if (widget->visible == visible) {
        return;
    }
    widget->visible = visible;
    if (visible && widget->Parent()->Showing()) {
        widget->NotifyShowing();
    }
    widget->Invalidate();
}
bool TControl::Enabled() const {
    const backend::Widget* widget = W32Of(this);
    if (widget->Parent() == nullptr) {
        return IsWindowEnabled(static_cast<const backend::FormWindow*>(widget)->Hwnd()) != FALSE;
    }
    return widget->enabled;
}
void TControl::SetEnabled(bool enabled) {
    backend::Widget* widget = W32Of(this);
    if (widget->Parent() == nullptr) {
        EnableWindow(static_cast<backend::FormWindow*>(widget)->Hwnd(), enabled ? TRUE : FALSE);
    } else {
        widget->enabled = enabled;
    }
}
void TControl::BringToFront() {
    W32Of(this)->Raise();
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    W32Of(this)->SetFont(font);
}

std::string TControl::Hint() const {
    return W32Of(this)->hint;
}
void TControl::SetHint(const std::string& hint) {
    W32Of(this)->hint = hint;
}

TCursor TControl::Cursor() const {
    return W32Of(this)->cursor;
}
void TControl::SetCursor(TCursor cursor) {
    W32Of(this)->cursor = cursor;
}

}  // namespace platform

namespace platform::backend {

Widget::Widget(TControl& control, Widget* parent) : control_(control), parent_(parent) {
    if (parent != nullptr) {
        parent->children_.push_back(this);
    }
}

Widget::~Widget() {
    Forget(*this);
    if (parent_ != nullptr) {
        Invalidate();
        std::erase(parent_->children_, this);
    }
    if (fontHandle_ != nullptr) {
        DeleteObject(fontHandle_);
    }
}

FormWindow& Widget::Form() const {
    const Widget* widget = this;
    while (widget->parent_ != nullptr) {
        widget = widget->parent_;
    }
    // The form is no part of the control's own state.
    return static_cast<FormWindow&>(const_cast<Widget&>(*widget));
}

void Widget::SetFont(const TFont& font) {
    font_ = font;
    if (fontHandle_ != nullptr) {
        DeleteObject(fontHandle_);
    }
    // A negative height asks for the characters' height without the internal leading. Grey
    // smoothing keeps every pixel of the text a blend of its colour and the background.
    fontHandle_ =
        CreateFontW(-font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, WideText(font.Name).c_str());
    const std::function<void(Widget&)> changed = [&changed](Widget& widget) {
        widget.FontChanged();
        for (Widget* child : widget.children_) {
            changed(*child);
        }
    };
    changed(*this);
    Invalidate();
}

const TFont& Widget::EffectiveFont() const {
    static const TFont kSystemFont;
    for (const Widget* widget = this; widget != nullptr; widget = widget->parent_) {
        if (widget->font_) {
            return *widget->font_;
        }
    }
    return kSystemFont;
}

HFONT Widget::FontHandle() const {
    for (const Widget* widget = this; widget != nullptr; widget = widget->parent_) {
        if (widget->fontHandle_ != nullptr) {
            return widget->fontHandle_;
        }
    }
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

POINT Widget::Origin() const {
    POINT origin{0, 0};
    for (const Widget* widget = this; widget->parent_ != nullptr; widget = widget->parent_) {
        origin.x += widget->bounds.left;
        origin.y += widget->bounds.top;
    }
    return origin;
}

RECT Widget::Area() const {
    RECT area = LocalRect();
    const POINT origin = Origin();
    OffsetRect(&area, origin.x, origin.y);
    return area;
}

bool Widget::Showing() const {
    return visible && parent_ != nullptr && parent_->Showing();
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

void FillArea(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

COLORREF Widget::Background() const {
    return parent_ != nullptr ? parent_->Background() : GetSysColor(COLOR_BTNFACE);
}

void Widget::AboutToShow() {
    for (const auto& watcher : std::vector(showWatchers)) {
        watcher();
    }
}

void Widget::NotifyShowing() {
    AboutToShow();
    for (Widget* child : std::vector(children_)) {
        if (child->visible) {
            child->NotifyShowing();
        }
    }
}

}  // namespace platform::backend
