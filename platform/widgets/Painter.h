#pragma once

// Drawing a window's controls into its pixels at the screen's scale. Controls draw in the
// game's pixels; the painter maps each rectangle with the one scaling rule (Scale.h), so a
// window shows the same picture on every toolkit.

#include <string>

#include "platform/core/Graphics.h"
#include "platform/widgets/Backend.h"
#include "platform/widgets/Scale.h"

namespace platform {

class TControl;
struct TFont;

// The size of one line of text in the control's font, in the game's pixels.
TPoint TextSize(const TControl& control, const std::string& text);
// The font a toolkit is asked for at a scale: the layouts' Windows fonts come with their free
// look-alikes, any other (and none, the system's) with a plain sans.
backend::TextFont TextFontOf(const TFont* font, TScale scale);

class TPainter {
public:
    TPainter(TBitmap& pixels, TScale scale, TRect clip)
        : pixels_(pixels), scale_(scale), clip_(clip) {}

    // What draws is cut to this rectangle of the client area.
    TRect Clip() const { return clip_; }

    // The visible controls on parent and theirs, back to front.
    void Controls(const TControl& parent);
    void Fill(TRect rect, TColor color);
    // The bitmap unscaled from the rectangle's top-left corner, cut to the rectangle.
    void Draw(TRect rect, const TBitmap& bitmap);
    // One line of text from the rectangle's top-left corner, cut to the rectangle; no font is
    // the system's.
    void Text(TRect rect, const TFont* font, TColor color, const std::string& text);

private:
    TBitmap& pixels_;
    TScale scale_;
    TRect clip_;
};

}  // namespace platform
