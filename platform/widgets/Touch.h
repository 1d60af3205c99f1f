#pragma once

// One finger as the mouse, for screens that are touched: what each touch means to the windows is
// decided here once, and a backend feeds the touches in and carries the steps out as mouse input.

#include <cstdint>
#include <vector>

#include "platform/core/Graphics.h"

namespace platform {

// A mouse step a touch makes, at a point in the touches' coordinates. Abandon lets the left
// button go without a click, as a release far from every control does; ContextMenu is the right
// button's click.
struct TouchStep {
    enum class Kind { Press, Move, Release, Abandon, ContextMenu };
    Kind kind;
    TPoint point;
    friend bool operator==(const TouchStep&, const TouchStep&) = default;
};

// The first finger down is the left button: touching presses it, moving moves the pointer (a drag
// on the strip moves the window; a held button stays pressed, as under the mouse), lifting
// releases it, so a tap on a control is its click. Held still for kLongPressMs, within kSlop of
// where it touched, the finger lets the left button go without a click and opens the menu there,
// as a right click does. Other fingers are ignored while it is down.
class TTouchMouse {
public:
    static constexpr int kLongPressMs = 500;
    static constexpr int kSlop = 10;

    std::vector<TouchStep> Down(int finger, TPoint point, std::int64_t timeMs);
    std::vector<TouchStep> Move(int finger, TPoint point);
    std::vector<TouchStep> Up(int finger, TPoint point);
    // The system took the touch over: nothing is clicked.
    std::vector<TouchStep> Cancel(int finger);
    // Asked at the long press's time, and any time after: the menu, if the finger is still held.
    std::vector<TouchStep> Timer(std::int64_t timeMs);

private:
    enum class State { Idle, Held, LongPressed };
    bool Ours(int finger) const { return state_ != State::Idle && finger == finger_; }
    // The finger leaves: the step it makes, unless its long press let the button go already.
    std::vector<TouchStep> Lift(int finger, TouchStep step);

    State state_ = State::Idle;
    int finger_ = 0;
    TPoint start_;
    std::int64_t startMs_ = 0;
    bool wandered_ = false;
};

}  // namespace platform
