/*
 * Turns one finger's touches into mouse steps through three states. Down moves Idle to Held and
 * records the finger, point and time. Timer turns a still, held touch into LongPressed. Up and
 * Cancel both end in Lift.
 */
#include "platform/widgets/Touch.h"

#include <cstdlib>

namespace platform {

std::vector<TouchStep> TTouchMouse::Down(int finger, TPoint point, std::int64_t timeMs) {
    // A second finger while one is down is ignored, and so is a repeated Down.
    if (state_ != State::Idle) {
        return {};
    }
    state_ = State::Held;
    finger_ = finger;
    start_ = point;
    startMs_ = timeMs;
    wandered_ = false;
    return {{TouchStep::Kind::Press, point}};
}

std::vector<TouchStep> TTouchMouse::Move(int finger, TPoint point) {
    if (!Ours(finger) || state_ != State::Held) {
        return {};
    }
    // Once set, wandered_ stays set for the whole touch: a move 11 pixels away and then back to
    // the start still rules out the long press.
    wandered_ =
        wandered_ || std::abs(point.X - start_.X) > kSlop || std::abs(point.Y - start_.Y) > kSlop;
    return {{TouchStep::Kind::Move, point}};
}

std::vector<TouchStep> TTouchMouse::Up(int finger, TPoint point) {
    return Lift(finger, {TouchStep::Kind::Release, point});
}

std::vector<TouchStep> TTouchMouse::Cancel(int finger) {
    // A cancel carries no point, so the abandon is reported where the touch began.
    return Lift(finger, {TouchStep::Kind::Abandon, start_});
}

std::vector<TouchStep> TTouchMouse::Lift(int finger, TouchStep step) {
    if (!Ours(finger)) {
        return {};
    }
    const bool longPressed = state_ == State::LongPressed;
    state_ = State::Idle;
    if (longPressed) {
        return {};
    }
    return {step};
}

std::vector<TouchStep> TTouchMouse::Timer(std::int64_t timeMs) {
    // For a touch started at 1000 ms, a call at 1499 does nothing and a call at 1500 fires.
    if (state_ != State::Held || wandered_ || timeMs - startMs_ < kLongPressMs) {
        return {};
    }
    state_ = State::LongPressed;
    return {{TouchStep::Kind::Abandon, start_}, {TouchStep::Kind::ContextMenu, start_}};
}

}  // namespace platform
