// The Win32 backend's half of the test interface: the tests send the windows the messages the
// system would, and stand in for the system where it would run a loop of its own (a window
// dragged by its caption, a popup menu).
#include "platform/widgets/Testing.h"

#include <windowsx.h>

#include <chrono>
#include <utility>

#include "platform/widgets/win32/Widget.h"

namespace platform::testing {

namespace {

using backend::FormOf;
using backend::FormWindow;
using backend::W32Of;

// The buttons the tests hold down, as the system would report them with each mouse message.
WPARAM heldKeys = 0;

// A window the tests drag by its caption, as the system's move loop would.
struct Drag {
    HWND hwnd = nullptr;
    POINT startPointer{};
    POINT startWindow{};
};
Drag drag;

// The popup menu open now, presented by the tests instead of the system.
struct OpenedMenu {
    std::vector<std::string> items;
    std::function<void(int)> chosen;
};
std::optional<OpenedMenu> openMenu;

const bool kMenusPresentedHere = [] {
    backend::SetMenuPresenter(
        [](const std::vector<std::string>& items, std::function<void(int)> chosen) {
            openMenu = OpenedMenu{items, std::move(chosen)};
        });
    return true;
}();

struct ButtonMessages {
    UINT down;
    UINT up;
    UINT doubleClick;
    WPARAM key;
};

ButtonMessages MessagesOf(TMouseButton button) {
    switch (button) {
        case TMouseButton::Left:
            return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON};
        case TMouseButton::Right:
            return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON};
        case TMouseButton::Middle:
            break;
    }
    return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON};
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

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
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

bool HasWindow(const TForm& form) {
    return IsWindow(FormOf(&form)->Hwnd()) != FALSE;
}

void CloseFromSystem(TForm& form) {
    SendMessageW(FormOf(&form)->Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
}

TForm* ActiveForm() {
    FormWindow* window = FormWindow::FromHwnd(GetActiveWindow());
    return window != nullptr ? &window->Owner() : nullptr;
}

void Activate(TForm& form) {
    const HWND hwnd = FormOf(&form)->Hwnd();
    SetForegroundWindow(hwnd);
    SetActiveWindow(hwnd);
    Pump();
}

const TForm* Owner(const TForm& form) {
    FormWindow* owner = FormWindow::FromHwnd(GetWindow(FormOf(&form)->Hwnd(), GW_OWNER));
    return owner != nullptr ? &owner->Owner() : nullptr;
}

namespace {

BOOL CALLBACK FindMessageBox(HWND hwnd, LPARAM found) {
    // The system's message boxes are dialogs of the thread.
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    if (IsWindowVisible(hwnd) != FALSE && std::wstring_view(name) == L"#32770") {
        *reinterpret_cast<bool*>(found) = true;
    }
    return TRUE;
}

}  // namespace

bool ModalWindowUp() {
    bool found = false;
    EnumThreadWindows(GetCurrentThreadId(), FindMessageBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

TRect FrameBounds(const TForm& form) {
    RECT window;
    GetWindowRect(FormOf(&form)->Hwnd(), &window);
    return {window.left, window.top, window.right, window.bottom};
}

TFrame FrameOf(const TForm& form) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(FormOf(&form)->Hwnd(), GWL_STYLE));
    const bool title = (style & WS_CAPTION) == WS_CAPTION;
    const bool frameless = (style & (WS_CAPTION | WS_THICKFRAME | WS_DLGFRAME | WS_BORDER)) == 0;
    const bool systemMenu = title && (style & WS_SYSMENU) != 0;
    return {frameless,
            title,
            systemMenu,
            systemMenu && (style & WS_MINIMIZEBOX) != 0,
            systemMenu && (style & WS_MAXIMIZEBOX) != 0,
            systemMenu};
}

bool HasFixedSize(const TForm& form, int width, int height) {
    const HWND hwnd = FormOf(&form)->Hwnd();
    RECT client;
    GetClientRect(hwnd, &client);
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    MINMAXINFO limits{};
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    const POINT size{outer.right - outer.left, outer.bottom - outer.top};
    const auto same = [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; };
    const bool resizable = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_THICKFRAME) != 0;
    return client.right == width && client.bottom == height && !resizable &&
           same(limits.ptMinTrackSize, size) && same(limits.ptMaxTrackSize, size) &&
           same(limits.ptMaxSize, size);
}

std::vector<const TControl*> BackToFront(const TControl& parent) {
    std::vector<const TControl*> controls;
    for (const backend::Widget* child : W32Of(&parent)->Children()) {
        controls.push_back(&child->Control());
    }
    return controls;
}

std::optional<std::vector<std::string>> OpenMenu() {
    Pump();
    if (!openMenu) {
        return std::nullopt;
    }
    return openMenu->items;
}

void ChooseMenuItem(int index) {
    const std::optional<OpenedMenu> menu = std::exchange(openMenu, std::nullopt);
    if (menu) {
        menu->chosen(index);
    }
    Pump();
}

void CloseMenu() {
    openMenu.reset();
}

void AskForHint(TControl& control) {
    backend::Widget* widget = W32Of(&control);
    widget->Form().ShowHint(*widget);
}

std::optional<std::string> ShownHint() {
    for (FormWindow* form : FormWindow::All()) {
        if (auto hint = form->ShownHint()) {
            return hint;
        }
    }
    return std::nullopt;
}

void HideHint() {
    for (FormWindow* form : FormWindow::All()) {
        form->HideHint();
    }
}

int HintPauseOf(const TControl&) {
    return TApplication::HintPause;
}

TBitmap Grab(const TForm& form) {
    FormWindow* window = FormOf(&form);
    const int width = form.Width();
    const int height = form.Height();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    window->PaintClient(dc);
    GdiFlush();
    TBitmap result(width, height);
    const auto* pixels = static_cast<const TColor*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            result.SetPixel(x, y, kBlack | pixels[y * width + x]);
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return result;
}

TBevelColors BevelColors(const TPanel&) {
    return {backend::FromColorRef(GetSysColor(COLOR_BTNSHADOW)),
            backend::FromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT))};
}

TFont FontOf(const TControl& control) {
    const TFont* font = control.EffectiveFont();
    return font != nullptr ? TFont{font->Name, font->Height, std::nullopt} : TFont{};
}

std::string DrawnFontFamily(const TControl& control) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, W32Of(&control)->FontHandle());
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return Utf8Text(face);
}

}  // namespace platform::testing
