/*
 * Builds, shows, centres and closes top-level windows, and turns the backend's window events into
 * form state. The constructor registers the form with the application, takes the main form as
 * owner if it is not the main one, and only then makes the native window with that owner. The
 * first Show sets the icon and centres the window. Close runs OnClose, hides the window and ends
 * the loop for the main form. The backend functions at the end move, re-centre, close, open menus
 * and pass activation on for the backend.
 */
#include "platform/widgets/Form.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Backend.h"
#include "platform/widgets/Drag.h"
#include "platform/widgets/Hints.h"
#include "platform/widgets/Menu.h"

namespace platform {

TForm::TForm(Border border, int clientWidth, int clientHeight, const std::string& caption)
    : TControl(nullptr), border_(border), caption_(caption) {
    SetForm(*this);
    // Starts hidden, so the first Show goes through the hidden-to-visible step and NotifyShowing.
    KeepVisible(false);
    // The first form is the main one; it owns every later one.
    if (Application != nullptr) {
        Application->FormCreated(this);
        if (Application->MainForm() != this) {
            owner_ = Application->MainForm();
        }
    }
    // The native window is made at the client size.
    KeepBounds({0, 0, clientWidth, clientHeight});
    handle_ = backend::MakeWindow(*this, owner_);
    backend::PlaceWindow(*this);
}

TForm::~TForm() {
    // Forgotten by the drag first, so a drag in progress does not follow a window that is going
    // away.
    drag::Forget(*this);
    // Set before the controls go, so the Invalidate calls they cause return at once.
    closing_ = true;
    DestroyControls();
    if (Application != nullptr) {
        Application->FormDestroyed(this);
    }
    backend::DestroyWindow(*this);
}

void TForm::FollowPointer(TPoint client) {
    pointer_ = client;
    const TControl* under = ControlAt(client);
    const TCursor shape = under != nullptr ? under->Cursor() : TCursor::Default;
    if (shape != shape_) {
        shape_ = shape;
        backend::SetPointer(*this, shape);
    }
}

void TForm::FollowPointer() {
    if (pointer_) {
        FollowPointer(*pointer_);
    }
}

void TForm::PointerGone() {
    pointer_.reset();
}

void TForm::Show() {
    // The icon and the centring happen on the first showing only; later Show calls keep the window
    // where it is.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (!icon_.empty()) {
            backend::SetWindowIcon(*this, icon_);
        }
        Centre();
    }
    // Only a hidden form notifies; a Show on a visible one just raises it through the backend.
    if (!Visible()) {
        KeepVisible(true);
        NotifyShowing();
    }
    backend::ShowWindow(*this);
}

void TForm::SetVisible(bool visible) {
    if (visible) {
        Show();
    } else if (Visible()) {
        KeepVisible(false);
        hints::Hide();
        backend::HideWindow(*this);
    }
}

void TForm::Close() {
    CloseWindow(false);
}

bool TForm::CloseWindow(bool fromSystem) {
    // A disabled window refuses a close from the system, and CloseRequested passes that false to
    // the backend.
    if (fromSystem && !Enabled()) {
        return false;
    }
    if (OnClose && Application != nullptr) {
        Application->Run(OnClose);
    }
    SetVisible(false);
    // Only the main form's close ends the loop, and only while it runs.
    if (Application != nullptr && Application->MainForm() == this && Application->LoopRunning()) {
        backend::QuitLoop();
    }
    return true;
}

void TForm::Centre() {
    const TRect area = backend::WorkArea();
    const TRect frame = backend::FrameMargins(*this);
    const int outerWidth = frame.Left + Width() + frame.Right;
    const int outerHeight = frame.Top + Height() + frame.Bottom;
    // A bordered window that reports no margins yet is centred without them; FrameKnown centres it
    // again once they are known.
    centringWithoutFrame_ = border_ != Border::None && frame == TRect{};
    // With a work area 1000 wide at 0, a client 600 wide and side margins of 4, outer is 608 and
    // the client's left is (1000-608)/2 + 4 = 200.
    SetBounds(area.Left + (area.Width() - outerWidth) / 2 + frame.Left,
              area.Top + (area.Height() - outerHeight) / 2 + frame.Top, Width(), Height());
}

TWindowState TForm::WindowState() const {
    return backend::WindowState(*this);
}

void TForm::SetWindowState(TWindowState state) {
    backend::SetWindowState(*this, state);
}

TPoint TForm::ScreenToClient(TPoint screen) const {
    return {screen.X - Left(), screen.Y - Top()};
}

}  // namespace platform

namespace platform::backend {

void Moved(TForm& form, TPoint client) {
    // An unchanged position leaves the bounds alone.
    if (client == TPoint{form.Left(), form.Top()}) {
        return;
    }
    form.KeepBounds({client.X, client.Y, client.X + form.Width(), client.Y + form.Height()});
}

void FrameKnown(TForm& form) {
    // Re-centres only a window centred without its frame, once the backend reports nonzero
    // margins.
    if (form.centringWithoutFrame_ && FrameMargins(form) != TRect{}) {
        form.Centre();
    }
}

bool CloseRequested(TForm& form) {
    return form.CloseWindow(true);
}

bool IsCaption(const TForm& form, TPoint screen) {
    // A form without OnHitTest has no caption.
    return form.OnHitTest && form.OnHitTest(screen.X, screen.Y) == HitTest::Caption;
}

void ContextMenu(TForm& form, TPoint client, TPoint screen) {
    // A right click on the caption opens the caption menu or nothing; it never reaches a control's
    // menu.
    if (IsCaption(form, screen)) {
        if (form.CaptionMenu != nullptr) {
            form.CaptionMenu->Popup(screen.X, screen.Y);
        }
        return;
    }
    const TControl* under = form.ControlAt(client);
    if (under != nullptr && under->PopupMenu != nullptr) {
        under->PopupMenu->Popup(screen.X, screen.Y);
    }
}

void HandOver(TForm& form) {
    // A disabled form passes its activation to each showing form it owns; an enabled one keeps it.
    if (form.Enabled() || Application == nullptr) {
        return;
    }
    for (TForm* owned : Application->Forms()) {
        if (owned->Owner() == &form && owned->Showing()) {
            Activate(*owned);
        }
    }
}

}  // namespace platform::backend
