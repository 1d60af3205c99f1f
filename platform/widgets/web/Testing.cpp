// The page's half of the test interface (testing.js beside it): the tests act on the windows as a
// player does and read what the page shows. Its waits give the browser its turn: main sleeps in
// the page's event loop (test programs are built with Asyncify) while the page paints, runs the
// timers and hands its events to the layer.
#include "platform/widgets/Testing.h"

#include <emscripten.h>

#include <cstddef>

#include "platform/widgets/Backend.h"
#include "platform/widgets/web/Widget.h"

namespace platform::testing {

namespace {

using backend::Widget;

// clang-format off
EM_JS(void, PageMouse, (Widget* id, const char* type, int x, int y, int button, int count), {
    PavimoTesting.mouse(id, UTF8ToString(type), x, y, button, count);
});
EM_JS(void, PageKey, (const char* name), { PavimoTesting.key(UTF8ToString(name)); });
EM_JS(void, PageCopyAnswer, (char* into, int size), { PavimoTesting.copy(into, size); });
EM_JS(int, PageExists, (Widget* id), { return PavimoTesting.exists(id) ? 1 : 0; });
EM_JS(int, PageShown, (Widget* id), { return PavimoTesting.shown(id) ? 1 : 0; });
EM_JS(Widget*, PageActive, (), { return PavimoTesting.active(); });
EM_JS(void, PageClose, (Widget* id), { PavimoTesting.close(id); });
EM_JS(int, PageFramed, (Widget* id), { return PavimoTesting.framed(id) ? 1 : 0; });
EM_JS(int, PageModal, (), { return PavimoTesting.modal() ? 1 : 0; });
EM_JS(void, PageFrame, (Widget* id, TRect* into), { PavimoTesting.frame(id, into); });
EM_JS(int, PageCanvasSizeIs, (Widget* id, int width, int height), {
    var size = PavimoTesting.canvasSize(id);
    return size[0] === width && size[1] === height ? 1 : 0;
});
EM_JS(int, PageMenu, (), { return PavimoTesting.menu(); });
EM_JS(void, PageChooseMenuItem, (int index), { PavimoTesting.chooseMenuItem(index); });
EM_JS(void, PageCloseMenu, (), { PavimoPopups.closeMenu(); });
EM_JS(int, PageHint, (), { return PavimoTesting.hint(); });
EM_JS(int, PageCanvasWidth, (Widget* id), { return PavimoTesting.width(id); });
EM_JS(int, PageCanvasHeight, (Widget* id), { return PavimoTesting.height(id); });
EM_JS(void, PageCanvasPixels, (Widget* id, TColor* into), { PavimoTesting.pixels(id, into); });
// clang-format on

// The page's text of the given length in bytes; none for -1.
std::optional<std::string> Answer(int length) {
    if (length < 0) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    PageCopyAnswer(text.data(), length + 1);
    return text;
}

// A button's event at a point of the window's client area, sent to the pixel of the canvas that
// shows it.
void Mouse(TForm& form, const char* type, TPoint point, TMouseButton button, int count = 1) {
    const TScale scale = form.Handle()->Scale();
    PageMouse(form.Handle(), type, scale.Up(point.X), scale.Up(point.Y), static_cast<int>(button),
              count);
}

TForm* FormOf(const Widget* widget) {
    return widget != nullptr ? &widget->Form() : nullptr;
}

}  // namespace

void UseOffscreenScreen() {
    // The page is the screen, headless or not.
}

void Click(TForm& form, TPoint point, TMouseButton button) {
    Press(form, point, button);
    Release(form, point, button);
}

void DoubleClick(TForm& form, TPoint point, TMouseButton button) {
    Click(form, point, button);
    Mouse(form, "mousedown", point, button, 2);
    Mouse(form, "mouseup", point, button, 2);
}

void Press(TForm& form, TPoint point, TMouseButton button) {
    Mouse(form, "mousedown", point, button);
}

void Release(TForm& form, TPoint point, TMouseButton button) {
    Mouse(form, "mouseup", point, button);
}

void MoveMouse(TForm& form, TPoint point) {
    Mouse(form, "mousemove", point, TMouseButton::Left, 0);
}

void PressKey(TForm& /*form*/, TKey key) {
    static constexpr const char* kKeys[] = {"Escape", "Enter", "Enter", " "};
    PageKey(kKeys[static_cast<int>(key)]);
}

bool WaitUntilShown(TForm& form) {
    return WaitFor([&form] { return PageShown(form.Handle()) != 0 && form.Paints() > 0; });
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    const double end = emscripten_get_now() + timeoutMs;
    while (!condition()) {
        if (emscripten_get_now() > end) {
            return false;
        }
        emscripten_sleep(1);
    }
    return true;
}

void ProcessEvents() {
    // One turn of the browser's loop: the paints and the events waiting.
    emscripten_sleep(0);
}

bool HasWindow(const TForm& form) {
    return PageExists(form.Handle()) != 0;
}

void CloseFromSystem(TForm& form) {
    PageClose(form.Handle());
}

TForm* ActiveForm() {
    return FormOf(PageActive());
}

void Activate(TForm& form) {
    backend::Activate(form);
}

bool ModalWindowUp() {
    return PageModal() != 0;
}

TRect FrameBounds(const TForm& form) {
    TRect frame;
    PageFrame(form.Handle(), &frame);
    return frame;
}

TFrame FrameOf(const TForm& form) {
    // A framed window has the page's title bar and its close button, nothing more.
    const bool framed = PageFramed(form.Handle()) != 0;
    return {!framed, framed, false, false, false, framed};
}

bool HasFixedSize(const TForm& form, int width, int height) {
    // The page never resizes a window: its canvas keeps the form's client size.
    return form.Width() == width && form.Height() == height &&
           PageCanvasSizeIs(form.Handle(), width, height) != 0;
}

std::optional<std::vector<std::string>> OpenMenu() {
    const std::optional<std::string> lines = Answer(PageMenu());
    if (!lines) {
        return std::nullopt;
    }
    std::vector<std::string> items;
    for (std::size_t start = 0;;) {
        const std::size_t end = lines->find('\n', start);
        items.push_back(lines->substr(start, end - start));
        if (end == std::string::npos) {
            return items;
        }
        start = end + 1;
    }
}

void ChooseMenuItem(int index) {
    // The page's menu takes no keys: a player clicks the item.
    PageChooseMenuItem(index);
}

void CloseMenu() {
    PageCloseMenu();
}

std::optional<std::string> ShownHint() {
    return Answer(PageHint());
}

TBitmap Grab(const TForm& form) {
    TBitmap bitmap(PageCanvasWidth(form.Handle()), PageCanvasHeight(form.Handle()));
    PageCanvasPixels(form.Handle(), bitmap.ScanLine(0));
    return bitmap;
}

}  // namespace platform::testing
