#include <algorithm>

#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Icons.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

constexpr const wchar_t* kFormClass = L"PavimoForm";

std::vector<FormWindow*>& Forms() {
    static std::vector<FormWindow*> forms;
    return forms;
}

DWORD StyleOf(TForm::Border border) {
    if (border == TForm::Border::None) {
        // The system menu and minimize box give the taskbar button its restore and minimize.
        return WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
    }
    return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
}

HWND HwndOf(const TForm& form) {
    return FormOf(&form)->Hwnd();
}

}  // namespace

ATOM FormWindow::WindowClass() {
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = FormWindow::Procedure;
        windowClass.hInstance = Instance();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kFormClass;
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

Widget* MakeWindow(TForm& form, const TForm* owner) {
    return new FormWindow(form, owner);
}

FormWindow::FormWindow(TForm& form, const TForm* owner) : Widget(form, nullptr), form_(form) {
    // The system keeps an owned window above its owner.
    const HWND ownerHwnd = owner != nullptr ? HwndOf(*owner) : nullptr;
    const DWORD exStyle = ownerHwnd == nullptr ? WS_EX_APPWINDOW : 0;
    hwnd_ = CreateWindowExW(exStyle, MAKEINTATOM(WindowClass()), WideText(form.Caption()).c_str(),
                            StyleOf(form.BorderStyle()), CW_USEDEFAULT, CW_USEDEFAULT, form.Width(),
                            form.Height(), ownerHwnd, nullptr, Instance(), nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Forms().push_back(this);
}

FormWindow::~FormWindow() {
    std::erase(Forms(), this);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

FormWindow* FormWindow::FromHwnd(HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    for (FormWindow* form : Forms()) {
        if (form->hwnd_ == hwnd) {
            return form;
        }
    }
    return nullptr;
}

const std::vector<FormWindow*>& FormWindow::All() {
    return Forms();
}

void FormWindow::Place() {
    // The window's frame goes around the client area the layer places.
    const TRect frame = FrameMargins(form_);
    SetWindowPos(hwnd_, nullptr, form_.Left() - frame.Left, form_.Top() - frame.Top,
                 frame.Left + form_.Width() + frame.Right,
                 frame.Top + form_.Height() + frame.Bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::Enable(bool enabled) {
    EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

void ShowWindow(TForm& form) {
    const HWND hwnd = HwndOf(form);
    if (!IsWindowVisible(hwnd)) {
        ::ShowWindow(hwnd, SW_SHOW);
    }
    SetForegroundWindow(hwnd);
    SetActiveWindow(hwnd);
    BringWindowToTop(hwnd);
    UpdateWindow(hwnd);
}

void Activate(TForm& form) {
    const HWND hwnd = HwndOf(form);
    if (IsIconic(hwnd)) {
        ::ShowWindow(hwnd, SW_RESTORE);
    }
    SetForegroundWindow(hwnd);
    SetActiveWindow(hwnd);
    BringWindowToTop(hwnd);
}

void HideWindow(TForm& form) {
    FormOf(&form)->HideHint();
    ::ShowWindow(HwndOf(form), SW_HIDE);
}

void Minimize(TForm& form) {
    ::ShowWindow(HwndOf(form), SW_MINIMIZE);
}

TWindowState WindowState(const TForm& form) {
    const HWND hwnd = HwndOf(form);
    if (IsIconic(hwnd)) {
        return TWindowState::Minimized;
    }
    return IsZoomed(hwnd) ? TWindowState::Maximized : TWindowState::Normal;
}

void SetWindowState(TForm& form, TWindowState state) {
    static constexpr int kCommands[] = {SW_RESTORE, SW_MINIMIZE, SW_MAXIMIZE};
    ::ShowWindow(HwndOf(form), kCommands[static_cast<int>(state)]);
}

void SetWindowIcon(TForm& form, const std::string& resourcePath) {
    LoadWindowIcon(HwndOf(form), resourcePath);
}

TRect FrameMargins(const TForm& form) {
    const HWND hwnd = HwndOf(form);
    RECT outer{0, 0, form.Width(), form.Height()};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    return {-outer.left, -outer.top, outer.right - form.Width(), outer.bottom - form.Height()};
}

TRect WorkArea() {
    RECT area;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return {area.left, area.top, area.right, area.bottom};
}

}  // namespace platform::backend
