#pragma once

// The Win32 backend's objects behind the layer's controls and windows. Only the backend
// includes this.
//
// A window is a window of the system; the controls on it are not. As with the system's own
// graphic controls, the window draws them, back to front, and hands each its mouse events.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Menu.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/win32/Win32.h"

namespace platform::backend {

class FormWindow;

class Widget {
public:
    Widget(TControl& control, Widget* parent);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    TControl& Control() const { return control_; }
    Widget* Parent() const { return parent_; }
    const std::vector<Widget*>& Children() const { return children_; }
    // The window it stands on.
    FormWindow& Form() const;

    // In the parent's client area.
    RECT bounds{};
    bool visible = true;
    bool enabled = true;
    std::string hint;
    TCursor cursor = TCursor::Default;

    // The control's own font, and the one it draws with: its own or its nearest parent's.
    void SetFont(const TFont& font);
    const TFont& EffectiveFont() const;
    HFONT FontHandle() const;

    // Its rectangle in its own coordinates, and where it lies in its window's client area.
    RECT LocalRect() const {
        return {0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    }
    POINT Origin() const;
    RECT Area() const;
    // Whether it and all its parents are shown.
    virtual bool Showing() const;
    // Its own setting, apart from whether its parents are shown.
    virtual bool VisibleSetting() const { return visible; }
    void Raise();
    // Repaints the part of its window it covers.
    void Invalidate() const;

    // Painted by the window with the clip set to what of it can be seen; area is where it lies in
    // the window's client area.
    virtual void Paint(HDC, const RECT&) {}
    // The part of its rectangle it paints over completely, relative to its top-left corner.
    virtual RECT OpaqueRect() const { return {}; }
    // Pictures and labels take the mouse; a panel's part of the window belongs to the window.
    virtual bool TakesMouse() const { return false; }
    // The colour the controls on it stand on.
    virtual COLORREF Background() const;
    // Called when its font or a parent's changed.
    virtual void FontChanged() {}
    // Called before it goes on screen, its window's first showing included.
    virtual void AboutToShow();
    void NotifyShowing();

    std::vector<std::function<void()>> showWatchers;

private:
    TControl& control_;
    Widget* parent_;
    std::vector<Widget*> children_;
    std::optional<TFont> font_;
    HFONT fontHandle_ = nullptr;
};

inline Widget* W32Of(const TControl* control) {
    return control->Handle();
}

class ImageWidget : public Widget {
public:
    ImageWidget(TImage& image, Widget* parent) : Widget(image, parent), image_(image) {}
    void Paint(HDC dc, const RECT& area) override;
    RECT OpaqueRect() const override;
    bool TakesMouse() const override { return true; }
    void AboutToShow() override;

    std::string storedPicture;

private:
    TImage& image_;
};

class LabelWidget : public Widget {
public:
    LabelWidget(TLabel& label, Widget* parent) : Widget(label, parent), label_(label) {}
    void Paint(HDC dc, const RECT& area) override;
    RECT OpaqueRect() const override { return LocalRect(); }
    bool TakesMouse() const override { return true; }
    void FontChanged() override { AdjustSize(); }
    void AdjustSize();

private:
    TLabel& label_;
};

class PanelWidget : public Widget {
public:
    PanelWidget(TPanel& panel, Widget* parent) : Widget(panel, parent), panel_(panel) {}
    void Paint(HDC dc, const RECT& area) override;
    RECT OpaqueRect() const override { return LocalRect(); }
    COLORREF Background() const override { return color; }

    COLORREF color = GetSysColor(COLOR_BTNFACE);

private:
    TPanel& panel_;
};

class FormWindow : public Widget {
public:
    FormWindow(TForm& form, TForm::Border border, int clientWidth, int clientHeight,
               const std::string& caption);
    ~FormWindow() override;

    HWND Hwnd() const { return hwnd_; }
    TForm& Owner() const { return form_; }
    static FormWindow* FromHwnd(HWND hwnd);
    // Every window of the program, in creation order.
    static const std::vector<FormWindow*>& All();

    bool Showing() const override;
    bool VisibleSetting() const override;
    void ShowForm();
    // Close, from the program or from the system; a disabled window takes no close from the system.
    void CloseForm(bool fromSystem);
    void SetClientBounds(int left, int top, int width, int height);

    // Draws every control it shows within the clip box of the device context.
    void PaintClient(HDC dc);
    // The front-most control shown at a point of the client area that takes the mouse.
    Widget* ControlAt(POINT client) const;
    // Whether a point in screen coordinates is on the drag strip.
    bool IsCaption(POINT screen) const;

    // The hint the pointer woke up, if any.
    std::optional<std::string> ShownHint() const;
    void ShowHint(Widget& widget);
    void HideHint();

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend void Forget(Widget& widget);
    static ATOM WindowClass();
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void MouseDown(TMouseButton button, POINT client, bool doubleClick);
    void MouseUp(TMouseButton button, POINT client, WPARAM held);
    void MouseMoved(POINT client);
    void ContextMenu(POINT screen);
    void LoseMouse();
    void BringOwnedToFront();

    TForm& form_;
    HWND hwnd_ = nullptr;
    bool shownOnce_ = false;
    // The control that holds the mouse from a press to the release of its last button, the
    // buttons held on it, and whether a release of the left one makes a click.
    Widget* captured_ = nullptr;
    unsigned heldButtons_ = 0;
    bool clickArmed_ = false;
    // The control under the pointer whose hint is waiting or shown.
    Widget* hintWidget_ = nullptr;
    bool hintShown_ = false;
    bool trackingLeave_ = false;
};

inline FormWindow* FormOf(const TForm* form) {
    return static_cast<FormWindow*>(W32Of(form));
}

// Fills a rectangle with a plain colour.
void FillArea(HDC dc, const RECT& rect, COLORREF color);

// The size of one line of text in a font.
SIZE TextSize(HFONT font, const std::string& text);

// The system's objects every window shares.
HINSTANCE Instance();
HWND ToolTipWindow();
// Whether the application's message loop runs, so that closing the main window ends it.
bool LoopRunning();
// Called when a widget goes away, so that nothing keeps pointing at it.
void Forget(Widget& widget);

// Opens a popup menu at a point of the screen. Tests put themselves in the system's place, since
// the system's menu runs a modal loop of its own until it closes; an empty presenter gives the
// menus back to the system.
using MenuPresenter = std::function<void(TPopupMenu& menu, int screenX, int screenY)>;
void SetMenuPresenter(MenuPresenter presenter);

}  // namespace platform::backend
