/*
 * Backs each form with one top-level window of a class registered once, whose user data points
 * back at its Widget so FromHwnd can find it. The layer gives positions and sizes in game pixels.
 * The window's Scale maps them onto the screen, FrameAround adds the frame, and Place and Rescale
 * set the window rectangle from these. Rescale also reports the new client origin back through
 * Moved. The free functions are the backend entry points, each acting on the form's window through
 * HwndOf or FormOf.
 */
#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Icons.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

constexpr const wchar_t* kFormClass = L"PavimoForm";

DWORD StyleOf(TForm::Border border) {
    // A borderless form has no caption, so it cannot be dragged or maximized by the system.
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

ATOM Widget::WindowClass() {
    // The lambda runs only on the first call, so the class is registered once. CS_DBLCLKS is what
    // makes the system send the double-click messages.
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = Widget::Procedure;
        windowClass.hInstance = Instance();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kFormClass;
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

Widget* MakeWindow(TForm& form, const TForm* owner) {
    return new Widget(form, owner);
}

Widget::Widget(TForm& form, const TForm* owner)
    : form_(form), pointer_(LoadCursorW(nullptr, IDC_ARROW)) {
    // The system keeps an owned window above its owner.
    const HWND ownerHwnd = owner != nullptr ? HwndOf(*owner) : nullptr;
    // Only an unowned window is given its own taskbar button.
    const DWORD exStyle = ownerHwnd == nullptr ? WS_EX_APPWINDOW : 0;
    hwnd_ = CreateWindowExW(exStyle, MAKEINTATOM(WindowClass()), WideText(form.Caption()).c_str(),
                            StyleOf(form.BorderStyle()), CW_USEDEFAULT, CW_USEDEFAULT, form.Width(),
                            form.Height(), ownerHwnd, nullptr, Instance(), nullptr);
    // Set after creation returns, so messages sent during CreateWindowExW read zero user data and
    // FromHwnd yields null for them.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    scale_ = ScaleOf(hwnd_);
}

Widget::~Widget() {
    // Cleared before the window is destroyed, so the messages sent during destruction no longer
    // reach this object.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
}

void DestroyWindow(TForm& form) {
    delete FormOf(&form);
}

Widget* Widget::FromHwnd(HWND hwnd) {
    // A window of ours knows its object; any other window is none of ours.
    if (hwnd == nullptr || GetClassLongPtrW(hwnd, GCW_ATOM) != WindowClass()) {
        return nullptr;
    }
    return reinterpret_cast<Widget*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

namespace {

POINT ClientOrigin(HWND hwnd) {
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return origin;
}

}  // namespace

TPoint Widget::ToLayer(POINT screen) const {
    const POINT origin = ClientOrigin(hwnd_);
    // The screen point relative to the client origin, scaled down to game pixels, then offset by
    // the form's position in the layer.
    return {form_.Left() + scale_.Down(screen.x - origin.x),
            form_.Top() + scale_.Down(screen.y - origin.y)};
}

POINT Widget::ToScreen(TPoint point) const {
    const POINT origin = ClientOrigin(hwnd_);
    return {origin.x + scale_.Up(point.X - form_.Left()),
            origin.y + scale_.Up(point.Y - form_.Top())};
}

RECT Widget::Frame() const {
    return FrameAround(hwnd_, scale_);
}

POINT Widget::OuterSize(const Scale& scale) const {
    const RECT frame = FrameAround(hwnd_, scale);
    return {frame.left + scale.Up(form_.Width()) + frame.right,
            frame.top + scale.Up(form_.Height()) + frame.bottom};
}

void Widget::Place() {
    // The window's frame goes around the client area the layer places. Where the window stands
    // already on the game pixel asked for, it stays on its pixel of the screen.
    const POINT origin = ClientOrigin(hwnd_);
    // Down can map several screen pixels onto one game pixel. A window already on the asked-for
    // game pixel therefore keeps its exact screen pixel instead of snapping to Up of that
    // position.
    const POINT corner{scale_.Down(origin.x) == form_.Left() ? origin.x : scale_.Up(form_.Left()),
                       scale_.Down(origin.y) == form_.Top() ? origin.y : scale_.Up(form_.Top())};
    const RECT frame = Frame();
    const POINT size = OuterSize(scale_);
    // The outer corner is the client corner minus the left and top frame widths, and the size is
    // the scaled client size plus the frame.
    SetWindowPos(hwnd_, nullptr, corner.x - frame.left, corner.y - frame.top, size.x, size.y,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Widget::Rescale(int dpi, const RECT& suggested) {
    // The system's suggested corner is kept, but the size is recomputed for the new dpi. The
    // resulting client origin is then told to the layer, because it moved in game pixels.
    scale_ = {dpi};
    const POINT size = OuterSize(scale_);
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, size.x, size.y,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const POINT origin = ClientOrigin(hwnd_);
    Moved(form_, {scale_.Down(origin.x), scale_.Down(origin.y)});
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void PlaceWindow(TForm& form) {
    FormOf(&form)->Place();
}

void EnableWindow(TForm& form, bool enabled) {
    ::EnableWindow(HwndOf(form), enabled ? TRUE : FALSE);
}

void ShowWindow(TForm& form) {
    const HWND hwnd = HwndOf(form);
    // SW_SHOW is sent only to a hidden window. The calls below always bring it forward and paint
    // it at once.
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
    // A minimized window is restored before it is brought forward; otherwise activating it would
    // leave it on the taskbar.
    if (IsIconic(hwnd)) {
        ::ShowWindow(hwnd, SW_RESTORE);
    }
    SetForegroundWindow(hwnd);
    SetActiveWindow(hwnd);
    BringWindowToTop(hwnd);
}

void HideWindow(TForm& form) {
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
    // Indexed by the state's underlying value, so this order has to follow TWindowState's.
    static constexpr int kCommands[] = {SW_RESTORE, SW_MINIMIZE, SW_MAXIMIZE};
    ::ShowWindow(HwndOf(form), kCommands[static_cast<int>(state)]);
}

void SetWindowIcon(TForm& form, const std::string& resourcePath) {
    LoadWindowIcon(HwndOf(form), resourcePath);
}

TRect FrameMargins(const TForm& form) {
    const Widget& window = *FormOf(&form);
    const RECT frame = window.Frame();
    const Scale& scale = window.Scaling();
    return {scale.Covering(frame.left), scale.Covering(frame.top), scale.Covering(frame.right),
            scale.Covering(frame.bottom)};
}

TRect WorkArea() {
    RECT area;
    // The work area excludes the task bar. It is in the system's pixels and is converted to game
    // pixels at the system's scale.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const Scale scale = SystemScale();
    return {scale.Down(area.left), scale.Down(area.top), scale.Down(area.right),
            scale.Down(area.bottom)};
}

}  // namespace platform::backend
