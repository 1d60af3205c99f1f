// pavimo-wasm-floor: the least a WebAssembly program does to show a picture in a page: the page
// fetches one 400 x 400 BMP and hands its bytes to the program, which turns its rows into the
// canvas's pixels and puts them there. Beside floor.html (the same picture drawn by the browser
// alone), it says what running any program at all costs a page before its first frame.

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

std::uint32_t Word(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

EM_JS(void, Show, (const unsigned char* pixels, int width, int height), {
    var shown = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                              width, height);
    document.querySelector("canvas").getContext("2d").putImageData(shown, 0, 0);
    performance.mark("pavimo-first-paint");
});

}  // namespace

// A bottom-up 24-bit picture, as the game's are; anything else is not this floor's business.
extern "C" EMSCRIPTEN_KEEPALIVE void Draw(const unsigned char* bytes, std::size_t size) {
    if (size < 54 || bytes[0] != 'B' || bytes[1] != 'M' || Word(bytes + 28) % 65536 != 24)
        return;
    const std::size_t offset = Word(bytes + 10);
    const std::size_t width = Word(bytes + 18);
    const std::size_t height = Word(bytes + 22);
    const std::size_t stride = (width * 3 + 3) / 4 * 4;
    if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
        offset + stride * height > size)
        return;
    std::vector<unsigned char> rgba(width * height * 4);
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char* row = bytes + offset + stride * (height - 1 - y);
        unsigned char* out = &rgba[y * width * 4];
        for (std::size_t x = 0; x < width; ++x, row += 3, out += 4) {
            out[0] = row[2];
            out[1] = row[1];
            out[2] = row[0];
            out[3] = 255;
        }
    }
    Show(rgba.data(), static_cast<int>(width), static_cast<int>(height));
}
