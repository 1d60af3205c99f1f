// Text for the layer's pixels, drawn and measured by the page's canvas, and the page's colours.
#include <emscripten.h>

#include <string>

#include "platform/widgets/Backend.h"

namespace platform::backend {

namespace {

// clang-format off
// The size as width << 16 | height.
EM_JS(int, PageMeasure, (const char* name, const char* substitute, const char* generic,
                         int height, const char* text), {
    var size = PavimoPage.measure(PavimoPage.font(name, substitute, generic, height),
                                  UTF8ToString(text));
    return size[0] << 16 | size[1];
});
// The page draws straight into the layer's pixel memory: it gets the first scan line's address and
// the row length in pixels, and it touches only the clip rectangle.
EM_JS(void, PageDrawText, (TColor* pixels, int stride, int left, int top, int width, int height,
                           int x, int y, const char* name, const char* substitute,
                           const char* generic, int size, TColor color, const char* text), {
    PavimoPage.drawText(pixels, stride, {left: left, top: top, width: width, height: height}, x, y,
                        PavimoPage.font(name, substitute, generic, size), color,
                        UTF8ToString(text));
});
// clang-format on

}  // namespace

TPoint MeasureText(const TextFont& font, const std::string& text) {
    const int size = PageMeasure(font.Name.c_str(), font.Substitute.c_str(), font.Generic.c_str(),
                                 font.Height, text.c_str());
    // Width comes from the high 16 bits and height from the low 16: a text 120 wide and 14 high
    // arrives as 120 << 16 | 14 = 7864334, which unpacks to {120, 14}.
    return {size >> 16, size & 0xffff};
}

void DrawText(TBitmap& pixels, TRect clip, TPoint origin, const TextFont& font, TColor color,
              const std::string& text) {
    // The bitmap's width is passed as the row stride, and the clip goes over as its corner and
    // size rather than its four edges.
    PageDrawText(pixels.ScanLine(0), pixels.Width(), clip.Left, clip.Top, clip.Width(),
                 clip.Height(), origin.X, origin.Y, font.Name.c_str(), font.Substitute.c_str(),
                 font.Generic.c_str(), font.Height, color, text.c_str());
}

SystemColors Colors() {
    // These are fixed values, the same on every page, not colours read from the browser.
    return {RGB(240, 240, 240), kBlack, RGB(160, 160, 160), RGB(255, 255, 255)};
}

}  // namespace platform::backend
