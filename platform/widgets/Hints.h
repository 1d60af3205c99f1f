#pragma once

// The hint of the control under the pointer, the same on every toolkit: it wakes up once the
// pointer has rested on the control for TApplication::HintPause, shows a little below the
// pointer, and goes after HintHidePause, on a press, or when the pointer leaves the control. The
// backends only time, show and hide (Backend.h) and tell where the pointer is.

#include "platform/core/Graphics.h"

namespace platform {
class TControl;
}  // namespace platform

namespace platform::hints {

// Shows the control's hint at once, the pointer resting at a point of the screen.
void Show(TControl& control, TPoint screen);
void Hide();
// A control that goes away shows its hint no longer.
void Forget(const TControl& control);

}  // namespace platform::hints
