#pragma once

// The Win32 backend's window behind a form. Only the backend includes this.
//
// The controls on a form are the layer's own: the layer composes the client area into one
// bitmap at the window's scale, and the window only presents it and hands the layer the
// system's input.
//
// The layer counts in the game's pixels; a window counts in its screen's (Scale.h). The window
// turns the system's points into the game's as they come in, and the game's rectangles into its
// own as it repaints.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/Backend.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/win32/Scale.h"
#include "platform/widgets/win32/Win32.h"

namespace platform::backend {

class Widget {
public:
    Widget(TForm& form, const TForm* owner);
    ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    HWND Hwnd() const { return hwnd_; }
    TForm& Form() const { return form_; }
    const Scale& Scaling() const { return scale_; }
    // A point of the screen in the game's pixels and back, counted from the client area's corner
    // so that the game's own hit testing meets the window's pixels exactly.
    TPoint ToLayer(POINT screen) const;
    POINT ToScreen(TPoint point) const;
    // The frame's widths, and the whole window's size at a scale, in the screen's pixels.
    RECT Frame() const;
    POINT OuterSize(const Scale& scale) const;
    void Place();
    static Widget* FromHwnd(HWND hwnd);

    // Shows the layer's pixels within the clip box of the device context.
    void Present(HDC dc);
    // The pointer's shape over the client area.
    void SetPointer(HCURSOR pointer);

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static ATOM WindowClass();
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // A button message, handed to the layer; false for any other message.
    bool Button(UINT message, POINT client, WPARAM held);
    // The pointer moved to a point of the client area, in the game's pixels, or left it.
    void PointerAt(POINT client);
    void PointerLeft();
    // The window went to a screen of another scale; suggested is where the system would put it.
    void Rescale(int dpi, const RECT& suggested);

    TForm& form_;
    HWND hwnd_ = nullptr;
    Scale scale_;
    HCURSOR pointer_;
    bool trackingLeave_ = false;
};

inline Widget* FormOf(const TForm* form) {
    return form->Handle();
}

// A bitmap of the system's in the layout of the layer's pixels: 32 bits, top row first. Made,
// it gives its pixels; null where the system has no room for it.
BITMAPINFO PixelLayout(int width, int height);
HBITMAP MakePixels(int width, int height, TColor*& pixels);

// The font the layer names, made once and kept until the toolkit ends.
HFONT FontHandle(const TextFont& font);
void DeleteFonts();

// The system's objects every window shares.
HINSTANCE Instance();
HWND ToolTipWindow();
void DestroyToolTipWindow();

// The hint the system shows now, if any.
std::optional<std::string> ShownHint();

// Opens a popup menu at a point of the screen. Tests put themselves in the system's place, since
// the system's menu runs a modal loop of its own until it closes; an empty presenter gives the
// menus back to the system.
using MenuPresenter =
    std::function<void(const std::vector<std::string>& items, std::function<void(int)> chosen)>;
void SetMenuPresenter(MenuPresenter presenter);

}  // namespace platform::backend
