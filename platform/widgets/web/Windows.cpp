// The windows as elements of the page, and the page's mouse into the layer.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/widgets/Application.h"
#include "platform/widgets/Backend.h"
#include "platform/widgets/Fit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Touch.h"
#include "platform/widgets/web/Widget.h"

namespace platform::backend {

namespace {

// clang-format off
EM_JS(void, PageMakeWindow, (WindowWidget* id, int framed, int width, int height,
                             const char* caption, int frameLeft, int frameTop), {
    PavimoPage.makeWindow(id, framed, width, height, UTF8ToString(caption),
                          {left: frameLeft, top: frameTop});
});
EM_JS(void, PageDestroyWindow, (WindowWidget* id), { PavimoPage.destroyWindow(id); });
EM_JS(void, PagePlace, (WindowWidget* id, int left, int top), {
    PavimoPage.place(id, left, top);
});
EM_JS(void, PageShow, (WindowWidget* id), { PavimoPage.show(id); });
EM_JS(void, PageHide, (WindowWidget* id), { PavimoPage.hide(id); });
EM_JS(void, PageMinimize, (WindowWidget* id), { PavimoPage.minimize(id); });
EM_JS(int, PageMinimized, (WindowWidget* id), { return PavimoPage.minimized(id); });
EM_JS(void, PageEnable, (WindowWidget* id, int enabled), { PavimoPage.enable(id, enabled); });
EM_JS(double, PageViewportWidth, (), { return PavimoPage.viewport().width; });
EM_JS(double, PageViewportHeight, (), { return PavimoPage.viewport().height; });
EM_JS(double, PageDeviceRatio, (), { return PavimoPage.viewport().deviceRatio; });
EM_JS(int, PageEnlarges, (), { return PavimoPage.viewport().enlarge ? 1 : 0; });
EM_JS(void, PageSetScale, (double scale), { PavimoPage.setScale(scale); });
EM_JS(void, PageTouchStep, (WindowWidget* id, int kind, int x, int y), {
    PavimoPage.touchStep(id, kind, x, y);
});
EM_JS(void, PageCapture, (WindowWidget* id, int on), { PavimoPage.capture(id, on); });
EM_JS(int, PageButtonsDown, (), { return PavimoPage.buttonsDown(); });
EM_JS(int, PageStartTimer, (int milliseconds, std::function<void()>* elapsed),
      { return setTimeout(function () { _pavimo_timer(elapsed); }, milliseconds); });
EM_JS(void, PageStopTimer, (int id), { clearTimeout(id); });
EM_JS(void, PageShowHint, (const char* text, int x, int y), {
    PavimoPopups.showHint(UTF8ToString(text), x, y);
});
EM_JS(void, PageHideHint, (), { PavimoPopups.hideHint(); });
// clang-format on

// A framed window's border and title bar, in the page's own look.
constexpr int kBorder = 1;
constexpr int kTitle = 20;

WindowWidget* WindowOf(const TForm& form) {
    return static_cast<WindowWidget*>(WebOf(form));
}

template <class Kind>
Widget* MakeChild(Kind& control) {
    return new ControlWidget<Kind>(control);
}

}  // namespace

void Widget::Remove() {
    Invalidate(*control_.Parent());
}

void Widget::Place() {
    Invalidate(control_);
}

WindowWidget::WindowWidget(TForm& form) : Widget(form), form_(form) {}

void WindowWidget::Remove() {
    Forget(form_);
    PageDestroyWindow(this);
}

void WindowWidget::Place() {
    PagePlace(this, form_.Left(), form_.Top());
}

void WindowWidget::Enable(bool enabled) {
    PageEnable(this, enabled ? 1 : 0);
}

Widget* MakeWindow(TForm& form, const TForm* /*owner*/) {
    auto* widget = new WindowWidget(form);
    const TRect frame = FrameMargins(form);
    PageMakeWindow(widget, form.BorderStyle() != TForm::Border::None ? 1 : 0, form.Width(),
                   form.Height(), form.Caption().c_str(), frame.Left, frame.Top);
    return widget;
}

Widget* MakeImage(TImage& image) {
    return MakeChild(image);
}

Widget* MakeLabel(TLabel& label) {
    return MakeChild(label);
}

Widget* MakePanel(TPanel& panel) {
    return MakeChild(panel);
}

void Destroy(TControl& control) {
    Widget* widget = WebOf(control);
    widget->Remove();
    delete widget;
}

void Place(TControl& control) {
    WebOf(control)->Place();
}

// The control's own visibility decides what is painted and hit.
void ShowChild(TControl& control, bool) {
    Invalidate(control);
}

void ShowWindow(TForm& form) {
    PageShow(WindowOf(form));
    Invalidate(form);
}

void Activate(TForm& form) {
    PageShow(WindowOf(form));
}

void HideWindow(TForm& form) {
    PageHide(WindowOf(form));
}

void Minimize(TForm& form) {
    PageMinimize(WindowOf(form));
}

TWindowState WindowState(const TForm& form) {
    return PageMinimized(WindowOf(form)) != 0 ? TWindowState::Minimized : TWindowState::Normal;
}

void SetWindowState(TForm& form, TWindowState state) {
    if (state == TWindowState::Minimized) {
        Minimize(form);
    } else {
        ShowWindow(form);
    }
}

TRect FrameMargins(const TForm& form) {
    if (form.BorderStyle() == TForm::Border::None) {
        return {};
    }
    return {kBorder, kBorder + kTitle, kBorder, kBorder};
}

// The page's viewport is the screen, in game pixels at the scale that fits the main window in it.
TRect WorkArea() {
    const TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
    const TRect frame = main != nullptr ? FrameMargins(*main) : TRect{};
    const double width = PageViewportWidth();
    const double height = PageViewportHeight();
    const double scale = main == nullptr
                             ? 1
                             : FitScale(width, height, frame.Left + main->Width() + frame.Right,
                                        frame.Top + main->Height() + frame.Bottom,
                                        PageDeviceRatio(), PageEnlarges() != 0);
    PageSetScale(scale);
    return {0, 0, static_cast<int>(width / scale), static_cast<int>(height / scale)};
}

void Enable(TControl& control, bool enabled) {
    WebOf(control)->Enable(enabled);
}

void Restack(TControl& control) {
    Invalidate(control);
}

void CursorChanged(TControl& /*control*/) {
    // Asked for when the pointer moves over the control.
}

void Capture(TForm& form, bool capture) {
    PageCapture(WindowOf(form), capture ? 1 : 0);
}

unsigned ButtonsDown() {
    return static_cast<unsigned>(PageButtonsDown());
}

bool StartSystemMove(TForm& /*form*/) {
    // The page's windows are elements of it: the layer moves them.
    return false;
}

std::shared_ptr<void> StartTimer(int milliseconds, std::function<void()> elapsed) {
    // The page hands the call back when the time is up; the result owns it until then.
    auto* call = new std::function<void()>(std::move(elapsed));
    const int id = PageStartTimer(milliseconds, call);
    return std::shared_ptr<void>(call, [id](void* pending) {
        auto* owned = static_cast<std::function<void()>*>(pending);
        if (*owned) {
            PageStopTimer(id);
        }
        delete owned;
    });
}

void ShowHint(TForm& /*form*/, const std::string& text, TPoint screen) {
    PageShowHint(text.c_str(), screen.X, screen.Y);
}

void HideHint() {
    PageHideHint();
}

}  // namespace platform::backend

// The page's entries: each hands one event of the page to the layer.
using platform::TControl;
using platform::backend::Widget;
using platform::backend::WindowWidget;

extern "C" {

// kind: a press, a double press or a release, as the layer numbers them.
EMSCRIPTEN_KEEPALIVE void pavimo_mouse(WindowWidget* window, int kind, int button, int x, int y,
                                       int held) {
    using platform::backend::MouseEvent;
    const MouseEvent event{static_cast<MouseEvent::Kind>(kind),
                           static_cast<platform::TMouseButton>(button),
                           {x, y},
                           static_cast<unsigned>(held)};
    platform::backend::Deliver(window->Form(), event);
}

EMSCRIPTEN_KEEPALIVE void pavimo_context_menu(WindowWidget* window, int x, int y, int screenX,
                                              int screenY) {
    platform::backend::ContextMenu(window->Form(), {x, y}, {screenX, screenY});
}

EMSCRIPTEN_KEEPALIVE void pavimo_drag_window(WindowWidget* window, int screenX, int screenY) {
    platform::backend::DragWindow(window->Form(), {screenX, screenY});
}

// A left press on the drag strip goes no further (1): the layer moves the window from there.
EMSCRIPTEN_KEEPALIVE int pavimo_caption_press(WindowWidget* window, int screenX, int screenY,
                                              int doublePress) {
    return platform::backend::CaptionPressed(window->Form(), {screenX, screenY}, doublePress != 0)
               ? 1
               : 0;
}

EMSCRIPTEN_KEEPALIVE void pavimo_close(WindowWidget* window) {
    platform::backend::CloseRequested(window->Form());
}

EMSCRIPTEN_KEEPALIVE void pavimo_hand_over(WindowWidget* window) {
    platform::backend::HandOver(window->Form());
}

EMSCRIPTEN_KEEPALIVE void pavimo_lose_mouse(WindowWidget* window) {
    platform::backend::LoseMouse(window->Form());
}

// The viewport changed (a rotation, a resized window): the scale fits it again, and every window
// shown stays whole inside it.
EMSCRIPTEN_KEEPALIVE void pavimo_viewport_changed() {
    using namespace platform;
    const TRect area = backend::WorkArea();
    if (Application == nullptr) {
        return;
    }
    for (TForm* form : Application->Forms()) {
        if (!form->Showing()) {
            continue;
        }
        const TRect frame = backend::FrameMargins(*form);
        const TRect outer{form->Left() - frame.Left, form->Top() - frame.Top,
                          form->Left() + form->Width() + frame.Right,
                          form->Top() + form->Height() + frame.Bottom};
        const TRect inside = KeepInside(outer, area);
        form->SetBounds(inside.Left + frame.Left, inside.Top + frame.Top, form->Width(),
                        form->Height());
    }
}

// A finger on a window, in the page's pixels: kind 0 down, 1 move, 2 up, 3 cancel, 4 the long
// press's time. The steps it makes go back to the page as mouse input; the result is how long
// until the long press's time, or -1.
EMSCRIPTEN_KEEPALIVE int pavimo_touch(WindowWidget* window, int kind, int finger, int x, int y,
                                      double timeMs) {
    using platform::TTouchMouse;
    static TTouchMouse touch;
    const platform::TPoint point{x, y};
    const auto time = static_cast<std::int64_t>(timeMs);
    std::vector<platform::TouchStep> steps;
    switch (kind) {
        case 0:
            steps = touch.Down(finger, point, time);
            break;
        case 1:
            steps = touch.Move(finger, point);
            break;
        case 2:
            steps = touch.Up(finger, point);
            break;
        case 3:
            steps = touch.Cancel(finger);
            break;
        default:
            steps = touch.Timer(time);
            break;
    }
    for (const platform::TouchStep& step : steps) {
        platform::backend::PageTouchStep(window, static_cast<int>(step.kind), step.point.X,
                                         step.point.Y);
    }
    return kind == 0 && !steps.empty() ? TTouchMouse::kLongPressMs : -1;
}

// Whether the control under a point of a window shows the hand: also asked by the page's loader,
// which holds a click on the full picture until its picture has come.
EMSCRIPTEN_KEEPALIVE int pavimo_hand_at(WindowWidget* window, int x, int y) {
    const TControl* under = window->Form().ControlAt({x, y});
    return under != nullptr && under->Cursor() == platform::TCursor::HandPoint ? 1 : 0;
}

// The pointer moved over a window's canvas: the hints follow it, and the page shows the hand
// where the layer says (1).
EMSCRIPTEN_KEEPALIVE int pavimo_pointer(WindowWidget* window, int x, int y, int screenX,
                                        int screenY) {
    platform::backend::PointerMoved(window->Form(), {x, y}, {screenX, screenY});
    return pavimo_hand_at(window, x, y);
}

EMSCRIPTEN_KEEPALIVE void pavimo_pointer_left(WindowWidget* window) {
    platform::backend::PointerLeft(window->Form());
}

EMSCRIPTEN_KEEPALIVE void pavimo_timer(std::function<void()>* elapsed) {
    // Emptied first: the call may release the timer, or start another.
    std::exchange(*elapsed, {})();
}

}  // extern "C"
