/*
 * Keeps the tree of controls on a window. Each control joins its parent's owned list and takes its
 * parent's form. Changes to bounds, visibility, order and font invalidate its rectangle of the
 * window's client area, while a window, which has no parent, passes its bounds and enabling to the
 * backend instead. Showing notifications walk down the tree to visible controls only.
 */
#include "platform/widgets/Control.h"

#include <algorithm>

#include "platform/widgets/Application.h"
#include "platform/widgets/Backend.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Hints.h"

namespace platform {

// A window has no parent, so its form_ stays null until SetForm sets it.
TControl::TControl(TControl* parent)
    : parent_(parent), form_(parent != nullptr ? parent->form_ : nullptr) {
    if (parent != nullptr) {
        // The parent's unique_ptr now owns this control; the newest control is the last entry and
        // stands front-most.
        parent->controls_.emplace_back(this);
    }
}

TControl::~TControl() {
    hints::Forget(*this);
    DestroyControls();
    // A control on a window clears the form's mouse hold, so the hold never names a destroyed
    // control.
    if (parent_ != nullptr && form_->HoldsMouse(*this)) {
        form_->mouse_ = {};
    }
    // Invalidating while still visible makes the window repaint the area the control covered.
    if (parent_ != nullptr && visible_) {
        Invalidate();
    }
}

void TControl::DestroyControls() {
    while (!controls_.empty()) {
        controls_.pop_back();
    }
}

void TControl::Invalidate() const {
    form_->Invalidate(ClientArea());
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Width and height become edges: (10, 20, 30, 40) gives {10, 20, 40, 60}.
    const TRect bounds{left, top, left + width, top + height};
    if (bounds == bounds_) {
        return;
    }
    if (parent_ == nullptr) {
        bounds_ = bounds;
        backend::PlaceWindow(Form());
        return;
    }
    // Both the old and the new rectangle are invalidated, so the place it left is repainted too.
    Invalidate();
    bounds_ = bounds;
    Invalidate();
}

TRect TControl::ClientArea() const {
    TRect area{0, 0, Width(), Height()};
    // Adds each ancestor's offset, stopping before the window, whose bounds are in screen
    // coordinates. A control at (5, 5) on a panel at (10, 20) gives Left 15, Top 25.
    for (const TControl* control = this; control->parent_ != nullptr; control = control->parent_) {
        area.Left += control->bounds_.Left;
        area.Top += control->bounds_.Top;
    }
    area.Right = area.Left + Width();
    area.Bottom = area.Top + Height();
    return area;
}

bool TControl::Showing() const {
    // This base version is false for a control with no parent, which ends the recursion.
    return visible_ && parent_ != nullptr && parent_->Showing();
}

void TControl::SetVisible(bool visible) {
    if (visible_ == visible) {
        return;
    }
    visible_ = visible;
    if (visible && parent_->Showing()) {
        NotifyShowing();
    }
    // A control hidden while it holds the mouse keeps it until the release, which its window
    // takes, unless the system says the release went elsewhere.
    if (Form().HoldsMouse(*this)) {
        Form().CheckMouse();
    }
    Invalidate();
}

void TControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Only a window passes enabling to the backend; a control just keeps the flag.
    if (parent_ == nullptr) {
        backend::EnableWindow(Form(), enabled);
    }
}

void TControl::BringToFront() {
    Restack(true);
}

void TControl::SendToBack() {
    Restack(false);
}

void TControl::Restack(bool toFront) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->controls_;
    const auto self = std::find_if(siblings.begin(), siblings.end(),
                                   [this](const auto& sibling) { return sibling.get() == this; });
    if (toFront) {
        // Rotation moves only this control and keeps the others' order: [a, b, c] with a brought
        // to the front gives [b, c, a].
        std::rotate(self, self + 1, siblings.end());
    } else {
        std::rotate(siblings.begin(), self, self + 1);
    }
    Invalidate();
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    hasFont_ = true;
    // The lambda passes itself in so it can recurse. Every descendant hears of the change, since
    // those without a font of their own draw with this one through EffectiveFont.
    const auto changed = [](const auto& self, TControl& control) -> void {
        control.FontChanged();
        for (const auto& child : control.controls_) {
            self(self, *child);
        }
    };
    changed(changed, *this);
    Invalidate();
}

const TFont* TControl::EffectiveFont() const {
    for (const TControl* control = this; control != nullptr; control = control->parent_) {
        if (control->hasFont_) {
            return &control->font_;
        }
    }
    return nullptr;
}

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    Form().FollowPointer();
}

std::optional<TColor> TControl::Background() const {
    return parent_ != nullptr ? parent_->Background() : std::nullopt;
}

void TControl::NotifyShowing() {
    AboutToShow();
    // Iterates over a copy, so a watcher that releases its token, and so erases itself, does not
    // break the loop.
    for (const auto& watcher : std::vector(showWatchers_)) {
        (*watcher)();
    }
    for (const auto& child : controls_) {
        // Hidden children are skipped; SetVisible notifies them when they turn visible under a
        // showing parent.
        if (child->visible_) {
            child->NotifyShowing();
        }
    }
}

std::shared_ptr<void> TControl::WatchShowing(std::function<void()> watcher) {
    auto entry = std::make_shared<std::function<void()>>(std::move(watcher));
    showWatchers_.push_back(entry);
    // Releasing the last copy runs the deleter, which removes the watcher. It captures this, so
    // every copy must be released before the control is destroyed.
    return std::shared_ptr<void>(nullptr,
                                 [this, entry](void*) { std::erase(showWatchers_, entry); });
}

void TControl::Fire(const std::function<void()>& handler) {
    if (handler && Application != nullptr) {
        Application->Run(handler);
    }
}

}  // namespace platform
