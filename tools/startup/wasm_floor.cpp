// pavimo-wasm-floor: the least a WebAssembly program does to show a picture in a page: the page
// fetches one 400 x 400 BMP and hands its bytes to the program, which decodes them with the game's
// reader and puts the pixels into the canvas. Beside floor.html (the same picture drawn by the
// browser alone), it says what running any program at all costs a page before its first frame.

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/BmpReader.h"

namespace {

EM_JS(void, Show, (const std::uint8_t* pixels, int width, int height), {
    var shown = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                              width, height);
    document.querySelector("canvas").getContext("2d").putImageData(shown, 0, 0);
    performance.mark("pavimo-first-paint");
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void Draw(const std::uint8_t* bytes, std::size_t size) {
    const platform::TBitmap picture = platform::DecodeBmp(std::span(bytes, size));
    // The canvas takes red, green, blue and alpha bytes where the picture has 0xAARRGGBB words.
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(picture.Width()) *
                 static_cast<std::size_t>(picture.Height()) * 4);
    for (int y = 0; y < picture.Height(); ++y) {
        for (const platform::TColor color :
             std::span(picture.ScanLine(y), static_cast<std::size_t>(picture.Width()))) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(color >> 16),
                                     static_cast<std::uint8_t>(color >> 8),
                                     static_cast<std::uint8_t>(color), 255});
        }
    }
    Show(rgba.data(), picture.Width(), picture.Height());
}
