#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/widgets/Control.h"
#include "platform/widgets/Scale.h"

namespace platform {

class TForm;
class TPopupMenu;

namespace backend {
// The toolkit's window behind a form. Each backend defines it; nothing outside the backend looks
// inside.
class Widget;
struct MouseEvent;
const TBitmap& Pixels(TForm& form, TScale scale);
void Deliver(TForm& form, const MouseEvent& event);
void LoseMouse(TForm& form);
void Moved(TForm& form, TPoint client);
void FrameKnown(TForm& form);
bool CloseRequested(TForm& form);
}  // namespace backend

// What the window says a point is, as the system asks before a press.
enum class HitTest { Client, Caption };

enum class TWindowState { Normal, Minimized, Maximized };

// A top-level window of fixed client size.
class TForm : public TControl {
public:
    enum class Border { None, Single };

    TForm(Border border, int clientWidth, int clientHeight, const std::string& caption);
    ~TForm() override;

    // Visible and in front, without waiting. The first showing centres the whole window, frame
    // included, on the screen's work area. Any form but the main one is owned by the main form,
    // so window managers keep it above it.
    void Show();
    void Close();
    // The backend's window, for the backend and for nobody else.
    backend::Widget* Handle() const { return handle_; }
    const std::string& Caption() const { return caption_; }
    Border BorderStyle() const { return border_; }
    // The main form owns the others; it has no owner.
    const TForm* Owner() const { return owner_; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TPoint ScreenToClient(TPoint screen) const;
    // The control a point of the client area belongs to: the front-most visible control there,
    // looking into the controls on it first; one that holds the mouse counts as visible until
    // the release. None where that is a panel or a disabled control: the point is the window's,
    // and the controls behind it get nothing.
    TControl* ControlAt(TPoint client) const;

    bool Showing() const override { return Visible(); }
    void SetVisible(bool visible) override;
    // The pointer's shape follows the control under it: the pointer is at a point of the client
    // area, or where it was last seen, or off the window.
    void FollowPointer(TPoint client);
    void FollowPointer();
    void PointerGone();
    // Counts the window's paints: what changed since the last one has been asked for once.
    unsigned Paints() const { return paints_; }
    // Whether the control holds the mouse: pressed on it, not all released yet.
    bool HoldsMouse(const TControl& control) const { return mouse_.captured == &control; }

    // A window icon built into the program, read when the window is first shown.
    void SetIcon(const std::string& resourcePath) { icon_ = resourcePath; }
    const std::string& Icon() const { return icon_; }

    // Asked for every left press: Caption makes the press drag the window and
    // reach no control. The answer is given screen coordinates.
    std::function<HitTest(int screenX, int screenY)> OnHitTest;
    // Opened by a right click on the caption area.
    TPopupMenu* CaptionMenu = nullptr;
    std::function<void()> OnClose;

private:
    friend void backend::Deliver(TForm& form, const backend::MouseEvent& event);
    friend void backend::LoseMouse(TForm& form);
    friend void backend::Moved(TForm& form, TPoint client);
    friend void backend::FrameKnown(TForm& form);
    friend const TBitmap& backend::Pixels(TForm& form, TScale scale);
    friend bool backend::CloseRequested(TForm& form);
    friend class TControl;

    // A rectangle of the client area to be drawn again.
    void Invalidate(TRect area);
    // Closes the window; one from the system is input, which a disabled window does not take.
    bool CloseWindow(bool fromSystem);
    void Centre();
    void MousePressed(TControl& under, const backend::MouseEvent& event);
    void MouseReleased(const backend::MouseEvent& event);
    // The control that holds the mouse lets it go.
    void ReleaseMouse();
    // Lets the mouse go when the system has every held button up: their releases went elsewhere.
    void CheckMouse();

    backend::Widget* handle_ = nullptr;
    // The client area at the scale last asked for, and what has changed in it since.
    TBitmap pixels_;
    TScale pixelsScale_;
    TRect dirty_;
    // How many times the window has been drawn again.
    unsigned paints_ = 0;
    bool closing_ = false;
    std::optional<TPoint> pointer_;
    TCursor shape_ = TCursor::Default;
    Border border_;
    std::string caption_;
    std::string icon_;
    const TForm* owner_ = nullptr;
    bool shownOnce_ = false;
    // Centred before the window manager said the frame's widths: centred again once it does.
    bool centringWithoutFrame_ = false;
    // The control that holds the mouse from a press to the release of its last button, the
    // buttons held on it, and whether a release of the left one makes a click.
    struct MouseHold {
        TControl* captured = nullptr;
        unsigned held = 0;
        bool clickArmed = false;
    } mouse_;
};

}  // namespace platform
