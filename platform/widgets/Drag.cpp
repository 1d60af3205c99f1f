#include "platform/widgets/Drag.h"

#include <algorithm>

#include "platform/widgets/Backend.h"
#include "platform/widgets/Form.h"

namespace platform::drag {

namespace {

// How much of the window's top stays on the work area, across and down.
constexpr int kKept = 40;

// The window the layer drags, where the pointer and the window started.
struct {
    TForm* form = nullptr;
    TPoint pointer;
    TPoint window;
} current;

}  // namespace

bool Follow(TForm& form, TPoint screen) {
    if (current.form != &form) {
        return false;
    }
    const TRect area = backend::WorkArea();
    const TRect frame = backend::FrameMargins(form);
    int left = current.window.X + screen.X - current.pointer.X;
    int top = current.window.Y + screen.Y - current.pointer.Y;
    left = std::min(std::max(left, area.Left + kKept - form.Width()), area.Right - kKept);
    top = std::min(std::max(top, area.Top + frame.Top), area.Bottom - kKept);
    form.SetBounds(left, top, form.Width(), form.Height());
    return true;
}

bool End(const TForm& form, TMouseButton button) {
    if (current.form != &form || button != TMouseButton::Left) {
        return false;
    }
    current = {};
    return true;
}

void Forget(const TForm& form) {
    if (current.form == &form) {
        current = {};
    }
}

}  // namespace platform::drag

namespace platform::backend {

void DragWindow(TForm& form, TPoint screen) {
    drag::current = {&form, screen, {form.Left(), form.Top()}};
}

bool CaptionPressed(TForm& form, TPoint screen, bool doublePress) {
    if (!IsCaption(form, screen)) {
        return false;
    }
    if (!doublePress && !StartSystemMove(form)) {
        DragWindow(form, screen);
    }
    return true;
}

}  // namespace platform::backend
