#include "platform/widgets/win32/Scale.h"

namespace platform::backend {

namespace {

// A function of the system that older versions lack, or null there.
template <typename Function>
Function Entry(const wchar_t* module, const char* name) {
    HMODULE handle = GetModuleHandleW(module);
    if (handle == nullptr) {
        handle = LoadLibraryW(module);
    }
    if (handle == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name)));
}

using DpiForWindow = UINT(WINAPI*)(HWND);
using DpiForSystem = UINT(WINAPI*)();
// The monitor's effective scale, on systems that scale per monitor before they scale per window.
using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// What the oldest systems say: one scale for every screen.
int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

RECT Scale::Up(const RECT& rect) const {
    return {Up(rect.left), Up(rect.top), Up(rect.right), Up(rect.bottom)};
}

POINT Scale::Down(POINT point) const {
    return {Down(point.x), Down(point.y)};
}

Scale ScaleOf(HWND hwnd) {
    static const auto forWindow = Entry<DpiForWindow>(L"user32.dll", "GetDpiForWindow");
    // 0 where the system cannot say for the window: the screen's then.
    if (const UINT dpi = forWindow != nullptr ? forWindow(hwnd) : 0; dpi != 0) {
        return {{static_cast<int>(dpi)}};
    }
    static const auto forMonitor = Entry<DpiForMonitor>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 0;
    UINT y = 0;
    if (forMonitor != nullptr &&
        SUCCEEDED(forMonitor(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), 0, &x, &y))) {
        return {{static_cast<int>(x)}};
    }
    return {{ScreenDpi()}};
}

Scale SystemScale() {
    static const auto forSystem = Entry<DpiForSystem>(L"user32.dll", "GetDpiForSystem");
    return {{forSystem != nullptr ? static_cast<int>(forSystem()) : ScreenDpi()}};
}

RECT FrameAround(HWND hwnd, const Scale& scale) {
    static const auto adjust = Entry<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    RECT outer{0, 0, 0, 0};
    if (adjust != nullptr) {
        adjust(&outer, style, FALSE, exStyle, static_cast<UINT>(scale.dpi));
    } else {
        AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    }
    return {-outer.left, -outer.top, outer.right, outer.bottom};
}

}  // namespace platform::backend
