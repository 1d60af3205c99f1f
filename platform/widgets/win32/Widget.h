#pragma once

// The Win32 backend's objects behind the layer's controls and windows. Only the backend
// includes this.
//
// A window is a window of the system; the controls on it are not. As with the system's own
// graphic controls, the window draws them, back to front in the layer's order, and hands the
// layer its mouse events. The controls' settings are the layer's; these objects keep only what
// the system needs.
//
// The layer counts in the game's pixels; a window counts in its screen's (Scale.h). The window
// turns the system's points into the game's as they come in, and the game's rectangles into its
// own as it paints.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/win32/Scale.h"
#include "platform/widgets/win32/Win32.h"

namespace platform::backend {

class FormWindow;

class Widget {
public:
    explicit Widget(TControl& control);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    TControl& Control() const { return control_; }
    // The window it stands on.
    FormWindow& Form() const;

    // Follows the control's bounds and its enabled setting: a control is no window of the
    // system, so only its window has anything to tell the system.
    virtual void Place() { Invalidate(); }
    virtual void Enable(bool) {}

    // Its rectangle in its parent's client area, and where it lies in its window's, in the
    // game's pixels; Drawn is the second in the window's own.
    RECT Bounds() const;
    RECT Area() const;
    RECT Drawn() const;
    // Repaints the part of its window it covers.
    void Invalidate() const;

    // The font it draws with, the layer's EffectiveFont, at its window's scale.
    void FontChanged();
    HFONT FontHandle() const;

    // Painted by the window with the clip set to what of it can be seen; area is Drawn().
    virtual void Paint(HDC, const RECT&) {}
    // The part of its rectangle it paints over completely, relative to its top-left corner, in
    // the game's pixels.
    virtual RECT OpaqueRect() const { return {}; }

private:
    void DropFont() const;

    TControl& control_;
    // Made for the scale it was last asked at.
    mutable HFONT fontHandle_ = nullptr;
    mutable int fontDpi_ = 0;
};

inline Widget* W32Of(const TControl* control) {
    return control->Handle();
}

class ImageWidget : public Widget {
public:
    explicit ImageWidget(TImage& image) : Widget(image), image_(image) {}
    void Paint(HDC dc, const RECT& area) override;
    RECT OpaqueRect() const override;

private:
    TImage& image_;
};

class LabelWidget : public Widget {
public:
    explicit LabelWidget(TLabel& label) : Widget(label), label_(label) {}
    void Paint(HDC dc, const RECT& area) override;
    RECT OpaqueRect() const override;

private:
    TLabel& label_;
};

class PanelWidget : public Widget {
public:
    explicit PanelWidget(TPanel& panel) : Widget(panel), panel_(panel) {}
    void Paint(HDC dc, const RECT& area) override;
    RECT OpaqueRect() const override;

private:
    TPanel& panel_;
};

class FormWindow : public Widget {
public:
    FormWindow(TForm& form, const TForm* owner);
    ~FormWindow() override;

    HWND Hwnd() const { return hwnd_; }
    TForm& Owner() const { return form_; }
    const Scale& Scaling() const { return scale_; }
    // A point of the screen in the game's pixels and back, counted from the client area's corner
    // so that the game's own hit testing meets the window's pixels exactly.
    TPoint ToLayer(POINT screen) const;
    POINT ToScreen(TPoint point) const;
    // The frame's widths, and the whole window's size at a scale, in the screen's pixels.
    RECT Frame() const;
    POINT OuterSize(const Scale& scale) const;
    void Place() override;
    void Enable(bool enabled) override;
    static FormWindow* FromHwnd(HWND hwnd);

    // Draws every control it shows within the clip box of the device context.
    void PaintClient(HDC dc);
    // The control a point of the client area, in the game's pixels, belongs to.
    TControl* ControlAt(POINT client) const;

    // The pointer moved to a point of the client area, in the game's pixels, or left it.
    void PointerAt(POINT client);
    void PointerLeft();

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static ATOM WindowClass();
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // A button message, handed to the layer; false for any other message.
    bool Button(UINT message, POINT client, WPARAM held);
    // The window went to a screen of another scale; suggested is where the system would put it.
    void Rescale(int dpi, const RECT& suggested);

    TForm& form_;
    HWND hwnd_ = nullptr;
    Scale scale_;
    bool trackingLeave_ = false;
};

inline FormWindow* FormOf(const TForm* form) {
    return static_cast<FormWindow*>(W32Of(form));
}

// Fills a rectangle with a plain colour.
void FillArea(HDC dc, const RECT& rect, COLORREF color);
// A colour of the layer's, or the window's face where it names none.
COLORREF ColorOr(const std::optional<TColor>& color, int systemColor);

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
