#pragma once

// Drawing a window's controls into its pixels at the screen's scale. Controls draw in the
// game's pixels; the painter maps each rectangle with the one scaling rule (Scale.h), so a
// window shows the same picture on every toolkit.

#include <string>

#include "platform/core/Graphics.h"
#include "platform/widgets/Scale.h"

namespace platform {

class TControl;
struct TFont;

// The size of one line of text in the control's font, in the game's pixels.
TPoint TextSize(const TControl& control, const std::string& text);

class TPainter {
public:
    TPainter(TBitmap& pixels, TScale scale, TRect clip)
        : pixels_(pixels), scale_(scale), clip_(clip) {}

    // What draws from here on is cut to this rectangle of the client area.
    TRect Clip() const { return clip_; }
    void SetClip(TRect clip) { clip_ = clip; }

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

// Draws the visible controls on parent, back to front, each cut to its rectangle.
void PaintControls(TPainter& painter, const TControl& parent);

}  // namespace platform
