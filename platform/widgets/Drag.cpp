#include "platform/widgets/Drag.h"

#include <algorithm>

#include "platform/widgets/Backend.h"
#include "platform/widgets/Form.h"

namespace platform::drag {

namespace {

// How much of the window's top stays on the work area, across and down.
constexpr int kKept = 40;

struct Drag {
    TForm* form = nullptr;
    TPoint pointer;
    TPoint window;
};

Drag& Current() {
    static Drag drag;
    return drag;
}

}  // namespace

bool Follow(TForm& form, TPoint screen) {
    const Drag& drag = Current();
    if (drag.form != &form) {
        return false;
    }
    const TRect area = backend::WorkArea();
    const TRect frame = backend::FrameMargins(form);
    int left = drag.window.X + screen.X - drag.pointer.X;
    int top = drag.window.Y + screen.Y - drag.pointer.Y;
    left = std::min(std::max(left, area.Left + kKept - form.Width()), area.Right - kKept);
    top = std::min(std::max(top, area.Top + frame.Top), area.Bottom - kKept);
    form.SetBounds(left, top, form.Width(), form.Height());
    return true;
}

bool End(const TForm& form, TMouseButton button) {
    if (Current().form != &form || button != TMouseButton::Left) {
        return false;
    }
    Current() = {};
    return true;
}

void Forget(const TForm& form) {
    if (Current().form == &form) {
        Current() = {};
    }
}

}  // namespace platform::drag

namespace platform::backend {

void DragWindow(TForm& form, TPoint screen) {
    drag::Current() = {&form, screen, {form.Left(), form.Top()}};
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
