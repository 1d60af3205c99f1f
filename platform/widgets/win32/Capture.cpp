// The mouse's buttons as the system reports them, handed to the layer, and the capture that
// keeps them on the window from a press to the last release.
#include <windowsx.h>

#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

struct ButtonMessage {
    UINT message;
    TMouseButton button;
    MouseEvent::Kind kind;
};

constexpr ButtonMessage kButtonMessages[] = {
    {WM_LBUTTONDOWN, TMouseButton::Left, MouseEvent::Kind::Press},
    {WM_LBUTTONDBLCLK, TMouseButton::Left, MouseEvent::Kind::DoublePress},
    {WM_LBUTTONUP, TMouseButton::Left, MouseEvent::Kind::Release},
    {WM_RBUTTONDOWN, TMouseButton::Right, MouseEvent::Kind::Press},
    {WM_RBUTTONDBLCLK, TMouseButton::Right, MouseEvent::Kind::DoublePress},
    {WM_RBUTTONUP, TMouseButton::Right, MouseEvent::Kind::Release},
    {WM_MBUTTONDOWN, TMouseButton::Middle, MouseEvent::Kind::Press},
    {WM_MBUTTONDBLCLK, TMouseButton::Middle, MouseEvent::Kind::DoublePress},
    {WM_MBUTTONUP, TMouseButton::Middle, MouseEvent::Kind::Release},
};

const ButtonMessage* ButtonOfMessage(UINT message) {
    for (const ButtonMessage& entry : kButtonMessages) {
        if (entry.message == message) {
            return &entry;
        }
    }
    return nullptr;
}

// The buttons a mouse message says are held.
unsigned HeldButtons(WPARAM keys) {
    return ((keys & MK_LBUTTON) != 0 ? MouseBit(TMouseButton::Left) : 0u) |
           ((keys & MK_RBUTTON) != 0 ? MouseBit(TMouseButton::Right) : 0u) |
           ((keys & MK_MBUTTON) != 0 ? MouseBit(TMouseButton::Middle) : 0u);
}

}  // namespace

bool Widget::Button(UINT message, POINT client, WPARAM held) {
    const ButtonMessage* button = ButtonOfMessage(message);
    if (button == nullptr) {
        return false;
    }
    Deliver(form_, {button->kind, button->button, {client.x, client.y}, HeldButtons(held)});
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

bool StartSystemMove(TForm& form) {
    // As a press on a title bar starts it, once the press under way has been handled.
    POINT pointer;
    GetCursorPos(&pointer);
    ReleaseCapture();
    PostMessageW(FormOf(&form)->Hwnd(), WM_NCLBUTTONDOWN, HTCAPTION,
                 MAKELPARAM(pointer.x, pointer.y));
    return true;
}

unsigned ButtonsDown() {
    // The state as of the messages handled so far, not as of now: a quick click's release may
    // already have happened and still be on its way here. It follows the messages, so its left
    // and right are the messages' own, swapped for a left hand as they are.
    const auto down = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    return (down(VK_LBUTTON) ? MouseBit(TMouseButton::Left) : 0u) |
           (down(VK_RBUTTON) ? MouseBit(TMouseButton::Right) : 0u) |
           (down(VK_MBUTTON) ? MouseBit(TMouseButton::Middle) : 0u);
}

}  // namespace platform::backend
