#include "platform/widgets/Hints.h"

#include <memory>

#include "platform/widgets/Application.h"
#include "platform/widgets/Backend.h"
#include "platform/widgets/Drag.h"
#include "platform/widgets/Form.h"

namespace platform::hints {

namespace {

// How far below the pointer the hint's top edge stands, so that the pointer leaves it uncovered.
constexpr int kBelowPointer = 20;

struct Hint {
    // The control under the pointer, whose hint waits or shows.
    TControl* control = nullptr;
    TPoint pointer;
    // The pause before it wakes up, or before it goes.
    std::shared_ptr<void> timer;
    bool shown = false;
};

Hint& Current() {
    static Hint hint;
    return hint;
}

void Wait(TControl& control, TPoint screen) {
    Hide();
    Hint& hint = Current();
    hint.control = &control;
    hint.pointer = screen;
    hint.timer = backend::StartTimer(TApplication::HintPause,
                                     [&control] { Show(control, Current().pointer); });
}

}  // namespace

void Show(TControl& control, TPoint screen) {
    Hide();
    Hint& hint = Current();
    hint.control = &control;
    hint.pointer = screen;
    hint.shown = true;
    backend::ShowHint(control.Form(), control.Hint(), {screen.X, screen.Y + kBelowPointer});
    // Gone after a while; it wakes up again only once the pointer has been on another control.
    hint.timer = backend::StartTimer(TApplication::HintHidePause, [&control] {
        Hide();
        Current().control = &control;
    });
}

void Hide() {
    Hint& hint = Current();
    hint.timer.reset();
    hint.control = nullptr;
    if (hint.shown) {
        hint.shown = false;
        backend::HideHint();
    }
}

void Forget(const TControl& control) {
    if (Current().control == &control) {
        Hide();
    }
}

}  // namespace platform::hints

namespace platform::backend {

void PointerMoved(TForm& form, TPoint client, TPoint screen) {
    if (drag::Follow(form, screen)) {
        return;
    }
    form.FollowPointer(client);
    hints::Hint& hint = hints::Current();
    TControl* under = form.Enabled() ? form.ControlAt(client) : nullptr;
    if (under == hint.control) {
        hint.pointer = screen;
        return;
    }
    if (under != nullptr && !under->Hint().empty()) {
        hints::Wait(*under, screen);
    } else {
        hints::Hide();
        hint.control = under;
    }
}

void PointerLeft(TForm& form) {
    form.PointerGone();
    hints::Hide();
}

}  // namespace platform::backend
