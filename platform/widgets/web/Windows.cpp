// The windows as elements of the page, and the page's mouse into the layer.
#include <emscripten.h>

#include <algorithm>

#include "platform/widgets/Backend.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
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
EM_JS(void, PageActivate, (Widget* id), { PavimoPage.activate(id); });
EM_JS(void, PageMinimize, (Widget* id), { PavimoPage.minimize(id); });
EM_JS(int, PageMinimized, (Widget* id), { return PavimoPage.minimized(id); });
EM_JS(void, PageEnable, (Widget* id, int enabled), { PavimoPage.enable(id, enabled); });
EM_JS(int, PageWorkWidth, (), { return PavimoPage.workArea()[0]; });
EM_JS(int, PageWorkHeight, (), { return PavimoPage.workArea()[1]; });
EM_JS(void, PageCapture, (Widget* id, int on), { PavimoPage.capture(id, on); });
EM_JS(int, PageButtonsDown, (), { return PavimoPage.buttonsDown(); });
// clang-format on

// A framed window's border and title bar, in the page's own look.
constexpr int kBorder = 1;
constexpr int kTitle = 20;

Widget* MakeChild(TControl& control) {
    auto* widget = new Widget(control);
    WebOf(*control.Parent())->Children.push_back(widget);
    return widget;
}

bool Framed(const TForm& form) {
    return form.BorderStyle() != TForm::Border::None;
}

// The front-most control that takes the mouse at a point of the form's client area.
TControl* ControlAt(const Widget& parent, TPoint client) {
    for (auto child = parent.Children.rbegin(); child != parent.Children.rend(); ++child) {
        const TControl& control = (*child)->Control();
        if (!(*child)->Shown || !control.Visible() || !control.ClientArea().Contains(client)) {
            continue;
        }
        if (TControl* inner = ControlAt(**child, client)) {
            return inner;
        }
        if (control.TakesMouse() && control.Enabled()) {
            return &(*child)->Control();
        }
    }
    return nullptr;
}

TForm& FormOf(Widget* widget) {
    return static_cast<TForm&>(widget->Control());
}

}  // namespace

Widget* MakeWindow(TForm& form, const TForm* /*owner*/) {
    auto* widget = new Widget(form);
    const TRect frame = FrameMargins(form);
    PageMakeWindow(widget, Framed(form) ? 1 : 0, form.Width(), form.Height(),
                   form.Caption().c_str(), frame.Left, frame.Top);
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
    if (control.Parent() == nullptr) {
        Forget(static_cast<TForm&>(control));
        PageDestroyWindow(widget);
    } else {
        std::erase(WebOf(*control.Parent())->Children, widget);
        Invalidate(*control.Parent());
    }
    delete widget;
}

void Place(TControl& control) {
    if (control.Parent() == nullptr) {
        PagePlace(WebOf(control), control.Left(), control.Top());
    } else {
        Invalidate(control);
    }
}

void ShowChild(TControl& control, bool shown) {
    WebOf(control)->Shown = shown;
    Invalidate(control);
}

void ShowWindow(TForm& form) {
    PageShow(WebOf(form));
    Invalidate(form);
}

void Activate(TForm& form) {
    PageShow(WebOf(form));
}

void HideWindow(TForm& form) {
    PageHide(WebOf(form));
}

void Minimize(TForm& form) {
    PageMinimize(WebOf(form));
}

TWindowState WindowState(const TForm& form) {
    return PageMinimized(WebOf(form)) != 0 ? TWindowState::Minimized : TWindowState::Normal;
}

void SetWindowState(TForm& form, TWindowState state) {
    if (state == TWindowState::Minimized) {
        Minimize(form);
    } else {
        ShowWindow(form);
    }
}

TRect FrameMargins(const TForm& form) {
    if (!Framed(form)) {
        return {};
    }
    return {kBorder, kBorder + kTitle, kBorder, kBorder};
}

TRect WorkArea() {
    return {0, 0, PageWorkWidth(), PageWorkHeight()};
}

void Enable(TControl& control, bool enabled) {
    if (control.Parent() == nullptr) {
        PageEnable(WebOf(control), enabled ? 1 : 0);
    }
}

void Raise(TControl& control) {
    if (control.Parent() == nullptr) {
        PageActivate(WebOf(control));
        return;
    }
    auto& siblings = WebOf(*control.Parent())->Children;
    Widget* widget = WebOf(control);
    std::erase(siblings, widget);
    siblings.push_back(widget);
    Invalidate(control);
}

void HintChanged(TControl& /*control*/) {
    // Asked for when the pointer rests on the control.
}

void CursorChanged(TControl& /*control*/) {
    // Asked for when the pointer moves over the control.
}

void Capture(TForm& form, bool capture) {
    PageCapture(WebOf(form), capture ? 1 : 0);
}

unsigned ButtonsDown() {
    return static_cast<unsigned>(PageButtonsDown());
}

}  // namespace platform::backend

// The page's entries: each is one event of the page, handed to the layer.
using platform::TControl;
using platform::TPoint;
using platform::backend::Widget;

extern "C" {

EMSCRIPTEN_KEEPALIVE void pavimo_mouse(Widget* form, int kind, int button, int x, int y, int held) {
    using platform::backend::MouseEvent;
    TControl* under = platform::backend::ControlAt(*form, {x, y});
    const MouseEvent event{static_cast<MouseEvent::Kind>(kind),
                           static_cast<platform::TMouseButton>(button),
                           {x, y},
                           static_cast<unsigned>(held)};
    platform::backend::Deliver(under != nullptr ? *under : form->Control(), event);
}

EMSCRIPTEN_KEEPALIVE void pavimo_context_menu(Widget* form, int x, int y, int screenX,
                                              int screenY) {
    platform::backend::ContextMenu(platform::backend::FormOf(form),
                                   platform::backend::ControlAt(*form, {x, y}), {screenX, screenY});
}

EMSCRIPTEN_KEEPALIVE int pavimo_caption(Widget* form, int screenX, int screenY) {
    return platform::backend::IsCaption(platform::backend::FormOf(form), {screenX, screenY}) ? 1
                                                                                             : 0;
}

EMSCRIPTEN_KEEPALIVE void pavimo_moved(Widget* form, int left, int top) {
    platform::backend::Moved(platform::backend::FormOf(form), {left, top});
}

EMSCRIPTEN_KEEPALIVE void pavimo_close(Widget* form) {
    platform::backend::CloseRequested(platform::backend::FormOf(form));
}

EMSCRIPTEN_KEEPALIVE void pavimo_hand_over(Widget* form) {
    platform::backend::HandOver(platform::backend::FormOf(form));
}

EMSCRIPTEN_KEEPALIVE void pavimo_lose_mouse(Widget* form) {
    platform::backend::LoseMouse(platform::backend::FormOf(form));
}

// The control under the pointer, for its hint and pointer shape.
EMSCRIPTEN_KEEPALIVE Widget* pavimo_hover(Widget* form, int x, int y) {
    TControl* under = platform::backend::ControlAt(*form, {x, y});
    return under != nullptr ? under->Handle() : nullptr;
}

EMSCRIPTEN_KEEPALIVE const char* pavimo_hint(Widget* control) {
    return control->Control().Hint().c_str();
}

EMSCRIPTEN_KEEPALIVE int pavimo_cursor(Widget* control) {
    return control->Control().Cursor() == platform::TCursor::HandPoint ? 1 : 0;
}

}  // extern "C"
