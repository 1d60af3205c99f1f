// The windows as elements of the page: each shows its form's pixels on a canvas at the page's
// density, and the page's input goes into the layer in the game's pixels.
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/widgets/Application.h"
#include "platform/widgets/Backend.h"
#include "platform/widgets/Fit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Touch.h"
#include "platform/widgets/web/Widget.h"

namespace platform::backend {

namespace {

// clang-format off
EM_JS(void, PageMakeWindow, (Widget* id, int framed, int width, int height, const char* caption,
                             int frameLeft, int frameTop), {
    PavimoPage.makeWindow(id, framed, width, height, UTF8ToString(caption),
                          {left: frameLeft, top: frameTop});
});
EM_JS(void, PageDestroyWindow, (Widget* id), { PavimoPage.destroyWindow(id); });
EM_JS(void, PagePlace, (Widget* id, int left, int top), { PavimoPage.place(id, left, top); });
EM_JS(void, PageShow, (Widget* id), { PavimoPage.show(id); });
EM_JS(void, PageHide, (Widget* id), { PavimoPage.hide(id); });
EM_JS(void, PageMinimize, (Widget* id), { PavimoPage.minimize(id); });
EM_JS(int, PageMinimized, (Widget* id), { return PavimoPage.minimized(id); });
EM_JS(void, PageEnable, (Widget* id, int enabled), { PavimoPage.enable(id, enabled); });
EM_JS(void, PageSetPointer, (Widget* id, int hand), { PavimoPage.setPointer(id, hand); });
EM_JS(double, PageViewportWidth, (), { return PavimoPage.viewport().width; });
EM_JS(double, PageViewportHeight, (), { return PavimoPage.viewport().height; });
EM_JS(double, PageDeviceRatio, (), { return PavimoPage.viewport().deviceRatio; });
EM_JS(int, PageEnlarges, (), { return PavimoPage.viewport().enlarge ? 1 : 0; });
EM_JS(void, PageSetScale, (double scale), { PavimoPage.setScale(scale); });
EM_JS(void, PageTouchStep, (Widget* id, int kind, int x, int y), {
    PavimoPage.touchStep(id, kind, x, y);
});
EM_JS(void, PageCapture, (Widget* id, int on), { PavimoPage.capture(id, on); });
EM_JS(int, PageButtonsDown, (), { return PavimoPage.buttonsDown(); });
EM_JS(int, PageStartTimer, (int milliseconds, std::function<void()>* elapsed),
      { return setTimeout(function () { _pavimo_timer(elapsed); }, milliseconds); });
EM_JS(void, PageStopTimer, (int id), { clearTimeout(id); });
EM_JS(void, PageShowHint, (const char* text, int x, int y), {
    PavimoPopups.showHint(UTF8ToString(text), x, y);
});
EM_JS(void, PageHideHint, (), { PavimoPopups.hideHint(); });
EM_JS(void, PageRepaint, (Widget* id, int left, int top, int right, int bottom), {
    PavimoPage.repaint(id, [left, top, right, bottom]);
});
EM_JS(void, PagePresent, (Widget* id, const TColor* pixels, int width, int height, int left,
                          int top, int areaWidth, int areaHeight, int first), {
    PavimoPage.present(id, pixels, width, height,
                       {left: left, top: top, width: areaWidth, height: areaHeight});
    if (first) {
        performance.mark("pavimo-first-paint");
    }
});
// clang-format on

// A framed window's border and title bar, in the page's own look.
constexpr int kBorder = 1;
constexpr int kTitle = 20;

}  // namespace

Widget* MakeWindow(TForm& form, const TForm* /*owner*/) {
    auto* widget = new Widget(form);
    const TRect frame = FrameMargins(form);
    PageMakeWindow(widget, form.BorderStyle() != TForm::Border::None ? 1 : 0, form.Width(),
                   form.Height(), form.Caption().c_str(), frame.Left, frame.Top);
    return widget;
}

void DestroyWindow(TForm& form) {
    PageDestroyWindow(form.Handle());
    delete form.Handle();
}

void PlaceWindow(TForm& form) {
    PagePlace(form.Handle(), form.Left(), form.Top());
}

void ShowWindow(TForm& form) {
    PageShow(form.Handle());
    Repaint(form, {0, 0, form.Width(), form.Height()});
}

void Activate(TForm& form) {
    PageShow(form.Handle());
}

void HideWindow(TForm& form) {
    PageHide(form.Handle());
}

void Minimize(TForm& form) {
    PageMinimize(form.Handle());
}

TWindowState WindowState(const TForm& form) {
    return PageMinimized(form.Handle()) != 0 ? TWindowState::Minimized : TWindowState::Normal;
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
    // Asked on every move of a drag: the page's style is set only when the fit changes.
    static double shown[3] = {};
    if (shown[0] != scale || shown[1] != width || shown[2] != height) {
        PageSetScale(scale);
        shown[0] = scale;
        shown[1] = width;
        shown[2] = height;
    }
    return {0, 0, static_cast<int>(width / scale), static_cast<int>(height / scale)};
}

void EnableWindow(TForm& form, bool enabled) {
    PageEnable(form.Handle(), enabled ? 1 : 0);
}

void SetPointer(TForm& form, TCursor cursor) {
    PageSetPointer(form.Handle(), cursor == TCursor::HandPoint ? 1 : 0);
}

void Repaint(TForm& form, TRect area) {
    PageRepaint(form.Handle(), area.Left, area.Top, area.Right, area.Bottom);
}

void Capture(TForm& form, bool capture) {
    PageCapture(form.Handle(), capture ? 1 : 0);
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

// The page's entries: each hands one event of the page to the layer. Points of a window are its
// canvas's pixels, which show the game's at the page's density; points of the screen are the
// game's already.
using platform::backend::Widget;

extern "C" {

// A rectangle of the window (in the game's pixels) composed at the page's density and shown, once
// after the event that changed it: at a new density the whole window. The main window's first
// showing is marked for the start-up measurements.
EMSCRIPTEN_KEEPALIVE void pavimo_present(Widget* window, double deviceRatio, int left, int top,
                                         int right, int bottom) {
    using namespace platform;
    static bool painted = false;
    const TScale scale{static_cast<int>(kUnscaledDpi * deviceRatio + 0.5)};
    TForm& form = window->Form();
    const TBitmap& pixels = backend::Pixels(form, scale);
    const TRect area = window->Scale().dpi == scale.dpi
                           ? scale.Up(TRect{left, top, right, bottom})
                           : TRect{0, 0, pixels.Width(), pixels.Height()};
    window->SetScale(scale);
    const bool first = !painted && Application != nullptr && Application->MainForm() == &form;
    painted = painted || first;
    backend::PagePresent(window, pixels.Bits(), pixels.Width(), pixels.Height(), area.Left,
                         area.Top, area.Width(), area.Height(), first ? 1 : 0);
}

// kind: a press, a double press or a release, as the layer numbers them.
EMSCRIPTEN_KEEPALIVE void pavimo_mouse(Widget* window, int kind, int button, int x, int y,
                                       int held) {
    using platform::backend::MouseEvent;
    const MouseEvent event{static_cast<MouseEvent::Kind>(kind),
                           static_cast<platform::TMouseButton>(button), window->ToClient(x, y),
                           static_cast<unsigned>(held)};
    platform::backend::Deliver(window->Form(), event);
}

EMSCRIPTEN_KEEPALIVE void pavimo_context_menu(Widget* window, int x, int y, int screenX,
                                              int screenY) {
    platform::backend::ContextMenu(window->Form(), window->ToClient(x, y), {screenX, screenY});
}

EMSCRIPTEN_KEEPALIVE void pavimo_drag_window(Widget* window, int screenX, int screenY) {
    platform::backend::DragWindow(window->Form(), {screenX, screenY});
}

// A left press on the drag strip goes no further (1): the layer moves the window from there.
EMSCRIPTEN_KEEPALIVE int pavimo_caption_press(Widget* window, int screenX, int screenY,
                                              int doublePress) {
    return platform::backend::CaptionPressed(window->Form(), {screenX, screenY}, doublePress != 0)
               ? 1
               : 0;
}

EMSCRIPTEN_KEEPALIVE void pavimo_close(Widget* window) {
    platform::backend::CloseRequested(window->Form());
}

EMSCRIPTEN_KEEPALIVE void pavimo_hand_over(Widget* window) {
    platform::backend::HandOver(window->Form());
}

EMSCRIPTEN_KEEPALIVE void pavimo_lose_mouse(Widget* window) {
    platform::backend::LoseMouse(window->Form());
}

// The viewport changed (a rotation, a resized window, a zoom): the scale fits it again, every
// window shown stays whole inside it, and each is shown again at the page's density.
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
        backend::Repaint(*form, {0, 0, form->Width(), form->Height()});
        const TRect frame = backend::FrameMargins(*form);
        const TRect outer{form->Left() - frame.Left, form->Top() - frame.Top,
                          form->Left() + form->Width() + frame.Right,
                          form->Top() + form->Height() + frame.Bottom};
        const TRect inside = KeepInside(outer, area);
        form->SetBounds(inside.Left + frame.Left, inside.Top + frame.Top, form->Width(),
                        form->Height());
    }
}

// A finger on a window, in the page's pixels: kind 0 down, 1 move, 2 up, 3 cancel. The steps it
// makes go back to the page as mouse input; a finger held down is asked again at its long press's
// time.
EMSCRIPTEN_KEEPALIVE void pavimo_touch(Widget* window, int kind, int finger, int x, int y) {
    using platform::TTouchMouse;
    static TTouchMouse touch;
    static std::shared_ptr<void> longPress;
    const auto now = [] { return static_cast<std::int64_t>(emscripten_get_now()); };
    const auto send = [window](const std::vector<platform::TouchStep>& steps) {
        for (const platform::TouchStep& step : steps) {
            platform::backend::PageTouchStep(window, static_cast<int>(step.kind), step.point.X,
                                             step.point.Y);
        }
    };
    const platform::TPoint point{x, y};
    switch (kind) {
        case 0: {
            const std::vector<platform::TouchStep> steps = touch.Down(finger, point, now());
            if (!steps.empty()) {
                longPress = platform::backend::StartTimer(
                    TTouchMouse::kLongPressMs, [send, now] { send(touch.Timer(now())); });
            }
            send(steps);
            break;
        }
        case 1:
            send(touch.Move(finger, point));
            break;
        case 2:
            send(touch.Up(finger, point));
            break;
        default:
            send(touch.Cancel(finger));
            break;
    }
}

// Whether the control under a point of a window shows the hand, as the page's loader asks: it
// holds a click on the full picture until its picture has come.
EMSCRIPTEN_KEEPALIVE int pavimo_hand_at(Widget* window, int x, int y) {
    const platform::TControl* under = window->Form().ControlAt(window->ToClient(x, y));
    return under != nullptr && under->Cursor() == platform::TCursor::HandPoint ? 1 : 0;
}

// The pointer moved over a window's canvas: the layer follows it (the hints, the pointer's shape,
// a window it drags).
EMSCRIPTEN_KEEPALIVE void pavimo_pointer(Widget* window, int x, int y, int screenX, int screenY) {
    platform::backend::PointerMoved(window->Form(), window->ToClient(x, y), {screenX, screenY});
}

EMSCRIPTEN_KEEPALIVE void pavimo_pointer_left(Widget* window) {
    platform::backend::PointerLeft(window->Form());
}

EMSCRIPTEN_KEEPALIVE void pavimo_timer(std::function<void()>* elapsed) {
    // Emptied first: the call may release the timer, or start another.
    std::exchange(*elapsed, {})();
}

}  // extern "C"
