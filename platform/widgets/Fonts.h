#pragma once

#include <optional>
#include <string>

#include "platform/core/Graphics.h"

class QFont;
class QWidget;

namespace platform {

// A font as the windows' layouts name it.
struct TFont {
    std::string Name;
    // The character height in pixels, without the line's internal leading.
    int Height = 11;
    // None keeps the system's window-text colour.
    std::optional<TColor> Color;
};

QFont ToQFont(const TFont& font);

// Gives a control the font for its text and, when the font names one, the text colour.
void SetFont(QWidget& control, const TFont& font);

// The layouts name Windows fonts. Where those are missing, free look-alikes
// take their place, the same ones whatever else is installed. Called before
// the first text in such a font is measured; later calls do nothing.
void UseFontSubstitutes();

}  // namespace platform
