#pragma once

#include <optional>
#include <string>

#include "platform/core/Graphics.h"

namespace platform {

// A font as the windows' layouts name it. The layouts name Windows fonts; where
// those are missing, the backend puts free look-alikes in their place.
struct TFont {
    std::string Name;
    // The character height in pixels, without the line's internal leading.
    int Height = 11;
    // None keeps the system's window-text colour.
    std::optional<TColor> Color;
};

}  // namespace platform
