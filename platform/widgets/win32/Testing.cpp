// The Win32 backend's half of the test interface, beside its input: the tests read the windows
// and stand in for the system where it would run a loop of its own (a popup menu).
#include "platform/widgets/Testing.h"

#include <optional>
#include <utility>

#include "platform/widgets/win32/Widget.h"

namespace platform::testing {

namespace {

using backend::FormOf;
using backend::Widget;

// The popup menu open now, presented by the tests instead of the system.
struct OpenedMenu {
    std::vector<std::string> items;
    std::function<void(int)> chosen;
};
// Empty while no menu is open. The presenter fills it, and a second menu replaces one that was
// never answered; ChooseMenuItem and CloseMenu empty it.
std::optional<OpenedMenu> openMenu;

// Runs while this file's statics are initialised, so the presenter is in place without any test
// asking for it and the system's own modal menu loop never starts. The bool exists only to run the
// lambda.
const bool kMenusPresentedHere = [] {
    backend::SetMenuPresenter(
        [](const std::vector<std::string>& items, std::function<void(int)> chosen) {
            openMenu = OpenedMenu{items, std::move(chosen)};
        });
    return true;
}();

}  // namespace

// The window handle may outlive the window, and IsWindow turns false once the window is destroyed.
// FormOf must give a widget, so the form needs one.
bool HasWindow(const TForm& form) {
    return IsWindow(FormOf(&form)->Hwnd()) != FALSE;
}

// SC_CLOSE takes the same path as the frame's close button: the procedure hands WM_SYSCOMMAND to
// DefWindowProcW, which sends WM_CLOSE, and that reaches CloseRequested. ProcessEvents then runs
// whatever that posted.
void CloseFromSystem(TForm& form) {
    SendMessageW(FormOf(&form)->Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ProcessEvents();
}

// Null when no window is active, or when the active one is not one of ours.
TForm* ActiveForm() {
    Widget* window = Widget::FromHwnd(GetActiveWindow());
    return window != nullptr ? &window->Form() : nullptr;
}

void Activate(TForm& form) {
    const HWND hwnd = FormOf(&form)->Hwnd();
    SetForegroundWindow(hwnd);
    SetActiveWindow(hwnd);
    ProcessEvents();
}

// Null for an unowned window, or for one whose owner has no widget.
const TForm* Owner(const TForm& form) {
    Widget* owner = Widget::FromHwnd(GetWindow(FormOf(&form)->Hwnd(), GW_OWNER));
    return owner != nullptr ? &owner->Form() : nullptr;
}

namespace {

// Returning TRUE every time lets the enumeration visit all windows. Found is only ever set, never
// cleared, and a class name longer than the buffer is cut short.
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

// EnumThreadWindows walks only this thread's top-level windows. Any visible window of that dialog
// class counts, not just message boxes.
bool ModalWindowUp() {
    bool found = false;
    EnumThreadWindows(GetCurrentThreadId(), FindMessageBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The outer frame in screen coordinates and the screen's pixels, with no scaling to the game's.
TRect FrameBounds(const TForm& form) {
    RECT window;
    GetWindowRect(FormOf(&form)->Hwnd(), &window);
    return {window.left, window.top, window.right, window.bottom};
}

// WS_CAPTION combines WS_BORDER and WS_DLGFRAME, so a title needs both bits. Minimize and maximize
// count only when a system menu is there to show them, and the last field repeats systemMenu.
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

// Width and height are compared with the client rect unscaled, so they are in the screen's pixels.
// The procedure's WM_GETMINMAXINFO sets all three sizes to OuterSize, and that must equal the
// frame AdjustWindowRectEx adds around them.
bool HasFixedSize(const TForm& form, int width, int height) {
    const HWND hwnd = FormOf(&form)->Hwnd();
    RECT client;
    GetClientRect(hwnd, &client);
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    MINMAXINFO limits{};
    // Zeroed first, so any field the window leaves unset stays zero and fails the comparison.
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    const POINT size{outer.right - outer.left, outer.bottom - outer.top};
    const auto same = [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; };
    const bool resizable = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_THICKFRAME) != 0;
    return client.right == width && client.bottom == height && !resizable &&
           same(limits.ptMinTrackSize, size) && same(limits.ptMaxTrackSize, size) &&
           same(limits.ptMaxSize, size);
}

// Queued input is processed first, so a menu it asks for is presented before the check. The menu
// stays open.
std::optional<std::vector<std::string>> OpenMenu() {
    ProcessEvents();
    if (!openMenu) {
        return std::nullopt;
    }
    return openMenu->items;
}

void ChooseMenuItem(int index) {
    // Emptied before the callback runs, so a menu the callback opens is kept and not wiped
    // afterwards. With no menu open, the index is ignored.
    const std::optional<OpenedMenu> menu = std::exchange(openMenu, std::nullopt);
    if (menu) {
        menu->chosen(index);
    }
    ProcessEvents();
}

void CloseMenu() {
    // Drops the menu without calling chosen, as if it were dismissed.
    openMenu.reset();
}

std::optional<std::string> ShownHint() {
    return backend::ShownHint();
}

TBitmap Grab(const TForm& form) {
    // What the window presents, as its window procedure paints it, taken back to the game's
    // pixels: each shows the first pixel of the screen's that it covers.
    Widget* window = FormOf(&form);
    const backend::Scale& scale = window->Scaling();
    const int width = scale.Up(form.Width());
    const int height = scale.Up(form.Height());
    TColor* pixels = nullptr;
    // The bitmap is in screen pixels. Sampling at scale.Up picks one screen pixel per game pixel:
    // if Up doubled, game pixel (3, 1) would read index 2 * width + 6.
    HBITMAP bitmap = backend::MakePixels(width, height, pixels);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Handled by the procedure as Present into this memory DC. GdiFlush finishes GDI's batched
    // drawing before the pixels are read directly.
    SendMessageW(window->Hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    GdiFlush();
    TBitmap result(form.Width(), form.Height());
    for (int y = 0; y < form.Height(); ++y) {
        for (int x = 0; x < form.Width(); ++x) {
            // GDI leaves alpha empty, so kBlack is ORed in to supply it.
            result.SetPixel(x, y, kBlack | pixels[scale.Up(y) * width + scale.Up(x)]);
        }
    }
    // The old object goes back into the DC before the bitmap is deleted, since a bitmap still
    // selected should not be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return result;
}

std::string DrawnFontFamily(const TControl& control) {
    const TFont font = FontOf(control);
    HDC dc = GetDC(nullptr);
    // The handle comes from the shared cache and is not deleted here. GetTextFaceW then reports
    // the face GDI actually chose for this name, which shows any substitution.
    HGDIOBJ old = SelectObject(dc, backend::FontHandle({font.Name, {}, {}, font.Height}));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return Utf8Text(face);
}

}  // namespace platform::testing
