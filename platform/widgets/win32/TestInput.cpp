// The Win32 backend's input for the tests: they send the windows the mouse and key messages the
// system would, and stand in for the system's loop that drags a window by its caption.
#include "platform/widgets/Testing.h"

#include <windowsx.h>

#include <chrono>
#include <utility>

#include "platform/widgets/win32/Widget.h"

namespace platform::testing {

namespace {

using backend::FormOf;

// The buttons the tests hold down, as the system would report them with each mouse message.
WPARAM heldKeys = 0;

// A window the tests drag by its caption, as the system's move loop would.
struct Drag {
    HWND hwnd = nullptr;
    POINT startPointer{};
    POINT startWindow{};
};
Drag drag;

struct ButtonMessages {
    UINT down;
    UINT up;
    UINT doubleClick;
    WPARAM key;
    // The system's input that presses and releases the button.
    DWORD press;
    DWORD release;
};

ButtonMessages MessagesOf(TMouseButton button) {
    switch (button) {
        case TMouseButton::Left:
            return {WM_LBUTTONDOWN, WM_LBUTTONUP,         WM_LBUTTONDBLCLK,
                    MK_LBUTTON,     MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
        case TMouseButton::Right:
            return {WM_RBUTTONDOWN, WM_RBUTTONUP,          WM_RBUTTONDBLCLK,
                    MK_RBUTTON,     MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP};
        case TMouseButton::Middle:
            break;
    }
    return {WM_MBUTTONDOWN, WM_MBUTTONUP,           WM_MBUTTONDBLCLK,
            MK_MBUTTON,     MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP};
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Marks the input below as the tests' own.
constexpr ULONG_PTR kTestInput = 0x7e57;

LRESULT CALLBACK DropTestInput(int code, WPARAM message, LPARAM hook) {
    if (code >= 0 && reinterpret_cast<const MOUSEHOOKSTRUCT*>(hook)->dwExtraInfo == kTestInput) {
        return 1;
    }
    return CallNextHookEx(nullptr, code, message, hook);
}

// The tests' buttons held in the system's own state of the mouse too, which the layer asks for
// when a control that holds the mouse is hidden. The system queues the messages of that input as
// well, and the window's state of the buttons follows as they are taken from the queue; the tests
// send their own messages, so these are taken unseen.
void SystemButton(const ButtonMessages& messages, bool down) {
    [[maybe_unused]] static const HHOOK hook =
        SetWindowsHookExW(WH_MOUSE, DropTestInput, nullptr, GetCurrentThreadId());
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? messages.press : messages.release;
    input.mi.dwExtraInfo = kTestInput;
    SendInput(1, &input, sizeof input);
    Pump();
}

LPARAM At(POINT point) {
    return MAKELPARAM(point.x, point.y);
}

POINT ToScreen(HWND hwnd, TPoint point) {
    POINT screen{point.X, point.Y};
    ClientToScreen(hwnd, &screen);
    return screen;
}

LRESULT HitTestAt(HWND hwnd, POINT screen) {
    return SendMessageW(hwnd, WM_NCHITTEST, 0, At(screen));
}

// A press or release as the system delivers it: a disabled window only hands the player over,
// a press on the caption starts a move, anything else goes to the client area.
void Button(TForm& form, TPoint point, TMouseButton button, bool down, bool doubleClick = false) {
    const HWND hwnd = FormOf(&form)->Hwnd();
    const ButtonMessages messages = MessagesOf(button);
    const POINT screen = ToScreen(hwnd, point);
    SetCursorPos(screen.x, screen.y);
    if (IsWindowEnabled(hwnd) == FALSE) {
        if (down) {
            SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                         MAKELPARAM(HTERROR, messages.down));
        }
        Pump();
        return;
    }
    if (down) {
        heldKeys |= messages.key;
    } else {
        heldKeys &= ~messages.key;
    }
    SystemButton(messages, down);
    if (drag.hwnd == hwnd) {
        if (!down && button == TMouseButton::Left) {
            drag = {};
        }
        Pump();
        return;
    }
    // Without the mouse captured, a press or release on the caption is the frame's.
    if (GetCapture() != hwnd && HitTestAt(hwnd, screen) == HTCAPTION) {
        if (down && button == TMouseButton::Left && !doubleClick) {
            RECT window;
            GetWindowRect(hwnd, &window);
            drag = {hwnd, screen, {window.left, window.top}};
        } else if (button == TMouseButton::Right) {
            SendMessageW(hwnd, down ? WM_NCRBUTTONDOWN : WM_NCRBUTTONUP, HTCAPTION, At(screen));
        }
        Pump();
        return;
    }
    const UINT message = down ? (doubleClick ? messages.doubleClick : messages.down) : messages.up;
    SendMessageW(hwnd, message, heldKeys, At({point.X, point.Y}));
    Pump();
}

}  // namespace

void UseOffscreenScreen() {}

void Click(TForm& form, TPoint point, TMouseButton button) {
    Button(form, point, button, true);
    Button(form, point, button, false);
}

void DoubleClick(TForm& form, TPoint point, TMouseButton button) {
    Click(form, point, button);
    Button(form, point, button, true, true);
    Button(form, point, button, false);
}

void Press(TForm& form, TPoint point, TMouseButton button) {
    Button(form, point, button, true);
}

void Release(TForm& form, TPoint point, TMouseButton button) {
    Button(form, point, button, false);
}

void MoveMouse(TForm& form, TPoint point) {
    const HWND hwnd = FormOf(&form)->Hwnd();
    const POINT screen = ToScreen(hwnd, point);
    if (drag.hwnd == hwnd) {
        SetWindowPos(hwnd, nullptr, drag.startWindow.x + screen.x - drag.startPointer.x,
                     drag.startWindow.y + screen.y - drag.startPointer.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (IsWindowEnabled(hwnd) != FALSE) {
        SetCursorPos(screen.x, screen.y);
        SendMessageW(hwnd, WM_MOUSEMOVE, heldKeys, At({point.X, point.Y}));
    }
    Pump();
}

void PressKey(TForm& form, TKey key) {
    static constexpr WPARAM kKeys[] = {VK_ESCAPE, VK_RETURN, VK_RETURN, VK_SPACE};
    const HWND hwnd = FormOf(&form)->Hwnd();
    // A disabled window has no keyboard.
    if (IsWindowEnabled(hwnd) != FALSE) {
        SendMessageW(hwnd, WM_KEYDOWN, kKeys[static_cast<int>(key)], 1);
        SendMessageW(hwnd, WM_KEYUP, kKeys[static_cast<int>(key)], 1);
    }
    Pump();
}

bool WaitUntilShown(TForm& form) {
    return WaitFor([&form] { return IsWindowVisible(FormOf(&form)->Hwnd()) != FALSE; });
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        Pump();
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void ProcessEvents() {
    Pump();
}

}  // namespace platform::testing
