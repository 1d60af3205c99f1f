// The mouse's rules, the same on every toolkit: which control a point belongs to, which buttons
// are held on it, and when a release makes a click.

#include "platform/widgets/Backend.h"
#include "platform/widgets/Drag.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Hints.h"

namespace platform::backend {

void Deliver(TForm& form, const MouseEvent& event) {
    if (event.kind == MouseEvent::Kind::Release) {
        if (!drag::End(form, event.button)) {
            form.MouseReleased(event);
        }
        return;
    }
    hints::Hide();
    TControl* under = form.ControlAt(event.client);
    form.MousePressed(under != nullptr ? *under : form, event);
}

void LoseMouse(TForm& form) {
    form.ReleaseMouse();
}

}  // namespace platform::backend

namespace platform {

namespace {

// The front-most visible control at a point of the window's client area among parent's
// controls and theirs.
TControl* FrontMost(const TForm& form, const TControl& parent, TPoint client) {
    const auto& controls = parent.Controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        TControl& control = **it;
        if (!(control.Visible() || form.HoldsMouse(control)) ||
            !control.ClientArea().Contains(client)) {
            continue;
        }
        TControl* inner = FrontMost(form, control, client);
        return inner != nullptr ? inner : &control;
    }
    return nullptr;
}

}  // namespace

TControl* TForm::ControlAt(TPoint client) const {
    TControl* found = FrontMost(*this, *this, client);
    return found != nullptr && found->TakesMouse() && found->Enabled() ? found : nullptr;
}

using backend::MouseBit;
using backend::MouseEvent;

void TForm::MousePressed(TControl& under, const MouseEvent& event) {
    // The buttons held with this press tell which earlier presses never got their release here.
    mouse_.held &= event.held;
    if (mouse_.held == 0) {
        ReleaseMouse();
    }
    TControl* target = mouse_.captured != nullptr ? mouse_.captured : &under;
    if (target == this) {
        return;
    }
    if (mouse_.captured == nullptr) {
        mouse_.captured = target;
        backend::Capture(*this, true);
    }
    mouse_.held |= MouseBit(event.button);
    if (event.button == TMouseButton::Left) {
        mouse_.clickArmed = event.kind == MouseEvent::Kind::Press;
    }
    if (target->OnMouseDown) {
        TControl::Fire([target, &event] { target->OnMouseDown(event.button); });
    }
}

void TForm::MouseReleased(const MouseEvent& event) {
    TControl* target = mouse_.captured;
    if (target == nullptr || (mouse_.held & MouseBit(event.button)) == 0) {
        return;
    }
    if (event.button == TMouseButton::Left) {
        const bool click = mouse_.clickArmed && target->ClientArea().Contains(event.client);
        mouse_.clickArmed = false;
        if (click) {
            TControl::Fire(target->OnClick);
        }
    }
    if (target->OnMouseUp) {
        TControl::Fire([target, &event] { target->OnMouseUp(event.button); });
    }
    // The handlers may have let the control go.
    if (mouse_.captured == target) {
        mouse_.held &= ~MouseBit(event.button) & event.held;
        if (mouse_.held == 0) {
            ReleaseMouse();
        }
    }
}

void TForm::ReleaseMouse() {
    TControl* released = mouse_.captured;
    mouse_ = {};
    if (released == nullptr) {
        return;
    }
    backend::Capture(*this, false);
}

void TForm::CheckMouse() {
    mouse_.held &= backend::ButtonsDown();
    if (mouse_.held == 0) {
        ReleaseMouse();
    }
}

}  // namespace platform
