// pavimo-win32-floor: the least a Windows program does to show a window like the game's: read one
// 400 x 400 BMP before showing, then a frameless 420 x 439 window, centred on the work area, that
// paints the picture where the game's board lies. What the game spends above this is the game's.
//
//   pavimo-win32-floor PICTURE       (any BMP, whatever its file name ends in)

// The layout first: the system's header makes RGB a macro, which the layout's colours name.
// clang-format off
#include "ui/Layout.h"
#include <windows.h>
// clang-format on

#include <cstdio>

namespace {

HBITMAP picture = nullptr;

LRESULT CALLBACK FloorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC screen = BeginPaint(window, &paint);
            // The board covers part of the window; the rest is painted here, so the system need
            // not clear it.
            HBRUSH frame = CreateSolidBrush(RGB(0x10, 0x20, 0x60));
            FillRect(screen, &paint.rcPaint, frame);
            DeleteObject(frame);
            HDC source = CreateCompatibleDC(screen);
            HGDIOBJ old = SelectObject(source, picture);
            BitBlt(screen, ui::kBoardLeft, ui::kBoardTop, 400, 400, source, 0, 0, SRCCOPY);
            SelectObject(source, old);
            DeleteDC(source);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pavimo-win32-floor PICTURE\n");
        return 2;
    }
    // A section in the screen's format once, so that painting is a plain copy.
    picture = static_cast<HBITMAP>(
        LoadImageA(nullptr, argv[1], IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (picture == nullptr) {
        std::fprintf(stderr, "pavimo-win32-floor: cannot read the picture\n");
        return 1;
    }

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FloorProcedure;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    windowClass.lpszClassName = L"PavimoWin32Floor";
    RegisterClassW(&windowClass);

    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int left = work.left + (work.right - work.left - ui::kWindowWidth) / 2;
    const int top = work.top + (work.bottom - work.top - ui::kWindowHeight) / 2;
    // Frameless with a taskbar entry and a system menu, as the game's: a window the window
    // manager manages, not a bare popup.
    HWND window =
        CreateWindowExW(WS_EX_APPWINDOW, windowClass.lpszClassName, L"Pavimo",
                        WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, left, top, ui::kWindowWidth,
                        ui::kWindowHeight, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
