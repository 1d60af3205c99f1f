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

// The free look-alike that takes the place of a Windows font the layouts name, the same one
// whatever else is installed, and the kind of font it is, as a page names it.
struct TFontSubstitute {
    const char* Name;
    const char* Substitute;
    const char* Generic;
};
inline constexpr TFontSubstitute kFontSubstitutes[] = {
    {"Comic Sans MS", "Comic Neue", "cursive"},
    {"MS Sans Serif", "DejaVu Sans", "sans-serif"},
};

}  // namespace platform
