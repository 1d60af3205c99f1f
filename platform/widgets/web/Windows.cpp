// The windows as elements of the page, and the page's mouse into the layer.
#include <emscripten.h>

#include <utility>

#include "platform/widgets/Backend.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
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
EM_JS(int, PageWorkWidth, (), { return PavimoPage.workArea()[0]; });
EM_JS(int, PageWorkHeight, (), { return PavimoPage.workArea()[1]; });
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

TRect WorkArea() {
    return {0, 0, PageWorkWidth(), PageWorkHeight()};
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

// The pointer moved over a window's canvas: the hints follow it, and the page shows the hand
// where the layer says (1).
EMSCRIPTEN_KEEPALIVE int pavimo_pointer(WindowWidget* window, int x, int y, int screenX,
                                        int screenY) {
    platform::backend::PointerMoved(window->Form(), {x, y}, {screenX, screenY});
    const TControl* under = window->Form().ControlAt({x, y});
    return under != nullptr && under->Cursor() == platform::TCursor::HandPoint ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void pavimo_pointer_left(WindowWidget* window) {
    platform::backend::PointerLeft(window->Form());
}

EMSCRIPTEN_KEEPALIVE void pavimo_timer(std::function<void()>* elapsed) {
    // Emptied first: the call may release the timer, or start another.
    std::exchange(*elapsed, {})();
}

}  // extern "C"
