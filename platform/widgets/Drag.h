#pragma once

// A window dragged by its strip where the system cannot move it (backend::CaptionPressed): the
// window follows the pointer until the left button's release, keeping a corner of its top on the
// work area to take it back by.

#include "platform/core/Graphics.h"
#include "platform/widgets/Control.h"

namespace platform::drag {

// Moves the window the layer drags with the pointer, now at a point of the screen; false when
// the layer drags no window, or another.
bool Follow(TForm& form, TPoint screen);
// The release of a button ends the drag of the window; false when it ended none.
bool End(const TForm& form, TMouseButton button);
// A window that goes away is dragged no more.
void Forget(const TForm& form);

}  // namespace platform::drag
