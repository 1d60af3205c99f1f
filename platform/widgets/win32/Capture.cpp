// The mouse's buttons as the system reports them, handed to the layer, and the capture that
// keeps them on the window from a press to the last release.
#include <windowsx.h>

#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

struct ButtonMessage {
    TMouseButton button;
    MouseEvent::Kind kind;
};

std::optional<ButtonMessage> ButtonOfMessage(UINT message) {
    using Kind = MouseEvent::Kind;
    switch (message) {
        case WM_LBUTTONDOWN:
            return ButtonMessage{TMouseButton::Left, Kind::Press};
        case WM_LBUTTONDBLCLK:
            return ButtonMessage{TMouseButton::Left, Kind::DoublePress};
        case WM_LBUTTONUP:
            return ButtonMessage{TMouseButton::Left, Kind::Release};
        case WM_RBUTTONDOWN:
            return ButtonMessage{TMouseButton::Right, Kind::Press};
        case WM_RBUTTONDBLCLK:
            return ButtonMessage{TMouseButton::Right, Kind::DoublePress};
        case WM_RBUTTONUP:
            return ButtonMessage{TMouseButton::Right, Kind::Release};
        case WM_MBUTTONDOWN:
            return ButtonMessage{TMouseButton::Middle, Kind::Press};
        case WM_MBUTTONDBLCLK:
            return ButtonMessage{TMouseButton::Middle, Kind::DoublePress};
        case WM_MBUTTONUP:
            return ButtonMessage{TMouseButton::Middle, Kind::Release};
        default:
            return std::nullopt;
    }
}

// The buttons a mouse message says are held.
unsigned HeldButtons(WPARAM keys) {
    return ((keys & MK_LBUTTON) != 0 ? MouseBit(TMouseButton::Left) : 0u) |
           ((keys & MK_RBUTTON) != 0 ? MouseBit(TMouseButton::Right) : 0u) |
           ((keys & MK_MBUTTON) != 0 ? MouseBit(TMouseButton::Middle) : 0u);
}

}  // namespace

bool FormWindow::Button(UINT message, POINT client, WPARAM held) {
    const auto button = ButtonOfMessage(message);
    if (!button) {
        return false;
    }
    if (button->kind != MouseEvent::Kind::Release) {
        HideHint();
    }
    Widget* under = ControlAt(client);
    Deliver(under != nullptr ? under->Control() : form_,
            {button->kind, button->button, {client.x, client.y}, HeldButtons(held)});
    return true;
}

void Capture(TForm& form, bool capture) {
    const HWND hwnd = FormOf(&form)->Hwnd();
    if (capture) {
        SetCapture(hwnd);
    } else if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
}

unsigned ButtonsDown() {
    // The system says when another window takes the mouse (WM_CAPTURECHANGED).
    return ~0u;
}

}  // namespace platform::backend
