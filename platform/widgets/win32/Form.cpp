#include <windowsx.h>

#include <algorithm>

#include "platform/widgets/Application.h"
#include "platform/widgets/Menu.h"
#include "platform/widgets/Resources.h"
#include "platform/widgets/win32/Icons.h"
#include "platform/widgets/win32/Widget.h"

namespace platform {

TForm::TForm(Border border, int clientWidth, int clientHeight, const std::string& caption)
    : TControl(nullptr), border_(border) {
    Attach(new backend::FormWindow(*this, border, clientWidth, clientHeight, caption));
}

void TForm::Show() {
    backend::FormOf(this)->ShowForm();
}

void TForm::Close() {
    backend::FormOf(this)->CloseForm(false);
}

std::string TForm::Caption() const {
    const HWND hwnd = backend::FormOf(this)->Hwnd();
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return Utf8Text(text);
}

TWindowState TForm::WindowState() const {
    const HWND hwnd = backend::FormOf(this)->Hwnd();
    if (IsIconic(hwnd)) {
        return TWindowState::Minimized;
    }
    return IsZoomed(hwnd) ? TWindowState::Maximized : TWindowState::Normal;
}

void TForm::SetWindowState(TWindowState state) {
    static constexpr int kCommands[] = {SW_RESTORE, SW_MINIMIZE, SW_MAXIMIZE};
    ShowWindow(backend::FormOf(this)->Hwnd(), kCommands[static_cast<int>(state)]);
}

TPoint TForm::ScreenToClient(TPoint screen) const {
    POINT point{screen.X, screen.Y};
    ::ScreenToClient(backend::FormOf(this)->Hwnd(), &point);
    return {point.x, point.y};
}

}  // namespace platform

namespace platform::backend {

namespace {

constexpr const wchar_t* kFormClass = L"PavimoForm";
// Sent to itself by a disabled window that the player tried to use.
constexpr UINT kHandOver = WM_APP + 1;
constexpr UINT_PTR kHintWakeUp = 1;
constexpr UINT_PTR kHintHide = 2;

std::vector<FormWindow*>& Forms() {
    static std::vector<FormWindow*> forms;
    return forms;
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

namespace {

DWORD StyleOf(TForm::Border border) {
    if (border == TForm::Border::None) {
        // The system menu and minimize box give the taskbar button its restore and minimize.
        return WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
    }
    return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
}

// The outer size of a window of the style with a client area of this size.
SIZE OuterSize(HWND hwnd, int clientWidth, int clientHeight) {
    RECT rect{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    return {rect.right - rect.left, rect.bottom - rect.top};
}

std::optional<TMouseButton> ButtonOfMessage(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
            return TMouseButton::Left;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP:
            return TMouseButton::Right;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_MBUTTONUP:
            return TMouseButton::Middle;
        default:
            return std::nullopt;
    }
}

unsigned Bit(TMouseButton button) {
    return 1u << static_cast<unsigned>(button);
}

// The buttons a mouse message says are held.
unsigned HeldButtons(WPARAM keys) {
    return ((keys & MK_LBUTTON) != 0 ? Bit(TMouseButton::Left) : 0u) |
           ((keys & MK_RBUTTON) != 0 ? Bit(TMouseButton::Right) : 0u) |
           ((keys & MK_MBUTTON) != 0 ? Bit(TMouseButton::Middle) : 0u);
}

// The one tool of the hint window.
TTTOOLINFOW HintTool() {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uId = 1;
    return tool;
}

// The front-most control shown at a point of parent's client area that takes the mouse, looking
// into the controls on each control first.
Widget* ControlOn(const Widget& parent, POINT point) {
    const auto& children = parent.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Widget& child = **it;
        if (!child.visible || PtInRect(&child.bounds, point) == FALSE) {
            continue;
        }
        if (Widget* found =
                ControlOn(child, {point.x - child.bounds.left, point.y - child.bounds.top})) {
            return found;
        }
        // A panel keeps the point from the controls behind it: it belongs to the window.
        return child.TakesMouse() && child.enabled ? &child : nullptr;
    }
    return nullptr;
}

// Paints the controls on parent, front to back: each pixel is drawn once, by the front-most
// control that covers it. covered collects what is painted so far.
void PaintControls(HDC dc, const Widget& parent, const RECT& parentClip, HRGN covered) {
    const auto& children = parent.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Widget& child = **it;
        if (!child.visible) {
            continue;
        }
        const RECT area = child.Area();
        RECT clip;
        if (!IntersectRect(&clip, &area, &parentClip)) {
            continue;
        }
        PaintControls(dc, child, clip, covered);
        HRGN region = CreateRectRgnIndirect(&clip);
        if (CombineRgn(region, region, covered, RGN_DIFF) != NULLREGION) {
            SelectClipRgn(dc, region);
            child.Paint(dc, area);
            RECT opaque = child.OpaqueRect();
            OffsetRect(&opaque, area.left, area.top);
            if (IntersectRect(&opaque, &opaque, &clip)) {
                HRGN painted = CreateRectRgnIndirect(&opaque);
                CombineRgn(covered, covered, painted, RGN_OR);
                DeleteObject(painted);
            }
        }
        DeleteObject(region);
    }
}

}  // namespace

FormWindow::FormWindow(TForm& form, TForm::Border border, int clientWidth, int clientHeight,
                       const std::string& caption)
    : Widget(form, nullptr), form_(form) {
    if (Application != nullptr) {
        Application->SetMainForm(&form);
    }
    // Any window but the main one is owned by it: the system keeps it above its owner.
    const TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
    const HWND owner = main != nullptr && main != &form ? FormOf(main)->Hwnd() : nullptr;
    const DWORD exStyle = owner == nullptr ? WS_EX_APPWINDOW : 0;
    hwnd_ = CreateWindowExW(exStyle, MAKEINTATOM(WindowClass()), WideText(caption).c_str(),
                            StyleOf(border), CW_USEDEFAULT, CW_USEDEFAULT, clientWidth,
                            clientHeight, owner, nullptr, Instance(), nullptr);
    // The client size first: the window procedure answers size questions from it.
    bounds = {0, 0, clientWidth, clientHeight};
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const SIZE outer = OuterSize(hwnd_, clientWidth, clientHeight);
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT window;
    GetWindowRect(hwnd_, &window);
    OffsetRect(&bounds, window.left, window.top);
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

bool FormWindow::Showing() const {
    return IsWindowVisible(hwnd_) != FALSE;
}

bool FormWindow::VisibleSetting() const {
    return Showing();
}

void FormWindow::SetClientBounds(int left, int top, int width, int height) {
    const SIZE outer = OuterSize(hwnd_, width, height);
    SetWindowPos(hwnd_, nullptr, left, top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    bounds = {left, top, left + width, top + height};
}

void FormWindow::ShowForm() {
    if (!shownOnce_) {
        shownOnce_ = true;
        if (!form_.Icon().empty()) {
            SetWindowIcon(hwnd_, form_.Icon());
        }
        RECT area;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        const RECT client = LocalRect();
        SetClientBounds(area.left + (area.right - area.left - client.right) / 2,
                        area.top + (area.bottom - area.top - client.bottom) / 2, client.right,
                        client.bottom);
    }
    if (!IsWindowVisible(hwnd_)) {
        NotifyShowing();
        ShowWindow(hwnd_, SW_SHOW);
    }
    SetForegroundWindow(hwnd_);
    SetActiveWindow(hwnd_);
    BringWindowToTop(hwnd_);
    UpdateWindow(hwnd_);
}

void FormWindow::CloseForm(bool fromSystem) {
    // The system's close is input, which a disabled window does not take.
    if (fromSystem && IsWindowEnabled(hwnd_) == FALSE) {
        return;
    }
    if (form_.OnClose && Application != nullptr) {
        Application->Run(form_.OnClose);
    }
    HideHint();
    ShowWindow(hwnd_, SW_HIDE);
    if (Application != nullptr && Application->MainForm() == &form_ && LoopRunning()) {
        PostQuitMessage(0);
    }
}

void FormWindow::PaintClient(HDC dc) {
    RECT clip;
    if (GetClipBox(dc, &clip) == NULLREGION) {
        return;
    }
    const RECT client = LocalRect();
    IntersectRect(&clip, &clip, &client);
    HRGN covered = CreateRectRgn(0, 0, 0, 0);
    PaintControls(dc, *this, clip, covered);
    // What no control covers shows the window's own colour.
    HRGN rest = CreateRectRgnIndirect(&clip);
    if (CombineRgn(rest, rest, covered, RGN_DIFF) != NULLREGION) {
        SelectClipRgn(dc, rest);
        FillRect(dc, &clip, GetSysColorBrush(COLOR_BTNFACE));
    }
    SelectClipRgn(dc, nullptr);
    DeleteObject(rest);
    DeleteObject(covered);
}

Widget* FormWindow::ControlAt(POINT client) const {
    return ControlOn(*this, client);
}

bool FormWindow::IsCaption(POINT screen) const {
    return form_.OnHitTest && form_.OnHitTest(screen.x, screen.y) == HitTest::Caption;
}

void FormWindow::MouseDown(TMouseButton button, POINT client, bool doubleClick) {
    HideHint();
    Widget* target = captured_ != nullptr ? captured_ : ControlAt(client);
    if (target == nullptr) {
        return;
    }
    if (captured_ == nullptr) {
        captured_ = target;
        SetCapture(hwnd_);
    }
    heldButtons_ |= Bit(button);
    if (button == TMouseButton::Left) {
        clickArmed_ = !doubleClick;
    }
    TControl& control = target->Control();
    if (control.OnMouseDown) {
        TControl::Fire([&control, button] { control.OnMouseDown(button); });
    }
}

void FormWindow::MouseUp(TMouseButton button, POINT client, WPARAM held) {
    Widget* target = captured_;
    if (target == nullptr || (heldButtons_ & Bit(button)) == 0) {
        return;
    }
    TControl& control = target->Control();
    if (button == TMouseButton::Left) {
        const RECT area = target->Area();
        const bool click = clickArmed_ && PtInRect(&area, client) != FALSE;
        clickArmed_ = false;
        if (click) {
            TControl::Fire(control.OnClick);
        }
    }
    if (control.OnMouseUp) {
        TControl::Fire([&control, button] { control.OnMouseUp(button); });
    }
    // The handlers may have let the control go.
    if (captured_ == target) {
        heldButtons_ &= ~Bit(button) & HeldButtons(held);
        if (heldButtons_ == 0) {
            captured_ = nullptr;
            ReleaseCapture();
        }
    }
}

void FormWindow::LoseMouse() {
    // A popup or another window took the mouse: the buttons' releases go there.
    captured_ = nullptr;
    heldButtons_ = 0;
    clickArmed_ = false;
}

void FormWindow::MouseMoved(POINT client) {
    Widget* under = ControlAt(client);
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    if (under == hintWidget_) {
        return;
    }
    HideHint();
    hintWidget_ = under;
    if (under != nullptr && !under->hint.empty()) {
        SetTimer(hwnd_, kHintWakeUp, TApplication::HintPause, nullptr);
    }
}

void FormWindow::ShowHint(Widget& widget) {
    HideHint();
    hintWidget_ = &widget;
    HWND tip = ToolTipWindow();
    const std::wstring text = WideText(widget.hint);
    TTTOOLINFOW tool = HintTool();
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    POINT pointer;
    GetCursorPos(&pointer);
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(pointer.x, pointer.y + 20));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    hintShown_ = true;
    SetTimer(hwnd_, kHintHide, TApplication::HintHidePause, nullptr);
}

void FormWindow::HideHint() {
    KillTimer(hwnd_, kHintWakeUp);
    KillTimer(hwnd_, kHintHide);
    hintWidget_ = nullptr;
    if (hintShown_) {
        hintShown_ = false;
        TTTOOLINFOW tool = HintTool();
        SendMessageW(ToolTipWindow(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    }
}

std::optional<std::string> FormWindow::ShownHint() const {
    if (!hintShown_ || hintWidget_ == nullptr) {
        return std::nullopt;
    }
    return hintWidget_->hint;
}

void FormWindow::ContextMenu(POINT screen) {
    POINT client = screen;
    ::ScreenToClient(hwnd_, &client);
    if (IsCaption(screen)) {
        if (form_.CaptionMenu != nullptr) {
            form_.CaptionMenu->Popup(screen.x, screen.y);
        }
        return;
    }
    // Elsewhere the control under the pointer opens its menu, if it has one.
    Widget* under = ControlAt(client);
    if (under != nullptr && under->Control().PopupMenu != nullptr) {
        under->Control().PopupMenu->Popup(screen.x, screen.y);
    }
}

void FormWindow::BringOwnedToFront() {
    if (IsWindowEnabled(hwnd_) != FALSE) {
        return;
    }
    for (FormWindow* form : Forms()) {
        if (form != this && IsWindowVisible(form->hwnd_) &&
            GetWindow(form->hwnd_, GW_OWNER) == hwnd_) {
            if (IsIconic(form->hwnd_)) {
                ShowWindow(form->hwnd_, SW_RESTORE);
            }
            SetForegroundWindow(form->hwnd_);
            SetActiveWindow(form->hwnd_);
            BringWindowToTop(form->hwnd_);
        }
    }
}

LRESULT CALLBACK FormWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return form->Handle(message, wParam, lParam);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT client{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd_, &paint);
            PaintClient(dc);
            EndPaint(hwnd_, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            PaintClient(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            // The controls and PaintClient cover every pixel.
            return 1;
        case WM_NCHITTEST: {
            const LRESULT hit = DefWindowProcW(hwnd_, message, wParam, lParam);
            if (hit == HTCLIENT && IsCaption(client)) {
                return HTCAPTION;
            }
            return hit;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            MouseDown(*ButtonOfMessage(message), client,
                      message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK ||
                          message == WM_MBUTTONDBLCLK);
            return 0;
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
            MouseUp(*ButtonOfMessage(message), client, wParam);
            return 0;
        case WM_RBUTTONUP:
            MouseUp(TMouseButton::Right, client, wParam);
            // The system follows a right release with WM_CONTEXTMENU.
            break;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != hwnd_) {
                LoseMouse();
            }
            return 0;
        case WM_MOUSEMOVE:
            MouseMoved(client);
            return 0;
        case WM_MOUSELEAVE:
            trackingLeave_ = false;
            HideHint();
            return 0;
        case WM_TIMER:
            if (wParam == kHintWakeUp) {
                KillTimer(hwnd_, kHintWakeUp);
                if (hintWidget_ != nullptr) {
                    ShowHint(*hintWidget_);
                }
            } else if (wParam == kHintHide) {
                HideHint();
            }
            return 0;
        case WM_NCRBUTTONDOWN:
            // The system would wait here for the release itself.
            if (wParam == HTCAPTION && IsCaption(client)) {
                return 0;
            }
            break;
        case WM_NCRBUTTONUP:
            if (wParam == HTCAPTION && IsCaption(client)) {
                ContextMenu(client);
                return 0;
            }
            break;
        case WM_CONTEXTMENU:
            if (client.x != -1 || client.y != -1) {
                ContextMenu(client);
            }
            return 0;
        case WM_SETCURSOR:
            if (static_cast<short>(LOWORD(lParam)) == HTERROR && HIWORD(lParam) != WM_MOUSEMOVE) {
                // A press on a disabled window: the player is handed to the window it owns.
                PostMessageW(hwnd_, kHandOver, 0, 0);
                break;
            }
            if (LOWORD(lParam) == HTCLIENT) {
                POINT pointer;
                GetCursorPos(&pointer);
                ::ScreenToClient(hwnd_, &pointer);
                const Widget* under = ControlAt(pointer);
                const bool hand = under != nullptr && under->cursor == TCursor::HandPoint;
                ::SetCursor(LoadCursorW(nullptr, hand ? IDC_HAND : IDC_ARROW));
                return TRUE;
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && IsWindowEnabled(hwnd_) == FALSE) {
                PostMessageW(hwnd_, kHandOver, 0, 0);
            }
            break;
        case kHandOver:
            BringOwnedToFront();
            return 0;
        case WM_GETMINMAXINFO: {
            // The client area keeps its size, maximized too.
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            const RECT size = LocalRect();
            const SIZE outer = OuterSize(hwnd_, size.right, size.bottom);
            limits->ptMinTrackSize = limits->ptMaxTrackSize =
                limits->ptMaxSize = {outer.cx, outer.cy};
            RECT window;
            GetWindowRect(hwnd_, &window);
            limits->ptMaxPosition = {window.left, window.top};
            return 0;
        }
        case WM_MOVE: {
            RECT window;
            GetWindowRect(hwnd_, &window);
            if (IsIconic(hwnd_) == FALSE) {
                OffsetRect(&bounds, window.left - bounds.left, window.top - bounds.top);
            }
            return 0;
        }
        case WM_CLOSE:
            CloseForm(true);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void Forget(Widget& widget) {
    for (FormWindow* form : Forms()) {
        if (form->captured_ == &widget) {
            form->captured_ = nullptr;
        }
        if (form->hintWidget_ == &widget) {
            form->HideHint();
        }
    }
}

}  // namespace platform::backend
