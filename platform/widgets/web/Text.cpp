// Text for the layer's pixels, drawn and measured by the page's canvas, and the page's colours.
#include <emscripten.h>

#include <string>

#include "platform/widgets/Backend.h"

namespace platform::backend {

namespace {

// clang-format off
EM_JS(int, PageMeasure, (const char* font, const char* text, int height), {
    var size = PavimoPage.measure(UTF8ToString(font), UTF8ToString(text));
    return height ? size[1] : size[0];
});
EM_JS(void, PageDrawText, (TColor* pixels, int stride, int left, int top, int width, int height,
                           int x, int y, const char* font, TColor color, const char* text), {
    PavimoPage.drawText(pixels, stride, {left: left, top: top, width: width, height: height},
                        x, y, UTF8ToString(font), color, UTF8ToString(text));
});
// clang-format on

// The font as the page names it: the layouts' own first, then its look-alike, then its kind.
std::string CssFont(const TextFont& font) {
    std::string families = "\"" + font.Substitute + "\", " + font.Generic;
    if (!font.Name.empty()) {
        families = "\"" + font.Name + "\", " + families;
    }
    return std::to_string(font.Height) + "px " + families;
}

}  // namespace

TPoint MeasureText(const TextFont& font, const std::string& text) {
    const std::string css = CssFont(font);
    return {PageMeasure(css.c_str(), text.c_str(), 0), PageMeasure(css.c_str(), text.c_str(), 1)};
}

void DrawText(TBitmap& pixels, TRect clip, TPoint origin, const TextFont& font, TColor color,
              const std::string& text) {
    PageDrawText(pixels.ScanLine(0), pixels.Width(), clip.Left, clip.Top, clip.Width(),
                 clip.Height(), origin.X, origin.Y, CssFont(font).c_str(), color, text.c_str());
}

SystemColors Colors() {
    return {RGB(240, 240, 240), kBlack, RGB(160, 160, 160), RGB(255, 255, 255)};
}

}  // namespace platform::backend
